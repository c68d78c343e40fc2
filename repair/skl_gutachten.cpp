#include "repair/skl_gutachten.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "base/ut_tools.h"
#include "casestore/gz_casetree.h"
#include "repair/skl_context.h"
#include "repair/skl_dblvgl.h"
#include "repair/skl_kadk.h"
#include "repair/skl_string.h"
#include "repair/skl_textformat.h"
#include "repair/skl_trace.h"
#include "tables/kvrrkabe.h"
#include "tables/kvrrkadk.h"
#include "tables/kvrrkare.h"

namespace {

RC Var(const char* name, const std::string& value) {
  return skl_InsertTbVarInKadk(name, value.c_str(), SKL_VALUE_GIVEN, "", 99);
}

RC Msg(const char* name, int message) { return Var(name, skl_GetMsgText(message)); }

bool Country(const char* code) { return std::strncmp(g_pSklContext->kalkLand, code, 3) == 0; }

// The fields of a remarks row of the case tree, numbered from 1 (each at
// most 500 characters); empty when the case has no such row.
std::map<int, std::string> RemarkFields(std::int16_t lnr) {
  std::map<int, std::string> fields;
  for (const t_NdKVRRTab* n = g_pSklContext->tree->pHeads[GZ_KVRRKABE]; n && n->pData; n = n->pNext) {
    const auto* r = static_cast<const t_KVRRKABE*>(n->pData);
    if (r->KABE_LNR != lnr) continue;
    std::string text(r->KABE_BEM);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    if (text.empty()) break;
    int number = 1;
    std::size_t start = 0;
    for (;;) {
      const std::size_t bar = text.find('|', start);
      fields[number++] = text.substr(start, std::min<std::size_t>((bar == std::string::npos ? text.size() : bar) - start, 500));
      if (bar == std::string::npos) break;
      start = bar + 1;
    }
    break;
  }
  return fields;
}

// A field as text rows of a block.
RC Rows(std::int8_t block, int width, const std::string& text) {
  t_KVRRKADK row;
  (void)sql_KVRRKADK_Init(&row);
  std::memcpy(row.KADK_AZ, g_pSklContext->az, sizeof row.KADK_AZ - 1);
  row.KADK_KZ_TYP = 1;
  row.KADK_BLOCK = block;
  return skl_TextFormatUndInsKalk(text, nullptr, "SP", width, SKL_ZERO_FELD7, &row, 0);
}

// An amount of a field: the country's decimal sign read as a point.
double Amount(std::string text) {
  for (char& ch : text)
    if (ch == g_pSklContext->set.decimalSign) ch = '.';
  return std::strtod(text.c_str(), nullptr);
}

std::string Formatted(double value) { return skl_FormatNumber(value, 2, true); }

// Fields 13 and 16: up to 64 characters in the first variable; a longer
// text breaks at its last blank up to position 64, the rest (without its
// leading blanks, at most 64 characters) goes into the second.
RC Split(const char* first, const char* second, const std::string& text) {
  if (text.size() <= 64) return Var(first, text);
  std::size_t blank = std::string::npos;
  for (std::size_t p = 64; p >= 1 && blank == std::string::npos; --p)
    if (text[p] == ' ') blank = p;
  if (blank == std::string::npos) return Var(first, text.substr(0, 64));
  RC rc = Var(first, text.substr(0, blank + 1));
  const std::size_t rest = text.find_first_not_of(' ', blank + 1);
  if (rc == RC_OK && rest != std::string::npos) rc = Var(second, text.substr(rest, 64));
  return rc;
}

}  // namespace

