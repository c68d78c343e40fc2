#include "toolkit/c_kba.h"

namespace {

// Trimmed and upper-cased; up to width - 1 characters padded with leading
// zeros to width, longer texts left as they are.
String Normalised(const char* text, xub_StrLen width) {
  String value(text);
  value.EraseLeadingChars(' ');
  value.EraseTrailingChars(' ');
  value.Upper();
  while (value.Len() < width) value.Insert('0', 0);
  return value;
}

bool Valid(const String& value, xub_StrLen width) {
  return value.Len() >= 1 && value.Len() <= width && value != String().Expand(width, '0');
}

}  // namespace

void cVO_KBA_HST::Set(const char* text) { m_value = Normalised(text, 4); }
bool cVO_KBA_HST::IsValid() const { return Valid(m_value, 4); }
void cVO_KBA_TYP::Set(const char* text) { m_value = Normalised(text, 3); }
bool cVO_KBA_TYP::IsValid() const { return Valid(m_value, 3); }
