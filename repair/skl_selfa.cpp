#include "repair/skl_selfa.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "casestore/gz_casetree.h"
#include "platform/sql/sql_types.h"
#include "repair/skl_context.h"
#include "repair/skl_kadk.h"
#include "repair/skl_nebenkosten.h"
#include "repair/skl_trace.h"
#include "tables/kvrrkabe.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkaha.h"
#include "tables/kvrrkais.h"

namespace {

// A column's variable: its value, or a row without value for NULL.
RC Column(const char* name, const char* value, std::int16_t ind, const char* suffix = "") {
  return skl_InsertTbVarInKadk(name, ind == 0 ? value : "", ind == 0 ? SKL_VALUE_COLUMN : SKL_VALUE_NONE, suffix, 99);
}

// A computed value (titles, numbers, dates): empty gives a row without value.
RC Given(const char* name, const std::string& value) {
  return skl_InsertTbVarInKadk(name, value.c_str(), SKL_VALUE_GIVEN, "", 99);
}

std::string Trim(const char* text) {
  std::string s(text);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

bool Differs(const char* a, std::int16_t aInd, const char* b, std::int16_t bInd) {
  if (aInd != 0 || bInd != 0) return aInd != bInd;
  return Trim(a) != Trim(b);
}

// A date in the user's format (day, month, year with the country's date
// sign); empty for NULL.
std::string Date(const t_DateTime& dt, std::int16_t ind) {
  if (ind != 0) return "";
  const char sign = g_pSklContext->set.dateSign;
  const char pattern[] = {'%', 'd', sign, '%', 'm', sign, '%', 'y', '\0'};
  char out[16];
  return sqlt_DtFormat(out, sizeof out, pattern, dt) == 0 ? out : "";
}

// A mileage, zero-padded to its digits when they are given.
std::string Km(std::int32_t value, std::int16_t ind, std::int8_t digits, std::int16_t digitsInd) {
  if (ind != 0) return "";
  char out[32];
  if (digitsInd == 0) std::snprintf(out, sizeof out, "%0*d", static_cast<int>(digits), static_cast<int>(value));
  else std::snprintf(out, sizeof out, "%d", static_cast<int>(value));
  return out;
}

// Person roles and the suffix and title of their variables.
struct t_Role {
  char role;
  const char* suffix;
  const char* title;   // title variable written before the group, or null
  int titleMessage;
};
constexpr t_Role kRoles[] = {
    {'2', "", nullptr, 0},         {'6', "_FAH", nullptr, 0},     {'5', "_VER", nullptr, 0},
    {'4', "_EXP", nullptr, 0},     {'7', "_GEG", nullptr, 0},     {'8', "_VNE", nullptr, 0},
    {'9', "_AHA", nullptr, 0},     {'A', "_CAR", "CAR_T", 181},   {'B', "_LAC", "LAC_T", 182},
    {'C', "_BORT", "BORT_T", 183},
};

RC Person(const t_KVRRKAHA& p) {
  const t_Role* role = nullptr;
  for (const t_Role& r : kRoles)
    if (r.role == p.KAHA_ST[0]) role = &r;
  if (!role) return RC_OK;
  RC rc = RC_OK;
  if (role->title) rc = Given(role->title, skl_GetMsgText(role->titleMessage));
  const std::string lkz = p.KAHA_ADR_LKZ_ind == 0 ? std::string(p.KAHA_ADR_LKZ).substr(0, std::strcspn(p.KAHA_ADR_LKZ, " ")) : "";
  // The keeper's name is FZG_HALTER; the other roles' name is NAME plus the suffix.
  const bool keeper = role->role == '2';
  const char* nameVar = keeper ? "FZG_HALTER" : "NAME";
  const struct {
    const char* name;
    const char* value;
    std::int16_t ind;
  } columns[] = {
      {"KUN_NR", p.KAHA_KUN_NR, p.KAHA_KUN_NR_ind},         {"ANREDE", p.KAHA_ANREDE, p.KAHA_ANREDE_ind},
      {"VORNAME", p.KAHA_VORNAME, p.KAHA_VORNAME_ind},      {nameVar, p.KAHA_NAME, p.KAHA_NAME_ind},
      {"FIRMA", p.KAHA_FIRMA, p.KAHA_FIRMA_ind},            {"PLZ_STR", p.KAHA_PLZ_STR, p.KAHA_PLZ_STR_ind},
      {"STRASSE", p.KAHA_STRASSE, p.KAHA_STRASSE_ind},      {"ORT", p.KAHA_ORT, p.KAHA_ORT_ind},
      {"PLZ_POSTF", p.KAHA_PLZ_POSTF, p.KAHA_PLZ_POSTF_ind}, {"POSTFACH", p.KAHA_POSTFACH, p.KAHA_POSTFACH_ind},
      {"TEL_PRIVAT", p.KAHA_TEL_PRIVAT, p.KAHA_TEL_PRIVAT_ind}, {"TEL_GESCH", p.KAHA_TEL_GESCH, p.KAHA_TEL_GESCH_ind},
      {"TEL_FAX", p.KAHA_TEL_FAX, p.KAHA_TEL_FAX_ind},      {"TEL_MOBIL", p.KAHA_TEL_MOBIL, p.KAHA_TEL_MOBIL_ind},
      {"EMAIL", p.KAHA_E_MAIL, p.KAHA_E_MAIL_ind},
  };
  for (const auto& col : columns)
    if (rc == RC_OK) rc = Column(col.name, col.value, col.ind, role->suffix);
  if (rc == RC_OK) rc = skl_InsertTbVarInKadk("LKZ", lkz.c_str(), SKL_VALUE_GIVEN, role->suffix, 99);
  return rc;
}

RC VehicleNames(const t_KVRRKAFH& f) {
  const struct {
    const char* name;
    const char* value;
    std::int16_t ind;
    int titleMessage;  // title variable NAME_T written before a value, 0 none
  } names[] = {
      {"FZG_ART_NAME", f.KAFH_FZA_BENN_K, f.KAFH_FZA_BENN_K_ind, 0},
      {"FABR_NAME", f.KAFH_HST_BENN_K, f.KAFH_HST_BENN_K_ind, 0},
      {"TYP_NAME", f.KAFH_UT_BENN_K, f.KAFH_UT_BENN_K_ind, 0},
      {"HTYP_NAME", f.KAFH_HT_BENN_K, f.KAFH_HT_BENN_K_ind, 0},
      {"LACK_NAME", f.KAFH_LA_BENN, f.KAFH_LA_BENN_ind, 0},
      {"AMTL_KZ", f.KAFH_AMTL_KZ, f.KAFH_AMTL_KZ_ind, 131},
      {"FZG_ID_NR", f.KAFH_FZ_IDENT, f.KAFH_FZ_IDENT_ind, 132},
      {"VERS", f.KAFH_VERS, f.KAFH_VERS_ind, 120},
      {"VERS_NR", f.KAFH_VERS_NR, f.KAFH_VERS_NR_ind, 0},
      {"FARBE", f.KAFH_FARBE_FREI, f.KAFH_FARBE_FREI_ind, 0},
      {"BZ_INF", f.KAFH_FZ_ID_INF, f.KAFH_FZ_ID_INF_ind, 0},
      {"TYPSCHEIN", f.KAFH_TYPSCHEIN, f.KAFH_TYPSCHEIN_ind, 0},
  };
  RC rc = RC_OK;
  for (const auto& n : names) {
    if (rc == RC_OK) rc = Column(n.name, n.value, n.ind);
    if (rc == RC_OK && n.titleMessage && n.ind == 0)
      rc = Given((std::string(n.name) + "_T").c_str(), skl_GetMsgText(n.titleMessage));
  }
  return rc;
}

bool Phantom(const t_KVRRKAFH& f, const t_KVRRKAIS& s) {
  if (s.KAIS_RESERVE_2_ind == 0 && std::strlen(s.KAIS_RESERVE_2) >= 5) return s.KAIS_RESERVE_2[4] == 'J';
  return Differs(f.KAFH_FZA_BENN, f.KAFH_FZA_BENN_ind, f.KAFH_FZA_BENN_K, f.KAFH_FZA_BENN_K_ind) ||
         Differs(f.KAFH_HST_BENN, f.KAFH_HST_BENN_ind, f.KAFH_HST_BENN_K, f.KAFH_HST_BENN_K_ind) ||
         Differs(f.KAFH_HT_BENN, f.KAFH_HT_BENN_ind, f.KAFH_HT_BENN_K, f.KAFH_HT_BENN_K_ind) ||
         Differs(f.KAFH_UT_BENN, f.KAFH_UT_BENN_ind, f.KAFH_UT_BENN_K, f.KAFH_UT_BENN_K_ind);
}

RC Mileage(const t_KVRRKAFH& f) {
  const bool any = f.KAFH_KM_TACHO_ind == 0 || f.KAFH_KM_GESCH_ind == 0 || f.KAFH_KM_BENU_ind == 0;
  RC rc = Given("BAUZEIT", f.KAFH_BAUZEIT_KW_ind == 0 ? std::to_string(f.KAFH_BAUZEIT_KW) : "");
  if (rc == RC_OK && any) rc = Given("LAUFLEISTUNG_T", skl_GetMsgText(134));
  const struct {
    const char* title;
    const char* name;
    int message;
    std::int32_t value;
    std::int16_t ind;
    std::int8_t digits;
    std::int16_t digitsInd;
  } km[] = {
      {"KM_TACHO_T", "KM_TACHO", 135, f.KAFH_KM_TACHO, f.KAFH_KM_TACHO_ind, f.KAFH_KM_TACHO_F, f.KAFH_KM_TACHO_F_ind},
      {"KM_GESCH_T", "KM_GESCH", 136, f.KAFH_KM_GESCH, f.KAFH_KM_GESCH_ind, f.KAFH_KM_GESCH_F, f.KAFH_KM_GESCH_F_ind},
      {"KM_ANGABE_T", "KM_ANGABE", 137, f.KAFH_KM_BENU, f.KAFH_KM_BENU_ind, f.KAFH_KM_BENU_F, f.KAFH_KM_BENU_F_ind},
  };
  for (const auto& k : km) {
    if (rc == RC_OK && k.ind == 0) rc = Given(k.title, skl_GetMsgText(k.message));
    if (rc == RC_OK) rc = Given(k.name, Km(k.value, k.ind, k.digits, k.digitsInd));
  }
  return rc;
}

RC Dates(const t_KVRRKAFH& f) {
  auto monthYear = [](const t_DateTime& dt, std::int16_t ind) {
    const std::string d = Date(dt, ind);
    return d.size() > 3 ? d.substr(3) : std::string();
  };
  RC rc = Column("KBA_HST_SC", f.KAFH_KBA_HST_SC, f.KAFH_KBA_HST_SC_ind);
  if (rc == RC_OK) rc = Column("KBA_TYP_SC", f.KAFH_KBA_TYP_SC, f.KAFH_KBA_TYP_SC_ind);
  if (rc == RC_OK && (f.KAFH_ERSTZUL_ind == 0 || f.KAFH_DATUM_LZUL_ind == 0)) rc = Given("E_L_ZUL_T", skl_GetMsgText(133));
  if (rc == RC_OK) rc = Given("ERSTZUL", Date(f.KAFH_ERSTZUL, f.KAFH_ERSTZUL_ind));
  if (rc == RC_OK) rc = Given("DATUM_LZUL", Date(f.KAFH_DATUM_LZUL, f.KAFH_DATUM_LZUL_ind));
  if (rc == RC_OK) rc = Given("DATUM_HU", monthYear(f.KAFH_DATUM_HU, f.KAFH_DATUM_HU_ind));
  if (rc == RC_OK) rc = Given("DATUM_AU", monthYear(f.KAFH_DATUM_AU, f.KAFH_DATUM_AU_ind));
  if (rc == RC_OK) rc = Given("DATUM_BSU", monthYear(f.KAFH_DATUM_BSU, f.KAFH_DATUM_BSU_ind));
  if (rc == RC_OK && (f.KAFH_FZA == 7 || f.KAFH_FZA == 8)) rc = Given("GAS_PRUEF_T", skl_GetMsgText(87));
  const bool tp = f.KAFH_FZA == 4 || (f.KAFH_HST == 520 && f.KAFH_FZA == 2);
  if (rc == RC_OK) rc = Given("DATUM_TP", tp ? Date(f.KAFH_DATUM_TP, f.KAFH_DATUM_TP_ind) : "");
  if (rc == RC_OK) rc = Column("AUFTRAG_NR", f.KAFH_AUFTRAG_NR, f.KAFH_AUFTRAG_NR_ind);
  return rc;
}

RC Remark(const t_NdKVRRKAKT& tree) {
  const t_KVRRKABE* remark = nullptr;
  for (const t_NdKVRRTab* n = tree.pHeads[GZ_KVRRKABE]; n && n->pData && !remark; n = n->pNext)
    if (static_cast<const t_KVRRKABE*>(n->pData)->KABE_LNR == 1) remark = static_cast<const t_KVRRKABE*>(n->pData);
  if (!remark) return Given("KM_BEMERK", "");
  std::string title;
  RC rc = skl_XlkoText(81, &title);
  if (rc != RC_OK) return rc;
  for (char cut : {'~', ':', '~'})
    if (!title.empty() && title.back() == cut) title.pop_back();
  rc = Given("KM_BEMERK_T", title);
  if (rc == RC_OK) rc = Given("KM_BEMERK", std::string(remark->KABE_BEM).substr(0, 200));
  return rc;
}

}  // namespace

RC skl_CopyFaHostInStru(t_SklInpFa* fa, const t_KVRRKAFH* fh) {
  if (!fa || !fh) return skl_LogErr(RC_PARAM, "skl_CopyFaHostInStru", __LINE__);
  *fa = t_SklInpFa{};
  std::memcpy(fa->az, fh->KAFH_AZ, sizeof fa->az - 1);
  fa->fza = fh->KAFH_FZA;
  fa->hst = fh->KAFH_HST;
  fa->ht = fh->KAFH_HT;
  fa->ut = fh->KAFH_UT;
  fa->buildPeriodGiven = fh->KAFH_BAUZEIT_KW_ind == 0 ? 1 : 0;
  fa->buildPeriod = fa->buildPeriodGiven ? fh->KAFH_BAUZEIT_KW : -1;
  if (fh->KAFH_LACKART_ind == 0) std::memcpy(fa->paintKind, fh->KAFH_LACKART, sizeof fa->paintKind - 1);
  if (fh->KAFH_FZ_IDENT_ind == 0) std::memcpy(fa->ident, fh->KAFH_FZ_IDENT, sizeof fa->ident - 1);
  return RC_OK;
}

RC skl_SelFa(t_SklInpFa* fa, std::int16_t* phantom) {
  skl_TraceEnter(__FILE__, __LINE__, "skl_SelFa");
  t_SklContext* c = g_pSklContext;
  const t_NdKVRRKAKT* tree = c ? c->tree : nullptr;
  const auto* fh = tree ? gz_Row<t_KVRRKAFH>(tree->pHeads[GZ_KVRRKAFH]) : nullptr;
  const auto* kais = tree ? gz_Row<t_KVRRKAIS>(tree->pHeads[GZ_KVRRKAIS]) : nullptr;
  if (!fa || !phantom || !fh || !kais) return skl_LogErr(RC_PARAM, "skl_SelFa", __LINE__);
  RC rc = skl_CopyFaHostInStru(fa, fh);
  if (rc != RC_OK) return rc;
  c->fza = static_cast<std::int8_t>(fh->KAFH_FZA);
  c->hst = fh->KAFH_HST;
  c->ht = fh->KAFH_HT;
  c->ut = fh->KAFH_UT;
  rc = VehicleNames(*fh);
  if (rc == RC_OK && Phantom(*fh, *kais)) {
    *phantom = 1;
    rc = Given("PHANTOM_AZ", "J");
  }
  const struct {
    const char* name;
    int message;
  } titles[] = {{"PLZ_POST_T", 112}, {"PLZ_ORT_T", 113},    {"TEL_PRIV_T", 114},
                {"TEL_GESCH_T", 115}, {"TEL_MOBIL_T", 116}, {"EMAIL_T", 117},
                {"FAX_T", 118},       {"FZG_HALTER_T", 123}, {"REP_FIRMA_T", 126}};
  for (const auto& t : titles)
    if (rc == RC_OK) rc = Given(t.name, skl_GetMsgText(t.message));
  bool first = true;
  for (const t_NdKVRRTab* n = tree->pHeads[GZ_KVRRKAHA]; rc == RC_OK && n && n->pData; n = n->pNext) {
    if (first) rc = Given("KUN_NR_T", skl_GetMsgText(108));
    first = false;
    if (rc == RC_OK) rc = Person(*static_cast<const t_KVRRKAHA*>(n->pData));
  }
  if (rc == RC_OK) rc = Mileage(*fh);
  if (rc == RC_OK) rc = Dates(*fh);
  if (rc == RC_OK) rc = Remark(*tree);
  skl_TraceExit(__FILE__, __LINE__, "skl_SelFa", rc);
  return rc == RC_OK ? RC_OK : skl_LogErr(rc, "skl_SelFa", __LINE__);
}
