#include "toolkit/sb_msg.h"

#include "base/cv2_globals.h"
#include "base/ut_error.h"
#include "base/utc_string.h"

namespace {

constexpr std::uint16_t LIST_RIGHTS = 16427;

sb_RightReader g_rightReader = nullptr;

RC ReadRight(std::int16_t right, bool callerHoldsTransaction, String* name, String* description) {
  static bool reported = false;
  if (!g_rightReader) return ut_NotWired("sb_NoRightBox (Rechtetabelle KVRRKBZU)", &reported);
  return g_rightReader(right, callerHoldsTransaction, name, description);
}

}  // namespace

sb_RightReader sb_SetRightReader(sb_RightReader reader) {
  const sb_RightReader previous = g_rightReader;
  g_rightReader = reader;
  return previous;
}

utc_InfoBox::utc_InfoBox(Window* parent, std::uint16_t list, std::uint16_t item)
    : InfoBox(parent, utc_String(list, item)) {}

utc_ErrorBox::utc_ErrorBox(Window* parent, std::uint16_t style, std::uint16_t list, std::uint16_t item)
    : ErrorBox(parent, style, utc_String(list, item)) {}

sb_NoRightBox::sb_NoRightBox(std::int16_t right, const char* title, Window* parent, bool callerHoldsTransaction)
    : InfoBox(parent, String()) {
  if (title) SetText(String(title));
  else SetText(String("CVII:") + String(ProgInfo.szAnwKurz, 4));
  Build(right, callerHoldsTransaction);
}

sb_NoRightBox::sb_NoRightBox(std::int16_t right, std::uint16_t titleList, std::uint16_t titleItem, Window* parent,
                             bool callerHoldsTransaction)
    : InfoBox(parent, String()) {
  SetText(utc_String(titleList, titleItem));
  Build(right, callerHoldsTransaction);
}

void sb_NoRightBox::Build(std::int16_t right, bool callerHoldsTransaction) {
  String name;
  String description;
  const RC rc = ReadRight(right, callerHoldsTransaction, &name, &description);
  utc_String message;
  if (rc != RC_OK) {
    message.PrintfRes(LIST_RIGHTS, 2, static_cast<int>(right));
  } else {
    message.PrintfRes(LIST_RIGHTS, 1, description.Copy(0, 128).GetStr(), name.Copy(0, 20).GetStr());
  }
  SetMessText(message);
}
