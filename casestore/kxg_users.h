// The installation's user list, the list of right names, the right test used
// before actions, the stored column layouts of list windows and the number
// masks of the number pools.
#pragma once

#include <cstdint>
#include <string>

#include "casestore/c_base_list.h"
#include "platform/tools/tl_string.h"
#include "tables/kvrrkbkb.h"

class cv2_USER;
class utc_ApplParameter;

// Users: key KBKB_BENU, text KBKB_BENU_ID, extra the whole KVRRKBKB row.
// Not loaded at construction: the owner sets the clause and loads.
class c_kxgKVRRKBKB_List : public c_KeyShort_Text {
 public:
  c_kxgKVRRKBKB_List();
  // Users of kinds 2 and 4 in the order of their user ids.
  void SetWhereArt();
  // A clause that the program writes; values in it are quoted by the caller.
  void SetWhere(const char* text);
  // Only active users ("A") are shown.
  void FillListBox(ListBox* box, const char* before, const char* after) override;
  // The key of the first user with exactly this personnel number, or null.
  std::int16_t* FindByPersNr(const char* persNr);
  bool HasPersNr();
  // The row of no user (a cleared row), the default answer of searches.
  const t_KVRRKBKB& EmptyRow() const { return m_empty; }

 protected:
  RC SqlRead() override;

 private:
  String m_sClause;
  t_KVRRKBKB m_empty;
};

// Right names: key KBZU_ZRECHT, text KBZU_ZRECHT_NA. Loads at construction.
class c_kxgKVRRKBZU_List : public c_KeyShort_Text {
 public:
  c_kxgKVRRKBZU_List();

 protected:
  RC SqlRead() override;
};

// The program's rights list: created by the program body before the main
// window and kept for the whole run; null before and after.
extern c_kxgKVRRKBZU_List* ut_RechteListe;

// The logged-on user object of the application: registered by the program
// body after the logon (null before, and again after the logoff).
void Kxg_SetApplication(cv2_USER* user);
cv2_USER* Kxg_GetApplication();

// The short name of the user with that user id, or null.
const char* Kxg_FindeListenText(c_kxgKVRRKBKB_List* list, const char* userId);
// The user id of the last user whose short name (trailing blanks removed)
// equals the given one; the empty row's (empty) user id when none does.
const char* Kxg_FindeZusatzZuText(c_kxgKVRRKBKB_List* list, const char* shortName);
// The logged-on user's short name, read once per run (Kxg_LeseBenutzerName).
const std::string& Kxg_GetBenutzerName();
// The short name (at most 6 characters) of the user read now; empty when
// the user has no row.
std::string Kxg_LeseBenutzerName(std::int16_t userNo);

// True when the logged-on user holds the right; a right that the rights list
// does not name is granted to everyone. When not granted, the no-right box's
// message is copied to text (when given) and the box shown (when show).
bool Kxg_CheckRecht(std::int16_t right, bool show, std::string* text);

// ---- column layouts of list windows -------------------------------------------

// One column of a list window; a record whose column id is 0 ends a table.
struct Ut_AzSpaltenDef {
  std::int16_t nId;
  std::uint16_t nHeaderList;
  std::uint16_t nHeaderItem;
  std::uint16_t nBreite;
  std::uint8_t cMarker;
  std::uint8_t cSichtbar;
  std::uint16_t nPosition;
};

// The call record of the two layout operations: the caller's parameter
// object (for the logged-on user and the application), group and key, the
// definitions and the sort column (loading: an id pointer or null; saving:
// the id, 0 = none).
struct Ut_SpaltenLayout {
  utc_ApplParameter* pPar;
  const char* pszGruppe;
  const char* pszSchluessel;
  Ut_AzSpaltenDef* pDefs;
  std::int16_t* pSortLaden;
  std::int16_t nSortSpeichern;
};

// Overwrites the definitions from the stored layout ("width;visible;
// position;marker|..."); nothing while Ctrl is held down.
void kxg_LadeSpaltenLayout(Ut_SpaltenLayout layout);
// Stores the definitions (and the sort column when not 0).
void kxg_SpeichereSpaltenLayout(Ut_SpaltenLayout layout);

// ---- small helpers -------------------------------------------------------------------

std::int16_t Kxg_ZaehleZeichen(const char* text, char c);
// The number written over the run of mask characters, zero-filled; the mask
// unchanged when the number has more digits than the run.
std::string Kxg_NummerInMaske(const std::string& mask, std::int32_t number, char maskChar);
// 0 when the value fits the mask ("@" marks the digits), else RC_FAIL.
RC Kxg_PasstZurMaske(const std::string& value, const std::string& mask);
// True with the number when the value fits the mask and its digits form one.
bool Kxg_NummerAusMaske(const std::string& value, const std::string& mask, std::int32_t* number);
// True for amounts that count as zero (strictly within +-0.000001).
bool Kxg_IstNull(double value);
