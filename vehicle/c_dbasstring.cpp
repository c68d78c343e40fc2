#include "vehicle/c_dbasstring.h"

#include <cstdio>
#include <string>
#include <vector>

#include "base/in_locale.h"
#include "base/utc_string.h"
#include "casestore/kxg_lists.h"
#include "tables/kvrrhhst.h"
#include "tables/kvrrmdkb.h"
#include "tables/kvrrmdub.h"
#include "tables/kvrrmsfa.h"
#include "tables/kvrrmsht.h"
#include "tables/kvrrmsut.h"

namespace {

constexpr std::uint16_t kLabels = 4481;
enum LabelItem : std::uint16_t {
  kCcm = 20, kKw = 21, kPs = 22, kYears = 23, kThirdName = 24, kCylinders = 25, kWeight = 26, kWheelbase = 27
};
constexpr std::int32_t kLcidItalian = 1040;

String Label(LabelItem item) { return utc_String(kLabels, item); }

String Trim(const char* text) {
  String t(text);
  t.EraseLeadingChars(' ');
  t.EraseTrailingChars(' ');
  return t;
}

String Number(double value, std::int8_t decimals) { return utc_String(value, decimals, nullptr, true, 0); }

// The label, a blank and the value.
String LabelColumn(LabelItem item, const String& value) { return Label(item) + " " + value; }

// Nothing without a from-value; the label and the from-value when the
// to-value is missing or equal; else the label and "from-to".
String RangeColumn(LabelItem item, bool hasFrom, const String& from, bool hasTo, const String& to) {
  if (!hasFrom) return String();
  if (!hasTo || from == to) return LabelColumn(item, from);
  return LabelColumn(item, from + "-" + to);
}

// Appends a part behind a blank when the text is not empty.
void AppendWord(String& text, const String& word) {
  if (!text.IsEmpty()) text.Append(' ');
  text.Append(word);
}

// The long form: the fixed columns, blanks up to the line width, then the
// mark.
String Columns(const std::vector<std::pair<const String*, int>>& columns, const String& mark) {
  String line = ut_FixedColumns(columns);
  if (line.Len() < ROWTEXT_WIDTH) line.Expand(ROWTEXT_WIDTH);
  line.Append(mark);
  return line;
}

}  // namespace

String ut_FixedColumns(const std::vector<std::pair<const String*, int>>& columns) {
  String line;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    String cell = *columns[i].first;
    cell.Cut(static_cast<xub_StrLen>(columns[i].second)).Expand(static_cast<xub_StrLen>(columns[i].second));
    line.Append(cell);
    if (i + 1 < columns.size()) line.Append(i == 0 ? "  " : " ");
  }
  if (columns.size() == 1) line.Append("  ");
  return line;
}

String ut_BuildYearShortText(std::int16_t stored, bool cut) {
  String year(std::to_string(3000 - stored));
  if (cut) year.Erase(0, 2);
  return year;
}

c_MSFAAttr::c_MSFAAttr(const t_KVRRMSFA* row) {
  if (row == nullptr) return;
  m_name = String(row->MSFA_BENN);
  m_key = String(std::to_string(row->MSFA_FZA_MA));
}

String& c_MSFAAttr::AsString(String& out, bool) { return out = m_name; }

c_HHSTAttr::c_HHSTAttr(const t_KVRRHHST* row) {
  if (row == nullptr) return;
  m_name = String(row->HHST_BENN);
  m_key = String(std::to_string(row->HHST_HST));
}

String& c_HHSTAttr::AsString(String& out, bool) { return out = m_name; }

