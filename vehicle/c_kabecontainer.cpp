#include "vehicle/c_kabecontainer.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "base/c_international.h"
#include "base/utc_string.h"
#include "casestore/gz_alloc.h"
#include "casestore/gz_casetree.h"
#include "tables/kvrrkabe.h"
#include "tables/kvrrkakt.h"

namespace {

t_NdKVRRTab* FindRow(const t_NdKVRRKAKT* tree, std::int16_t number) {
  if (tree == nullptr) return nullptr;
  for (t_NdKVRRTab* n = tree->pHeads[GZ_KVRRKABE]; n != nullptr; n = n->pNext) {
    const t_KVRRKABE* row = gz_Row<t_KVRRKABE>(n);
    if (row != nullptr && row->KABE_LNR == number) return n;
  }
  return nullptr;
}

}  // namespace

RC c_KABEContainer::GetText(const t_NdKVRRKAKT* tree, String* text) const {
  const t_NdKVRRTab* node = FindRow(tree, m_nNumber);
  if (node == nullptr) {
    *text = String();
    return RC_FAIL;
  }
  *text = String(gz_Row<t_KVRRKABE>(node)->KABE_BEM);
  return RC_OK;
}

RC c_KABEContainer::SetText(t_NdKVRRKAKT* tree, const String& text) const {
  t_NdKVRRTab* node = FindRow(tree, m_nNumber);
  if (node == nullptr && tree != nullptr) {
    t_KVRRKABE row;
    (void)sql_KVRRKABE_Init(&row);
    if (tree->pData != nullptr) std::memcpy(row.KABE_AZ, tree->pData->KAKT_AZ, sizeof row.KABE_AZ);
    row.KABE_LNR = m_nNumber;
    node = gz_AZAppend(tree, GZ_KVRRKABE, &row);
  }
  if (node == nullptr) return RC_FAIL;
  t_KVRRKABE* row = gz_Row<t_KVRRKABE>(node);
  std::memset(row->KABE_BEM, 0, sizeof row->KABE_BEM);
  text.Std().copy(row->KABE_BEM, KABE_TEXT_MAX);
  node->sState = GZ_STATE_NEW;
  return RC_OK;
}

RC c_KABEContainer::Remove(t_NdKVRRKAKT* tree) const {
  t_NdKVRRTab* node = FindRow(tree, m_nNumber);
  if (node != nullptr) (void)gz_DelNode(&tree->pHeads[GZ_KVRRKABE], &node);
  return FindRow(tree, m_nNumber) != nullptr ? RC_FAIL : RC_OK;
}

RC c_KABEDoubleContainer::GetDouble(const t_NdKVRRKAKT* tree, double* value) const {
  *value = 0;
  String text;
  if (GetText(tree, &text) != RC_OK || text.IsEmpty()) return RC_FAIL;
  text.EraseAllChars('.');
  text.SearchAndReplaceAll(',', '.');
  *value = std::strtod(text.GetStr(), nullptr);
  return RC_OK;
}

RC c_KABEDoubleContainer::SetDouble(t_NdKVRRKAKT* tree, double value) const {
  // Always with a decimal comma and no thousands signs: the form GetDouble
  // reads (it drops every '.'), whatever the locale's decimal sign.
  utc_String text;
  (void)text.Printf("%f", value);
  text.SearchAndReplaceAll('.', ',');
  return SetText(tree, text);
}

RC c_KABELongContainer::GetLong(const t_NdKVRRKAKT* tree, std::int32_t* value) const {
  String text;
  if (GetText(tree, &text) != RC_OK || text.IsEmpty()) return RC_FAIL;
  *value = static_cast<std::int32_t>(std::strtol(text.GetStr(), nullptr, 10));
  return RC_OK;
}

RC c_KABELongContainer::SetLong(t_NdKVRRKAKT* tree, std::int32_t value) const {
  return SetText(tree, String(value));
}

RC c_KABECharacterContainer::GetChar(const t_NdKVRRKAKT* tree, char* value) const {
  String text;
  if (GetText(tree, &text) != RC_OK || text.IsEmpty()) return RC_FAIL;
  *value = text.GetChar(0);
  return RC_OK;
}

RC c_KABECharacterContainer::SetChar(t_NdKVRRKAKT* tree, char value) const { return SetText(tree, String(value)); }

c_KABECharBoolContainer::c_KABECharBoolContainer(std::int16_t number, const char* yes, const char* no)
    : c_KABECharacterContainer(number),
      m_cYes(yes != nullptr && yes[0] != '\0' ? yes[0] : 'J'),
      m_cNo(no != nullptr && no[0] != '\0' ? no[0] : 'N') {}

RC c_KABECharBoolContainer::GetBool(const t_NdKVRRKAKT* tree, bool* value) const {
  char c = 0;
  const RC rc = GetChar(tree, &c);
  if (rc != RC_OK) return rc;
  *value = c == m_cYes;
  return RC_OK;
}

RC c_KABECharBoolContainer::SetBool(t_NdKVRRKAKT* tree, bool value) const {
  return SetChar(tree, value ? m_cYes : m_cNo);
}

RC c_KABETokenInContainer::GetToken(const t_NdKVRRKAKT* tree, String* value) const {
  String text;
  if (GetText(tree, &text) != RC_OK || text.IsEmpty()) return RC_FAIL;
  if (text.GetTokenCount(m_cSeparator) >= m_nToken) *value = text.GetToken(m_nToken - 1, m_cSeparator);
  return value->IsEmpty() ? RC_FAIL : RC_OK;
}

RC c_KABETokenInContainer::SetToken(t_NdKVRRKAKT* tree, const String& value) const {
  String text;
  (void)GetText(tree, &text);
  const xub_StrLen count = text.IsEmpty() ? 0 : text.GetTokenCount(m_cSeparator);
  String result;
  for (xub_StrLen i = 0; i + 1 < m_nToken; ++i) {
    if (i < count) result.Append(text.GetToken(i, m_cSeparator));
    result.Append(m_cSeparator);
  }
  result.Append(value);
  for (xub_StrLen i = m_nToken; i < count; ++i) {
    result.Append(m_cSeparator);
    result.Append(text.GetToken(i, m_cSeparator));
  }
  return SetText(tree, result);
}
