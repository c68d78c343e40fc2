#include "valuation/kxumb_maske.h"

#include <cstdio>
#include <cstdlib>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "platform/sql/sql_client.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_dialog.h"

bool Kx_LeseDatum(const String& text, Date* date) {
  int d = 0, m = 0, y = 0;
  char tail = 0;
  if (std::sscanf(text.GetStr(), " %d.%d.%d %c", &d, &m, &y, &tail) != 3) return false;
  if (y >= 0 && y < 100) y += 2000;
  if (d < 1 || d > 31 || m < 1 || m > 12 || y < 1 || y > 9999) return false;
  const Date parsed(static_cast<std::uint16_t>(d), static_cast<std::uint16_t>(m), static_cast<std::uint16_t>(y));
  if (!parsed.IsValid()) return false;
  *date = parsed;
  return true;
}

bool Kx_LeseBetrag(const String& text, double* value) {
  std::string t;
  const std::string s = text.Std();
  const bool comma = s.find(',') != std::string::npos;
  for (char c : s) {
    if (c == ' ') continue;
    if (comma && c == '.') continue;  // thousands separator
    t += comma && c == ',' ? '.' : c;
  }
  if (t.empty()) return false;
  char* end = nullptr;
  const double v = std::strtod(t.c_str(), &end);
  if (end == t.c_str() || *end != '\0') return false;
  *value = v;
  return true;
}

bool c_KxBoxFrage::Ja(std::uint16_t list, std::uint16_t item) {
  return ui_ShowBox(m_pParent, BoxKind::Query, BOX_YES_NO | BOX_DEF_YES, std::string(), res_String(list, item)) ==
         BOXRET_YES;
}

void Kx_ZeigePruefFehler(Dialog* dialog, const t_KxPruefFehler& err) {
  if (err.list == 0) return;  // answered a question: nothing more to say
  std::string text = res_String(err.list, err.item);
  const std::size_t mark = text.find("%s");
  if (mark != std::string::npos) text.replace(mark, 2, err.arg);
  (void)ui_ShowBox(dialog, BoxKind::Error, BOX_OK, std::string(), text);
}

bool Kx_BenutzerZuKurz(const std::string& kurz, std::int16_t* nr) {
  char key[7] = {};
  kurz.copy(key, 6);
  std::int16_t number = 0;
  static std::int32_t cell = -1;
  const t_HostVar in[] = {{key, HT_CHAR, -6, 0, nullptr}};
  const t_HostVar out[] = {{&number, HT_SMALLINT, 0, 0, nullptr}};
  std::int32_t ta = -1;
  if (sql_UseDb(cv2_lDbIdDisk) != RC_OK || sql_TaStartLevel(&ta, 1) != RC_OK) return false;
  const std::int32_t rc = sqlc_SelectOne(&cell, "SELECT KBKB_BENU FROM KVRRKBKB WHERE KBKB_KB_KUERZEL = %s ", 1, in, 1, out);
  (void)sql_TaAbort(ta);
  if (rc != 0) return false;
  *nr = number;
  return true;
}
