#include "vehicle/c_idenvincheck.h"

#include <cstring>
#include <string>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "base/utc_string.h"
#include "casestore/gz_casetree.h"
#include "platform/sql/sql_quote.h"
#include "platform/ui/ui_box.h"
#include "tables/kvrrkafh.h"
#include "toolkit/in_wait.h"
#include "vehicle/iden_cases.h"

namespace {

constexpr std::uint16_t kTexts = 4480;
constexpr std::uint16_t kTextShort = 48;
constexpr std::uint16_t kTextDuplicates = 44;

String Trimmed(const String& text) {
  String t(text);
  t.EraseLeadingChars(' ');
  t.EraseTrailingChars(' ');
  return t;
}

}  // namespace

String& ut_FitVin(String& vin) {
  if (vin.Len() < IDEN_VIN_LENGTH) vin.Insert(String(std::string(IDEN_VIN_LENGTH - vin.Len(), ' ')), 0);
  else vin.Cut(IDEN_VIN_LENGTH);
  return vin;
}

void c_IdenVinCheck::SetVin(const String& text) {
  m_sVin = text;
  ut_FitVin(m_sVin);
}

std::uint16_t c_IdenVinCheck::Check() {
  std::uint16_t code = 0;
  const String trimmed = Trimmed(m_sVin);
  if (trimmed.Len() < IDEN_VIN_LENGTH) code = ShowMessage(IDEN_VIN_SHORT);
  if (!trimmed.IsEmpty() && code == 0) {
    code = FindDuplicates();
    if (code != 0) code = ShowMessage(code);
  }
  return code;
}

std::uint16_t c_IdenVinCheck::FindDuplicates() {
  m_sDuplicates = String();
  const InAutoWait wait;
  const t_KVRRKAFH* kafh = m_pTree != nullptr ? gz_Row<t_KVRRKAFH>(m_pTree->pHeads[GZ_KVRRKAFH]) : nullptr;
  std::string clause = "where KAFH_FZ_IDENT is not null and KAFH_FZ_IDENT=";
  sql_AppendQuoted(clause, m_sVin.Std());
  clause += " and KAFH_AZ<>";
  sql_AppendQuoted(clause, Trimmed(String(kafh != nullptr ? kafh->KAFH_AZ : "")).Std());
  const RC rc = iden_CaseNumbersWhere(clause, 0, &m_sDuplicates);
  if (rc != RC_OK) return rc;
  return m_sDuplicates.IsEmpty() ? 0 : IDEN_VIN_DUPLICATE;
}

std::uint16_t c_IdenVinCheck::ShowMessage(std::uint16_t code) {
  utc_String text;
  std::uint16_t style = BOX_OK;
  if (code == IDEN_VIN_SHORT) {
    (void)text.PrintfRes(kTexts, kTextShort, static_cast<int>(IDEN_VIN_LENGTH));
  } else if (code == IDEN_VIN_DUPLICATE && !m_sDuplicates.IsEmpty()) {
    (void)text.PrintfRes(kTexts, kTextDuplicates, Trimmed(m_sVin).GetStr(), m_sDuplicates.GetStr());
    style = BOX_YES_NO | BOX_DEF_YES;
  } else {
    return code;
  }
  const std::int16_t answer = ui_ShowBox(m_pParent, BoxKind::Query, style, std::string(), text.Std());
  return answer == BOXRET_YES ? 0 : code;
}
