// The tool's user texts: the language list and the messages of the language
// file "Sprache.ini" ([Sprachen] 01, 02 ... and [MessagesNN] 01 ... for
// language NN), and the one way such a message is filled with values.
//
// Messages are data of the language file. They are never used as format
// texts: tv_Fill replaces their placeholders itself, so a message with the
// wrong placeholders gives a wrong text, never a crash.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

class TvService;

// Replaces each %s, %d, %c, %i and %u of text (with optional flags, width and
// precision between the '%' and the letter) by the next value, "%%" by '%'.
// A placeholder without a value gives nothing; any other '%' stays as it is.
std::string tv_Fill(const std::string& text, std::initializer_list<std::string> values);

class TvTexts {
 public:
  TvTexts(TvService& service, std::string languageFile);

  const std::string& LanguageFile() const { return m_file; }
  // The language names, [Sprachen] 01, 02 ... up to the first missing key.
  std::vector<std::string> Languages();
  // Chooses language number (1-based) and its name from [Sprachen]; a
  // number without a name keeps the current language. True when chosen.
  bool SetLanguage(int number);
  int LanguageNumber() const { return m_number; }
  const std::string& LanguageName() const { return m_name; }
  // Message key (1..99) of the current language, empty when missing.
  std::string Message(int key);

 private:
  TvService& m_service;
  std::string m_file;
  int m_number = 1;
  std::string m_name;
};
