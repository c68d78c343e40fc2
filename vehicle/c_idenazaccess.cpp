#include "vehicle/c_idenazaccess.h"

#include <cstring>
#include <string>

#include "base/utc_string.h"
#include "casestore/gz_casetree.h"
#include "platform/sql/sql_quote.h"
#include "platform/ui/ui_box.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkakt.h"
#include "toolkit/in_wait.h"
#include "vehicle/iden_cases.h"

namespace {

constexpr std::uint16_t kTexts = 4480;
constexpr std::uint16_t kTextPlateDuplicates = 60;
constexpr int kListed = 6;

String Trimmed(const String& text) {
  String t(text);
  t.EraseLeadingChars(' ');
  t.EraseTrailingChars(' ');
  return t;
}

}  // namespace

String c_IdenAzAccess::GetText30() const {
  const t_KVRRKAFH* kafh = m_pTree != nullptr ? gz_Row<t_KVRRKAFH>(m_pTree->pHeads[GZ_KVRRKAFH]) : nullptr;
  if (kafh == nullptr || kafh->KAFH_AMTL_KZ_VK_ind == -1) return String();
  return String(kafh->KAFH_AMTL_KZ_VK);
}

void c_IdenAzAccess::SetText30(const String& text) {
  t_KVRRKAFH* kafh = m_pTree != nullptr ? gz_Row<t_KVRRKAFH>(m_pTree->pHeads[GZ_KVRRKAFH]) : nullptr;
  if (kafh == nullptr) return;
  const String plate = Trimmed(text);
  if (!plate.IsEmpty()) {
    std::memset(kafh->KAFH_AMTL_KZ_VK, 0, sizeof kafh->KAFH_AMTL_KZ_VK);
    plate.Std().copy(kafh->KAFH_AMTL_KZ_VK, sizeof kafh->KAFH_AMTL_KZ_VK - 1);
    kafh->KAFH_AMTL_KZ_VK_ind = 0;
  } else {
    kafh->KAFH_AMTL_KZ_VK_ind = -1;
  }
  const t_KVRRKAIB* kaib = gz_Row<t_KVRRKAIB>(m_pTree->pHeads[GZ_KVRRKAIB]);
  if (kaib != nullptr && kaib->KAIB_STATUS_KX == 3) return;
  static_assert(sizeof kafh->KAFH_AMTL_KZ == sizeof kafh->KAFH_AMTL_KZ_VK);
  std::memcpy(kafh->KAFH_AMTL_KZ, kafh->KAFH_AMTL_KZ_VK, sizeof kafh->KAFH_AMTL_KZ);
  kafh->KAFH_AMTL_KZ_ind = kafh->KAFH_AMTL_KZ_VK_ind;
}

RC c_IdenAzAccess::FindPlateDuplicates(const String& plate, String* list) const {
  const InAutoWait wait;
  std::string clause = "where KAFH_AMTL_KZ_VK is not null and KAFH_AMTL_KZ_VK=";
  sql_AppendQuoted(clause, plate.Std());
  clause += " and KAFH_AZ<>";
  const char* az = m_pTree != nullptr && m_pTree->pData != nullptr ? m_pTree->pData->KAKT_AZ : "";
  sql_AppendQuoted(clause, Trimmed(String(az)).Std());
  return iden_CaseNumbersWhere(clause, kListed, list);
}

RC c_IdenAzAccess::CheckPlateDuplicate(const String& plate) {
  String list;
  const RC rc = FindPlateDuplicates(plate, &list);
  if (rc != RC_OK) return rc;
  if (list.IsEmpty()) return RC_OK;
  utc_String text;
  (void)text.PrintfRes(kTexts, kTextPlateDuplicates, Trimmed(plate).GetStr(), list.GetStr());
  const std::int16_t answer =
      ui_ShowBox(m_pParent, BoxKind::Query, BOX_YES_NO | BOX_DEF_YES, std::string(), text.Std());
  return answer == BOXRET_YES ? RC_OK : RC_FAIL;
}
