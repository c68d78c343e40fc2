#include "masterdata/kxsdfkd1.h"

#include <cstdio>
#include <cstring>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "base/ut_error.h"
#include "masterdata/kxsdfk_list.h"
#include "platform/sql/sql_quote.h"
#include "platform/sql/sql_types.h"
#include "platform/tools/resstr.h"
#include "platform/tools/tl_date.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkfkv.h"

namespace {

// Appends `text` at `pos`, padded with blanks to `pos`.
void Teil(std::string& key, std::size_t pos, const std::string& text) {
  if (key.size() < pos) key.append(pos - key.size(), ' ');
  key += text;
}

std::string Zeit(const t_DateTime& t) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d%02d%02d%02d", sqlt_DtGet(t, DT_YY), sqlt_DtGet(t, DT_MO),
                sqlt_DtGet(t, DT_DD), sqlt_DtGet(t, DT_HH), sqlt_DtGet(t, DT_MI), sqlt_DtGet(t, DT_SS));
  return buf;
}

std::string OhneBlanks(const char* text) {
  std::string s(text);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The factor of the last row the clause delivers, -1 when none.
std::int16_t LeseKorrFaktor(const std::string& clause) {
  std::int16_t answer = -1;
  t_KVRRKFKV row;
  (void)sql_KVRRKFKV_Init(&row);
  RC rc = sql_KVRRKFKV_CRead(cv2_lDbIdDisk, clause.c_str(), &row);
  while (rc == RC_OK) {
    answer = row.KFKV_KOR_FAK;
    rc = sql_KVRRKFKV_CRead(cv2_lDbIdDisk, nullptr, &row);
  }
  if (rc == RC_OK) (void)sql_KVRRKFKV_CRead(cv2_lDbIdDisk, nullptr, nullptr);
  return answer;
}

// Runs the reads in a level-1 transaction of the customer database inside
// the busy section; nothing runs when no transaction can be started.
template <typename Reads>
void InLesetransaktion(Reads reads) {
  std::int32_t ta = -1;
  if (sql_UseDb(cv2_lDbIdDisk) != RC_OK || sql_TaStartLevel(&ta, 1) != RC_OK) return;
  const bool busy = ut_BusyEnter(0) == RC_OK;
  reads();
  if (busy) (void)ut_BusyLeave();
  (void)sql_TaAbort(ta);
}

}  // namespace

c_kxsdfkd1_DATA::c_kxsdfkd1_DATA(std::int16_t art) : m_art(art) {
  const Date today = Date::Today();
  m_bzAktuell = Bauzeit(today.GetYear(), today.GetMonth());
}

c_kxsdfkd1_DATA::~c_kxsdfkd1_DATA() = default;

std::int16_t c_kxsdfkd1_DATA::Bauzeit(int year, int month) {
  return static_cast<std::int16_t>((year - 1970) * 120 + month * 10);
}

RC c_kxsdfkd1_DATA::Lese(std::unique_ptr<c_kxsdfk_List>& list, bool historie, const std::string& clause) {
  if (!list) list = std::make_unique<c_kxsdfk_List>(m_art);
  if (!list) return RC_NOMEM;
  list->DeleteAll();
  list->SetzeClause(clause.empty()
                        ? "where KFKV_KZ_GUELT = " + sql_Quote(historie ? GetKzHistorie() : GetKzAktuell())
                        : clause);
  return list->Load();
}

RC c_kxsdfkd1_DATA::kx_LeseAktuell(const std::string& clause) { return Lese(m_pAktuell, false, clause); }
RC c_kxsdfkd1_DATA::kx_LeseHistorie(const std::string& clause) { return Lese(m_pHistorie, true, clause); }