c_MSHTAttr::c_MSHTAttr(const t_KVRRMSHT* row, std::int16_t kind) : m_pRow(row), m_nKind(kind) {
  if (row == nullptr) return;
  const t_KVRRMSHT& r = *row;
  m_bSecondKind = r.MSHT_FZA_MA_2 == kind && r.MSHT_FZA_MA_2_ind != -1 && r.MSHT_HT_MA_2_ind != -1;
  const bool s = m_bSecondKind;
  if (r.MSHT_BENN_1_ind != -1) m_name = String(r.MSHT_BENN_1);
  if (r.MSHT_BENN_ZUS_1[0] != '\0' && r.MSHT_BENN_ZUS_1_ind != -1) AppendWord(m_name, String(r.MSHT_BENN_ZUS_1));
  if (r.MSHT_BENN_2_ind != -1) AppendWord(m_name, String(r.MSHT_BENN_2));
  if (r.MSHT_BENN_3_ind != -1 && r.MSHT_BENN_3[0] != '\0')
    m_addition = kind == 2 ? " " + Label(kThirdName) + " " + String(r.MSHT_BENN_3) : "(" + String(r.MSHT_BENN_3) + ")";
  if (r.MSHT_KSTOFF_ART_ind != -1) m_fuel = Trim(r.MSHT_KSTOFF_ART);
  const String classFrom = Trim(s ? r.MSHT_SKL_VON_2 : r.MSHT_SKL_VON);
  const String classTo = Trim(s ? r.MSHT_SKL_BIS_2 : r.MSHT_SKL_BIS);
  if (classFrom != classTo && !classTo.IsEmpty()) m_classRange = (classFrom.IsEmpty() ? String("  ") : classFrom) + "-" + classTo;
  else if (!classFrom.IsEmpty()) m_classRange = classFrom;
  if ((s ? r.MSHT_CCM_BIS_2_ind : r.MSHT_CCM_BIS_ind) != -1)
    m_ccm = LabelColumn(kCcm, String(std::to_string(s ? r.MSHT_CCM_BIS_2 : r.MSHT_CCM_BIS)));
  m_kw = RangeColumn(kKw, (s ? r.MSHT_KW_VON_2_ind : r.MSHT_KW_VON_ind) != -1, Number(s ? r.MSHT_KW_VON_2 : r.MSHT_KW_VON, 0),
                     (s ? r.MSHT_KW_BIS_2_ind : r.MSHT_KW_BIS_ind) != -1, Number(s ? r.MSHT_KW_BIS_2 : r.MSHT_KW_BIS, 0));
  m_ps = RangeColumn(kPs, (s ? r.MSHT_PS_VON_2_ind : r.MSHT_PS_VON_ind) != -1, Number(s ? r.MSHT_PS_VON_2 : r.MSHT_PS_VON, 0),
                     (s ? r.MSHT_PS_BIS_2_ind : r.MSHT_PS_BIS_ind) != -1, Number(s ? r.MSHT_PS_BIS_2 : r.MSHT_PS_BIS, 0));
  m_cylinders = RangeColumn(kCylinders, (s ? r.MSHT_ZY_VON_2_ind : r.MSHT_ZY_VON_ind) != -1,
                            String(std::to_string(s ? r.MSHT_ZY_VON_2 : r.MSHT_ZY_VON)),
                            (s ? r.MSHT_ZY_BIS_2_ind : r.MSHT_ZY_BIS_ind) != -1,
                            String(std::to_string(s ? r.MSHT_ZY_BIS_2 : r.MSHT_ZY_BIS)));
  m_years = RangeColumn(kYears, (s ? r.MSHT_BJ_VON_2_ind : r.MSHT_BJ_VON_ind) != -1,
                        ut_BuildYearShortText(s ? r.MSHT_BJ_VON_2 : r.MSHT_BJ_VON, true),
                        (s ? r.MSHT_BJ_BIS_2_ind : r.MSHT_BJ_BIS_ind) != -1,
                        ut_BuildYearShortText(s ? r.MSHT_BJ_BIS_2 : r.MSHT_BJ_BIS, true));
  if (String(s ? r.MSHT_KZ_SOMO_2 : r.MSHT_KZ_SOMO) == "J") m_mark = "#";
}

std::vector<std::pair<const String*, int>> c_MSHTAttr::KindColumns(const String& head, int w) const {
  switch (m_nKind) {
    case 2: return {{&head, w}, {&m_classRange, 6}, {&m_kw, 7}, {&m_ps, 7}, {&m_cylinders, 6}, {&m_years, 9}};
    case 4: return {{&head, w}};
    case 5:
    case 6: return {{&head, w}, {&m_kw, 11}, {&m_ps, 11}, {&m_cylinders, 6}, {&m_fuel, 3}, {&m_years, 9}};
    case 8: return {{&head, w}, {&m_ccm, 9}, {&m_kw, 7}, {&m_ps, 7}, {&m_cylinders, 6}, {&m_fuel, 3}, {&m_years, 9}};
    default: return {};
  }
}

