#include "vehicle/kxiden01b_fzident.h"

#include <string>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "base/utc_string.h"
#include "casestore/gz_casetree.h"
#include "platform/sql/sql_client.h"
#include "platform/sql/sql_quote.h"
#include "platform/ui/ui_box.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrrfij.h"
#include "tables/kvrrrfil.h"
#include "tables/kvrrrfit.h"
#include "tables/kvrrrfkt.h"
#include "toolkit/in_wait.h"
#include "users/cv2_user.h"
#include "vehicle/c_idenazaccess.h"
#include "vehicle/iden_cases.h"

namespace {

constexpr std::uint16_t kTexts = 4480;
constexpr std::uint16_t kTextDuplicates = 44;
constexpr std::uint16_t kTextCodes = 47;
constexpr std::uint16_t kTextLength = 48;
constexpr std::uint16_t kTextTypeCode = 70;
constexpr std::uint16_t kTextYearCode = 71;
constexpr std::uint16_t kTextSearchFailed = 170;
constexpr int kListed = 6;

String Trimmed(const String& text) {
  String t(text);
  t.EraseLeadingChars(' ');
  t.EraseTrailingChars(' ');
  return t;
}

const t_KVRRKAFH* Kafh(const t_NdKVRRKAKT* tree) {
  return tree != nullptr ? gz_Row<t_KVRRKAFH>(tree->pHeads[GZ_KVRRKAFH]) : nullptr;
}

// A read transaction on the reference database, aborted at the end.
class ReadTa {
 public:
  ReadTa() {
    m_rc = sql_UseDb(cv2_lDbIdCd1);
    if (m_rc == RC_OK) m_rc = sql_TaStartLevel(&m_ta, 1);
  }
  ~ReadTa() {
    if (m_rc == RC_OK) (void)sql_TaAbort(m_ta);
  }
  ReadTa(const ReadTa&) = delete;
  ReadTa& operator=(const ReadTa&) = delete;
  RC Started() const { return m_rc; }

 private:
  std::int32_t m_ta = -1;
  RC m_rc = RC_OK;
};

// Whether a row of the table matches the clause: 0 found, 100 none, or the
// database result; in a read transaction of its own.
template <class Row, RC (*CRead)(std::int32_t, const char*, Row*), RC (*Init)(Row*)>
RC FirstRow(const std::string& clause, Row* row) {
  const ReadTa ta;
  if (ta.Started() != RC_OK) return ta.Started();
  (void)Init(row);
  const RC rc = CRead(cv2_lDbIdCd1, clause.c_str(), row);
  (void)CRead(cv2_lDbIdCd1, nullptr, nullptr);
  return rc;
}

std::string Quoted(const std::string& text) { return sql_Quote(text); }

}  // namespace

RC kxb_SucheFzIdentDoppelt(const t_NdKVRRKAKT* tree, const String& vin, String* list) {
  const InAutoWait wait;
  const char* az = tree != nullptr && tree->pData != nullptr ? tree->pData->KAKT_AZ : "";
  std::string clause = "where KAFH_FZ_IDENT is not null and KAFH_FZ_IDENT=" + Quoted(Trimmed(vin).Std());
  clause += " and KAFH_AZ<>" + Quoted(Trimmed(String(az)).Std());
  return iden_CaseNumbersWhere(clause, kListed, list);
}

RC kxb_FzIdentCodesGewuenscht(const t_NdKVRRKAKT* tree, bool* wanted) {
  *wanted = true;
  const t_KVRRKAFH* kafh = Kafh(tree);
  if (kafh == nullptr) return RC_OK;
  const InAutoWait wait;
  std::string clause = "where RFKT_PSYS_SCHL = 1";
  if (kafh->KAFH_KBA_HST_SC_ind == 0) clause += " and RFKT_KBA_HST_SC = " + Quoted(kafh->KAFH_KBA_HST_SC);
  if (kafh->KAFH_KBA_TYP_SC_ind == 0) clause += " and RFKT_KBA_TYP_SC = " + Quoted(kafh->KAFH_KBA_TYP_SC);
  if (kafh->KAFH_KBA_TYP_SE_ind == 0) clause += " and RFKT_TYP_SCHL_E = " + std::to_string(kafh->KAFH_KBA_TYP_SE);
  t_KVRRRFKT row;
  const RC rc = FirstRow<t_KVRRRFKT, sql_KVRRRFKT_CRead, sql_KVRRRFKT_Init>(clause, &row);
  if (rc == RC_OK && row.RFKT_KZ_IDENT[0] == 'N') *wanted = false;
  return rc_NoRowIsOk(rc);
}

