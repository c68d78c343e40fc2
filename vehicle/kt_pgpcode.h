// Text encryption through GnuPG: the phrases that identify the installation
// to the VIN service leave the program encrypted under a pass phrase of the
// reference data, as Base64 of gpg's symmetric encryption.
//
// gpg is Debian's, found on PATH, and runs from an argument vector (no shell)
// in a private folder made with mkdtemp (mode 0700) that also serves as its
// home, so neither the user's keyrings nor other accounts see anything. The
// plain text and the pass phrase are files of that folder only (mode 0600);
// the folder is removed after every call. gpg's integrity protection is
// forced on, its run is bounded by a time-out (a hanging gpg is killed), and
// its exit code must be 0.
#pragma once

#include <string>

#include "platform/tools/tl_string.h"

class cPgpCode {
 public:
  // tempFolder: where the private work folder is made; empty: the system's
  // temporary folder.
  explicit cPgpCode(std::string tempFolder = {});
  virtual ~cPgpCode() = default;

  // Text and pass phrase are Windows-1252 and converted to UTF-8 first.
  void SetUtf8(bool on) { m_utf8 = on; }
  void SetTimeoutMs(int ms) { m_timeoutMs = ms; }
  // The program run ("gpg": searched on PATH).
  void SetExecutable(std::string program) { m_program = std::move(program); }

  // Encrypts text under passPhrase; true with the Base64 text (no line
  // breaks). False without text or pass phrase or on any failure, the
  // reason in LastError (never the text or the pass phrase).
  bool EncryptString(const std::string& text, const std::string& passPhrase, std::string* base64);
  const std::string& LastError() const { return m_error; }

 private:
  std::string m_tempFolder;
  std::string m_program = "gpg";
  int m_timeoutMs = 30000;
  bool m_utf8 = false;
  std::string m_error;
};

// The VIN request's entry: encrypts text (Windows-1252, sent as UTF-8) under
// the pass phrase of the reference data. True with the Base64 text in *out;
// false for an empty text, a missing pass phrase or a failed encryption.
bool VinEncodePhrase(const std::string& text, String* out);

// The pass phrase of the VIN phrases: the reference data's row "VIN ", 1 of
// KVRRXLAI, read in a read transaction of its own. True when there is one.
bool ReadVinPwd(String* out);
