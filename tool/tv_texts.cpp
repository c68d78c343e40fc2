#include "tool/tv_texts.h"

#include <cstdio>
#include <cstring>

#include "tool/tv_service.h"

namespace {

std::string TwoDigits(int n) {
  char key[16];
  std::snprintf(key, sizeof key, "%02d", n);
  return key;
}

}  // namespace

std::string tv_Fill(const std::string& text, std::initializer_list<std::string> values) {
  std::string out;
  const std::string* next = values.begin();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == '%') {
      out += '%';
      ++i;
      continue;
    }
    std::size_t end = i + 1;
    while (end < text.size() && std::strchr("-+ #0123456789.", text[end]) != nullptr) ++end;
    if (end < text.size() && std::strchr("sdciu", text[end]) != nullptr) {
      if (next != values.end()) out += *next++;
      i = end;
      continue;
    }
    out += '%';
  }
  return out;
}

TvTexts::TvTexts(TvService& service, std::string languageFile)
    : m_service(service), m_file(std::move(languageFile)) {
  SetLanguage(1);
}

std::vector<std::string> TvTexts::Languages() {
  std::vector<std::string> names;
  std::string name;
  for (int n = 1; n < 100 && m_service.ReadIniValue("Sprachen", TwoDigits(n), &name, m_file); ++n)
    names.push_back(name);
  return names;
}

bool TvTexts::SetLanguage(int number) {
  std::string name;
  if (number < 1 || number > 99 || !m_service.ReadIniValue("Sprachen", TwoDigits(number), &name, m_file))
    return false;
  m_number = number;
  m_name = name;
  return true;
}

std::string TvTexts::Message(int key) {
  std::string text;
  if (key < 0 || key > 99) return text;
  m_service.ReadIniValue("Messages" + TwoDigits(m_number), TwoDigits(key), &text, m_file);
  return text;
}