RC kxb_CheckFzIdentCodes(const t_KxbFzIdent& in, const String& vin) {
  if (Trimmed(in.makeCode).Std() != KXB_VIN_CODE_MAKE) return RC_OK;
  const InAutoWait wait;
  std::string typeKey;
  {
    const ReadTa ta;
    if (ta.Started() != RC_OK) return ta.Started();
    t_KVRRRFKT row;
    (void)sql_KVRRRFKT_Init(&row);
    row.RFKT_PSYS_SCHL = 1;
    bv_SetText(row.RFKT_KBA_HST_SC, Trimmed(in.kbaHst).Std());
    bv_SetText(row.RFKT_KBA_TYP_SC, Trimmed(in.kbaTyp).Std());
    row.RFKT_TYP_SCHL_E = 1;
    const RC rc = sql_KVRRRFKT_Read(cv2_lDbIdCd1, &row);
    if (rc != RC_OK && rc != RC_NOROW) return rc;
    if (rc == RC_OK) typeKey = Trimmed(String(row.RFKT_FZ_TYP_SCH)).Std();
  }
  const std::string number = Trimmed(vin).Std();
  if (number.size() != KXB_VIN_LENGTH) return RC_FAIL;

  t_KVRRRFIL plant;
  RC rc = FirstRow<t_KVRRRFIL, sql_KVRRRFIL_CRead, sql_KVRRRFIL_Init>(
      "where RFIL_FZ_IDENT_T = " + Quoted(number.substr(6, 2)), &plant);
  if (rc == RC_NOROW) return RC_FAIL;
  if (rc != RC_OK) return rc;

  t_KVRRRFIT type;
  rc = FirstRow<t_KVRRRFIT, sql_KVRRRFIT_CRead, sql_KVRRRFIT_Init>(
      "where RFIT_FZ_IDENT_T = " + Quoted(number.substr(8, 2)) + " and RFIT_FZ_TYP_SCH = " + Quoted(typeKey), &type);
  if (rc == RC_NOROW) return RC_KX_VINTYPE;
  if (rc != RC_OK) return rc;

  t_KVRRRFIJ year;
  rc = FirstRow<t_KVRRRFIJ, sql_KVRRRFIJ_CRead, sql_KVRRRFIJ_Init>(
      "where RFIJ_FZ_IDENT_T = " + Quoted(number.substr(10, 2)) + " and RFIJ_BJ <= " + std::to_string(in.buildYear),
      &year);
  if (rc == RC_NOROW) return RC_KX_VINYEAR;
  return rc;
}

std::uint8_t kxb_CheckFzIdent(const t_NdKVRRKAKT* tree, Window* parent, const t_KxbFzIdent& in) {
  enum { kDuplicates, kCodes, kLength, kChecks };
  bool toDo[kChecks] = {!in.nvx, false, false};
  if (!in.nvx) {
    bool wanted = true;
    (void)kxb_FzIdentCodesGewuenscht(tree, &wanted);  // a failed read leaves the check to do
    toDo[kCodes] = wanted;
    toDo[kLength] = true;
  }
  const String vin = in.vin;
  const String shown = Trimmed(vin);
  if (vin.IsEmpty()) toDo[kDuplicates] = toDo[kCodes] = false;

  for (int check = 0; check < kChecks; ++check) {
    if (!toDo[check]) continue;
    utc_String text;
    bool acceptable = true;
    if (check == kDuplicates) {
      String list;
      const RC rc = kxb_SucheFzIdentDoppelt(tree, vin, &list);
      if (rc != RC_OK) {
        (void)text.PrintfRes(kTexts, kTextSearchFailed, shown.GetStr(), static_cast<int>(rc));
        acceptable = false;
      } else if (list.IsEmpty()) {
        toDo[check] = false;
      } else {
        (void)text.PrintfRes(kTexts, kTextDuplicates, shown.GetStr(), list.GetStr());
      }
    } else if (check == kCodes) {
      const RC rc = kxb_CheckFzIdentCodes(in, vin);
      const std::uint16_t item = rc == RC_KX_VINTYPE ? kTextTypeCode : rc == RC_KX_VINYEAR ? kTextYearCode : kTextCodes;
      if (rc == RC_OK) toDo[check] = false;
      else (void)text.PrintfRes(kTexts, item, shown.GetStr());
    } else {
      if (shown.Len() == KXB_VIN_LENGTH) toDo[check] = false;
      else (void)text.PrintfRes(kTexts, kTextLength, static_cast<int>(KXB_VIN_LENGTH));
      acceptable = false;
    }
    if (!toDo[check]) continue;
    if (acceptable) {
      const std::int16_t answer =
          ui_ShowBox(parent, BoxKind::Query, BOX_YES_NO | BOX_DEF_YES, std::string(), text.Std());
      if (answer == BOXRET_YES) toDo[check] = false;
    } else {
      (void)ui_ShowBox(parent, BoxKind::Error, BOX_OK, std::string(), text.Std());
    }
  }
  return toDo[kDuplicates] || toDo[kCodes] || toDo[kLength] ? 1 : 0;
}

std::uint8_t kxb_CheckAmtlKz(t_NdKVRRKAKT* tree, Window* parent, const String& plate) {
  if (Trimmed(plate).IsEmpty()) return 0;
  c_IdenAzAccess access(tree, parent);
  const RC rc = access.CheckPlateDuplicate(plate);
  if (rc == RC_OK) return 0;
  if (rc != RC_FAIL) {
    utc_String text;
    (void)text.PrintfRes(kTexts, kTextSearchFailed, Trimmed(plate).GetStr(), static_cast<int>(rc));
    (void)ui_ShowBox(parent, BoxKind::Error, BOX_OK, std::string(), text.Std());
  }
  return 1;
}
