#include "casestore/kxg_fields.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "base/c_international.h"
#include "base/cv2_globals.h"
#include "base/in_paths.h"
#include "base/ut_error.h"
#include "base/ut_tools.h"
#include "base/utc_string.h"
#include "casestore/gz_casetree.h"
#include "casestore/gz_seams.h"
#include "platform/tools/resstr.h"
#include "platform/tools/tl_cp1252.h"
#include "platform/tools/tl_date.h"
#include "platform/tools/tl_datetime.h"
#include "platform/ui/ui_appwin.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_window.h"
#include "tables/kvrrkaav.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkaha.h"
#include "toolkit/utc_comb.h"
#include "toolkit/utc_date.h"
#include "toolkit/utc_edit.h"
#include "toolkit/utc_list.h"
#include "toolkit/utc_num.h"
#include "toolkit/utc_power.h"

namespace {

// The column text trimmed, or empty for NULL.
String Shown(const char* column, std::int16_t ind) {
  return ind == 0 && column ? String(Kxg_StrTrim(column)) : String();
}

Window* g_pHptTitel = nullptr;

bool IsAddressKind(char c) { return c == '1' || c == '2' || c == '3'; }

}  // namespace

// ---- row column to control ------------------------------------------------------------

void Kxg_SetzeWindowText(Window* window, const char* column, std::int16_t ind) {
  if (window) window->SetText(Shown(column, ind));
}

void Kxg_SetzeWindowText2(Window* window, const char* column, std::int16_t ind) {
  Kxg_SetzeWindowText(window, column, ind);
}

void Kxg_SetzeWindowText3(Window* window, const char* column, std::int16_t ind) {
  Kxg_SetzeWindowText(window, column, ind);
}

void Kxg_SetzeFeldText(utc_Edit* control, const char* column, std::int16_t ind) {
  if (control) control->SetText(Shown(column, ind));
}

void Kxg_SetzeEditText(utc_ComboBox* combo, const char* column, std::int16_t ind) {
  if (combo) combo->SetTextAndSelect(Shown(column, ind));
}

void Kxg_SetzeShortEditText(utc_ComboBox* combo, std::int16_t column, std::int16_t ind) {
  if (combo) combo->SetTextAndSelect(ind == 0 ? String(std::to_string(column)) : String());
}

void Kxg_SetzeDoubleFeld(utc_NumericField* field, double column, std::int16_t ind) {
  if (!field) return;
  if (ind == 0) field->SetValue(column);
  else field->SetText(String());
}

void Kxg_SetzeShortFeld(utc_NumericField* field, std::int32_t column, std::int16_t ind) {
  Kxg_SetzeDoubleFeld(field, column, ind);
}

void Kxg_SetzeShortFeld16(utc_NumericField* field, std::int16_t column, std::int16_t ind) {
  Kxg_SetzeDoubleFeld(field, column, ind);
}

void Kxg_SetzeShortText(utc_NumericField* field, std::int32_t value, std::int16_t ind) {
  Kxg_SetzeShortFeld(field, value, ind);
  if (field && ind == 0) {
    std::string text;
    Kxg_FormatiereZahl(text, value, false);
    field->SetText(String(text));
  }
}

void Kxg_SetzeBetragText(Window* window, double column, std::int16_t ind, std::int16_t decimals, bool grouping) {
  if (!window) return;
  if (ind != 0) {
    window->SetText(String());
    return;
  }
  const utc_String text(column, static_cast<std::int8_t>(decimals), cv2_pInternational, grouping, 0);
  window->SetText(String(Kxg_StrTrim(text.Std())));
}

void Kxg_SetzeDatumFeld(utc_DateField* field, const t_DateTime& column, std::int16_t ind, bool todayForNull) {
  if (!field) return;
  if (ind == 0) {
    DateTime dt;
    ut_Tb2Sv_DateTime(dt, column);
    field->SetDate(dt.GetDatePart());
  } else if (todayForNull) {
    field->SetDate(Date::Today());
  } else {
    field->SetText(String());
  }
}

void Kxg_SetzeDatumText(Window* window, const t_DateTime& column, std::int16_t ind, std::uint16_t kind,
                        bool todayForNull) {
  if (!window) return;
  if (ind == 0) {
    DateTime dt;
    ut_Tb2Sv_DateTime(dt, column);
    window->SetText(String(Kxg_StrTrim(utc_String(dt, kind, cv2_pInternational).Std())));
  } else if (todayForNull) {
    const std::uint16_t dateKind = kind <= 3 ? kind : 3;
    window->SetText(String(Kxg_StrTrim(utc_String(Date::Today(), dateKind, cv2_pInternational).Std())));
  } else {
    window->SetText(String());
  }
}

