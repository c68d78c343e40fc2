#include "repair/skl_lackzeile.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/ut_tools.h"
#include "repair/skl_awformat.h"
#include "repair/skl_context.h"
#include "repair/skl_kadk.h"
#include "repair/skl_lackdruck.h"
#include "repair/skl_lackdvnmat.h"
#include "repair/skl_lackdvnzeile.h"
#include "repair/skl_lackmat.h"
#include "repair/skl_lackscheibe.h"
#include "repair/skl_lackspot.h"
#include "repair/skl_lackartzu.h"
#include "repair/skl_lackman.h"
#include "repair/skl_lackmb.h"
#include "repair/skl_lackre.h"
#include "repair/skl_lackvorbzeile.h"
#include "repair/skl_lackvw.h"
#include "repair/skl_punktliste.h"
#include "repair/skl_select.h"
#include "repair/skl_string.h"
#include "repair/skl_textformat.h"
#include "repair/skl_trace.h"
#include "tables/kvrrddso.h"
#include "tables/kvrrkadk.h"
#include "tables/kvrrkafl.h"
#include "tables/kvrrkoas.h"
#include "tables/kvrrxlko.h"

namespace {

constexpr unsigned kFlags = SKL_ZERO_FELD5 | SKL_ZERO_FELD7 | SKL_ZERO_FELD9;  // 0x150
constexpr int kBreite = 30;
constexpr const char* kLinieZw = "[.linie $X_ZWLINIE,$lese_y+1mm,$X_RRAND,$lese_y+1mm]";
constexpr const char* kLinieL = "[.linie $X_LRAND,$lese_y+1mm,$X_RRAND,$lese_y+1mm]";

struct t_Satz {
  double value;
  bool da;
};

// The paint-rate column of the run: the _TEI column wins; the _ROH column
// counts only in an optimised run.
t_Satz Spalte(const t_SklContext& c, double tei, std::int16_t teiInd, double roh, std::int16_t rohInd) {
  if (teiInd == 0) return {tei, true};
  if (c.runKind == 'O' && rohInd == 0) return {roh, true};
  return {0, false};
}

RC Var(const char* name, const std::string& value, const char* ext) {
  return skl_InsertTbVarInKadk(name, value.c_str(), SKL_VALUE_GIVEN, ext, 99);
}

std::string Msg(int number, std::initializer_list<std::string> values = {}) { return skl_LackMsg(number, values); }

double Rund(double v) { return ut_Round(v, skl_LackBetragNk()); }

template <std::size_t N>
void Put(char (&column)[N], std::int16_t& ind, const std::string& text) {
  std::snprintf(column, N, "%s", text.c_str());
  ind = 0;
}

bool Land(const t_SklContext& c, const char* land) { return std::strncmp(c.kalkLand, land, 3) == 0; }

// The separator line, an empty line and the flat sum row with its amount.
RC PauschalZeile(t_KVRRKADK* row, int text, const std::string& betrag, const t_KVRRKOAS& koas) {
  (void)skl_InitKadkFelder(row, 1);
  RC rc = skl_TextFormatUndInsKalk(kLinieL, nullptr, "LI", kBreite, 0, row, 0);
  if (rc == RC_OK) rc = skl_SchreibeLeereZeileInKadk(row);
  if (rc != RC_OK) return rc;
  if (koas.KOAS_KZ_LL_DM[0] != 'N') {
    Put(row->KADK_FELD_9, row->KADK_FELD_9_ind, betrag);
    Put(row->KADK_FELD_10, row->KADK_FELD_10_ind, "*");
  }
  return skl_TextFormatUndInsKalk(Msg(text), nullptr, "PS", kBreite, kFlags, row, 0);
}

// Make surcharge of makes 190 and 910 on metallic or two-coat paint.
RC HstZuschlag(t_SklContext& c, t_SklLackSumme* s, const t_KVRRKAFL& kafl, const t_KVRRKOAS& koas,
               t_KVRRKADK* row) {
  if (c.hst == 190) {
    // Only main types listed in a special row of kind 26.
    const std::int16_t fza = c.fza, sonder = 26;
    const std::int16_t ht = skl_Lack()->cHtLackAlt == '1' && skl_Lack()->sHtLack > 0 ? skl_Lack()->sHtLack : c.ht;
    const std::string such = "," + std::to_string(ht) + ",";
    t_KVRRDDSO d;
    bool any = false, hit = false, nullList = false;
    RC rc = skl_Select(c.dbRef, tab_KVRRDDSO, "WHERE DDSO_FZA = %s AND DDSO_HST = %s AND DDSO_KZ_SONDER = %s ORDER BY DDSO_DVN_VON",
                       {skl_BindShort(&fza), skl_BindShort(&c.hst), skl_BindShort(&sonder)}, &d, [&]() -> RC {
                         any = true;
                         if (d.DDSO_DVN_LI_ind != 0) {
                           nullList = true;
                           return RC_NOROW;
                         }
                         std::string li(d.DDSO_DVN_LI, strnlen(d.DDSO_DVN_LI, sizeof d.DDSO_DVN_LI));
                         while (!li.empty() && li.back() == ' ') li.pop_back();
                         if (("," + li + ",").find(such) == std::string::npos) return RC_OK;
                         hit = true;
                         return RC_NOROW;
                       });
    rc = rc_NoRowIsOk(rc);
    if (rc == RC_OK && nullList) rc = RC_FAIL;
    if (rc == RC_OK && !any) rc = RC_NOROW;
    if (rc != RC_OK || !hit) return rc;
  }
  t_KVRRXLKO k;
  RC rc = skl_LackKonstante(c.hst == 190 ? 22 : 168, &k);
  if (rc != RC_OK) return rc;
  if (k.XLKO_WERT_ind != 0 || k.XLKO_TEXT_1_ind != 0) return RC_NOROW;
  if (skl_Lack()->dDmsPreisSumme != 0) return RC_OK;
  double zeit = 0;
  if (c.hst == 190)
    zeit = skl_Lack()->dAwPauschal >= 0 ? (s->dZeitPos - skl_Lack()->dAwPauschal) * k.XLKO_WERT / 100 : 0;
  else
    zeit = s->dZeitPos * k.XLKO_WERT / 100;
  skl_RundAw(SKL_AW_LACK, &zeit);
  s->dZeitPos += zeit;
  const double betrag = Rund(zeit * skl_LackLohnAw(kafl));
  s->dBetragPos += betrag;
  if (!(betrag > 0)) return RC_OK;
  row->KADK_BLOCK = 35;
  (void)skl_InitKadkFelder(row, 1);
  if ((rc = skl_TextFormatUndInsKalk(kLinieZw, nullptr, "LI", kBreite, 0, row, 0)) != RC_OK) return rc;
  if ((rc = skl_SchreibeLeereZeileInKadk(row)) != RC_OK) return rc;
  Put(row->KADK_FELD_7, row->KADK_FELD_7_ind, skl_LackAwText(zeit, true));
  Put(row->KADK_FELD_9, row->KADK_FELD_9_ind, skl_LackBetragText(betrag, true));
  (void)skl_LlKoasKadkSpalten(&koas, row);
  if (!skl_Lack()->szApVorgabe.empty()) {
    Put(row->KADK_FELD_3, row->KADK_FELD_3_ind, skl_Lack()->szApVorgabe);
    Put(row->KADK_FELD_11, row->KADK_FELD_11_ind, "*");
    Put(row->KADK_ZUS_INFO, row->KADK_ZUS_INFO_ind, "1");
  }
  std::string text(k.XLKO_TEXT_1, strnlen(k.XLKO_TEXT_1, sizeof k.XLKO_TEXT_1));
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return skl_TextFormatUndInsKalk(skl_LackFormat(text, {std::to_string(static_cast<int>(k.XLKO_WERT))}), nullptr, "AK",
                                  kBreite, kFlags, row, 0);
}

}  // namespace