RC skl_Reifenprofiltiefe() {
  skl_TraceEnter(__FILE__, __LINE__, "skl_Reifenprofiltiefe");
  t_SklContext* c = g_pSklContext;
  if (!c || !c->tree) return skl_LogErr(RC_PARAM, "skl_Reifenprofiltiefe", __LINE__);
  std::vector<const t_KVRRKARE*> rows;
  int highest = 0;
  for (const t_NdKVRRTab* n = c->tree->pHeads[GZ_KVRRKARE]; n && n->pData; n = n->pNext) {
    const auto* r = static_cast<const t_KVRRKARE*>(n->pData);
    rows.push_back(r);
    if (r->KARE_LNR_ACHSE != 99 && r->KARE_LNR_ACHSE > highest && highest < 4) highest = r->KARE_LNR_ACHSE;
  }
  const bool four = highest == 4;
  int number = 1;
  bool spare = false;
  RC rc = RC_OK;
  auto depth = [&](std::int16_t value, std::int16_t ind, int message) {
    if (rc != RC_OK || ind != 0 || message == 0) return;
    char name[16], text[32];
    std::snprintf(text, sizeof text, "%.1f", value / 100.0);
    std::snprintf(name, sizeof name, "RPT_%d", number);
    rc = Var(name, text);
    std::snprintf(name, sizeof name, "RPT_%d_T", number);
    if (rc == RC_OK) rc = Msg(name, message);
    ++number;
  };
  for (const t_KVRRKARE* r : rows) {
    const auto& t = *r;
    switch (t.KARE_LNR_ACHSE) {
      case 1:
        depth(t.KARE_ZUS_LI_AUS, t.KARE_ZUS_LI_AUS_ind, 139);
        depth(t.KARE_ZUS_RE_AUS, t.KARE_ZUS_RE_AUS_ind, 140);
        break;
      case 2:
        depth(t.KARE_ZUS_LI_AUS, t.KARE_ZUS_LI_AUS_ind, four ? 141 : 143);
        depth(t.KARE_ZUS_LI_INN, t.KARE_ZUS_LI_INN_ind, four ? 0 : 144);
        depth(t.KARE_ZUS_RE_AUS, t.KARE_ZUS_RE_AUS_ind, four ? 142 : 146);
        depth(t.KARE_ZUS_RE_INN, t.KARE_ZUS_RE_INN_ind, four ? 0 : 145);
        break;
      case 3:
      case 4: {
        const bool low = t.KARE_LNR_ACHSE == 3 && four;
        depth(t.KARE_ZUS_LI_AUS, t.KARE_ZUS_LI_AUS_ind, low ? 143 : 147);
        depth(t.KARE_ZUS_LI_INN, t.KARE_ZUS_LI_INN_ind, low ? 144 : 148);
        depth(t.KARE_ZUS_RE_INN, t.KARE_ZUS_RE_INN_ind, low ? 145 : 149);
        depth(t.KARE_ZUS_RE_AUS, t.KARE_ZUS_RE_AUS_ind, low ? 146 : 150);
        break;
      }
      case 99:
        if (rc == RC_OK && t.KARE_ZUS_LI_AUS_ind == 0) {
          char text[32];
          std::snprintf(text, sizeof text, "%.1f", t.KARE_ZUS_LI_AUS / 100.0);
          rc = Var("RPT_RESERVE", text);
          if (rc == RC_OK) rc = Msg("RPT_RESERVE_T", 151);
          spare = true;
        }
        break;
      default:
        break;
    }
  }
  // The pairs 1 to 12 always exist.
  for (; rc == RC_OK && number <= 12; ++number) {
    char name[16];
    std::snprintf(name, sizeof name, "RPT_%d", number);
    rc = Var(name, " ");
    std::snprintf(name, sizeof name, "RPT_%d_T", number);
    if (rc == RC_OK) rc = Var(name, " ");
  }
  if (rc == RC_OK && !spare) rc = Var("RPT_RESERVE", " ");
  if (rc == RC_OK && !spare) rc = Var("RPT_RESERVE_T", " ");
  if (rc == RC_OK) rc = Msg("REIFENPT_T", 138);
  skl_TraceExit(__FILE__, __LINE__, "skl_Reifenprofiltiefe", rc);
  return rc == RC_OK ? RC_OK : skl_LogErr(rc, "skl_Reifenprofiltiefe", __LINE__);
}

RC skl_AzBemerkung() {
  skl_TraceEnter(__FILE__, __LINE__, "skl_AzBemerkung");
  t_SklContext* c = g_pSklContext;
  if (!c || !c->tree) return skl_LogErr(RC_PARAM, "skl_AzBemerkung", __LINE__);
  const std::map<int, std::string> fields = RemarkFields(16);
  const bool swiss = Country("CH "), greek = Country("GR "), polish = Country("PL ");
  RC rc = RC_OK;
  for (const auto& [number, field] : fields) {
    if (rc != RC_OK) break;
    if (number == 1 && !field.empty()) {
      rc = Msg("FZG_ZUSTAND_T", 110);
      if (rc == RC_OK) rc = Rows(4, 51, field);
    } else if (number == 2 && !field.empty() && swiss) {
      rc = Var("FZG_STAMM_NR", field);
      if (rc == RC_OK) rc = Msg("FZG_STAMM_NR_T", 176);
    } else if (number == 3 && swiss) {
      rc = Msg("REIFENZUSTAND_T", 177);
      const int state = field == "J" ? 178 : field == "N" ? 179 : (field.empty() || field == " ") ? 180 : 0;
      if (rc == RC_OK && state) rc = Msg("REIFENZUSTAND", state);
    } else if (number == 30 && !field.empty() && greek) {
      rc = Var("NUTZUNG_ART", field);
      if (rc == RC_OK) rc = Msg("NUTZUNG_ART_T", 186);
    } else if (number == 31 && !field.empty() && greek) {
      rc = Var("FAHRZEUGALTER", field);
    } else if (number == 32 && !field.empty() && polish) {
      if (field == "MI") rc = Var("KM_MLS", "mls");
      else if (field == "KM") rc = Var("KM_MLS", "km");
    }
  }
  if (rc == RC_OK && fields.empty() && swiss) {
    rc = Msg("REIFENZUSTAND_T", 177);
    if (rc == RC_OK) rc = Msg("REIFENZUSTAND", 180);
  }
  skl_TraceExit(__FILE__, __LINE__, "skl_AzBemerkung", rc);
  return rc == RC_OK ? RC_OK : skl_LogErr(rc, "skl_AzBemerkung", __LINE__);
}