// ---- control to row column ----------------------------------------------------------------

void Kxg_TextInFeld(char* column, std::size_t size, std::int16_t* ind, const std::string& text) {
  if (!column || !ind || size == 0) return;
  if (text.empty()) {
    *ind = -1;
    return;
  }
  const std::size_t n = std::min(text.size(), size - 1);
  std::memcpy(column, text.data(), n);
  column[n] = '\0';
  *ind = 0;
}

void Kxg_WindowTextInFeld(Window* window, char* column, std::size_t size, std::int16_t* ind) {
  if (window) Kxg_TextInFeld(column, size, ind, Kxg_StrTrim(window->GetText().Std()));
}

void Kxg_WindowTextInFeld2(Window* window, char* column, std::size_t size, std::int16_t* ind) {
  Kxg_WindowTextInFeld(window, column, size, ind);
}

void Kxg_ControlTextInFeld(Window* control, char* column, std::size_t size, std::int16_t* ind) {
  Kxg_WindowTextInFeld(control, column, size, ind);
}

void Kxg_ControlTextInFeldTeil(Window* control, char* column, std::size_t size, std::int16_t* ind) {
  if (!control || size == 0) return;
  Kxg_TextInFeld(column, size, ind, Kxg_StrTrim(control->GetText().Std()).substr(0, size - 1));
}

void Kxg_LeseShortText(Window* control, std::int16_t* column, std::int16_t* ind) {
  if (!control || !column || !ind) return;
  const std::string text = Kxg_StrTrim(control->GetText().Std());
  if (text.empty()) {
    *ind = -1;
    return;
  }
  *column = static_cast<std::int16_t>(std::strtol(text.c_str(), nullptr, 10));
  *ind = 0;
}

void Kxg_LeseLongText(utc_NumericField* field, std::int32_t* column, std::int16_t* ind) {
  Kxg_LeseLongFeld(field, column, ind);
  if (field && column && ind && *ind == 0) {
    std::string text;
    Kxg_FormatiereZahl(text, *column, false);
    field->SetText(String(text));
  }
}

void Kxg_LeseDoubleFeld(utc_NumericField* field, double* column, std::int16_t* ind) {
  if (!field || !column || !ind) return;
  const double value = field->GetValue();
  if (field->IsValid() && !Kxg_StrTrim(field->GetText().Std()).empty()) {
    *column = value;
    *ind = 0;
  } else {
    *ind = -1;
  }
}

void Kxg_LeseLongFeld(utc_NumericField* field, std::int32_t* column, std::int16_t* ind) {
  double v = 0;
  Kxg_LeseDoubleFeld(field, &v, ind);
  if (column && ind && *ind == 0) *column = static_cast<std::int32_t>(v);
}

void Kxg_LeseShortFeld(utc_NumericField* field, std::int16_t* column, std::int16_t* ind) {
  double v = 0;
  Kxg_LeseDoubleFeld(field, &v, ind);
  if (column && ind && *ind == 0) *column = static_cast<std::int16_t>(v);
}

void Kxg_LeseDatumFeld(utc_DateField* field, t_DateTime* column, std::int16_t* ind) {
  if (!field || !column || !ind) return;
  const Date date = field->GetDate();
  if (field->IsValid() && !Kxg_StrTrim(field->GetText().Std()).empty()) Kxg_DatumInFeld(column, ind, date);
  else *ind = -1;
}

void Kxg_DoubleInFeld(double* column, std::int16_t* ind, double value) {
  if (column) *column = value;
  if (ind) *ind = 0;
}

void Kxg_LongInFeld(std::int32_t* column, std::int16_t* ind, std::int32_t value) {
  if (column) *column = value;
  if (ind) *ind = 0;
}

void Kxg_ShortInFeld(std::int16_t* column, std::int16_t* ind, std::int16_t value) {
  if (column) *column = value;
  if (ind) *ind = 0;
}

void Kxg_DatumInFeld(t_DateTime* column, std::int16_t* ind, const Date& date) {
  if (!column) return;
  (void)ut_Sv2Tb_DateTime(DateTime(date, Time()), *column);
  if (ind) *ind = 0;
}

void Kxg_GetFeldText(std::string& out, const char* column, std::int16_t ind) {
  out = ind == 0 && column ? column : "";
}

// ---- checks -------------------------------------------------------------------------------------

