// Variables and fields of c_ListLabel: the field catalogue (table KVRRKDAA)
// names every value a layout can show and says how it reaches the engine;
// DefineVarField formats a value as text and defines it through the row of
// its name.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <deque>

#include "base/c_international.h"
#include "base/cv2_globals.h"
#include "base/in_ini.h"
#include "base/sb_sql.h"
#include "base/ut_tools.h"
#include "base/ut_trace.h"
#include "base/utc_string.h"
#include "platform/report/rpt_job.h"
#include "platform/sql/sql_quote.h"
#include "platform/tools/tl_datetime.h"
#include "print/c_listlabel.h"
#include "tables/kvrrkdaa.h"

namespace {

constexpr std::uint16_t kTextList = 4977;
constexpr std::uint16_t kCompareFlags = 9;
constexpr std::size_t kAliasBuffer = 128;

// A deque: rows keep their place while later rows are appended.
std::unique_ptr<std::deque<t_KVRRKDAA>> g_catalog;

String Trimmed(const char* text) {
  String s(text);
  s.EraseTrailingChars(' ');
  return s;
}

bool SameName(const String& a, const String& b) {
  static const International fallback;
  const International& intl = cv2_pInternational ? cv2_pInternational->Settings() : fallback;
  return intl.Compare(a, b, kCompareFlags) == COMPARE_EQUAL;
}

std::int32_t PlaceFlag(char letter) {
  switch (letter) {
    case 'F': return RPT_PLACE_FOOTER;
    case 'G':
    case 'U': return RPT_PLACE_GROUP;
    case 'K': return RPT_PLACE_HEADER;
    case 'R': return RPT_PLACE_BODY;
    default: return 0;
  }
}

std::int32_t TypeFlags(char letter) {
  switch (letter) {
    case 'B': return RPT_TYPE_BOOLEAN;
    case 'D': return RPT_TYPE_DATE;
    case 'N': return RPT_TYPE_NUMBER;
    case 'R': return RPT_TYPE_RTF;
    case 'Z': return RPT_TYPE_PICTURE_FILE;
    default: return RPT_TYPE_TEXT;
  }
}

const char* Column(const char* text, std::int16_t indicator) { return indicator == 0 ? text : ""; }

String Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
String Printf(const char* format, ...) {
  char buffer[64];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return String(buffer);
}

}  // namespace

void ll_CreateCatalog() { g_catalog = std::make_unique<std::deque<t_KVRRKDAA>>(); }

void ll_FreeCatalog() { g_catalog.reset(); }

std::size_t ll_CatalogSize() { return g_catalog ? g_catalog->size() : 0; }

const t_KVRRKDAA* ll_FindCatalogRow(const String& name) {
  if (!g_catalog) return nullptr;
  for (const t_KVRRKDAA& row : *g_catalog) {
    if (SameName(Trimmed(row.KDAA_AFELD), name)) return &row;
  }
  return nullptr;
}

char c_ListLabel::GetCatalogLetter(const t_KVRRKDAA& row, int index) {
  const char* sample = Column(row.KDAA_VORSCHAU, row.KDAA_VORSCHAU_ind);
  if (const char* bar = std::strchr(sample, '|')) {
    // Letters missing behind the "|" count as blanks; nothing beyond the text is read.
    return std::strlen(bar) > static_cast<std::size_t>(index) ? bar[index] : ' ';
  }
  const char* column = index == 1 ? row.KDAA_KZ_AF_ART : index == 2 ? row.KDAA_KZ_AF_TYP : row.KDAA_KZ_AF_ORT;
  return column[0] == '\0' ? ' ' : column[0];
}

String c_ListLabel::GetCatalogSample(const t_KVRRKDAA& row) {
  const char* sample = Column(row.KDAA_VORSCHAU, row.KDAA_VORSCHAU_ind);
  if (const char* bar = std::strchr(sample, '|')) return String(sample, static_cast<xub_StrLen>(bar - sample));
  return Trimmed(sample);
}

bool c_ListLabel::IsLeapYear(std::uint16_t year) {
  return year % 400 == 0 || (year % 4 == 0 && year % 100 != 0);
}