RC skl_Versicherungsdaten() {
  skl_TraceEnter(__FILE__, __LINE__, "skl_Versicherungsdaten");
  t_SklContext* c = g_pSklContext;
  if (!c || !c->tree) return skl_LogErr(RC_PARAM, "skl_Versicherungsdaten", __LINE__);
  const std::map<int, std::string> fields = RemarkFields(17);
  double deductible = 0, perDay = 0, dayAmount = 0, abBePr = 0, extraCost = 0, extraDiscount = 0, flat = 0;
  std::int16_t days = 0;
  RC rc = RC_OK;
  for (const auto& [number, field] : fields) {
    if (rc != RC_OK) break;
    if (field.empty()) continue;
    switch (number) {
      case 3:
        rc = Var("DATUM_BESICHT", field);
        if (rc == RC_OK) rc = Msg("BESICHT_T", 125);
        break;
      case 4: rc = Var("HAFTPFLICHT", field); break;
      case 5: deductible = Amount(field); break;
      case 7: rc = Var("E_FZG", field); break;
      case 8: days = static_cast<std::int16_t>(std::atoi(field.c_str())); break;
      case 9:
        perDay = Amount(field);
        dayAmount = days * perDay;
        break;
      case 11: abBePr = Amount(field); break;
      case 13: rc = Split("EX_KOST_BEN", "EX_KOST_BEN_Z", field); break;
      case 14: extraCost = Amount(field); break;
      case 16: rc = Split("EX_RAB_BEN", "EX_RAB_BEN_Z", field); break;
      case 17: extraDiscount = Amount(field); break;
      case 19: flat = Amount(field); break;
      case 21:
        rc = Msg("VER_BEMERK_T", 152);
        if (rc == RC_OK) rc = Rows(2, 78, field);
        break;
      default: break;
    }
  }
  const auto present = [](double value) { return skl_DblVgl(value, 0.0) == 1; };
  double sum = 0;
  if (rc == RC_OK && present(flat)) {
    const double v = ut_Round(flat, 2);
    sum += v;
    rc = Var("PAUS_A_REP_PR", Formatted(v));
    if (rc == RC_OK) rc = Msg("TEXT_1", 154);
  } else if (rc == RC_OK) {
    sum += c->repairNet;
    rc = Msg("TEXT_2", 155);
  }
  if (rc == RC_OK && present(dayAmount)) {
    const double v = ut_Round(dayAmount, 2);
    sum += v;
    rc = Var("E_FZG_PR", Formatted(v));
    if (rc == RC_OK) rc = Var("E_FZG_TAG", std::to_string(days));
    if (rc == RC_OK) rc = Msg("TEXT_3", 156);
    if (rc == RC_OK) rc = Var("E_FZG_PR_TAG", Formatted(perDay));
    if (rc == RC_OK) rc = Msg("TEXT_4", 157);
  }
  if (rc == RC_OK && present(abBePr)) {
    const double v = ut_Round(abBePr, 2);
    sum += v;
    rc = Var("AB_BE_PR", Formatted(v));
    if (rc == RC_OK) rc = Msg("TEXT_5", 158);
  }
  if (rc == RC_OK && present(extraCost)) {
    const double v = ut_Round(extraCost, 2);
    sum += v;
    rc = Var("EX_KOST_PR", Formatted(v));
  }
  if (rc == RC_OK && present(c->discountTotal)) {
    sum -= c->discountTotal;
    rc = Msg("TEXT_6", 159);
  }
  if (rc == RC_OK && present(extraDiscount)) {
    const double v = ut_Round(extraDiscount, 2);
    sum -= v;
    rc = Var("EX_RAB_PR", Formatted(v));
  }
  if (rc == RC_OK && present(sum)) {
    rc = Var("VER_PR", Formatted(ut_Round(sum, 2)));
    if (rc == RC_OK) rc = Msg("TEXT_7", 160);
  }
  if (rc == RC_OK && present(deductible)) {
    rc = Var("SELBSTBET_PR", Formatted(deductible));
    if (rc == RC_OK) rc = Msg("TEXT_8", 161);
  }
  skl_TraceExit(__FILE__, __LINE__, "skl_Versicherungsdaten", rc);
  return rc == RC_OK ? RC_OK : skl_LogErr(rc, "skl_Versicherungsdaten", __LINE__);
}

RC skl_GutachtenTB() {
  skl_TraceEnter(__FILE__, __LINE__, "skl_GutachtenTB");
  RC rc = skl_Reifenprofiltiefe();
  if (rc == RC_OK) rc = Msg("KOST_TIT", 153);
  if (rc == RC_OK) rc = skl_Versicherungsdaten();
  skl_TraceExit(__FILE__, __LINE__, "skl_GutachtenTB", rc);
  return rc;
}