std::int16_t skl_LackBetragNk() { return g_pSklContext ? static_cast<std::int16_t>(g_pSklContext->set.minDecimals) : 2; }

double skl_LackLohnAw(const t_KVRRKAFL& kafl) {
  if (kafl.KAFL_LOHN_AW_ind == 0) return kafl.KAFL_LOHN_AW;
  const t_SklContext* c = g_pSklContext;
  if (kafl.KAFL_LOHN_STU_ind == 0 && c && c->paintUnitsPerHour > 0) return kafl.KAFL_LOHN_STU / c->paintUnitsPerHour;
  return 0;
}

RC skl_LackKonstante(std::int16_t number, t_KVRRXLKO* row) {
  if (!g_pSklContext || !row) return RC_PARAM;
  (void)sql_KVRRXLKO_Init(row);
  bool found = false;
  const RC rc = skl_Select(g_pSklContext->dbRef, tab_KVRRXLKO, "WHERE XLKO_LNR = %s", {skl_BindShort(&number)}, row,
                           [&]() -> RC {
                             found = true;
                             return RC_OK;
                           });
  if (rc != RC_OK) return rc;
  return found ? RC_OK : RC_NOROW;
}

std::string skl_LackFormatZahl(const std::string& text, long value) {
  return skl_LackFormat(text, {std::to_string(value)});
}

