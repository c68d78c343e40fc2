#include "platform/ui/ui_types.h"

#include <iterator>

bool ui_ParseKeyCode(const String& text, KeyCode* out) {
  static const std::pair<const char*, std::uint16_t> names[] = {
      {"DOWN", KEY_DOWN},   {"UP", KEY_UP},         {"LEFT", KEY_LEFT},
      {"RIGHT", KEY_RIGHT}, {"HOME", KEY_HOME},     {"END", KEY_END},
      {"PAGEUP", KEY_PAGEUP}, {"PAGEDOWN", KEY_PAGEDOWN}, {"RETURN", KEY_RETURN},
      {"ESCAPE", KEY_ESCAPE}, {"TAB", KEY_TAB},     {"BACKSPACE", KEY_BACKSPACE},
      {"SPACE", KEY_SPACE}, {"INSERT", KEY_INSERT}, {"DELETE", KEY_DELETE},
      {"ADD", KEY_ADD},     {"SUBTRACT", KEY_SUBTRACT}, {"COMMA", KEY_COMMA},
      {"POINT", KEY_POINT},
  };
  std::uint16_t modifiers = 0;
  const xub_StrLen parts = text.GetTokenCount('+');
  for (xub_StrLen i = 0; i + 1 < parts; ++i) {
    String mod = text.GetToken(i, '+');
    if (mod == "SHIFT") modifiers |= KEY_SHIFT;
    else if (mod == "CTRL") modifiers |= KEY_MOD1;
    else if (mod == "ALT") modifiers |= KEY_MOD2;
    else return false;
  }
  String name = text.GetToken(static_cast<xub_StrLen>(parts - 1), '+');
  std::uint16_t code = 0;
  if (name.Len() == 1 && name[0] >= '0' && name[0] <= '9') {
    code = static_cast<std::uint16_t>(KEY_0 + (name[0] - '0'));
  } else if (name.Len() == 1 && name[0] >= 'A' && name[0] <= 'Z') {
    code = static_cast<std::uint16_t>(KEY_A + (name[0] - 'A'));
  } else if (name.Len() >= 2 && name[0] == 'F' && name.Copy(1).IsNumeric() && name.Copy(1).ToInt32() >= 1 &&
             name.Copy(1).ToInt32() <= 12) {
    code = static_cast<std::uint16_t>(KEY_F1 + name.Copy(1).ToInt32() - 1);
  } else {
    for (const auto& n : names) {
      if (name == n.first) code = n.second;
    }
  }
  if (code == 0) return false;
  *out = KeyCode(code, modifiers);
  return true;
}