std::uint32_t c_ListLabel::DateToDayNumber(const Date& date) {
  static const std::uint32_t kMonthOffset[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  const std::uint16_t year = date.GetYear();
  const std::uint16_t month = date.GetMonth();
  std::uint32_t number = 2305812;
  if (year <= 1600 || year > 4000) return number;
  number += date.GetDay() + (month >= 1 && month <= 12 ? kMonthOffset[month - 1] : 0);
  for (std::uint16_t i = 1602; i <= year; ++i) {
    number += 365;
    if (IsLeapYear(i) && (i < year || month > 2)) ++number;
  }
  return number;
}

RC c_ListLabel::DeclareVariableFieldList() {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "Beginn - c_ListLabel::DeclareVariableFieldList");
  if (!m_bJobOpen && m_sQuery.IsEmpty()) return RC_OK;
  m_nPrintMode = 0;
  std::int32_t ta = -1;
  RC rc = sql_UseDb(cv2_lDbIdDisk);
  if (rc == RC_OK) rc = sql_TaStartLevel(&ta, 1);
  if (rc == RC_OK) {
    const utc_String common(kTextList, m_bRepairNaming ? 183 : 71);
    std::string clause = "where KDAA_ABFRAGE in (" + sql_Quote(m_sQuery.View()) + ", " + sql_Quote(common.View());
    if (SameName(m_sQuery, utc_String(kTextList, 58)) || SameName(m_sQuery, utc_String(kTextList, 59))) {
      clause += ", " + sql_Quote(utc_String(kTextList, 57).View());
    }
    clause += ") order by KDAA_AFELD desc";

    (void)rpt_ClearVariables(m_job);
    (void)rpt_ClearFields(m_job);
    (void)rpt_AddTable(m_job, "", "");
    if (!g_catalog) ll_CreateCatalog();
    t_KVRRKDAA row;
    (void)sql_KVRRKDAA_Init(&row);
    for (rc = sql_KVRRKDAA_CRead(cv2_lDbIdDisk, clause.c_str(), &row); rc == RC_OK;
         rc = sql_KVRRKDAA_CRead(cv2_lDbIdDisk, nullptr, &row)) {
      g_catalog->push_back(row);
      (void)DefineCatalogRow(&g_catalog->back(), String("0"), 0);
      (void)sql_KVRRKDAA_Init(&row);
    }
    (void)sql_TaAbort(ta);
  }
  rc = rc_NoRowIsOk(rc);
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "Ende - c_ListLabel::DeclareVariableFieldList");
  return rc;
}

bool c_ListLabel::DefineCatalogRow(const t_KVRRKDAA* row, const String& value, std::uint8_t deleteFlag) {
  if (!row) return false;
  const char kind = GetCatalogLetter(*row, 1);
  const char type = GetCatalogLetter(*row, 2);
  const std::int32_t place = PlaceFlag(GetCatalogLetter(*row, 3));
  String name = Trimmed(row->KDAA_AFELD);
  const bool printing = m_nPrintMode != 0;
  String text = value;
  if (printing) {
    text.EraseTrailingChars(' ');
  } else {
    text = GetCatalogSample(*row);
  }
  const std::int32_t flags = TypeFlags(type) | place;
  const bool picture = type == 'Z' && value != String("0");
  const String description(Column(row->KDAA_BESCHR, row->KDAA_BESCHR_ind));

  if (!printing) SetVarAlias(name);
  switch (kind) {
    case 'F':
      if (picture) m_fieldFiles.AddFile(new c_PictInfo(value.GetStr(), deleteFlag));
      if (!printing || rpt_IsFieldUsed(m_job, name.Std()) == 1) {
        (void)rpt_DefineField(m_job, name.Std(), text.Std(), flags);
      }
      break;
    case 'V':
      if (picture) m_variableFiles.AddFile(new c_PictInfo(value.GetStr(), deleteFlag));
      if (!printing || rpt_IsVariableUsed(m_job, name.Std()) == 1) {
        (void)rpt_DefineVariable(m_job, name.Std(), text.Std(), flags);
      }
      break;
    case 'X':
      (void)rpt_AddTable(m_job, name.Std(), description.Std());
      break;
    case 'Y':
      if (name.GetChar(0) == '@') {
        name.Erase(0, 1);
        const std::string relation = description.Std() + "2" + name.Std();
        (void)rpt_AddTableRelation(m_job, name.Std(), description.Std(), relation, relation);
      }
      break;
    default:
      break;
  }
  return true;
}

void c_ListLabel::SetVarAlias(String name) {
  if (!m_bAliasFilePresent) return;
  std::string alias;
  (void)IN_GetPrivateProfileString(m_sAliasSection.GetStr(), name.GetStr(), alias, m_sAliasFile.GetStr());
  if (alias.size() >= kAliasBuffer) alias.resize(kAliasBuffer - 1);
  if (alias.empty()) return;
  (void)rpt_SetOptionString(m_job, RPT_OPTSTR_VARALIAS, alias + "=" + name.Std());
}

// ---- DefineVarField ---------------------------------------------------------------------------------

bool c_ListLabel::DefineByName(const String& name, const String& text, std::uint8_t deleteFlag,
                               const char* typeWord) {
  if (ut_Trace(1)) {
    ut_TracePrintf(__FILE__, __LINE__, "Beginn - c_ListLabel::DefineVarField mit %s ueberladen", typeWord);
  }
  bool defined = false;
  if (!name.IsEmpty()) {
    m_pCurrentRow = ll_FindCatalogRow(name);
    defined = m_pCurrentRow != nullptr && DefineCatalogRow(m_pCurrentRow, text, deleteFlag);
  }
  if (ut_Trace(1)) {
    ut_TracePrintf(__FILE__, __LINE__, "Ende - c_ListLabel::DefineVarField mit %s ueberladen", typeWord);
  }
  return defined;
}

