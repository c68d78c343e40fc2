#include "vehicle/c_idenrow.h"

#include <string>

#include "tables/kvrrhhst.h"
#include "tables/kvrrmsfa.h"
#include "tables/kvrrmsht.h"
#include "tables/kvrrmsut.h"
#include "vehicle/c_dbasstring.h"

namespace {

// The data cut or filled to the key column, then the key and the mark.
String Row(String data, xub_StrLen keyColumn, const String& key, xub_StrLen markColumn, const String& mark) {
  data.Cut(keyColumn).Expand(keyColumn);
  data.Append(key);
  if (!mark.IsEmpty()) {
    if (data.Len() < markColumn) data.Expand(markColumn);
    data.Append(mark);
  }
  return data;
}

String Bracketed(unsigned number) { return String("[" + std::to_string(number) + "]"); }

}  // namespace

c_IdenFzaRow::c_IdenFzaRow(const t_KVRRMSFA* row) {
  if (row == nullptr) return;
  m_name = String(row->MSFA_BENN);
  m_key = Bracketed(static_cast<std::uint8_t>(row->MSFA_FZA_MA));
}

String c_IdenFzaRow::GetText(bool textOnly) const {
  return textOnly ? m_name : Row(m_name, IDENROW_KEY_FZA, m_key, 0, String());
}

c_IdenHstRow::c_IdenHstRow(const t_KVRRHHST* row) {
  if (row == nullptr) return;
  m_name = String(row->HHST_BENN);
  m_key = Bracketed(static_cast<std::uint16_t>(row->HHST_HST));
}

String c_IdenHstRow::GetText(bool textOnly) const {
  return textOnly ? m_name : Row(m_name, IDENROW_KEY_HST, m_key, 0, String());
}

c_IdenHtRow::c_IdenHtRow(const t_KVRRMSHT* row, std::int16_t kind) : m_attr(std::make_unique<c_MSHTAttr>(row, kind)) {
  if (row == nullptr) return;
  m_key = Bracketed(static_cast<std::uint16_t>(m_attr->IsSecondKind() ? row->MSHT_HT_MA_2 : row->MSHT_HT_MA));
}

c_IdenHtRow::~c_IdenHtRow() = default;

const String& c_IdenHtRow::GetName() const { return m_attr->GetName(); }
const String& c_IdenHtRow::GetThirdName() const { return m_attr->GetThirdName(); }

String c_IdenHtRow::GetText(bool textOnly) const {
  String head = m_attr->GetName() + " " + m_attr->GetThirdName();
  head.EraseLeadingChars(' ');
  if (textOnly || m_attr->GetRow() == nullptr) return head;
  const std::int16_t kind = m_attr->GetKind();
  const int width = kind == 2 ? 36 : kind == 4 ? 70 : kind == 8 ? 29 : 31;
  const std::vector<std::pair<const String*, int>> columns = m_attr->KindColumns(head, width);
  return Row(ut_FixedColumns(columns), IDENROW_KEY_HT, m_key, 84, m_attr->GetMark());
}

c_IdenUtRow::c_IdenUtRow(const t_KVRRMSUT* row, std::int16_t kind, bool secondKind, c_KVRRMSAA_List* bodyTypes)
    : m_attr(std::make_unique<c_XMSUTAttr>(row, kind, secondKind, bodyTypes, nullptr)) {
  if (row == nullptr) return;
  m_key = Bracketed(static_cast<std::uint16_t>(row->MSUT_UT_REF_TX));
}

c_IdenUtRow::~c_IdenUtRow() = default;

String c_IdenUtRow::GetShortName() const {
  String name;
  m_attr->ShortText(name);
  return name;
}

String c_IdenUtRow::GetText(bool textOnly) const {
  const String head = GetShortName();
  if (textOnly || m_attr->GetRow() == nullptr) return head;
  const std::int16_t kind = m_attr->GetKind();
  const int width = kind == 4 ? 29 : kind == 5 ? 41 : kind == 8 ? 28 : 18;
  return Row(ut_FixedColumns(m_attr->KindColumns(head, width, 10)), IDENROW_KEY_UT, m_key, 86, m_attr->GetMark());
}
