#include "residual/nvx_wbf.h"

#include <cstring>

#include "platform/sql/sql_quote.h"
#include "residual/cv2db_ta.h"
#include "residual/nvx_log.h"
#include "residual/nvx_qefparser.h"
#include "residual/nvx_round.h"

namespace nvx {

namespace {

std::string TrimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Reads a whole table through its cursor read, optionally in a transaction.
template <typename Row, typename Init, typename Read>
RC ReadAll(int transaction, const char* clause, std::vector<Row>& rows, Init init, Read read) {
  rows.clear();
  std::int32_t ta = -1;
  if (transaction == 1 && nvx_TaStart(&ta, 1) != 0) return RC_FAIL;
  Row row;
  (void)init(&row);
  RC rc = read(nvx_Session(), clause, &row);
  while (rc == RC_OK) {
    rows.push_back(row);
    (void)init(&row);
    rc = read(nvx_Session(), nullptr, &row);
  }
  (void)read(nvx_Session(), nullptr, nullptr);
  if (transaction == 1) (void)nvx_TaAbort(ta);
  return rc;
}

}  // namespace

RC c_ListMXSZ::Load(int transaction) {
  return ReadAll(transaction, "", rows_, sql_KVRRMXSZ_Init, sql_KVRRMXSZ_CRead);
}

int c_ListMXSZ::FindStandtage(char klasse) const {
  for (const auto& r : rows_)
    if (r.MXSZ_STZ[0] == klasse) return r.MXSZ_STANDTAGE;
  return 0;
}

RC c_ListMXBI::Load(int transaction) {
  return ReadAll(transaction, "order by MXBI_DAUER", rows_, sql_KVRRMXBI_Init, sql_KVRRMXBI_CRead);
}

const t_KVRRMXBI* c_ListMXBI::FindInterval(int nummer) const {
  for (const auto& r : rows_)
    if (r.MXBI_LNR_INTERV == nummer) return &r;
  return nullptr;
}

c_ListMXSZ& GetListMXSZ(int transaction) {
  static c_ListMXSZ list;
  if (list.Leer()) (void)list.Load(transaction);
  return list;
}

c_ListMXBI& GetListMXBI(int transaction) {
  static c_ListMXBI list;
  if (list.Leer()) (void)list.Load(transaction);
  return list;
}

double Calc(const t_KVRRMBWF& row, double price, int days) {
  double p = 1;
  const t_KVRRMXBI* interval = GetListMXBI(1).FindInterval(row.MBWF_LNR_INTERV);
  if (interval && interval->MXBI_DAUER != 0) p = days / (interval->MXBI_DAUER * 30.0);
  auto number = [](double value, std::int16_t ind) { return ind == -1 ? 0.0 : value; };
  if (row.MBWF_KZ_FKT_BER == 1) return number(row.MBWF_WERT_FIX, row.MBWF_WERT_FIX_ind) * p;
  double result = price / 100 * number(row.MBWF_WERT_PR, row.MBWF_WERT_PR_ind) * p;
  if (row.MBWF_WERT_PR_MI_ind != -1 && row.MBWF_WERT_PR_MI > result) result = row.MBWF_WERT_PR_MI;
  if (row.MBWF_WERT_PR_MA_ind != -1 && row.MBWF_WERT_PR_MA < result) result = row.MBWF_WERT_PR_MA;
  return result;
}

void c_ListMBWF::SetzeFilter(int fahrzeugart, const std::string& klasse) {
  fahrzeugart_ = fahrzeugart;
  klasse_ = klasse;
  rows_.clear();
}

int c_ListMBWF::selectAllFromCd() {
  c_FnTrace trace("c_ListMBWF::selectAllFromCd()", __FILE__, __LINE__);
  std::string where = "where MBWF_KZ_FKT_ART <> 99 and (MBWF_FZA_MA = 0";
  if (fahrzeugart_ != 0) where += " or MBWF_FZA_MA = " + std::to_string(fahrzeugart_);
  where += ") and MBWF_TOKL = " + sql_Quote(klasse_) +
           " order by MBWF_KZ_FKT_ART, MBWF_BENN, MBWF_FZA_MA desc, MBWF_TOKL desc";
  rows_.clear();
  std::int32_t ta = -1;
  if (nvx_TaStart(&ta, 1) != 0) return 3;
  int prevKind = 255;
  std::string prevName;
  t_KVRRMBWF row;
  (void)sql_KVRRMBWF_Init(&row);
  RC rc = sql_KVRRMBWF_CRead(nvx_Session(), where.c_str(), &row);
  while (rc == RC_OK) {
    const std::string name = TrimRight(row.MBWF_BENN);
    if (UpperCase(name) == "WERTVERLUST") row.MBWF_KZ_KOSTEN = 4;
    if (row.MBWF_KZ_FKT_ART != prevKind || name != prevName) rows_.push_back(row);
    prevKind = row.MBWF_KZ_FKT_ART;
    prevName = name;
    (void)sql_KVRRMBWF_Init(&row);
    rc = sql_KVRRMBWF_CRead(nvx_Session(), nullptr, &row);
  }
  (void)sql_KVRRMBWF_CRead(nvx_Session(), nullptr, nullptr);
  (void)nvx_TaAbort(ta);
  return rc == RC_NOROW ? 0 : rc;
}

double c_ListMBWF::CalcSum(double price, char klasse) const {
  const int days = GetListMXSZ(1).FindStandtage(klasse);
  double sum = 0;
  for (const auto& row : rows_) sum += Calc(row, price, days);
  return sum;
}

int CRmbhs::Lade(int fahrzeugart, const std::string& klasse, const std::string& euroKz) {
  euroKz_ = euroKz;
  liste_.SetzeFilter(fahrzeugart, klasse);
  return liste_.selectAllFromCd();
}

double CRmbhs::CalcWithVKInDm(double wertDm, const std::string& schluessel) const {
  if (liste_.Leer()) {
    CNvxLog::Write("%s", "CRmbhs::CalcWithVKInDm: keine WBFs vorhanden!");
    return 0;
  }
  const bool euro = euroKz_ == "E";
  const double x = euro ? DmInEuro(wertDm) : wertDm;
  const double m = liste_.CalcSum(x, schluessel.empty() ? '\0' : schluessel[0]);
  return euro ? EuroInDm(m) : m;
}

}  // namespace nvx