std::string c_kxsdfkd1_DATA::BildeSchluessel(std::int16_t art, const t_KVRRKFKV& row) {
  std::string key;
  if (art == ART_TYP) {
    Teil(key, 0, std::string(1, row.KFKV_KSTOFF_TYP[0] != '\0' ? row.KFKV_KSTOFF_TYP[0] : ' '));
    Teil(key, 1, std::to_string(row.KFKV_FZA_MA));
    Teil(key, 2, std::to_string(row.KFKV_HST));
    Teil(key, 5, std::to_string(row.KFKV_HT_MA));
    Teil(key, 9, std::to_string(row.KFKV_BZ_VON));
  } else if (art == ART_FARBE) {
    Teil(key, 0, std::to_string(row.KFKV_FZA_MA));
    std::string colour = OhneBlanks(row.KFKV_KSTOFF_TYP);
    // Codes of 0 stand for a shorter colour key and are left out.
    if (row.KFKV_HT_MA != 0) colour += static_cast<char>(row.KFKV_HT_MA);
    if (row.KFKV_BZ_VON != 0) colour += static_cast<char>(row.KFKV_BZ_VON);
    Teil(key, 1, colour);
  } else {
    return std::string();
  }
  Teil(key, c_kxsdfk_List::PREFIX_LEN, Zeit(row.KFKV_ZP_LAE));
  key.resize(c_kxsdfk_List::KEY_LEN, ' ');
  return key;
}

bool c_kxsdfkd1_DATA::SucheEintrag(const std::string& key, std::string* found) const {
  if (!m_pAktuell) return false;
  String k, text;
  void* extra = nullptr;
  const std::string prefix = key.substr(0, c_kxsdfk_List::PREFIX_LEN);
  for (bool first = true; m_pAktuell->GetNextStrings(&k, &text, &extra, first); first = false) {
    const std::string entry(k.GetStr());
    if (entry.compare(0, c_kxsdfk_List::PREFIX_LEN, prefix) == 0 && entry.size() >= prefix.size()) {
      if (found != nullptr) *found = entry;
      return true;
    }
  }
  return false;
}

RC c_kxsdfkd1_DATA::AendereEintrag(const std::string& key, const t_KVRRKFKV& row) {
  if (!m_pAktuell) return RC_KF_NOENTRY;
  std::string padded = key;
  padded.resize(c_kxsdfk_List::KEY_LEN, ' ');
  void* extra = m_pAktuell->FindExtra(padded.c_str(), 0);
  if (extra == nullptr) return RC_KF_NOENTRY;
  std::memcpy(extra, &row, sizeof row);
  return RC_OK;
}

RC c_kxsdfkd1_DATA::NeuerEintrag(const std::string& key, const t_KVRRKFKV& row) {
  if (!m_pAktuell) {
    m_pAktuell = std::make_unique<c_kxsdfk_List>(m_art);
    m_pAktuell->SetzeClause("where KFKV_KZ_GUELT = " + sql_Quote(GetKzAktuell()));
    (void)m_pAktuell->Load(false);
  }
  return m_pAktuell->NeuerEintrag(key, row);
}

std::string c_kxsdfkd1_DATA::FormatBauzeit(std::int16_t value, bool offen) const {
  if (offen && value > m_bzAktuell) return res_String(4958, 76);
  int month = (value / 10) % 12;
  int year = value / 120 + 1970;
  if (month == 0) {
    month = 12;
    --year;
  }
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d/%02d", month, year % 100);
  return buf;
}

