// Choice of the resource library: the dialog layouts, menus and message
// texts of one country and language. A library is named by exactly twelve
// characters: the first two of the application code, the country code and
// the language code (three characters each, short codes filled with "_")
// and ".DLL", as "UQD__D__.DLL" or "UQCH_F__.DLL". Here a library is a
// folder of that name (the layout of platform/tools/resstr.h and
// platform/ui/ui_res.h) in the program's folder; names compare without
// regard to case.
//
// The choice runs before the base initialisation: it uses no INI file, no
// trace and no text of a library; its few messages are built in, in seven
// languages.
#pragma once

#include <string>
#include <vector>

#include "platform/tools/tl_string.h"

// The folder in which the libraries lie: the folder of argument 0 when it
// names one, else the folder of the running program; ends in '/'.
std::string IN_ResDllFolder(const char* arg0);

// The library chosen by "-RES" (the first argument that begins with it,
// without regard to case), else the only one there, else by the choice
// window. result stays unchanged when no usable library was found.
void IN_ChooseResDll(String* result, int argc, char** argv);

// The value of "-RES" as one library name, or empty: candidates are split at
// "+" and the first one of twelve characters that begins with the
// application code's two letters wins; a candidate of another length is
// completed with those two letters and taken.
std::string IN_NormaliseResDllName(const std::string& value);

// The names of the libraries in the folder (twelve characters, "UQ*.dll"),
// sorted by their upper-cased names.
std::vector<std::string> IN_FindResDlls(const std::string& folder);

// Runs the choice window over the names and returns the chosen index (0 when
// nothing is selected at the end).
std::uint16_t IN_RunResDllDialog(const std::vector<std::string>& names, const String& caption);

// The entry of the choice window for a name: country " - " language.
std::string IN_ResDllEntry(const std::string& name);

// RC_OK when the library exists in the folder, else RC_FAIL after the built-in
// message.
int IN_CheckResDllExists(const std::string& folder, const std::string& name, const String& caption);

// The resource country and language codes from cv2_sResDll ("D  " each when
// it is empty).
void IN_SetResCountry();

// Binds the chosen library (folder + cv2_sResDll) to the program: its string
// lists, dialogs and menus. False, with the reason, when it cannot be loaded.
bool IN_LoadResDll(const std::string& folder, std::string* error);
