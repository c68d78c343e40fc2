#include "base/ut_textholder.h"

#include "base/ut_trace.h"

ut_TextHolder::~ut_TextHolder() { Release(); }

ut_TextHolder::ut_TextHolder(ut_TextHolder&& other) noexcept : m_pText(other.m_pText) {
  other.m_pText = nullptr;
}

ut_TextHolder& ut_TextHolder::operator=(ut_TextHolder&& other) noexcept {
  if (this != &other) {
    Release();
    m_pText = other.m_pText;
    other.m_pText = nullptr;
  }
  return *this;
}

void ut_TextHolder::Set(char* text) {
  if (text != m_pText) {
    Release();
    m_pText = text;
  }
}

void ut_TextHolder::Release() {
  if (m_pText != nullptr) {
    delete[] static_cast<char*>(ut_RemoveNewBlock(m_pText));
    m_pText = nullptr;
  }
}