std::string skl_LackKonstText(const char* column, std::size_t width) {
  std::string s(column, strnlen(column, width));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

RC skl_SchreibeLeereZeileInKadk(t_KVRRKADK* row) {
  if (!row) return skl_LogErr(RC_PARAM, "skl_SchreibeLeereZeileInKadk", __LINE__);
  (void)skl_InitKadkFelder(row, 1);
  std::snprintf(row->KADK_KZ_ZEILE, sizeof row->KADK_KZ_ZEILE, "LZ");
  const RC rc = skl_InsertDsInKadk(row, 0);
  if (rc == RC_OK && g_pSklContext) ++skl_Lack()->sAnzKalkZeilen;
  return skl_LogErr(rc, "skl_SchreibeLeereZeileInKadk", __LINE__);
}

RC skl_GenLackZusLst(t_KVRRKADK* row) {
  t_SklContext* c = g_pSklContext;
  if (!c || !row) return skl_LogErr(RC_PARAM, "skl_GenLackZusLst", __LINE__);
  const std::int16_t block = row->KADK_BLOCK;
  const std::int8_t typ = row->KADK_KZ_TYP;
  row->KADK_KZ_TYP = 1;
  row->KADK_BLOCK = 5;
  (void)skl_InitKadkFelder(row, 1);
  RC rc = RC_OK;
  for (char z : skl_Lack()->szLackZusatz) {
    if (z == 'A' || z == 'B' || z == ' ' || z == '\t' || z == '\r' || z == '\n') continue;
    for (const t_KVRRDLZH& h : skl_Lack()->pDlzh) {
      if (h.DLZH_LA_ZUSATZ[0] != z) continue;
      std::string name(h.DLZH_BENN, strnlen(h.DLZH_BENN, sizeof h.DLZH_BENN));
      while (!name.empty() && (name.back() == '#' || name.back() == ' ')) name.pop_back();
      Put(row->KADK_FELD_9, row->KADK_FELD_9_ind, std::string(1, z));
      rc = skl_TextFormatUndInsKalk(name, nullptr, "SP", kBreite, 0, row, 0);
      break;
    }
    if (rc != RC_OK) break;
  }
  row->KADK_BLOCK = block;
  row->KADK_KZ_TYP = typ;
  return skl_LogErr(rc, "skl_GenLackZusLst", __LINE__);
}

RC skl_TbMakroLl(const char* ext) {
  t_SklContext* c = g_pSklContext;
  const t_KVRRKAFL* kafl = skl_LackKafl();
  const t_KVRRKOAS* koas = (g_pSklContext ? g_pSklContext->options : nullptr);
  if (!c || !ext || !kafl || !koas) return skl_LogErr(RC_PARAM, "skl_TbMakroLl", __LINE__);
  const t_SklLack& l = *skl_Lack();
  const std::string zt = Msg(c->kalkArt == 'P' ? 90 : 202);
  RC rc = Var("LL_TITEL_ZT", zt, "");
  const bool frankreich = Land(*c, "F  ") && l.sAwUmrechnen == 1;
  std::string u;
  if (l.szZeitEh != "STD" && koas->KOAS_KZ_LL_LOHN[0] != 'N')
    u = Msg(45, {std::to_string(frankreich ? l.sAwTeiler : l.sZePerStunde), l.szZeitEhTitel});
  std::string titel;
  if (kafl->KAFL_LM_EINHEIT_ind == 0 && !Land(*c, "F  ")) {
    titel = Msg(52);
  } else {
    std::string uf = u;
    if (kafl->KAFL_LM_EINHEIT_ind == 0 && (uf.empty() || l.sAwUmrechnen == 1)) uf = " ";
    titel = Msg(53, {uf});
  }
  const bool positionen = l.sAnzLackPos > l.sAnzNichtKalk || l.sAnzSpot > 0;
  if (rc == RC_OK && positionen) rc = Var("LL_SUM_LOHN_TIT", titel, ext);
  const bool opti = c->runKind == 'O';
  double f = kafl->KAFL_LM_TEI_ind == 0 ? kafl->KAFL_LM_TEI : 0;
  if ((!(f > 0) || opti) && kafl->KAFL_LM_ROH_ind == 0) f = kafl->KAFL_LM_ROH;
  if (!(f > 0) && kafl->KAFL_LOHN_TEI_ind == 0) f = kafl->KAFL_LOHN_TEI;
  if ((!(f > 0) || opti) && kafl->KAFL_LOHN_ROH_ind == 0) f = kafl->KAFL_LOHN_ROH;
  const bool nurPauschal = f > 0 || (l.sAnzLackPos <= l.sAnzNichtKalk && l.sAnzSpot < 1);
  if (rc == RC_OK) rc = Var("LL_TITEL", nurPauschal ? Msg(46, {zt}) : Msg(47, {u, zt}), ext);
  return skl_LogErr(rc, "skl_TbMakroLl", __LINE__);
}

RC skl_TbMakroLlLohn(const char* ext, double zeit, double betrag, int kind) {
  t_SklContext* c = g_pSklContext;
  const t_KVRRKAFL* kafl = skl_LackKafl();
  const t_KVRRKOAS* koas = (g_pSklContext ? g_pSklContext->options : nullptr);
  if (!c || !ext || !kafl || !koas) return skl_LogErr(RC_PARAM, "skl_TbMakroLlLohn", __LINE__);
  const t_SklLack& l = *skl_Lack();
  const bool frankreich = Land(*c, "F  ") && l.sAwUmrechnen == 1;
  const bool stunden = l.szZeitEh == "STD" || frankreich;
  const std::string einheit = (stunden ? skl_GetMsgText(188) : l.szZeitEhTitel).substr(0, 10);
  std::string text;
  if (koas->KOAS_KZ_LL_AW[0] == 'J') {
    const double satz = kind == 1 ? skl_LackLohnAw(*kafl) : (kafl->KAFL_LM_EINHEIT_ind == 0 ? kafl->KAFL_LM_EINHEIT : 0);
    const std::string satzText = skl_FormatNumber(satz, skl_LackBetragNk(), false);
    const std::string zeitText = skl_LackAwText(zeit, true), betragText = skl_LackBetragText(betrag, true);
    if (stunden) {
      text = Msg(56, {zeitText, einheit, satzText, c->set.currency,
                      frankreich || l.sZeitUmgerechnet == 1 ? einheit : l.szZeitEhTitel, betragText});
    } else {
      const double proStunde = l.sZePerStunde > 0 ? std::floor(zeit / l.sZePerStunde * 100 + 0.5) / 100 : 0;
      text = Msg(55, {zeitText, einheit, skl_FormatNumber(proStunde, 2, false), satzText, c->set.currency,
                      l.szZeitEhTitel, betragText});
    }
  }
  return skl_LogErr(Var(kind == 1 ? "LL_SUM_LOHN_TXT" : "LL_SUM_MAT_TXT", text, ext), "skl_TbMakroLlLohn", __LINE__);
}

RC skl_IstDlvvVorbereitung(std::int16_t* flag) {
  t_SklContext* c = g_pSklContext;
  if (!c || !flag) return skl_LogErr(RC_PARAM, "skl_IstDlvvVorbereitung", __LINE__);
  *flag = 0;
  if ((c->hst == 720 || c->hst == 194) && c->ut == 999) {
    *flag = 1;
    return RC_OK;
  }
  const std::int16_t fza = c->fza, sonder = 31;
  t_KVRRDDSO d;
  bool found = false;
  const RC rc = skl_Select(c->dbRef, tab_KVRRDDSO, "WHERE DDSO_FZA = %s AND DDSO_HST = %s AND DDSO_KZ_SONDER = %s ORDER BY DDSO_DVN_VON",
                           {skl_BindShort(&fza), skl_BindShort(&c->hst), skl_BindShort(&sonder)}, &d, [&]() -> RC {
                             found = true;
                             return RC_NOROW;
                           });
  if (!found) return skl_LogErr(rc, "skl_IstDlvvVorbereitung", __LINE__);
  if (d.DDSO_DVN_LI_ind != 0) return RC_OK;
  std::string li = skl_LackKonstText(d.DDSO_DVN_LI, sizeof d.DDSO_DVN_LI);
  *flag = ("," + li + ",").find("," + std::to_string(c->ut) + ",") != std::string::npos ? 1 : 0;
  return RC_OK;
}

RC skl_GenLackVorbZeile(t_SklLackSumme* summe, t_SklLackListe* list, std::int16_t count, t_SklLackMat* mat,
                        t_KVRRKADK* row) {
  t_SklContext* c = g_pSklContext;
  if (!c || !summe || !list || !mat || !row || count < 1 || list->empty())
    return skl_LogErr(RC_PARAM, "skl_GenLackVorbZeile", __LINE__);
  const char* ohne = c->hst == 720 || c->hst == 194 ? "6ABCVFGZXDKWY"
                     : c->hst == 285                ? "6ABCVSFGZXWY"
                                                    : "6ABCVSFGZXDKWY";
  bool noetig = c->hst == 560 || c->hst == 570;
  for (std::int16_t i = 0; i < count && !noetig; ++i) {
    const t_SklLackKalk& k = *(*list)[static_cast<std::size_t>(i)];
    const char apa = k.cApa;
    if (apa == '4') noetig = k.cOhneLlpoWert == 'J';
    else noetig = apa != '\0' && !std::strchr(ohne, apa);
  }
  if (!noetig) return RC_OK;
  RC rc = RC_OK;
  const t_SklLack& l = *skl_Lack();
  if (l.szLackZusatz.find_first_of("AB") != std::string::npos) rc = skl_GenLackMusterDaten(summe, row);
  // The make's preparation. The preparation of the Mercedes-Benz group is
  // not part of this build: it refuses the run rather than leave the
  // preparation out.
  const bool vw = [&] {
    switch (c->hst) {
      case 190: case 235: return false;
      case 650: return l.sGruppenSort650 != 1;
      default: return true;
    }
  }();
  if (rc == RC_OK) {
    const bool hst5x = c->hst == 560 || c->hst == 570;
    if (hst5x && c->ut == 999 && (c->fza == 1 || c->fza == 2 || c->fza == 4)) {
      rc = skl_GenLackVwVorbDaten(summe, mat, *list, count, row);
      if (rc == RC_OK) rc = skl_GenMbLartVorbDat(summe, mat, row);
    } else if (c->hst == 520 && (c->fza == 2 || c->fza == 4)) {
      rc = skl_GenLackManVorbDaten(summe, *list, count, row);
    } else if (c->hst == 285 || hst5x) {
      rc = skl_GenLackMbVorbDaten(summe, mat, *list, count, row);
    } else if (c->hst == 194 || c->hst == 720) {
      std::int16_t dlvv = 0;
      rc = skl_IstDlvvVorbereitung(&dlvv);
      if (rc == RC_OK)
        rc = dlvv == 1 ? skl_GenLackVwVorbDaten(summe, mat, *list, count, row) : skl_GenLackReVorbDaten(summe, *list, count, row);
    } else if (vw) {
      rc = skl_GenLackVwVorbDaten(summe, mat, *list, count, row);
    }
  }
  if (rc != RC_OK) return skl_LogErr(rc, "skl_GenLackVorbZeile", __LINE__);
  if (skl_Lack()->sPauschalLackMat == 0) {
    const int g = skl_GetLackTyp(c->paintKind.c_str()) == 'U' ? 0 : 1;
    mat->aGruppe[g].dLmMenge += summe->dMat;
  }
  return RC_OK;
}

RC skl_GenLackZeile(t_SklLackMat* mat, t_SklLackListe* list, std::int16_t count) {
  t_SklContext* c = g_pSklContext;
  const t_KVRRKAFL* kaflRow = skl_LackKafl();
  const t_KVRRKOAS* koasRow = (g_pSklContext ? g_pSklContext->options : nullptr);
  if (!c || !mat || !list || !kaflRow || !koasRow) return skl_LogErr(RC_PARAM, "skl_GenLackZeile", __LINE__);
  skl_TraceEnter(__FILE__, __LINE__, "skl_GenLackZeile");
  const t_KVRRKAFL& kafl = *kaflRow;
  const t_KVRRKOAS& koas = *koasRow;
  t_SklLack& l = *skl_Lack();
  t_KVRRKADK row;
  (void)sql_KVRRKADK_Init(&row);
  std::snprintf(row.KADK_AZ, sizeof row.KADK_AZ, "%s", c->az);
  row.KADK_KZ_TYP = static_cast<std::int8_t>(c->runKind == 'O' ? 2 : c->runKind == 'G' ? 3 : 1);
  row.KADK_BLOCK = 35;
  RC rc = RC_OK;
  if (c->runKind == 'N' && (rc = skl_GenLackZusLst(&row)) != RC_OK) return skl_LogErr(rc, "skl_GenLackZeile", __LINE__);
  const char* ext = skl_GetTBVarExt();
  if (c->kalkArt == 'P') {
    // The point method writes the whole block.
    rc = skl_PunktList(*list, count, &row);
    skl_TraceExit(__FILE__, __LINE__, "skl_GenLackZeile", rc);
    return skl_LogErr(rc, "skl_GenLackZeile", __LINE__);
  }
  t_SklLackSumme s;
  l.sAnzLackPos = static_cast<std::int16_t>(count - l.sAnzSpot);
  s.sAnzPos = l.sAnzLackPos;
  if ((rc = skl_TbMakroLl(ext)) != RC_OK) return skl_LogErr(rc, "skl_GenLackZeile", __LINE__);
  const bool positionen = l.sAnzLackPos > 0 && l.sAnzLackPos > l.sAnzNichtKalk;
  if (l.dPauschalLackLohn == 0 && (positionen || l.sAnzSpot > 0)) {
    if (c->hst != 910) rc = skl_GenLackVorbZeile(&s, list, count, mat, &row);
    if (rc == RC_OK && l.sAnzGeklScheiben > 0) rc = skl_VorbGeklebteScheiben(nullptr, &s, &kafl, &koas, &row);
    if (rc == RC_OK && l.sAnzAbdeckKunst > 0) rc = skl_VorbAbdeckAusKunst(nullptr, &s, &kafl, &koas, &row);
    if (rc != RC_OK) return skl_LogErr(rc, "skl_GenLackZeile", __LINE__);
  }
  std::int16_t zuschlag = 0;
  if ((rc = skl_GenLackDvnZeile(&s, list, count, mat, &zuschlag, &row)) != RC_OK)
    return skl_LogErr(rc, "skl_GenLackZeile", __LINE__);
  if (l.dPauschalLackLohn == 0 && positionen) {
    if (c->hst == 910) {
      row.KADK_BLOCK = 40;
      if ((rc = skl_GenLackVorbZeile(&s, list, count, mat, &row)) != RC_OK) return skl_LogErr(rc, "skl_GenLackZeile", __LINE__);
    }
    if (zuschlag == 0 && (c->hst == 190 || c->hst == 910) && skl_IstMetallicOr2Sch(c->paintKind.c_str()) != 0 &&
        (rc = HstZuschlag(*c, &s, kafl, koas, &row)) != RC_OK)
      return skl_LogErr(rc, "skl_GenLackZeile", __LINE__);
  }
  row.KADK_BLOCK = 35;
  if (l.sAnzSpot > 0 && (rc = skl_GenLackSpotRepair(&s, nullptr, *list, count, &row)) != RC_OK)
    return skl_LogErr(rc, "skl_GenLackZeile", __LINE__);
  // Unit titles.
  rc = Var("LL_MAT_EH_TITEL", l.sAnzMatEhZeilen > 0 && l.szLackIndexKz.rfind('%', 0) != 0 ? l.szLlLm : "", ext);
  l.sAnzMatEhZeilen = 0;
  if (rc != RC_OK) return skl_LogErr(rc, "skl_GenLackZeile", __LINE__);
  {
    const bool stunden = l.szZeitEh == "STD" || (Land(*c, "F  ") && l.sAwUmrechnen == 1);
    const std::string tit = l.sAnzZeitEhZeilen <= 0 ? "" : stunden ? skl_GetMsgText(188) : l.szZeitEhTitel;
    l.sAnzZeitEhZeilen = 0;
    if (!tit.empty() && (rc = Var("LL_ZEIT_EH_TIT", tit, ext)) != RC_OK) return skl_LogErr(rc, "skl_GenLackZeile", __LINE__);
  }
  double block = 0;
  // Fixed amounts of not-calculated positions.
  const bool lmPauschal = kafl.KAFL_LM_TEI_ind == 0 || (c->runKind == 'O' && kafl.KAFL_LM_ROH_ind == 0);
  if (!lmPauschal && (l.dSumFestBetrag > 0 || l.sAnzNichtKalk > 0)) {
    block += l.dSumFestBetrag;
    rc = Var("TEXT_9", Msg(194), "");
    if (rc == RC_OK) rc = Var("LL_SUM_PAUS_PR", skl_LackBetragText(l.dSumFestBetrag, true), ext);
    std::string text;
    if (l.sAnzLackPos > l.sAnzNichtKalk) text = "+ ";
    else if (rc == RC_OK) rc = Var("LL_NUR_PAUS", "J", "");
    if (rc == RC_OK) rc = Var("LL_SUM_PAUS_T", text + Msg(197), "");
    if (rc != RC_OK) return skl_LogErr(rc, "skl_GenLackZeile", __LINE__);
  }
  if (l.sAnzLackPos > 0 && l.sAnzSpot == 0 && l.sAnzLackPos == l.sAnzNichtKalk &&
      (kafl.KAFL_LM_EINHEIT_ind == 0 || kafl.KAFL_LM_STUNDE_ind == 0 || kafl.KAFL_LOHN_TEI_ind == 0 ||
       kafl.KAFL_MAT_TEI_ind == 0 || (c->runKind == 'O' && (kafl.KAFL_LOHN_ROH_ind == 0 || kafl.KAFL_MAT_ROH_ind == 0)))) {
    l.dLackSumme = Rund(block);
    rc = Var("LL_SUM_GES", skl_LackBetragText(l.dLackSumme, true), ext);
    skl_TraceExit(__FILE__, __LINE__, "skl_GenLackZeile", rc);
    return skl_LogErr(rc, "skl_GenLackZeile", __LINE__);
  }
  const double zeit = s.dZeitPos + s.dZeitPosJ + s.dZeit;
  const double lohn = Rund(s.dBetrag + s.dBetragPos);
  const bool titelStatt = koas.KOAS_KZ_LL_AW[0] == 'N';
  if (Land(*c, "F  ") && zeit > 0 && kafl.KAFL_LM_EINHEIT_ind == 0 && kafl.KAFL_LM_EINHEIT > 0 && skl_LackLohnAw(kafl) > 0) {
    rc = Var("LL_SUM_LOHN", skl_LackBetragText(lohn, true), ext);
    if (rc == RC_OK && titelStatt) rc = Var("LL_LO_GES_TIT", Msg(37, {skl_LackBetragText(lohn, true)}), ext);
    if (rc == RC_OK) rc = Var("LL_SUM_GES_ZEIT", skl_LackBetragText(zeit, true), ext);
    if (rc == RC_OK) rc = skl_TbMakroLlLohn(ext, zeit, lohn, 1);
    const double m = Rund(zeit * kafl.KAFL_LM_EINHEIT);
    l.dLackMatSumme = m;
    if (rc == RC_OK) rc = Var("LL_SUM_MAT", skl_LackBetragText(m, true), ext);
    if (rc == RC_OK) rc = skl_TbMakroLlLohn(ext, zeit, m, 0);
    if (rc == RC_OK && titelStatt) rc = Var("LL_MA_GES_TIT", Msg(38, {skl_LackBetragText(m, true)}), ext);
    if (rc == RC_OK) rc = Var("LL_MAT_TITEL", Msg(54), ext);
    block += lohn + m;
    l.dLackSumme = Rund(l.dLackSumme + block);
    if (rc == RC_OK) rc = Var("LL_SUM_GES", skl_LackBetragText(Rund(block), true), ext);
    skl_TraceExit(__FILE__, __LINE__, "skl_GenLackZeile", rc);
    return skl_LogErr(rc, "skl_GenLackZeile", __LINE__);
  }
  if (kafl.KAFL_LM_EINHEIT_ind == 0) {
    const double lm = Rund(zeit * kafl.KAFL_LM_EINHEIT);
    block += lm;
    l.dLackSumme = Rund(block);
    rc = Var("LL_SUM_LOHN", skl_LackBetragText(lm, true), ext);
    if (rc == RC_OK) rc = Var("LL_SUM_GES_ZEIT", skl_LackBetragText(zeit, true), ext);
    if (rc == RC_OK) rc = Var("LL_SUM_GES", skl_LackBetragText(l.dLackSumme, true), ext);
    if (rc == RC_OK) rc = skl_TbMakroLlLohn(ext, zeit, lm, 1);
    skl_TraceExit(__FILE__, __LINE__, "skl_GenLackZeile", rc);
    return skl_LogErr(rc, "skl_GenLackZeile", __LINE__);
  }
  const t_Satz lmFlat = Spalte(*c, kafl.KAFL_LM_TEI, kafl.KAFL_LM_TEI_ind, kafl.KAFL_LM_ROH, kafl.KAFL_LM_ROH_ind);
  if (lmFlat.da) {
    const std::string text = skl_LackBetragText(lmFlat.value, true);
    l.dLackSumme = Rund(lmFlat.value);
    rc = Var("LL_PAUSCHAL_LM", "J", ext);
    if (rc == RC_OK) rc = Var("LL_SUM_GES", text, ext);
    if (rc == RC_OK) rc = Var("LL_SUM_LOHN_TXT", Msg(50, {text}), ext);
    if (rc == RC_OK && titelStatt) rc = Var("LL_LM_GES_TIT", Msg(39, {text}), ext);
    if (rc == RC_OK) rc = PauschalZeile(&row, 48, text, koas);
    skl_TraceExit(__FILE__, __LINE__, "skl_GenLackZeile", rc);
    return skl_LogErr(rc, "skl_GenLackZeile", __LINE__);
  }
  double lohnSumme = 0;
  const t_Satz lohnFlat = Spalte(*c, kafl.KAFL_LOHN_TEI, kafl.KAFL_LOHN_TEI_ind, kafl.KAFL_LOHN_ROH, kafl.KAFL_LOHN_ROH_ind);
  if (lohnFlat.da) {
    lohnSumme = Rund(lohnFlat.value);
    const std::string text = skl_LackBetragText(lohnSumme, true);
    rc = Var("LL_PAUSCHAL_L", "J", ext);
    if (rc == RC_OK) rc = Var("LL_SUM_LOHN", text, ext);
    if (rc == RC_OK) rc = titelStatt ? Var("LL_LO_GES_TIT", Msg(37, {text}), ext) : Var("LL_SUM_LOHN_TXT", Msg(51, {text}), ext);
    if (rc == RC_OK) rc = PauschalZeile(&row, 49, text, koas);
  } else if (zeit > 0) {
    lohnSumme = lohn;
    rc = Var("LL_SUM_LOHN", skl_LackBetragText(lohn, true), ext);
    if (rc == RC_OK) rc = Var("LL_SUM_GES_ZEIT", skl_LackBetragText(zeit, true), ext);
    if (rc == RC_OK) rc = skl_TbMakroLlLohn(ext, zeit, lohn, 1);
  }
  if (rc != RC_OK) return skl_LogErr(rc, "skl_GenLackZeile", __LINE__);
  block += lohnSumme;
  // Material.
  const bool ohneMark = l.szLackIndexKz.rfind('%', 0) == 0 || l.szLackIndexKz.rfind("***", 0) == 0 ||
                        Land(*c, "CZ ") || Land(*c, "SK ");
  const std::string mark = ohneMark ? " " : "*";
  double m = 0;
  const t_Satz matFlat = Spalte(*c, kafl.KAFL_MAT_TEI, kafl.KAFL_MAT_TEI_ind, kafl.KAFL_MAT_ROH, kafl.KAFL_MAT_ROH_ind);
  const t_Satz matProz = Spalte(*c, kafl.KAFL_MAT_TEI_PR, kafl.KAFL_MAT_TEI_PR_ind, kafl.KAFL_MAT_ROH_PR, kafl.KAFL_MAT_ROH_PR_ind);
  if (matFlat.da) {
    m = Rund(matFlat.value);
    rc = Var("LL_MAT_TITEL", Msg(54), ext);
    if (rc == RC_OK && koas.KOAS_KZ_LL_AW[0] == 'J') {
      rc = Var("LL_PAUSCHAL_M", "J", ext);
      if (rc == RC_OK) rc = Var("LL_SUM_MAT_S", mark, ext);
      if (rc == RC_OK) rc = Var("LL_SUM_MAT1", Msg(57, {skl_LackBetragText(m, true), mark}), ext);
    }
  } else if (matProz.da) {
    char proz[32];
    std::snprintf(proz, sizeof proz, "%0.2f", matProz.value);
    m = Rund(lohnSumme * matProz.value / 100);
    s.dMatGesamt = m;
    rc = Var("LM_MAT_PROZ", proz, ext);
    if (rc == RC_OK) rc = Var("LL_SUM_MAT_S", mark, ext);
    if (rc == RC_OK)
      rc = Var("LL_SUM_MAT2", Msg(61, {proz, skl_LackBetragText(lohnSumme, true), skl_LackBetragText(m, true), mark}), ext);
    if (rc == RC_OK) rc = Var("LL_MAT_TITEL", Msg(54), ext);
  } else if (positionen || l.sAnzSpot > 0) {
    rc = skl_SchreibLackMatSumm(mat, &s, list, count);
    // Under method M the position lines priced the material by points and
    // their totals hold its amount; the block total takes it in, so that
    // the paint total is the sum of what it prints.
    if (rc == RC_OK && c->kalkArt == 'M') s.dMatGesamt = l.dLackMatSumme;
    if (rc == RC_OK && s.dMatGesamt != 0) {
      m = s.dMatGesamt;
      if (l.sAnzLmZeilen > 1) rc = Var("LL_SUM_MAT12", Msg(77, {skl_LackBetragText(m, true)}), ext);
      if (rc == RC_OK) rc = Var("LL_MAT_TITEL", Msg(54), ext);
    }
  }
  if (rc != RC_OK) return skl_LogErr(rc, "skl_GenLackZeile", __LINE__);
  if (m > 0 || matFlat.da || matProz.da) {
    m = Rund(m);
    l.dLackMatSumme = m;
    if ((rc = Var("LL_SUM_MAT", skl_LackBetragText(m, true), ext)) != RC_OK) return skl_LogErr(rc, "skl_GenLackZeile", __LINE__);
    block += m;
  }
  if (l.dDmsPreisSumme > 0) block += l.dDmsPreisSumme;
  l.dLackSumme = Rund(block);
  rc = Var("LL_SUM_GES", skl_LackBetragText(l.dLackSumme, true), ext);
  if (rc == RC_OK && (l.dDmsPreisSumme > 0 || l.sAnzDms > 0)) {
    rc = Var("LL_GLOHN_DMS", skl_LackBetragText(l.dDmsPreisSumme, true), ext);
    if (rc == RC_OK && l.dDmsPreisSumme > 0 && l.dPauschalLackLohn == 0)
      rc = Var("LL_GLOHN_DMS", skl_LackBetragText(l.dDmsPreisSumme, true), ext);
  }
  skl_TraceExit(__FILE__, __LINE__, "skl_GenLackZeile", rc);
  return skl_LogErr(rc, "skl_GenLackZeile", __LINE__);
}
