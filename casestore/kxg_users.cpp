#include "casestore/kxg_users.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/c_international.h"
#include "base/cv2_globals.h"
#include "base/ut_trace.h"
#include "platform/ui/ui_keystate.h"
#include "platform/ui/ui_listbox.h"
#include "store/sb_parm.h"
#include "tables/kvrrkbzu.h"
#include "toolkit/sb_msg.h"
#include "users/cv2_user.h"

namespace {

// A column of the user row kept as the extra part of an entry.
template <class T>
T* RowField(void* extra, std::size_t offset) {
  return reinterpret_cast<T*>(static_cast<char*>(extra) + offset);
}

std::string TrimRight(const char* text) {
  std::string s = text ? text : "";
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

cv2_USER* g_pApplicationUser = nullptr;

// All characters are digits (and there is at least one).
bool AllDigits(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

constexpr char kMaskSign = '@';

}  // namespace

c_kxgKVRRKBZU_List* ut_RechteListe = nullptr;

// ---- c_kxgKVRRKBKB_List ----------------------------------------------------------

c_kxgKVRRKBKB_List::c_kxgKVRRKBKB_List() : c_KeyShort_Text(20, static_cast<std::int32_t>(sizeof(t_KVRRKBKB))) {
  (void)sql_KVRRKBKB_Init(&m_empty);
}

void c_kxgKVRRKBKB_List::SetWhereArt() { m_sClause = "where KBKB_KZ_ART in (2,4) order by KBKB_BENU_ID"; }

void c_kxgKVRRKBKB_List::SetWhere(const char* text) { m_sClause = String(text); }

RC c_kxgKVRRKBKB_List::SqlRead() {
  t_KVRRKBKB row;
  (void)sql_KVRRKBKB_Init(&row);
  RC rc = sql_KVRRKBKB_CRead(cv2_lDbIdDisk, m_sClause.GetStr(), &row);
  while (rc == RC_OK) {
    (void)Add(row.KBKB_BENU, row.KBKB_BENU_ID, &row);
    (void)sql_KVRRKBKB_Init(&row);
    rc = sql_KVRRKBKB_CRead(cv2_lDbIdDisk, nullptr, &row);
  }
  return rc;
}

void c_kxgKVRRKBKB_List::FillListBox(ListBox* box, const char* before, const char* after) {
  if (m_nValid != RC_OK || !box) return;
  box->Clear();
  if (before) box->InsertEntry(String(before));
  for (std::uint32_t i = 0; i < Count(); ++i) {
    void* e = GetAt(i);
    if (RowField<char>(ExtraOf(e), offsetof(t_KVRRKBKB, KBKB_KZ_AKTIV))[0] != 'A') continue;
    box->InsertEntry(String(TrimRight(TextOf(e))));
  }
  if (after) box->InsertEntry(String(after));
}

std::int16_t* c_kxgKVRRKBKB_List::FindByPersNr(const char* persNr) {
  if (!persNr) return nullptr;
  for (std::uint32_t i = 0; i < Count(); ++i) {
    void* e = GetAt(i);
    std::int16_t ind;
    std::memcpy(&ind, RowField<char>(ExtraOf(e), offsetof(t_KVRRKBKB, KBKB_PERS_NR_ind)), sizeof ind);
    if (ind == 0 && std::strcmp(RowField<char>(ExtraOf(e), offsetof(t_KVRRKBKB, KBKB_PERS_NR)), persNr) == 0)
      return static_cast<std::int16_t*>(e);
  }
  return nullptr;
}

bool c_kxgKVRRKBKB_List::HasPersNr() {
  for (std::uint32_t i = 0; i < Count(); ++i) {
    std::int16_t ind;
    std::memcpy(&ind, RowField<char>(ExtraOf(GetAt(i)), offsetof(t_KVRRKBKB, KBKB_PERS_NR_ind)), sizeof ind);
    if (ind == 0) return true;
  }
  return false;
}

// ---- c_kxgKVRRKBZU_List -------------------------------------------------------------

c_kxgKVRRKBZU_List::c_kxgKVRRKBZU_List() : c_KeyShort_Text(21, 0) { (void)Load(true); }

RC c_kxgKVRRKBZU_List::SqlRead() {
  t_KVRRKBZU row;
  (void)sql_KVRRKBZU_Init(&row);
  RC rc = sql_KVRRKBZU_CRead(cv2_lDbIdDisk, "order by KBZU_ZRECHT", &row);
  while (rc == RC_OK) {
    (void)Add(row.KBZU_ZRECHT, row.KBZU_ZRECHT_NA, nullptr);
    (void)sql_KVRRKBZU_Init(&row);
    rc = sql_KVRRKBZU_CRead(cv2_lDbIdDisk, nullptr, &row);
  }
  return rc;
}

// ---- user accessors ------------------------------------------------------------------

void Kxg_SetApplication(cv2_USER* user) { g_pApplicationUser = user; }
cv2_USER* Kxg_GetApplication() { return g_pApplicationUser; }

const char* Kxg_FindeListenText(c_kxgKVRRKBKB_List* list, const char* userId) {
  if (!list) return nullptr;
  void* key = list->c_KeyVoid_Text::FindKey(userId);
  if (!key) return nullptr;
  void* extra = static_cast<char*>(key) + list->KeyLen() + list->TextLen();
  return RowField<char>(extra, offsetof(t_KVRRKBKB, KBKB_KB_KUERZEL));
}

const char* Kxg_FindeZusatzZuText(c_kxgKVRRKBKB_List* list, const char* shortName) {
  if (!list) return nullptr;
  const std::string wanted = TrimRight(shortName);
  const char* found = list->EmptyRow().KBKB_BENU_ID;
  for (std::uint32_t i = 0; i < list->Count(); ++i) {
    void* extra = static_cast<char*>(list->GetAt(i)) + list->KeyLen() + list->TextLen();
    if (TrimRight(RowField<char>(extra, offsetof(t_KVRRKBKB, KBKB_KB_KUERZEL))) == wanted)
      found = RowField<char>(extra, offsetof(t_KVRRKBKB, KBKB_BENU_ID));
  }
  return found;
}

std::string Kxg_LeseBenutzerName(std::int16_t userNo) {
  c_kxgKVRRKBKB_List list;
  const std::string clause = "where KBKB_BENU=" + std::to_string(userNo);
  list.SetWhere(clause.c_str());
  (void)list.Load(true);
  void* extra = list.FindExtra(&userNo, 0);
  return extra ? TrimRight(RowField<char>(extra, offsetof(t_KVRRKBKB, KBKB_KB_KUERZEL))).substr(0, 6) : std::string();
}

const std::string& Kxg_GetBenutzerName() {
  static std::string name;
  static bool read = false;
  if (!read) {
    read = true;
    name = Kxg_LeseBenutzerName(cv2_nCurrentUser);
  }
  return name;
}

bool Kxg_CheckRecht(std::int16_t right, bool show, std::string* text) {
  bool granted = true;
  if (ut_RechteListe && ut_RechteListe->HasKey(right)) {
    const cv2_USER* user = Kxg_GetApplication();
    // Without a logged-on user object a named right is not granted.
    granted = user != nullptr && user->HasRight(right) != 0;
    if (!user && ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "Kxg_CheckRecht: no logged-on user, right %d", right);
  }
  if (!granted && (text || show)) {
    sb_NoRightBox box(right, static_cast<const char*>(nullptr), nullptr, false);
    if (text) *text = box.GetMessText().Std();
    if (show) (void)box.Execute();
  }
  return granted;
}

// ---- column layouts ----------------------------------------------------------------------

void kxg_LadeSpaltenLayout(Ut_SpaltenLayout layout) {
  if (ui_IsCtrlDown() || !layout.pPar || !layout.pDefs) return;
  String stored;
  if (layout.pPar->Read(&stored, layout.pszGruppe, layout.pszSchluessel)) {
    const std::string& s = stored.Std();
    std::size_t start = 0;
    Ut_AzSpaltenDef* def = layout.pDefs;
    while (def->nId != 0 && start <= s.size()) {
      std::size_t end = s.find('|', start);
      if (end == std::string::npos) end = s.size();
      const std::string token = s.substr(start, end - start);
      if (!token.empty()) {
        std::size_t fs = 0;
        for (int field = 0; field < 4 && fs <= token.size(); ++field) {
          std::size_t fe = token.find(';', fs);
          if (fe == std::string::npos) fe = token.size();
          const std::string f = token.substr(fs, fe - fs);
          if (!f.empty()) {
            const long v = std::strtol(f.c_str(), nullptr, 10);
            switch (field) {
              case 0: def->nBreite = static_cast<std::uint16_t>(v); break;
              case 1: def->cSichtbar = static_cast<std::uint8_t>(v); break;
              case 2: def->nPosition = static_cast<std::uint16_t>(v); break;
              case 3: def->cMarker = static_cast<std::uint8_t>(v); break;
            }
          }
          fs = fe + 1;
        }
      }
      ++def;
      if (end == s.size()) break;
      start = end + 1;
    }
  }
  if (layout.pSortLaden) {
    String sort;
    const std::string group = std::string(layout.pszGruppe ? layout.pszGruppe : "") + "s";
    if (layout.pPar->Read(&sort, group.c_str(), layout.pszSchluessel)) {
      const long id = std::strtol(sort.GetStr(), nullptr, 10);
      for (const Ut_AzSpaltenDef* def = layout.pDefs; def->nId != 0; ++def)
        if (def->nId == id) {
          *layout.pSortLaden = def->nId;
          break;
        }
    }
  }
}

void kxg_SpeichereSpaltenLayout(Ut_SpaltenLayout layout) {
  if (!layout.pPar || !layout.pDefs) return;
  std::string text;
  for (const Ut_AzSpaltenDef* def = layout.pDefs; def->nId != 0; ++def) {
    if (def != layout.pDefs) text += '|';
    text += std::to_string(def->nBreite) + ';' + std::to_string(def->cSichtbar) + ';' +
            std::to_string(def->nPosition) + ';' + std::to_string(def->cMarker);
  }
  (void)layout.pPar->Write(String(text), layout.pszGruppe, layout.pszSchluessel);
  if (layout.nSortSpeichern != 0) {
    const std::string group = std::string(layout.pszGruppe ? layout.pszGruppe : "") + "s";
    (void)layout.pPar->Write(String(std::to_string(layout.nSortSpeichern)), group.c_str(), layout.pszSchluessel);
  }
}

// ---- small helpers --------------------------------------------------------------------------

std::int16_t Kxg_ZaehleZeichen(const char* text, char c) {
  std::int16_t n = 0;
  for (const char* p = text; p && *p; ++p)
    if (*p == c) ++n;
  return n;
}

std::string Kxg_NummerInMaske(const std::string& mask, std::int32_t number, char maskChar) {
  const std::size_t run = static_cast<std::size_t>(Kxg_ZaehleZeichen(mask.c_str(), maskChar));
  std::string digits = std::to_string(number);
  if (run == 0 || digits.size() > run) return mask;
  digits.insert(0, run - digits.size(), '0');
  std::string out = mask;
  out.replace(mask.find(maskChar), run, digits);
  return out;
}

RC Kxg_PasstZurMaske(const std::string& value, const std::string& mask) {
  if (value.size() != mask.size()) return RC_FAIL;
  const std::size_t first = mask.find(kMaskSign);
  const std::size_t run = static_cast<std::size_t>(Kxg_ZaehleZeichen(mask.c_str(), kMaskSign));
  if (first == std::string::npos) return RC_FAIL;
  if (ut_StrCompareIntl(String(value.substr(0, first)), String(mask.substr(0, first))) != 0) return RC_FAIL;
  if (!AllDigits(value.substr(first, run))) return RC_FAIL;
  if (ut_StrCompareIntl(String(value.substr(first + run)), String(mask.substr(first + run))) != 0) return RC_FAIL;
  return RC_OK;
}

bool Kxg_NummerAusMaske(const std::string& value, const std::string& mask, std::int32_t* number) {
  if (!number || Kxg_PasstZurMaske(value, mask) != RC_OK) return false;
  const std::size_t first = mask.find(kMaskSign);
  const std::size_t run = static_cast<std::size_t>(Kxg_ZaehleZeichen(mask.c_str(), kMaskSign));
  const std::string digits = value.substr(first, run);
  if (!AllDigits(digits)) return false;
  *number = static_cast<std::int32_t>(std::strtol(digits.c_str(), nullptr, 10));
  return true;
}

bool Kxg_IstNull(double value) { return value > -0.000001 && value < 0.000001; }
