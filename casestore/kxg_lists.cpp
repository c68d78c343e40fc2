#include "casestore/kxg_lists.h"

#include <cstdio>
#include <cstring>

#include "base/c_international.h"
#include "base/cv2_globals.h"
#include "base/ut_tools.h"
#include "base/ut_trace.h"
#include "casestore/c_hbm.h"
#include "casestore/kxg_mwst.h"
#include "platform/sql/sql_quote.h"
#include "platform/tools/resstr.h"
#include "tables/kvrrhhst.h"
#include "tables/kvrrkffg.h"
#include "tables/kvrrkfga.h"
#include "tables/kvrrkfhr.h"
#include "tables/kvrrkfka.h"
#include "tables/kvrrmbab.h"
#include "tables/kvrrmdkb.h"
#include "tables/kvrrmsaa.h"
#include "tables/kvrrmsat.h"
#include "tables/kvrrmsfa.h"
#include "tables/kvrrmsht.h"
#include "tables/kvrrmska.h"
#include "tables/kvrrmsut.h"
#include "tables/kvrrmxbi.h"
#include "tables/kvrrrfkf.h"
#include "tables/kvrrxlpo.h"
#include "tables/kvrrxmag.h"
#include "tables/kvrrxmhg.h"
#include "tables/kvrrxssl.h"
#include "users/bv_ta.h"