RC c_kxsdfkd1_DATA::GetKorrekturfaktorFuerTyp(const t_KVRRKAFH* kafh, std::int16_t* percent) const {
  *percent = 100;
  if (kafh == nullptr) return RC_PARAM;
  const char fuel = kafh->KAFH_KSTOFF_TYP_ind == 0 ? kafh->KAFH_KSTOFF_TYP[0] : '\0';
  const int kind = kafh->KAFH_FZA_MA_2, make = kafh->KAFH_HST, main = kafh->KAFH_HT_MA;
  int period = 0;
  if (kafh->KAFH_ERSTZUL_ind == 0 && sqlt_DtGet(kafh->KAFH_ERSTZUL, DT_YY) > 0)
    period = Bauzeit(sqlt_DtGet(kafh->KAFH_ERSTZUL, DT_YY), sqlt_DtGet(kafh->KAFH_ERSTZUL, DT_MO));
  if (kind == 0 || make == 0 || main == 0 || period == 0) return RC_PARAM;

  const bool withFuel = fuel != '\0' && fuel != ' ';
  const std::string letter = sql_Quote(GetKzAktuell());
  const std::string fuelText = sql_Quote(std::string(1, withFuel ? fuel : ' '));
  const std::string blank = sql_Quote(" ");
  const std::string tail = " AND KFKV_BZ_VON <= " + std::to_string(period) + " AND KFKV_BZ_BIS >= " +
                           std::to_string(period) + " order by KFKV_BZ_VON asc";
  auto clause = [&](const std::string* f, int k, int h, int t) {
    std::string c = " where KFKV_KZ_GUELT = " + letter;
    if (f != nullptr) c += " AND KFKV_KSTOFF_TYP = " + *f;
    if (k >= 0) c += " AND KFKV_FZA_MA = " + std::to_string(k);
    c += " AND KFKV_HST = " + std::to_string(h);
    c += " AND KFKV_HT_MA = " + std::to_string(t);
    return c + tail;
  };
  // In ascending precedence: general, fuel, kind, fuel and kind, make, fuel
  // and make, kind and make, fuel, kind and make; make and main type (any
  // kind and fuel); kind, make and main type (any fuel).
  std::int16_t answers[10];
  for (std::int16_t& a : answers) a = -1;
  InLesetransaktion([&] {
    answers[0] = LeseKorrFaktor(clause(&blank, 0, 0, 0));
    if (withFuel) answers[1] = LeseKorrFaktor(clause(&fuelText, 0, 0, 0));
    answers[2] = LeseKorrFaktor(clause(&blank, kind, 0, 0));
    if (withFuel) answers[3] = LeseKorrFaktor(clause(&fuelText, kind, 0, 0));
    answers[4] = LeseKorrFaktor(clause(&blank, 0, make, 0));
    if (withFuel) answers[5] = LeseKorrFaktor(clause(&fuelText, 0, make, 0));
    answers[6] = LeseKorrFaktor(clause(&blank, kind, make, 0));
    if (withFuel) answers[7] = LeseKorrFaktor(clause(&fuelText, kind, make, 0));
    answers[8] = LeseKorrFaktor(clause(nullptr, -1, make, main));
    answers[9] = LeseKorrFaktor(clause(nullptr, kind, make, main));
  });
  for (int i = 9; i >= 0; --i)
    if (answers[i] >= 0) {
      *percent = answers[i];
      break;
    }
  return RC_OK;
}

RC c_kxsdfkd1_DATA::GetKorrekturfaktorFuerFarbe(const t_KVRRKAFH* kafh, std::int16_t* percent) const {
  *percent = 100;
  if (kafh == nullptr || kafh->KAFH_FARBE_ind != 0) return RC_OK;
  const std::string colour = OhneBlanks(kafh->KAFH_FARBE);
  if (colour.empty()) return RC_OK;
  const int c2 = colour.size() > 1 ? static_cast<signed char>(colour[1]) : 0;
  const int c3 = colour.size() > 2 ? static_cast<signed char>(colour[2]) : 0;
  // A row of the vehicle's own kind is read after the row for every kind
  // and wins over it.
  const std::string clause = " where KFKV_KZ_GUELT = " + sql_Quote(GetKzAktuell()) + " and KFKV_FZA_MA in (" +
                             std::to_string(kafh->KAFH_FZA_MA_2) + ",0) and KFKV_HST = 0 and KFKV_KSTOFF_TYP = " +
                             sql_Quote(colour.substr(0, 1)) + " and KFKV_HT_MA = " + std::to_string(c2) +
                             " and KFKV_BZ_VON = " + std::to_string(c3) + " order by KFKV_FZA_MA asc";
  std::int16_t answer = -1;
  InLesetransaktion([&] { answer = LeseKorrFaktor(clause); });
  if (answer > 0) *percent = answer;
  return RC_OK;
}

RC c_kxsdfkd1_DATA::kx_GetKorrekturfaktorFuerTyp(const t_KVRRKAFH* kafh, std::int16_t* percent) const {
  if (m_art == ART_TYP) return GetKorrekturfaktorFuerTyp(kafh, percent);
  if (m_art == ART_FARBE) return GetKorrekturfaktorFuerFarbe(kafh, percent);
  return RC_PARAM;
}

RC Kxg_GetKorrFaktoren(const t_KVRRKAFH* kafh, std::int16_t* percent) {
  std::int16_t factors[2] = {100, 100};
  for (std::int16_t art : {c_kxsdfkd1_DATA::ART_TYP, c_kxsdfkd1_DATA::ART_FARBE}) {
    const c_kxsdfkd1_DATA data(art);
    (void)data.kx_GetKorrekturfaktorFuerTyp(kafh, &factors[art]);
  }
  int total = factors[0] + factors[1] - 100;
  if (total < 70) total = 70;
  if (total > 130) total = 130;
  *percent = static_cast<std::int16_t>(total);
  return RC_OK;
}
