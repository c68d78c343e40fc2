// Yes/no queries on the installation.
#pragma once

// FS mode: for kind 0 or 2, true when the remote-call INI file has
// FS_ACTIVE = 1 in section "UQ", "FI" or "AU"; false for every other kind.
bool IN_IsFsActive(int kind);

// True when the environment variable KVR_ORVANTA exists or the program
// variant is 8.
bool IN_IsOrvantaEdition();

// Clears the terminal-server flag for database kind 30 on a current system.
void IN_ClearTerminalServerOnNewWindows();

// True when the database kind is 30 or 31.
bool IN_IsDbKind30Or31();