bool c_ListLabel::DefineByResource(std::uint16_t list, std::uint16_t item, const String& text,
                                   std::uint8_t deleteFlag, const char* typeWord) {
  if (ut_Trace(1)) {
    ut_TracePrintf(__FILE__, __LINE__, "Beginn - c_ListLabel::DefineVarField Ressource/ mit %s ueberladen",
                   typeWord);
  }
  const bool defined = DefineByName(utc_String(list, item), text, deleteFlag, typeWord);
  if (ut_Trace(1)) {
    ut_TracePrintf(__FILE__, __LINE__, "Ende - c_ListLabel::DefineVarField Ressource/ mit %s ueberladen",
                   typeWord);
  }
  return defined;
}

namespace {

String DayNumberText(const Date& date) { return Printf("%lu", static_cast<unsigned long>(c_ListLabel::DateToDayNumber(date))); }

String TimeText(const Time& time) {
  return Printf("%.2u:%.2u:%.2u", static_cast<unsigned>(time.GetHour()), static_cast<unsigned>(time.GetMin()),
                static_cast<unsigned>(time.GetSec()));
}

Date DateOf(const t_DateTime& value) {
  DateTime dateTime;
  ut_Tb2Sv_DateTime(dateTime, value);
  return static_cast<const Date&>(dateTime);
}

}  // namespace

bool c_ListLabel::DefineVarField(const String& name, const String& value, std::uint8_t deleteFlag) {
  return DefineByName(name, value, deleteFlag, "String");
}
bool c_ListLabel::DefineVarField(const String& name, const char* value, std::uint8_t deleteFlag) {
  return DefineByName(name, String(value), deleteFlag, "char*");
}
bool c_ListLabel::DefineVarField(const String& name, double value) {
  return DefineByName(name, Printf("%f", value), 0, "double");
}
bool c_ListLabel::DefineVarField(const String& name, long value) {
  return DefineByName(name, Printf("%li", value), 0, "long");
}
bool c_ListLabel::DefineVarField(const String& name, int value) {
  return DefineByName(name, Printf("%i", value), 0, "int");
}
bool c_ListLabel::DefineVarField(const String& name, bool value) {
  return DefineByName(name, Printf("%i", value ? 1 : 0), 0, "BOOL");
}
bool c_ListLabel::DefineVarField(const String& name, const Time& value) {
  return DefineByName(name, TimeText(value), 0, "Time");
}
bool c_ListLabel::DefineVarField(const String& name, const Date& value) {
  return DefineByName(name, DayNumberText(value), 0, "Date");
}
bool c_ListLabel::DefineVarField(const String& name, const DateTime& value) {
  return DefineByName(name, DayNumberText(value), 0, "DateTime");
}
bool c_ListLabel::DefineVarField(const String& name, const t_DateTime& value) {
  return DefineByName(name, DayNumberText(DateOf(value)), 0, "Datetime");
}

bool c_ListLabel::DefineVarField(std::uint16_t list, std::uint16_t item, const String& value, std::uint8_t deleteFlag) {
  return DefineByResource(list, item, value, deleteFlag, "String");
}
bool c_ListLabel::DefineVarField(std::uint16_t list, std::uint16_t item, const char* value, std::uint8_t deleteFlag) {
  return DefineByResource(list, item, String(value), deleteFlag, "char*");
}
bool c_ListLabel::DefineVarField(std::uint16_t list, std::uint16_t item, double value) {
  return DefineByResource(list, item, Printf("%f", value), 0, "double");
}
bool c_ListLabel::DefineVarField(std::uint16_t list, std::uint16_t item, long value) {
  return DefineByResource(list, item, Printf("%li", value), 0, "long");
}
bool c_ListLabel::DefineVarField(std::uint16_t list, std::uint16_t item, int value) {
  return DefineByResource(list, item, Printf("%i", value), 0, "int");
}
bool c_ListLabel::DefineVarField(std::uint16_t list, std::uint16_t item, bool value) {
  return DefineByResource(list, item, Printf("%i", value ? 1 : 0), 0, "BOOL");
}
bool c_ListLabel::DefineVarField(std::uint16_t list, std::uint16_t item, const Time& value) {
  return DefineByResource(list, item, TimeText(value), 0, "Time");
}
bool c_ListLabel::DefineVarField(std::uint16_t list, std::uint16_t item, const Date& value) {
  return DefineByResource(list, item, DayNumberText(value), 0, "Date");
}
bool c_ListLabel::DefineVarField(std::uint16_t list, std::uint16_t item, const DateTime& value) {
  return DefineByResource(list, item, DayNumberText(value), 0, "DateTime");
}
bool c_ListLabel::DefineVarField(std::uint16_t list, std::uint16_t item, const t_DateTime& value) {
  return DefineByResource(list, item, DayNumberText(DateOf(value)), 0, "Datetime");
}