RC Kxg_CheckNumFeld(utc_NumericField* field, Window* status) {
  if (!field) return RC_FAIL;
  if (Kxg_StrTrim(field->GetText().Std()).empty()) return RC_OK;
  field->Reformat();
  if (field->IsValid()) return RC_OK;
  field->ShowRangeError(status);
  field->GrabFocus();
  return RC_FAIL;
}

RC Kxg_CheckNumFeldStreng(utc_NumericField* field, Window* status) {
  if (!field) return RC_FAIL;
  if (Kxg_StrTrim(field->GetText().Std()).empty()) {
    field->ShowRangeError(status);
    field->GrabFocus();
    return RC_FAIL;
  }
  return Kxg_CheckNumFeld(field, status);
}

RC Kxg_CheckShortFeld(utc_NumericField* field, Window* status) {
  const RC rc = Kxg_CheckNumFeld(field, status);
  if (rc == RC_OK && field && !Kxg_StrTrim(field->GetText().Std()).empty()) {
    std::string text;
    Kxg_FormatiereZahl(text, static_cast<std::int32_t>(field->GetValue(true)), false);
    field->SetText(String(text));
  }
  return rc;
}

RC Kxg_CheckDatumFeld(utc_DateField* field, Window* status) {
  if (!field) return RC_FAIL;
  if (Kxg_StrTrim(field->GetText().Std()).empty()) return RC_OK;
  field->Reformat();
  if (field->IsValid()) return RC_OK;
  field->ShowRangeError(status);
  field->GrabFocus();
  return RC_FAIL;
}

void Kxg_ComboSchliessen(utc_ControlList* list, int id, ...) {
  if (!list) return;
  va_list args;
  va_start(args, id);
  for (int next = id; next != 0; next = va_arg(args, int)) {
    auto* combo = dynamic_cast<utc_ComboBox*>(list->FindControl(static_cast<std::uint16_t>(next)));
    if (combo && combo->IsListOpen()) {
      combo->TakeSelection();
      break;
    }
  }
  va_end(args);
}

// ---- formatting and texts ---------------------------------------------------------------------------

std::string Kxg_StrTrim(const std::string& text) {
  const std::size_t b = text.find_first_not_of(' ');
  if (b == std::string::npos) return std::string();
  const std::size_t e = text.find_last_not_of(' ');
  return text.substr(b, e - b + 1);
}

void Kxg_FormatiereZahl(std::string& out, std::int32_t n, bool flag) {
  if (flag) {
    out = utc_String(static_cast<double>(n), 0, cv2_pInternational, true, 0).Std();
    return;
  }
  const std::int64_t a = std::llabs(static_cast<std::int64_t>(n));
  std::string digits = std::to_string(a);
  if (digits.size() < 6) digits.insert(0, 6 - digits.size(), '0');
  const char sep = cv2_pInternational ? cv2_pInternational->Settings().GetNumThousandSep() : '.';
  digits.insert(digits.size() - 3, 1, sep);
  if (a > 999999) digits.insert(digits.size() - 7, 1, sep);
  out = (n < 0 ? "-" : "") + digits;
}

void Kxg_GetArtText(std::string& out, std::int32_t kind) {
  switch (kind) {
    case 1: out = res_String(4400, 40); break;
    case 2: out = res_String(4400, 42); break;
    case 3: out = res_String(4400, 43); break;
    case 4: out = res_String(4400, 41); break;
    default: out.clear();
  }
}

void Kxg_GetText19402(std::string& out, std::uint16_t item) { out = res_String(19402, item); }

void Kxg_DatumOderText(std::string& out, const t_DateTime& value, std::uint16_t kind, const std::string& text) {
  if (!sqlt_DtValid(value)) {
    out = text;
    return;
  }
  DateTime dt;
  ut_Tb2Sv_DateTime(dt, value);
  out = utc_String(dt, kind, cv2_pInternational).Std();
}

void Kxg_ZeigeInternenFehler(const char* source, int line, Window* parent, const char* message, const char* extra) {
  utc_String text;
  text.PrintfRes(4401, 30, message ? message : "", source ? source : "", line, extra ? extra : "");
  (void)ui_ShowBox(parent, BoxKind::Warning, BOX_OK, res_String(16403, 1), text.Std());
}

// ---- the case's texts and addresses --------------------------------------------------------------------