namespace {

// The country restriction for the prefixes in the asked form.
std::string Lkz(bool where, bool before, bool after, std::initializer_list<const char*> prefixes) {
  std::string s;
  Kxg_LkzWhereKlausel(s, where, before, after, prefixes);
  return s;
}

// The common read of a table-reading list: clear the row, open the cursor
// with the clause, hand every row to `each` (which adds the entry and
// returns the add's code) until the read ends. With stopOnAdd, a failed add
// ends the read with its code (the cursor is closed first).
template <class Row, class Each>
RC ReadRows(RC (*init)(Row*), RC (*cread)(std::int32_t, const char*, Row*), std::int32_t db,
            const std::string& clause, bool stopOnAdd, Each each) {
  Row row;
  (void)init(&row);
  RC rc = cread(db, clause.c_str(), &row);
  while (rc == RC_OK) {
    const RC add = each(row);
    if (stopOnAdd && add != RC_OK) {
      (void)cread(db, nullptr, nullptr);
      return add;
    }
    (void)init(&row);
    rc = cread(db, nullptr, &row);
  }
  return rc;
}

std::string TrimRight(const char* text) {
  std::string s = text ? text : "";
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// A code probe padded to the width; false when it is longer.
bool Padded(const char* probe, std::size_t width, std::string* out) {
  if (!probe) return false;
  std::string s = probe;
  if (s.size() > width) return false;
  s.append(width - s.size(), ' ');
  *out = s;
  return true;
}

}  // namespace

// ---- 1. colours ------------------------------------------------------------------------------

c_KVRRMSFB_List::c_KVRRMSFB_List() : c_Base_List(static_cast<std::int32_t>(sizeof(t_KVRRMSFB))) { (void)Load(true); }

RC c_KVRRMSFB_List::SqlRead() {
  return ReadRows(sql_KVRRMSFB_Init, sql_KVRRMSFB_CRead, cv2_lDbIdCd1, "", true,
                  [&](const t_KVRRMSFB& row) { return Insert(&row, -1); });
}

t_KVRRMSFB* c_KVRRMSFB_List::FindFarbe(const char* farbe) {
  std::string code;
  if (!Padded(farbe, 3, &code) || GetState() != RC_OK) return nullptr;
  // Stored codes may come back with or without their padding blanks.
  code = TrimRight(code.c_str());
  auto match = [&](void* e) { return TrimRight(Row(e)->MSFB_FARBE) == code; };
  void* cur = CursorCurrent();
  if (cur && match(cur)) return Row(cur);
  for (void* e = CursorFirst(); e; e = CursorNext())
    if (match(e)) return Row(e);
  return nullptr;
}

const char* c_KVRRMSFB_List::GetKuerzelPtr(const char* farbe) {
  t_KVRRMSFB* r = FindFarbe(farbe);
  return r ? r->MSFB_FB_KUERZEL : nullptr;
}
String c_KVRRMSFB_List::GetKuerzel(const char* farbe) { return String(TrimRight(GetKuerzelPtr(farbe))); }

const char* c_KVRRMSFB_List::GetTextPtr(const char* farbe) {
  t_KVRRMSFB* r = FindFarbe(farbe);
  return r ? r->MSFB_BENN : nullptr;
}
String c_KVRRMSFB_List::GetText(const char* farbe) { return String(TrimRight(GetTextPtr(farbe))); }

t_KVRRMSFB* c_KVRRMSFB_List::FindByText(const char* text) {
  if (!text || std::strlen(text) > 30 || GetState() != RC_OK) return nullptr;
  for (void* e = CursorFirst(); e; e = CursorNext())
    if (std::strcmp(Row(e)->MSFB_BENN, text) == 0) return Row(e);
  return nullptr;
}

String c_KVRRMSFB_List::GetFarbeByText(const char* text) {
  t_KVRRMSFB* r = FindByText(text);
  return String(r ? TrimRight(r->MSFB_FARBE) : std::string());
}

bool c_KVRRMSFB_List::IsKzM(const char* farbe) {
  t_KVRRMSFB* r = FindFarbe(farbe);
  return r && r->MSFB_KZ_MET[0] == 'M';
}
bool c_KVRRMSFB_List::IsKzI(const char* farbe) {
  t_KVRRMSFB* r = FindFarbe(farbe);
  return r && r->MSFB_KZ_MET[0] == 'I';
}
bool c_KVRRMSFB_List::IsKzS(const char* farbe) {
  t_KVRRMSFB* r = FindFarbe(farbe);
  return r && r->MSFB_KZ_SONDER[0] == 'S';
}
bool c_KVRRMSFB_List::IsKzH(const char* farbe) {
  t_KVRRMSFB* r = FindFarbe(farbe);
  return r && r->MSFB_KZ_AUS_HE[0] == 'H';
}
bool c_KVRRMSFB_List::IsKzD(const char* farbe) {
  t_KVRRMSFB* r = FindFarbe(farbe);
  return r && r->MSFB_KZ_AUS_DU[0] == 'D';
}

const char* c_KVRRMSFB_List::GetNextTextPtr(bool first) {
  void* e = GetNextEntry(first);
  return e ? Row(e)->MSFB_BENN : nullptr;
}

bool c_KVRRMSFB_List::GetNextText(String* text, bool first) {
  const char* t = GetNextTextPtr(first);
  if (text) *text = String(TrimRight(t));
  return t != nullptr;
}

// ---- 2. body types -------------------------------------------------------------------------

namespace {
struct t_MsaaExtra {
  char benn[51];
  char kuerzel[11];
};
}  // namespace

c_KVRRMSAA_List::c_KVRRMSAA_List() : c_KeyShortChar_Text(10, static_cast<std::int32_t>(sizeof(t_MsaaExtra))) {
  (void)Load(true);
}

RC c_KVRRMSAA_List::SqlRead() {
  const std::string clause = Lkz(true, false, false, {"MSAA"}) + " order by MSAA_FZA_MA";
  return ReadRows(sql_KVRRMSAA_Init, sql_KVRRMSAA_CRead, cv2_lDbIdCd1, clause, true, [&](const t_KVRRMSAA& row) {
    t_MsaaExtra x{};
    std::memcpy(x.benn, row.MSAA_BENN, sizeof x.benn);
    std::memcpy(x.kuerzel, row.MSAA_AA_KUERZEL, sizeof x.kuerzel);
    return Add(static_cast<char>(row.MSAA_FZA_MA), row.MSAA_AUFBAUA, &x);
  });
}

void* c_KVRRMSAA_List::FindBody(std::int8_t kind, const char* body) {
  if (!body || GetState() != RC_OK) return nullptr;
  std::string probe = body;
  probe.resize(std::max<std::size_t>(probe.size(), 10), ' ');
  for (std::uint32_t i = 0; i < Count(); ++i) {
    char* e = static_cast<char*>(GetAt(i));
    if (*e == static_cast<char>(kind) && ut_StrCompareIntl(String(TextOf(e)), String(probe)) == 0) return e;
  }
  return nullptr;
}

String c_KVRRMSAA_List::GetBenn(std::int8_t kind, const char* body) {
  void* e = FindBody(kind, body);
  return String(e ? TrimRight(static_cast<t_MsaaExtra*>(ExtraOf(e))->benn) : std::string());
}

String c_KVRRMSAA_List::GetAaKuerzel(std::int8_t kind, const char* body) {
  void* e = FindBody(kind, body);
  return String(e ? TrimRight(static_cast<t_MsaaExtra*>(ExtraOf(e))->kuerzel) : std::string());
}

// ---- 3. vehicle kinds ------------------------------------------------------------------------

c_kxgKVRRMSFA_List::c_kxgKVRRMSFA_List(const char* clause)
    : c_KeyShortChar_Text(30, 2), m_clause(clause ? clause : ""), m_ownClause(clause == nullptr) {
  (void)Load(true);
}

RC c_kxgKVRRMSFA_List::SqlRead() {
  const std::string clause =
      m_ownClause ? "where " + Lkz(false, false, true, {"MSFA"}) + " MSFA_KZ_FZA_TYP='S' and MSFA_FZA < 5" : m_clause;
  return ReadRows(sql_KVRRMSFA_Init, sql_KVRRMSFA_CRead, cv2_lDbIdCd1, clause, false, [&](const t_KVRRMSFA& row) {
    return Add(static_cast<char>(row.MSFA_FZA_MA), row.MSFA_BENN, row.MSFA_KZ_FZA_TYP);
  });
}

// ---- 4. makes ----------------------------------------------------------------------------------

c_kxgKVRRHHST_List::c_kxgKVRRHHST_List(std::int8_t kind) : c_KeyShort_Text(30, 0), m_kind(kind) {}

RC c_kxgKVRRHHST_List::SqlRead() {
  std::string clause;
  if (m_kind != 0)
    clause = ", KVRRMSHF where " + Lkz(false, false, true, {"HHST", "MSHF"}) + " MSHF_FZA_MA=" +
             std::to_string(m_kind) + " and MSHF_HST=HHST_HST";
  else
    clause = Lkz(true, false, false, {"HHST"});
  clause += " order by HHST_BENN";
  return ReadRows(sql_KVRRHHST_Init, sql_KVRRHHST_CRead, cv2_lDbIdCd1, clause, true, [&](const t_KVRRHHST& row) {
    t_Bits bits;
    std::memcpy(&bits, &row.HHST_KZ_FREI, sizeof bits);
    if (!ut_IsBit(1, &bits) && !ut_IsBit(4, &bits)) return RC_OK;
    return Add(row.HHST_HST, row.HHST_BENN, nullptr);
  });
}

// ---- 5. main types --------------------------------------------------------------------------------

c_kxgKVRRMSHT_List::c_kxgKVRRMSHT_List(std::int8_t kind, std::int16_t make, std::int16_t bisJahr, std::int16_t vonJahr)
    : c_KeyShort_Text(82, static_cast<std::int32_t>(sizeof(t_KVRRMSHT))),
      m_kind(kind), m_make(make), m_bisJahr(bisJahr), m_vonJahr(vonJahr) {}

RC c_kxgKVRRMSHT_List::SqlRead() {
  std::string clause = " where (MSHT_FZA_MA=" + std::to_string(m_kind) + " or MSHT_FZA_MA_2=" +
                       std::to_string(m_kind) + ")and MSHT_HST=" + std::to_string(m_make) +
                       Lkz(false, true, false, {"MSHT"});
  if (m_bisJahr > 0) clause += " and MSHT_BJ_BIS<=" + std::to_string(3000 - m_bisJahr);
  if (m_vonJahr > 0) clause += " and MSHT_BJ_VON>=" + std::to_string(3000 - m_vonJahr);
  clause += " order by MSHT_SORT";
  return ReadRows(sql_KVRRMSHT_Init, sql_KVRRMSHT_CRead, cv2_lDbIdCd1, clause, true, [&](const t_KVRRMSHT& row) {
    char text[83];
    std::snprintf(text, sizeof text, "%s %s", row.MSHT_BENN_1, row.MSHT_BENN_2);
    return Add(row.MSHT_HT_MA, text, &row);
  });
}

// ---- 6. sub types -----------------------------------------------------------------------------------

c_kxgKVRRMSUT_List::c_kxgKVRRMSUT_List(std::int8_t kind, std::int16_t make, std::int16_t mainType,
                                       std::int16_t bisJahr, std::int16_t vonJahr)
    : c_KeyShort_Text(157, static_cast<std::int32_t>(sizeof(t_KVRRMSUT))),
      m_kind(kind), m_make(make), m_mainType(mainType), m_bisJahr(bisJahr), m_vonJahr(vonJahr) {}

RC c_kxgKVRRMSUT_List::SqlRead() {
  std::string clause = " where MSUT_FZA_MA=" + std::to_string(m_kind) + " and MSUT_HST=" + std::to_string(m_make) +
                       " and MSUT_HT_MA=" + std::to_string(m_mainType) + Lkz(false, true, false, {"MSUT"});
  if (m_bisJahr > 0) clause += " and MSUT_BJ_BIS<=" + std::to_string(3000 - m_bisJahr);
  if (m_vonJahr > 0) clause += " and MSUT_BJ_VON>=" + std::to_string(3000 - m_vonJahr);
  clause += " order by MSUT_SORT";
  return ReadRows(sql_KVRRMSUT_Init, sql_KVRRMSUT_CRead, cv2_lDbIdCd1, clause, true, [&](const t_KVRRMSUT& row) {
    std::string text = TrimRight(row.MSUT_AUFBAUA) + std::to_string(row.MSUT_ANZ_TUE_SI);
    if (row.MSUT_BENN_ind == 0) text += std::string(" ") + row.MSUT_BENN;
    if (row.MSUT_BENN_SOMO_ind == 0) text += std::string(" >") + row.MSUT_BENN_SOMO + "<";
    return Add(row.MSUT_UT_REF_TX, text.c_str(), &row);
  });
}

// ---- 7. type-approval keys --------------------------------------------------------------------------

c_kxgKVRRMDKB_List::c_kxgKVRRMDKB_List(const char* hstSc, const char* typSc)
    : c_KeyText_Text(20, 20, static_cast<std::int32_t>(sizeof(t_KVRRMDKB))),
      m_hst(hstSc ? hstSc : ""), m_typ(typSc ? typSc : "") {
  (void)Load(true);
}

RC c_kxgKVRRMDKB_List::SqlRead() {
  // The key parts are the user's input: quoted.
  const std::string clause = " where MDKB_KBA_HST_SC=" + sql_Quote(m_hst) + " and MDKB_KBA_TYP_SC=" +
                             sql_Quote(m_typ) + Lkz(false, true, false, {"MDKB"}) +
                             " order by MDKB_FZA_MA,MDKB_HST,MDKB_HT_MA,MDKB_UT_REF_TX,MDKB_BJ desc";
  return ReadRows(sql_KVRRMDKB_Init, sql_KVRRMDKB_CRead, cv2_lDbIdCd1, clause, true, [&](const t_KVRRMDKB& row) {
    char key[64];
    std::snprintf(key, sizeof key, "%d/%03d/%04d/%02d/%d", row.MDKB_FZA_MA, row.MDKB_HST, row.MDKB_HT_MA,
                  (3000 - row.MDKB_BJ) % 100, row.MDKB_UT_REF_TX);
    return Add(key, key, &row);
  });
}

// ---- 8. age deviations --------------------------------------------------------------------------

c_kxgKVRRMBAB_List::c_kxgKVRRMBAB_List(std::int8_t kind, const char* klasse)
    : c_KeyShort_Text(5, static_cast<std::int32_t>(sizeof(t_KVRRMBAB))) {
  (void)LadeFuer(kind, klasse);
}

RC c_kxgKVRRMBAB_List::LadeFuer(std::int8_t kind, const char* klasse) {
  DeleteAll();
  m_kind = kind;
  m_klasse = klasse ? klasse : "";
  return Load(true);
}

RC c_kxgKVRRMBAB_List::SqlRead() {
  // The class comes from case rows, which imports fill: quoted.
  const std::string clause = " where " + Lkz(false, false, true, {"MBAB"}) + " MBAB_FZA_MA=" +
                             std::to_string(m_kind) + " and MBAB_ABWE_KL_SO=" + sql_Quote(m_klasse) +
                             " order by MBAB_AST_ALTER";
  return ReadRows(sql_KVRRMBAB_Init, hbm_KVRRMBAB_CRead, cv2_lDbIdCd1, clause, false, [&](const t_KVRRMBAB& row) {
    const std::string text = std::to_string(row.MBAB_AST_ALTER);
    return Add(row.MBAB_AST_ALTER, text.c_str(), &row);
  });
}

// ---- 9. fuel kinds ----------------------------------------------------------------------------------

c_kxgKVRRMSKA_List::c_kxgKVRRMSKA_List() : c_KeyText_Text(2, 30, 5) { (void)Load(true); }

RC c_kxgKVRRMSKA_List::SqlRead() {
  const std::string clause = "where MSKA_KZ_KVR_KBA <> 'K' " + Lkz(false, true, false, {"MSKA"});
  return ReadRows(sql_KVRRMSKA_Init, sql_KVRRMSKA_CRead, cv2_lDbIdCd1, clause, true, [&](const t_KVRRMSKA& row) {
    char extra[5];
    std::memcpy(extra, row.MSKA_KA_KUERZEL, 3);
    std::memcpy(extra + 3, row.MSKA_KSTOFF_TYP, 2);
    return Add(row.MSKA_KSTOFF_ART, row.MSKA_BENN, extra);
  });
}

// ---- 10. intervals -----------------------------------------------------------------------------------

c_kxgKVRRMXBI_List::c_kxgKVRRMXBI_List() : c_KeyShortChar_Text(30, 1) { (void)Load(true); }

RC c_kxgKVRRMXBI_List::SqlRead() {
  return ReadRows(sql_KVRRMXBI_Init, sql_KVRRMXBI_CRead, cv2_lDbIdCd1, "order by MXBI_DAUER", true,
                  [&](const t_KVRRMXBI& row) {
                    const char dauer = static_cast<char>(row.MXBI_DAUER);
                    return Add(static_cast<char>(row.MXBI_LNR_INTERV), row.MXBI_BENN, &dauer);
                  });
}

bool c_kxgKVRRMXBI_List::GetDauer(char key, std::int16_t* dauer) {
  const char* extra = static_cast<const char*>(FindExtra(&key, 0));
  if (!extra) return false;
  if (dauer) *dauer = static_cast<signed char>(*extra);
  return true;
}

// ---- 11. equipment groups -------------------------------------------------------------------------

c_kxgKVRRXMAG_List::c_kxgKVRRXMAG_List() : c_KeyText_Text(4, 4, 40) { (void)Load(true); }

RC c_kxgKVRRXMAG_List::SqlRead() {
  const std::string clause = Lkz(true, false, false, {"XMAG"}) + " order by XMAG_AV_GRP_KX";
  return ReadRows(sql_KVRRXMAG_Init, sql_KVRRXMAG_CRead, cv2_lDbIdCd1, clause, true, [&](const t_KVRRXMAG& row) {
    return Add(row.XMAG_AV_GRP_KX, row.XMAG_AG_KUERZEL, row.XMAG_BENN);
  });
}

// ---- 12. equipment group names ---------------------------------------------------------------------

c_kxgKVRRXMAG_Benn_List::c_kxgKVRRXMAG_Benn_List() : c_KeyText_Text(4, 40, 0) { (void)Load(true); }

RC c_kxgKVRRXMAG_Benn_List::SqlRead() {
  return ReadRows(sql_KVRRXMAG_Init, sql_KVRRXMAG_CRead, cv2_lDbIdCd1, "order by XMAG_AV_GRP_KX", true,
                  [&](const t_KVRRXMAG& row) { return Add(row.XMAG_AV_GRP_KX, row.XMAG_BENN, nullptr); });
}

// ---- 13. main-type groups --------------------------------------------------------------------------

c_kxgKVRRXMHG_List::c_kxgKVRRXMHG_List(std::int8_t kind, std::int16_t make, std::int16_t mainType)
    : c_KeyText_Text(3, 30, 0), m_kind(kind), m_make(make), m_mainType(mainType) {
  (void)Load(true);
}

RC c_kxgKVRRXMHG_List::SqlRead() {
  std::string clause;
  if (m_mainType != 0)
    clause = ", KVRRXMHZ where " + Lkz(false, false, true, {"XMHG", "XMHZ"}) + " XMHZ_FZA_MA=" +
             std::to_string(m_kind) + " and XMHZ_HST=" + std::to_string(m_make) + " and XMHZ_HT_MA=" +
             std::to_string(m_mainType) +
             " and XMHG_HT_GRP_KX=XMHZ_HT_GRP_KX and XMHG_FZA_MA=XMHZ_FZA_MA and XMHG_HST=XMHZ_HST order by XMHG_BENN";
  else
    clause = "where " + Lkz(false, false, true, {"XMHG"}) + " XMHG_FZA_MA=" + std::to_string(m_kind) +
             " and XMHG_HST=" + std::to_string(m_make) + " order by XMHG_BENN";
  return ReadRows(sql_KVRRXMHG_Init, sql_KVRRXMHG_CRead, cv2_lDbIdCd1, clause, false,
                  [&](const t_KVRRXMHG& row) { return Add(row.XMHG_HT_GRP_KX, row.XMHG_BENN, nullptr); });
}

// ---- 14. postcodes -------------------------------------------------------------------------------------

c_kxgKVRRXLPO_List::c_kxgKVRRXLPO_List() : c_KeyText_Text(10, 100, 0) { (void)Load(true); }

RC c_kxgKVRRXLPO_List::ReadOne(const std::string& clause) {
  const bool own = TakeScratch();
  t_KVRRXLPO row;
  (void)sql_KVRRXLPO_Init(&row);
  RC rc = sql_KVRRXLPO_CRead(cv2_lDbIdCd1, clause.c_str(), &row);
  (void)sql_KVRRXLPO_CRead(cv2_lDbIdCd1, nullptr, nullptr);
  if (rc == RC_OK) rc = Add(row.XLPO_PLZ, row.XLPO_ORT, nullptr);
  if (own) FreeScratch();
  return rc;
}

RC c_kxgKVRRXLPO_List::SqlRead() { return ReadOne(Lkz(true, false, false, {"XLPO"})); }

String c_kxgKVRRXLPO_List::SucheOrtZuPlz(const String& plz) {
  const bool trace = ut_Trace(1);
  if (trace) ut_TracePrintf("kxglob09", __LINE__, "c_kxgKVRRXLPO_List::SucheOrtZuPlz( utc_String sPlz ) Entry");
  String result;
  if (Count() > 0) {
    result = GetText(plz.GetStr());
    if (result.IsEmpty() && !FindText(plz.GetStr())) {
      bv_Ta ta(cv2_lDbIdCd1, 1, false);
      if (ta.Started() == RC_OK) {
        // The postcode is the user's input: quoted.
        const std::string clause = "where XLPO_PLZ=" + sql_Quote(plz.Std()) + Lkz(false, true, false, {"XLPO"});
        if (ReadOne(clause) == RC_OK) result = GetText(plz.GetStr());
      }
    }
  }
  if (trace) {
    ut_TracePrintf("kxglob09", __LINE__, "sReturn = %s", result.GetStr());
    ut_TracePrintf("kxglob09", __LINE__, "Exit");
  }
  return result;
}

// ---- 15. purchase kinds -----------------------------------------------------------------------------------

c_kxgKVRRRFKF_List::c_kxgKVRRRFKF_List() : c_KeyText_Text(3, 30, 0) { (void)Load(true); }

RC c_kxgKVRRRFKF_List::SqlRead() {
  return ReadRows(sql_KVRRRFKF_Init, sql_KVRRRFKF_CRead, cv2_lDbIdCd1, " where RFKF_PSYS_SCHL = 4", true,
                  [&](const t_KVRRRFKF& row) { return Add(row.RFKF_KAUFA, row.RFKF_BENN, nullptr); });
}

// ---- 16. key schema lines ----------------------------------------------------------------------------

c_kxgKVRRXSSL_List::c_kxgKVRRXSSL_List(std::int16_t schema)
    : c_KeyText_Text(50, 250, static_cast<std::int32_t>(sizeof(t_KVRRXSSL))), m_schema(schema) {
  (void)Load(true);
}

RC c_kxgKVRRXSSL_List::SqlRead() {
  const std::string clause = m_schema > 0 ? "where XSSL_XSSA_LNR=" + std::to_string(m_schema) : std::string();
  return ReadRows(sql_KVRRXSSL_Init, sql_KVRRXSSL_CRead, cv2_lDbIdCd1, clause, true, [&](const t_KVRRXSSL& row) {
    if (row.XSSL_KUERZEL_ind != 0) return RC_OK;  // lines without a short code are left out
    return Add(row.XSSL_KUERZEL, row.XSSL_BENN, &row);
  });
}

// ---- 17. drive types -----------------------------------------------------------------------------------------

c_KVRRMSAT_List::c_KVRRMSAT_List() : c_KeyText_Text(10, 10, 0) { (void)Load(true); }

RC c_KVRRMSAT_List::SqlRead() {
  const std::string clause = Lkz(true, false, false, {"MSAT"}) + " order by MSAT_ANTRIEB";
  return ReadRows(sql_KVRRMSAT_Init, sql_KVRRMSAT_CRead, cv2_lDbIdCd1, clause, false,
                  [&](const t_KVRRMSAT& row) { return Add(row.MSAT_ANTRIEB, row.MSAT_KUERZEL, nullptr); });
}

// ---- 18. damage kinds -------------------------------------------------------------------------------------------

c_kxgKVRRKFGA_List::c_kxgKVRRKFGA_List(std::int8_t kind) : c_KeyText_Text(3, 30, 0), m_kind(kind) { (void)Load(true); }

RC c_kxgKVRRKFGA_List::SqlRead() {
  const std::string clause =
      ", KVRRKFGZ where KFGZ_FZA_MA=" + std::to_string(m_kind) + " and KFGZ_GA_KUERZEL=KFGA_GA_KUERZEL";
  return ReadRows(sql_KVRRKFGA_Init, sql_KVRRKFGA_CRead, cv2_lDbIdDisk, clause, true,
                  [&](const t_KVRRKFGA& row) { return Add(row.KFGA_GA_KUERZEL, row.KFGA_BENN, nullptr); });
}

// ---- 19. vehicle groups -------------------------------------------------------------------------------

c_kxgKVRRKFFG_List::c_kxgKVRRKFFG_List(std::int8_t kind) : c_KeyText_Text(3, 30, 0), m_kind(kind) { (void)Load(true); }

RC c_kxgKVRRKFFG_List::SqlRead() {
  const std::string clause =
      m_kind != 0
          ? ", KVRRKFZZ where KFZZ_FZA_MA=" + std::to_string(m_kind) + " and KFZZ_FG_KUERZEL=KFFG_FG_KUERZEL"
          : std::string();
  return ReadRows(sql_KVRRKFFG_Init, sql_KVRRKFFG_CRead, cv2_lDbIdDisk, clause, true,
                  [&](const t_KVRRKFFG& row) { return Add(row.KFFG_FG_KUERZEL, row.KFFG_BENN, nullptr); });
}

// ---- 20. KVRRKFKA -----------------------------------------------------------------------------------------------

c_kxgKVRRKFKA_List::c_kxgKVRRKFKA_List() : c_KeyText_Text(3, 30, 0) { (void)Load(true); }

RC c_kxgKVRRKFKA_List::SqlRead() {
  return ReadRows(sql_KVRRKFKA_Init, sql_KVRRKFKA_CRead, cv2_lDbIdDisk, "", true,
                  [&](const t_KVRRKFKA& row) { return Add(row.KFKA_KA_KUERZEL, row.KFKA_BENN, nullptr); });
}

// ---- 21. repricing stages ----------------------------------------------------------------------------

c_kxgKVRRKFDP_List::c_kxgKVRRKFDP_List() : c_KeyShortChar_Text(5, static_cast<std::int32_t>(sizeof(t_KVRRKFDP))) {
  (void)Load(true);
}

RC c_kxgKVRRKFDP_List::SqlRead() {
  return ReadRows(sql_KVRRKFDP_Init, sql_KVRRKFDP_CRead, cv2_lDbIdDisk, "order by KFDP_STAGE_AB", false,
                  [&](const t_KVRRKFDP& row) {
                    const std::string text = std::to_string(row.KFDP_LNR_FKL);
                    return Add(static_cast<char>(row.KFDP_LNR_FKL), text.c_str(), &row);
                  });
}

bool c_kxgKVRRKFDP_List::Finde(std::int8_t kind, const char* tokl, std::int8_t klasse, t_KVRRKFDP* row, bool first) {
  const std::string probe = tokl ? tokl : "";
  for (void* e = GetNextEntry(first); e; e = GetNextEntry(false)) {
    t_KVRRKFDP r;
    std::memcpy(&r, ExtraOf(e), sizeof r);
    if (r.KFDP_FZA_MA == kind && probe == r.KFDP_TOKL && r.KFDP_LNR_FKL == klasse) {
      if (row) *row = r;
      return true;
    }
  }
  return false;
}

// ---- 22. stock-day classes -----------------------------------------------------------------------------

c_kxgKVRRKFFZ_List::c_kxgKVRRKFFZ_List() : c_KeyShortChar_Text(30, static_cast<std::int32_t>(sizeof(t_KVRRKFFZ))) {
  (void)Load(true);
}

RC c_kxgKVRRKFFZ_List::SqlRead() {
  return ReadRows(sql_KVRRKFFZ_Init, sql_KVRRKFFZ_CRead, cv2_lDbIdDisk, "order by KFFZ_UNT_LIMIT", false,
                  [&](const t_KVRRKFFZ& row) {
                    return Add(static_cast<char>(row.KFFZ_LNR_FKL), row.KFFZ_BENN, &row);
                  });
}

t_KVRRKFFZ c_kxgKVRRKFFZ_List::RowOf(void* entry) const {
  t_KVRRKFFZ r;
  std::memcpy(&r, ExtraOf(entry), sizeof r);
  return r;
}

bool c_kxgKVRRKFFZ_List::FindByKindAndText(String* text, std::int8_t kind, const char* tokl, t_KVRRKFFZ* row,
                                           bool first) {
  const String probe(tokl ? tokl : "");
  for (void* e = GetNextEntry(first); e; e = GetNextEntry(false)) {
    const t_KVRRKFFZ r = RowOf(e);
    if (r.KFFZ_FZA_MA != kind || ut_StrCompareIntl(String(r.KFFZ_TOKL), probe) != 0) continue;
    if (text) *text = Trimmed(TextOf(e));
    if (row) *row = r;
    return true;
  }
  return false;
}

char c_kxgKVRRKFFZ_List::FindeKlasse(const char* name, std::int8_t kind, const char* tokl) {
  if (!name) return 0;
  const String probe(tokl ? tokl : "");
  for (void* e = GetNextEntry(true); e; e = GetNextEntry(false)) {
    const t_KVRRKFFZ r = RowOf(e);
    if (r.KFFZ_FZA_MA == kind && ut_StrCompareIntl(String(r.KFFZ_TOKL), probe) == 0 &&
        ut_StrCompareIntlTrim(String(TextOf(e)), String(name)) == 0)
      return *static_cast<char*>(e);
  }
  return 0;
}

void c_kxgKVRRKFFZ_List::GetBenn(String* out, std::int8_t kind, const char* tokl, std::int8_t klasse) {
  if (!out) return;
  *out = String();
  const std::string probe = tokl ? tokl : "";
  for (void* e = GetNextEntry(true); e; e = GetNextEntry(false)) {
    const t_KVRRKFFZ r = RowOf(e);
    if (r.KFFZ_FZA_MA == kind && probe == r.KFFZ_TOKL && *static_cast<char*>(e) == static_cast<char>(klasse)) {
      *out = Trimmed(TextOf(e));
      return;
    }
  }
}

// ---- 23. tyre makers ------------------------------------------------------------------------------------------------

c_kxgKVRRKFHR_List::c_kxgKVRRKFHR_List() : c_KeyShort_Text(40, 0) { (void)Load(true); }

RC c_kxgKVRRKFHR_List::SqlRead() {
  return ReadRows(sql_KVRRKFHR_Init, sql_KVRRKFHR_CRead, cv2_lDbIdDisk,
                  "where KFHR_LNR_HST_RE >= 0 order by KFHR_BENN", false,
                  [&](const t_KVRRKFHR& row) { return Add(row.KFHR_LNR_HST_RE, row.KFHR_BENN, nullptr); });
}

// ---- 24. stock-day groups -------------------------------------------------------------------------------------------

c_kxgKVRRKFHR_List_StdZGruppen::c_kxgKVRRKFHR_List_StdZGruppen() : c_KeyShort_Text(30, 0) {
  const bool trace = ut_Trace(1);
  if (trace)
    ut_TracePrintf("kxglob09", __LINE__,
                   "c_kxgKVRRKFHR_List_StdZGruppen::c_kxgKVRRKFHR_List_StdZGruppen() Entry");
  (void)Load(true);
  if (Count() < 2) {
    {
      bv_Ta ta(cv2_lDbIdDisk, 3, false);
      RC rc = ta.Started();
      for (int i = 0; i < 3 && rc == RC_OK; ++i) {
        t_KVRRKFHR row;
        (void)sql_KVRRKFHR_Init(&row);
        row.KFHR_LNR_HST_RE = static_cast<std::int16_t>(-60 * (i + 1));
        rc = sql_KVRRKFHR_Insert(cv2_lDbIdDisk, &row);
      }
      if (rc == RC_OK) (void)ta.Commit(nullptr);  // else the bracket aborts: all or none
    }
    DeleteAll();
    (void)Load(true);
  }
  if (trace) ut_TracePrintf("kxglob09", __LINE__, "Exit");
}

RC c_kxgKVRRKFHR_List_StdZGruppen::SqlRead() {
  std::int32_t lower = 0;
  const std::string days = res_String(4400, 94);
  RC add = RC_OK;
  RC rc = ReadRows(sql_KVRRKFHR_Init, sql_KVRRKFHR_CRead, cv2_lDbIdDisk,
                   "where KFHR_LNR_HST_RE < 0 order by KFHR_LNR_HST_RE desc", false, [&](const t_KVRRKFHR& row) {
                     const std::int32_t bound = -row.KFHR_LNR_HST_RE;
                     const std::string text = std::to_string(lower) + " - " + std::to_string(bound) + " " + days;
                     add = Add(static_cast<std::int16_t>(bound), text.c_str(), nullptr);
                     lower = bound + 1;
                     return add;
                   });
  if (rc != RC_NOROW && rc != RC_OK) return rc;  // a database error ends the read
  const std::string last = res_String(4400, 95) + " " + std::to_string(lower) + " " + days;
  return Add(std::int16_t{32767}, last.c_str(), nullptr);
}

// ---- 25. accident indicator ---------------------------------------------------------------------------------------------

c_kxgKzUnfall_List::c_kxgKzUnfall_List() : c_KeyText_Text(1, 30, 0) { (void)Load(true); }

RC c_kxgKzUnfall_List::SqlRead() {
  static const struct {
    const char* key;
    std::uint16_t item;
  } entries[] = {{"N", 28}, {"J", 29}, {"R", 30}, {"U", 60}, {"Y", 100}, {"K", 101}};
  for (const auto& e : entries) (void)Add(e.key, res_String(4400, e.item).substr(0, 31).c_str(), nullptr);
  return RC_OK;
}

bool Kxg_KzUnfallIstNOderK(const char* kz) { return kz && (kz[0] == 'N' || kz[0] == 'K'); }
bool Kxg_KzUnfallIstU(const char* kz) { return kz && kz[0] == 'U'; }

// ---- 26. reasons -------------------------------------------------------------------------------------------------------------

c_kxgKFGrund_List::c_kxgKFGrund_List() : c_KeyText_Text(60, 30, 0) { (void)Load(true); }

RC c_kxgKFGrund_List::SqlRead() {
  static const std::uint16_t items[] = {114, 124, 123, 125, 115, 118, 122, 113, 119, 120, 116, 117, 121, 126, 149};
  for (std::uint16_t item : items) {
    const std::string text = res_String(4400, item).substr(0, 31);
    (void)Add(text.c_str(), text.c_str(), nullptr);
  }
  return RC_OK;
}

// ---- 27. kinds of sales commission -----------------------------------------------------------------------------------------

c_VkProvArt_List::c_VkProvArt_List() : c_KeyShortChar_Text(20, 0) { (void)Load(true); }

RC c_VkProvArt_List::SqlRead() {
  (void)Add('\0', res_String(4400, 58).c_str(), nullptr);
  (void)Add('\1', res_String(4400, 55).c_str(), nullptr);
  (void)Add('\2', res_String(4400, 56).c_str(), nullptr);
  (void)Add('\3', res_String(4400, 57).c_str(), nullptr);
  return RC_OK;
}

// ---- 28. taxation kinds -------------------------------------------------------------------------------------------------------

namespace {
std::int32_t LongerTaxText() {
  return static_cast<std::int32_t>(std::max(res_String(4400, 44).size(), res_String(4400, 45).size()));
}
}  // namespace

c_Besteuerung_List::c_Besteuerung_List() : c_KeyText_Text(1, LongerTaxText(), 0) { (void)Load(false); }

RC c_Besteuerung_List::SqlRead() {
  RC rc = Add("R", res_String(4400, 44).c_str(), nullptr);
  if (rc == RC_OK) rc = Add("D", res_String(4400, 45).c_str(), nullptr);
  return rc;
}