String& c_MSHTAttr::AsString(String& out, bool shortForm) {
  String head = m_name + " " + m_addition;
  head.EraseLeadingChars(' ');
  if (shortForm || m_pRow == nullptr) return out = head;
  // The list's visible part is 6 wider than the display row's (76 for kind 4).
  const int width = m_nKind == 2 ? 42 : m_nKind == 4 ? 76 : m_nKind == 8 ? 35 : 37;
  return out = Columns(KindColumns(head, width), m_mark);
}

c_MSUTAttr::c_MSUTAttr(const t_KVRRMSUT* row, std::int16_t kind, bool secondKind)
    : m_pRow(row), m_nKind(kind), m_bSecondKind(secondKind) {
  if (row == nullptr) return;
  const t_KVRRMSUT& r = *row;
  const std::int8_t decimals = kind == 4 ? 1 : 0;
  if (r.MSUT_AUFBAUA_ind != -1) m_body = Trim(r.MSUT_AUFBAUA);
  if (r.MSUT_AUFBAUA_FH_ind != -1) m_cabBody = Trim(r.MSUT_AUFBAUA_FH);
  if (r.MSUT_ANZ_TUE_SI != 0) m_doors = String(std::to_string(r.MSUT_ANZ_TUE_SI));
  if (r.MSUT_BENN_ind != -1) m_name = String(r.MSUT_BENN);
  if (r.MSUT_BENN_SOMO_ind != -1) AppendWord(m_name, ">" + String(r.MSUT_BENN_SOMO) + "<");
  if (r.MSUT_RADSTAND != 0) m_wheelbase = LabelColumn(kWheelbase, String(std::to_string(r.MSUT_RADSTAND)));
  m_weight = LabelColumn(kWeight, Number(r.MSUT_GES_GEW_ind != -1 ? r.MSUT_GES_GEW / 1000.0 : 0, 2));
  if (r.MSUT_SKL_ind != -1) m_class = Trim(r.MSUT_SKL);
  if (r.MSUT_CCM_ind != -1) m_ccm = LabelColumn(kCcm, String(std::to_string(r.MSUT_CCM)));
  if (r.MSUT_KILOWATT_ind != -1) m_kw = LabelColumn(kKw, Number(r.MSUT_KILOWATT, decimals));
  if (r.MSUT_PS_ind != -1) m_ps = LabelColumn(kPs, Number(r.MSUT_PS, decimals));
  m_drive = String(r.MSUT_ANTRIEB);
  if (r.MSUT_ANZ_ZYL_ind != -1) {
    m_cylinders = Label(kCylinders) + " " + String(std::to_string(r.MSUT_ANZ_ZYL)) + "/";
    if (r.MSUT_ZYL_ANORD_ind != -1) m_cylinders += Trim(r.MSUT_ZYL_ANORD) + "/";
    if (r.MSUT_TAKT != 0) m_cylinders += String(std::to_string(r.MSUT_TAKT));
  }
  const bool hasFrom = (secondKind ? r.MSUT_BJ_VON_2_ind : r.MSUT_BJ_VON_ind) != -1;
  const bool hasTo = (secondKind ? r.MSUT_BJ_BIS_2_ind : r.MSUT_BJ_BIS_ind) != -1;
  m_years = RangeColumn(kYears, hasFrom, ut_BuildYearShortText(secondKind ? r.MSUT_BJ_VON_2 : r.MSUT_BJ_VON, true), hasTo,
                        ut_BuildYearShortText(secondKind ? r.MSUT_BJ_BIS_2 : r.MSUT_BJ_BIS, true));
  m_key = "[" + String(std::to_string(r.MSUT_UT_REF_TX)) + "]";
  if (r.MSUT_AV_SOMO_ind != -1) m_mark = "#";
}

char c_MSUTAttr::GetDoors() const {
  return m_pRow != nullptr ? static_cast<char>(m_pRow->MSUT_ANZ_TUE_SI) : ' ';
}