void Kxg_SondermodellText(const t_NdKVRRKAKT* tree, std::string& out) {
  out.clear();
  const t_KVRRKAFH* fh = tree ? gz_Row<t_KVRRKAFH>(tree->pHeads[GZ_KVRRKAFH]) : nullptr;
  if (!fh) return;
  if (fh->KAFH_UT_MA_BE_S_ind == 0) {
    out = fh->KAFH_UT_MA_BE_S;
    return;
  }
  const std::int32_t somo = fh->KAFH_AV_SOMO;
  if (somo <= 0) return;
  for (const t_NdKVRRTab* n = tree->pHeads[GZ_KVRRKAAV]; n; n = n->pNext) {
    const t_KVRRKAAV* av = gz_Row<t_KVRRKAAV>(n);
    if (av && av->KAAV_AV == somo) {
      out = av->KAAV_AV_BENN;
      return;
    }
  }
}

t_KVRRKAHA* Kxg_GetAdresse(const t_NdKVRRKAKT* tree, const char* kind) {
  if (!tree || !tree->pHeads[GZ_KVRRKAHA]) return nullptr;
  const char k = cp1252_ToUpper(kind && *kind ? kind[0] : ' ');
  if (!IsAddressKind(k)) return nullptr;
  for (const t_NdKVRRTab* n = tree->pHeads[GZ_KVRRKAHA]; n; n = n->pNext) {
    t_KVRRKAHA* row = gz_Row<t_KVRRKAHA>(n);
    if (row && row->KAHA_ST[0] == k) return row;
  }
  return nullptr;
}

bool Kxg_AzHatAdresse(const t_NdKVRRKAKT* tree, const char* kind) {
  if (!tree || !kind) return false;
  for (const t_NdKVRRTab* n = tree->pHeads[GZ_KVRRKAHA]; n; n = n->pNext) {
    const t_KVRRKAHA* row = gz_Row<t_KVRRKAHA>(n);
    if (row && std::strcmp(row->KAHA_ST, kind) == 0 && (row->KAHA_NAME_ind == 0 || row->KAHA_FIRMA_ind == 0))
      return true;
  }
  return false;
}

void Kxg_AdresseLeeren(t_KVRRKAHA* row) {
  if (!row) return;
  char az[sizeof row->KAHA_AZ];
  char st[sizeof row->KAHA_ST];
  std::memcpy(az, row->KAHA_AZ, sizeof az);
  std::memcpy(st, row->KAHA_ST, sizeof st);
  (void)sql_KVRRKAHA_Init(row);
  std::memcpy(row->KAHA_AZ, az, sizeof az);
  std::memcpy(row->KAHA_ST, st, sizeof st);
}

RC Kxg_GetIstStandtage(const void* commission, std::int32_t* days) {
  if (!commission || !days) {
    UT_PARAMETER_ERROR("Kxg_GetIstStandtage");
    return RC_PARAM;
  }
  // The commission object begins with its case tree.
  const t_NdKVRRKAKT* tree = *static_cast<const t_NdKVRRKAKT* const*>(commission);
  return gz_CallIstStandtage(tree, days);
}

// ---- windows --------------------------------------------------------------------------------------

void Kxg_PositioniereFenster(Window* window, Window*, Window* extra) {
  if (!window) return;
  Window* parent = window->GetParent();
  if (!parent) return;
  if (parent == ui_GetAppWindow()) {
    uCenterDialog(window, extra, nullptr);
    return;
  }
  const Point pp = parent->GetPosPixel();
  const Size ps = parent->GetSizePixel();
  const Size ws = window->GetSizePixel();
  const std::int32_t x = pp.x + ps.width - ws.width;
  const std::int32_t y = pp.y + ps.height - ws.height;
  window->SetPosPixel(Point{x < 0 ? 0 : x, y < 0 ? 0 : y});
}

// ---- the main window's caption line --------------------------------------------------------------

void Kxg_SetHptTitelFenster(Window* window) { g_pHptTitel = window; }
Window* Kxg_GetHptTitelFenster() { return g_pHptTitel; }

void Kxg_ZeigeTitel(Window* window) {
  if (!window || !g_pHptTitel) return;
  const String& help = window->GetHelpText();
  g_pHptTitel->SetText(help.IsEmpty() ? String(res_String(4400, 102)) : help);
}

// ---- valuation trace file ---------------------------------------------------------------------------

std::string Kxg_BwProtokollDatei() {
  std::string folder = cv2_sPathTmp.IsEmpty() ? IN_UserTempPath() : cv2_sPathTmp.Std();
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder + "KX_BW.TXT";
}

void Kxg_BwProtokoll(const char* format, ...) {
  const std::string path = Kxg_BwProtokollDatei();
  if (!format) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
    return;
  }
  std::FILE* f = std::fopen(path.c_str(), "a");
  if (!f) return;
  va_list args;
  va_start(args, format);
  std::vfprintf(f, format, args);
  va_end(args);
  std::fputs("\n", f);
  std::fclose(f);
}