String& c_MSUTAttr::ShortText(String& out) {
  String body = m_body, cab = m_cabBody, doors = m_doors, name = m_name;
  for (String* part : {&body, &cab, &doors, &name}) part->EraseTrailingChars(' ');
  if (IN_IsLcid(kLcidItalian, "CDB") != 0) doors.Append('p');
  const std::int16_t kind = m_nKind == 2 && m_bSecondKind ? 6 : m_nKind;
  switch (kind) {
    case 2: out = name + " " + body + cab; break;
    case 4: out = name; break;
    case 5:
    case 8: out = body + doors + " " + name; break;
    case 6: out = body + cab + " " + name; break;
    default: out = String(); break;
  }
  out.EraseLeadingChars(' ');
  return out;
}

std::vector<std::pair<const String*, int>> c_MSUTAttr::KindColumns(const String& head, int hw, int yw) const {
  const int w = m_nKind == 4 ? 9 : 7;
  switch (m_nKind) {
    case 2:
      return {{&head, hw}, {&m_wheelbase, 8}, {&m_weight, 9}, {&m_class, 3}, {&m_ccm, 9}, {&m_kw, w}, {&m_ps, w},
              {&m_years, yw}};
    case 4: return {{&head, hw}, {&m_ccm, 9}, {&m_kw, w}, {&m_ps, w}, {&m_cylinders, 11}, {&m_years, yw}};
    case 5: return {{&head, hw}, {&m_ccm, 9}, {&m_kw, w}, {&m_ps, w}, {&m_years, yw}};
    case 6:
      return {{&head, hw}, {&m_wheelbase, 8}, {&m_weight, 9}, {&m_ccm, 9}, {&m_kw, w}, {&m_ps, w}, {&m_drive, 3},
              {&m_years, yw}};
    case 8: return {{&head, hw}, {&m_wheelbase, 8}, {&m_ccm, 9}, {&m_kw, w}, {&m_ps, w}, {&m_drive, 3}, {&m_years, yw}};
    default: return {};
  }
}

String& c_MSUTAttr::AsString(String& out, bool shortForm) {
  String head;
  ShortText(head);
  if (shortForm || m_pRow == nullptr) return out = head;
  // The list's visible part is 3 wider than the display row's.
  const int width = m_nKind == 4 ? 32 : m_nKind == 5 ? 44 : m_nKind == 8 ? 31 : 21;
  return out = Columns(KindColumns(head, width, 8), m_mark);
}

c_XMSUTAttr::c_XMSUTAttr(const t_KVRRMSUT* row, std::int16_t kind, bool secondKind, c_KVRRMSAA_List* bodyTypes,
                         c_KVRRMSAT_List* driveTypes)
    : c_MSUTAttr(row, kind, secondKind), m_pBodyTypes(bodyTypes) {
  if (row != nullptr && driveTypes != nullptr) {
    const char* text = driveTypes->FindText(row->MSUT_ANTRIEB);
    m_drive = String(text != nullptr ? text : "");
  }
}

String& c_XMSUTAttr::ShortText(String& out) {
  if (m_pRow != nullptr && m_pBodyTypes != nullptr) {
    const String shortName = m_pBodyTypes->GetAaKuerzel(static_cast<std::int8_t>(m_nKind), m_pRow->MSUT_AUFBAUA);
    if (!shortName.IsEmpty()) m_body = shortName;
  }
  return c_MSUTAttr::ShortText(out);
}

String& c_MDUBAttr::AsString(String& out, bool) {
  return out = m_pRow != nullptr ? ut_BuildYearShortText(m_pRow->MDUB_BJ, false) : String();
}

String& c_MDKBAttr::AsString(String& out, bool) {
  if (m_pRow == nullptr) return out = String();
  std::string make = m_pRow->MDKB_KBA_HST_SC;
  std::string type = m_pRow->MDKB_KBA_TYP_SC;
  if (make.size() < 4) make.insert(0, 4 - make.size(), '0');
  if (type.size() < 3) type.insert(0, 3 - type.size(), '0');
  return out = String(make + "/" + type);
}
