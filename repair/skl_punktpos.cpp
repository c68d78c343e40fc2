#include "repair/skl_punktpos.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/ut_error.h"
#include "base/ut_tools.h"
#include "repair/skl_awformat.h"
#include "repair/skl_context.h"
#include "repair/skl_dblvgl.h"
#include "repair/skl_feld.h"
#include "repair/skl_kadk.h"
#include "repair/skl_lackdruck.h"
#include "repair/skl_lackref.h"
#include "repair/skl_nebenkosten.h"
#include "repair/skl_punktparam.h"
#include "repair/skl_punktvorb.h"
#include "repair/skl_punktzeit.h"
#include "repair/skl_select.h"
#include "repair/skl_textformat.h"
#include "repair/skl_trace.h"
#include "repair/skl_wartung.h"
#include "tables/kvrrdlfp.h"
#include "tables/kvrrdlst.h"
#include "tables/kvrrkadk.h"
#include "tables/kvrrkafl.h"
#include "tables/kvrrxlko.h"

namespace {

constexpr unsigned kZeroFlags = SKL_ZERO_FELD5 | SKL_ZERO_FELD7 | SKL_ZERO_FELD9;

bool Country(const char* code) { return std::strncmp(g_pSklContext->kalkLand, code, 3) == 0; }

std::string Dvn(std::int32_t dvn) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%05ld", static_cast<long>(dvn));
  return buffer;
}

bool BatchChild(const t_SklLackKalk& k) { return k.cNumf == 'N' && k.lBezugDvn != -99; }

std::string Trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// What the set-up of the step reads once for both passes.
struct t_Setup {
  const char* exclusions = "";
  t_KVRRXLKO k138{};
  std::string text40, text41, text64;
};

RC Setup(t_SklPunktParam* param, const t_SklLackListe& list, t_Setup* s) {
  const std::int16_t make = g_pSklContext->hst;
  s->exclusions = make == 720 || make == 194 ? "6ABCVFGZXDKWY" : make == 285 ? "6ABCVSFGZXWY" : "6ABCVSFGZXDKWY";
  RC rc = RC_OK;
  if (param->sAnzPartie > 0 && (rc = skl_HoleDlpdDaten(param, list)) != RC_OK) return rc;
  const std::int16_t number = 138;
  bool found = false;
  t_KVRRXLKO row;
  rc = skl_Select(g_pSklContext->dbRef, tab_KVRRXLKO, "WHERE XLKO_LNR = %s", {skl_BindShort(&number)}, &row,
                  [&]() -> RC {
                    s->k138 = row;
                    found = true;
                    return RC_OK;
                  });
  if (rc == RC_OK && (!found || s->k138.XLKO_TEXT_1_ind != 0 || s->k138.XLKO_WERT_MIN_ind != 0 ||
                      s->k138.XLKO_WERT_MAX_ind != 0))
    rc = RC_NOROW;
  if (rc != RC_OK) return skl_LogErr(rc, "skl_PunktDvnLst", __LINE__);
  rc = skl_XlkoText(40, &s->text40);
  if (rc == RC_OK) rc = skl_XlkoText(64, &s->text64);
  if (rc == RC_OK) rc = skl_XlkoText(41, &s->text41);
  return rc;
}

// Material amount and time of the calculated positions.
RC FirstPass(t_SklPunktParam* param, std::vector<t_SklDvnWerte>* werte, const t_SklLackListe& list,
             std::int16_t count) {
  const bool chA = skl_PunktChA();
  const t_SklLack& lack = *skl_Lack();
  for (std::int16_t i = 0; i < count; ++i) {
    const t_SklLackKalk* k = list[static_cast<std::size_t>(i)];
    if (!k || skl_PunktNichtKalk(*k)) continue;
    double dlst = 1;
    RC rc = RC_OK;
    if (chA && lack.sMpSatz != 1 && (rc = skl_HoleDlstFaktor(&dlst, k->cLs)) != RC_OK) return rc;
    t_KVRRDLFP dlfp;
    if ((rc = skl_HoleDlfp(&dlfp, param, k->cEba, k->sZweiSchicht)) != RC_OK) return rc;
    if (!werte) continue;
    if ((rc = skl_HoleDlfpIndx(dlfp, param, *k, werte, dlst, i)) != RC_OK) return rc;
    t_SklDvnWerte& w = (*werte)[static_cast<std::size_t>(i)];
    t_SklLackKalk& e = *list[static_cast<std::size_t>(i)];
    if (e.cPartie != 'V' && e.cOhneLlpoWert != 'J') {
      if (skl_DblVgl(w.dLackFlaeche, 0) == 1) {
        // A missing or broken time formula leaves the base time found so
        // far; the formula's own report names it.
        (void)skl_HoleArbszeitVonFormel(&w, e.cLs, param, e.sZweiSchicht);
        e.dAw = (w.dBasisZeit * w.dFktLs * w.dFktFlaeche * w.dFktTrMat + param->dAkf) * lack.sZePerStunde;
        if ((rc = skl_MPRundAw(&e.dAw)) != RC_OK) return rc;
      } else {
        e.dAw = 0;
      }
    }
    if (e.cNumf == 'N' && e.cPartie == 'K' && e.lBezugDvn != -99 && w.sVater >= 0) {
      t_SklDvnWerte& parent = (*werte)[static_cast<std::size_t>(w.sVater)];
      parent.dKindZeit += e.dAw;
      parent.dMatPreisGes += w.dMatPreis;
    }
  }
  return RC_OK;
}

// The paint-level code printed for an element.
std::string LevelCode(const t_SklLackKalk& k) {
  const bool swiss = Country("CH "), austria = Country("A  ");
  if (!swiss && !austria) return std::string(1, k.cLs);
  const bool plastic = skl_PunktKunststoff(k.cEba);
  if (swiss && plastic) return "";
  switch (k.cLs) {
    case '1': return "2";
    case '2': return "3";
    case '3': return plastic ? "1" : "4";
    case '4': return "1";
    case '5': return swiss ? "5" : "1";
    default: return "";
  }
}

// The work-position number of an element's row (first rule that applies);
// *marked when it is marked "*", *info when the row gets the mark of a
// replaced number.
std::string WorkPosition(const t_SklLackKalk& k, const t_SklDvnWerte* w, bool* marked, bool* info) {
  const t_SklLack& lack = *skl_Lack();
  const bool flat = skl_DblVgl(lack.dPauschalLackLohn, 0) != 0;
  std::string ap;
  *marked = *info = true;
  if (flat && !lack.szApVorgabe.empty())
    ap = lack.szApVorgabe;
  else if (k.lBezugDvn > 0 && k.cLs != ' ' && k.cVaterApNrKz == 'J' && !k.szVaterApNr.empty())
    ap = k.szVaterApNr;
  else if (k.cApNrErsatzKz == 'J' && !k.szApNrErsatz.empty())
    ap = k.szApNrErsatz;
  else if (!lack.szLackFremd.empty())
    ap = lack.szLackFremd;
  else if (!k.szApNrErsatz.empty()) {
    ap = k.szApNrErsatz;
    *info = false;
  } else {
    *marked = *info = false;
    if (w && w->szDlfpText.size() <= 17) ap = w->szDlfpText;
  }
  if (ap.find("KVR#") != std::string::npos || ap.find("ARBEITSAUFWAND") != std::string::npos) ap = lack.szApErsatz;
  return Trimmed(ap);
}

// Writes the text rows of an element's related positions.
RC KindZeilen(std::int32_t dvn, const t_SklLackListe& list, std::int16_t count, std::int16_t first,
              t_KVRRKADK* row, const std::string& heading) {
  (void)skl_InitKadkFelder(row, 1);
  bool headed = false;
  for (std::int16_t i = first; i >= 0 && i < count; ++i) {
    const t_SklLackKalk* k = list[static_cast<std::size_t>(i)];
    if (!k || k->lBezugDvn != dvn || k->cPartie == 'K' || (k->cNumf != 'N' && k->cNumf != 'O')) continue;
    std::string text = k->pszText.substr(0, 500);
    if (k->lDvn != 0) skl_DelTextTeil(&text);
    if (text.empty()) continue;
    RC rc = RC_OK;
    if (!headed) {
      headed = true;
      if ((rc = skl_TextFormatUndInsKalk(heading, nullptr, "UM", 30, kZeroFlags, row, 0)) != RC_OK) return rc;
      ++skl_Lack()->sAnzKalkZeilen;
    }
    if ((rc = skl_TextFormatUndInsKalk(text, nullptr, "UM", 30, kZeroFlags, row, 0)) != RC_OK) return rc;
    ++skl_Lack()->sAnzKalkZeilen;
  }
  return RC_OK;
}

// The row of one element (or, compute-only, its line amount).
RC DvnZeile(std::int16_t index, t_SklPunktParam* param, std::vector<t_SklDvnWerte>* werte,
            const t_SklLackListe& list, t_KVRRKADK* row, const std::string& text40, bool computeOnly) {
  t_SklContext& c = *g_pSklContext;
  t_SklLack& lack = *skl_Lack();
  const t_KVRRKAFL* kafl = skl_LackKafl();
  if (!kafl || (c.listMode && !c.options)) return skl_LogErr(RC_PARAM, "skl_SchreibeDvnZeile", __LINE__);
  t_SklLackKalk& k = *list[static_cast<std::size_t>(index)];
  t_SklDvnWerte* w = werte ? &(*werte)[static_cast<std::size_t>(index)] : nullptr;
  const bool calculated = !skl_PunktNichtKalk(k);
  const bool chA = skl_PunktChA();
  const bool flatLabour = skl_DblVgl(lack.dPauschalLackLohn, 0) != 0;
  const bool parentWithChildren = calculated && k.cPartie == 'V' && w && w->sErstesKind != -1;
  const double rate = kafl->KAFL_LOHN_AW_ind == 0 ? kafl->KAFL_LOHN_AW : 0;
  const auto nk = static_cast<std::int16_t>(c.set.minDecimals);
  if (lack.sPauschalLackMat == 0 && calculated && w && !computeOnly) {
    k.szMatKz = w->szGruppe.substr(0, 1);
    k.szMatText = w->szGruppeText.substr(0, 40);
  }
  (void)skl_InitKadkFelder(row, 1);
  t_KVRRKADK row37;
  (void)sql_KVRRKADK_Init(&row37);
  std::memcpy(row37.KADK_AZ, c.az, sizeof row37.KADK_AZ - 1);
  row37.KADK_BLOCK = 37;
  row37.KADK_KZ_TYP = skl_LackKadkTyp();
  const bool child = BatchChild(k);
  if (k.lDvn > 0 && !child) {
    skl_PutText(row->KADK_FELD_1, row->KADK_FELD_1_ind, Dvn(k.lDvn));
    skl_PutText(row37.KADK_FELD_1, row37.KADK_FELD_1_ind, Dvn(k.lDvn));
  }
  bool marked = false, info = false;
  const std::string ap = WorkPosition(k, w, &marked, &info);
  if (!ap.empty()) skl_PutText(row->KADK_FELD_3, row->KADK_FELD_3_ind, ap);
  if (marked) skl_PutText(row->KADK_FELD_11, row->KADK_FELD_11_ind, "*");
  if (info) skl_PutText(row->KADK_ZUS_INFO, row->KADK_ZUS_INFO_ind, "1");
  std::string text = !k.pszText.empty() ? k.pszText : k.szDvnText;
  if (k.lDvn != 0 && !text.empty()) {
    if (k.cPartie != 'V') skl_DelTextTeil(&text);
    text.erase(0, text.find_first_not_of(' ') == std::string::npos ? text.size() : text.find_first_not_of(' '));
  }
  if (calculated) {
    const std::string code = LevelCode(k);
    if (!code.empty()) skl_PutText(row->KADK_FELD_2, row->KADK_FELD_2_ind, code);
  }
  const char* kind = child ? "NU" : "SP";
  if (child && k.lDvn > 0) {
    skl_PutText(row->KADK_FELD_1, row->KADK_FELD_1_ind, Dvn(k.lDvn));
    if (chA) {
      skl_PutText(row37.KADK_FELD_1, row37.KADK_FELD_1_ind, Dvn(k.lDvn));
      if (row->KADK_FELD_2_ind == 0) skl_PutText(row37.KADK_FELD_2, row37.KADK_FELD_2_ind, row->KADK_FELD_2);
    }
  }
  if (!c.listMode && lack.sAnzDms > 0) {
    static bool reported = false;
    return skl_LogErr(ut_NotWired("skl_DmsWerteEintragen", &reported), "skl_SchreibeDvnZeile", __LINE__);
  }
  bool amount37 = false;
  double value37 = 0;
  if (calculated && !parentWithChildren) {
    if (w && w->sMatVorgabe == 0) {
      skl_PutText(row->KADK_FELD_5, row->KADK_FELD_5_ind,
          std::to_string(static_cast<long>(ut_Round(w->lMatPunkte * k.dLackAnteil, 0))));
      if (k.lDvn != 0 && k.dFlaecheMass > 0) skl_PutText(row->KADK_FELD_6, row->KADK_FELD_6_ind, "*");
    }
    skl_PutText(row->KADK_FELD_7, row->KADK_FELD_7_ind, skl_LackAwText(k.dAw * k.dLackAnteil, false));
    if (k.cOhneLlpoWert == 'J') skl_PutText(row->KADK_FELD_8, row->KADK_FELD_8_ind, "*");
    if (w && w->sMatVorgabe == 1)
      k.dLackMat = k.dMatVorgabe * k.dLackAnteil;
    else if (w)
      k.dLackMat = w->dMatPreis;
    if (chA) {
      amount37 = true;
      if (w && w->sMatVorgabe == 0) {
        value37 = w->dMatPreis;
      } else {
        value37 = Country("A  ") ? k.dMatVorgabe * k.dLackAnteil : k.dMatVorgabe;
        skl_PutText(row37.KADK_FELD_10, row37.KADK_FELD_10_ind, "*");
      }
    }
  } else if (parentWithChildren) {
    const double time = k.cOhneLlpoWert == 'J' ? k.dAw : w->dKindZeit;
    if (k.cOhneLlpoWert == 'J') skl_PutText(row->KADK_FELD_8, row->KADK_FELD_8_ind, "*");
    skl_PutText(row->KADK_FELD_7, row->KADK_FELD_7_ind, skl_LackAwText(time * k.dLackAnteil, false));
    if (w->sMatVorgabe == 0)
      skl_PutText(row->KADK_FELD_5, row->KADK_FELD_5_ind,
          std::to_string(static_cast<long>(ut_Round(w->lKindPunkte * k.dLackAnteil, 0))));
    k.dLackMat = w->sMatVorgabe == 1 ? k.dMatVorgabe * k.dLackAnteil : w->dMatPreisGes;
    if (chA) {
      amount37 = true;
      value37 = w->dMatPreisGes;
    }
  }
  if (amount37)
    skl_PutText(row37.KADK_FELD_9, row37.KADK_FELD_9_ind, skl_LackBetragText(value37, false));
  // The line amount.
  if (!calculated) {
    k.dBetrag = ut_Round(k.dFestBetrag, nk);
    lack.dSumFestBetrag += k.dBetrag;
    skl_PutText(row->KADK_FELD_10, row->KADK_FELD_10_ind, "*");
  } else if (row->KADK_FELD_7_ind == 0) {
    const double t = parentWithChildren && k.cOhneLlpoWert != 'J' ? w->dKindZeit : k.dAw;
    k.dBetrag = ut_Round(t * k.dLackAnteil * rate, nk);
    if (!computeOnly) param->dSumZeit += t * k.dLackAnteil;
  } else {
    k.dBetrag = 0;
  }
  if (computeOnly) return RC_OK;
  skl_PutText(row->KADK_FELD_9, row->KADK_FELD_9_ind, skl_LackBetragText(k.dBetrag, false));
  if (calculated && c.runKind == 'N') lack.dSchwellenwert += k.dBetrag;
  if (c.options) (void)skl_LlKoasKadkSpalten(c.options, row);
  if (chA && row->KADK_FELD_3_ind == 0) skl_PutText(row37.KADK_FELD_3, row37.KADK_FELD_3_ind, row->KADK_FELD_3);
  if (flatLabour && calculated) {
    skl_BlankText(row->KADK_FELD_2, row->KADK_FELD_2_ind);
    skl_BlankText(row->KADK_FELD_7, row->KADK_FELD_7_ind);
    skl_BlankText(row->KADK_FELD_8, row->KADK_FELD_8_ind);
    skl_BlankText(row->KADK_FELD_9, row->KADK_FELD_9_ind);
    skl_BlankText(row->KADK_FELD_10, row->KADK_FELD_10_ind);
    if (lack.szApVorgabe.empty()) {
      skl_BlankText(row->KADK_FELD_3, row->KADK_FELD_3_ind);
      skl_BlankText(row->KADK_FELD_11, row->KADK_FELD_11_ind);
    }
    if (lack.sPauschalLackMat == 1) {
      skl_BlankText(row->KADK_FELD_5, row->KADK_FELD_5_ind);
      skl_BlankText(row->KADK_FELD_6, row->KADK_FELD_6_ind);
    }
  }
  if (!calculated && (kafl->KAFL_LM_TEI_ind == 0 || (kafl->KAFL_LM_ROH_ind == 0 && c.runKind == 'O'))) {
    skl_BlankText(row->KADK_FELD_9, row->KADK_FELD_9_ind);
    skl_BlankText(row->KADK_FELD_10, row->KADK_FELD_10_ind);
  }
  const bool share = calculated && (k.cRc == 'L' || k.cRc == 'M') && k.cLackAnteilJN == 'J' &&
                     1.0 - k.dLackAnteil >= 0.000001 && !flatLabour;
  if (share) {
    if (row->KADK_FELD_5_ind == 0) skl_PutText(row->KADK_FELD_6, row->KADK_FELD_6_ind, "*");
    if (row->KADK_FELD_7_ind == 0) skl_PutText(row->KADK_FELD_8, row->KADK_FELD_8_ind, "*");
  }
  RC rc = RC_OK;
  if (!calculated) {
    if ((rc = skl_TextFormatUndInsKalk(k.szDvnText, nullptr, "PA", 30, kZeroFlags, row, 0)) != RC_OK) return rc;
    (void)skl_InitKadkFelder(row, 1);
    return skl_TextFormatUndInsKalk(skl_GetMsgText(199), nullptr, "FB", 30, 0, row, 0);
  }
  if (lack.sPauschalLackMat == 0) {
    // The point method's material: the group's code and text with the
    // position's amount.
    const t_SklLackMatEh none;
    if ((rc = skl_DVNLackmaterialdaten(row, none, &k, k.dLackMat)) != RC_OK) return rc;
  }
  if ((rc = skl_TextFormatUndInsKalk(text, nullptr, kind, 30, kZeroFlags, row, 0)) != RC_OK) return rc;
  if (k.sZusatzZahl > 0) {
    (void)skl_InitKadkFelder(row, 1);
    rc = skl_TextFormatUndInsKalk(skl_LackMsg(173, {std::to_string(k.sZusatzZahl)}), nullptr, "FB", 30, 0, row, 0);
    if (rc != RC_OK) return rc;
  }
  if (chA && (rc = skl_TextFormatUndInsKalk(text, nullptr, kind, 30, kZeroFlags, &row37, 0)) != RC_OK) return rc;
  if (share) {
    (void)skl_InitKadkFelder(row, 1);
    const std::string percent = std::to_string(static_cast<long>(k.dLackAnteil * 100));
    rc = skl_TextFormatUndInsKalk(skl_LackFormat(text40, {percent}), nullptr, "MA", 30, kZeroFlags, row, 0);
  }
  return rc;
}

}  // namespace

void skl_DelStr(std::string* text, const std::string& part) {
  if (!text || part.empty()) return;
  for (std::size_t at = text->find(part); at != std::string::npos; at = text->find(part)) text->erase(at, part.size());
  *text = Trimmed(*text);
}

void skl_DelTextTeil(std::string* text) {
  const t_SklLack* lack = skl_Lack();
  if (!text || text->empty() || !lack) return;
  for (const t_KVRRDATK& r : lack->pDatk) {
    const std::string part = Trimmed(r.DATK_TE_TEIL);
    if (r.DATK_KZ_ART == 1 && !part.empty()) skl_DelStr(text, part);
  }
  *text = Trimmed(*text);
}

RC skl_HoleDlfp(t_KVRRDLFP* out, const t_SklPunktParam* param, char eba, short zweiSchicht) {
  if (!out || !param) return skl_LogErr(RC_PARAM, "skl_HoleDlfp", __LINE__);
  (void)sql_KVRRDLFP_Init(out);
  if (eba == '\0') eba = ' ';
  const bool twoCoatRows = skl_PunktChA() && param->sAnzSchichten >= 3 && zweiSchicht == 1;
  const std::int16_t coats = twoCoatRows ? 2 : param->sAnzSchichten;
  for (const t_KVRRDLFP& r : twoCoatRows ? param->pDlfp2 : param->pDlfp)
    if (r.DLFP_ANZ_SCHICH == coats && (r.DLFP_ET_BAUART[0] == '\0' ? ' ' : r.DLFP_ET_BAUART[0]) == eba) {
      *out = r;
      return RC_OK;
    }
  return skl_LogErr(RC_FAIL, "skl_HoleDlfp", __LINE__);
}

RC skl_HoleDlstFaktor(double* factor, char ls) {
  if (!factor) return skl_LogErr(RC_PARAM, "skl_HoleDlstFaktor", __LINE__);
  *factor = 1;
  const char level[2] = {ls, '\0'};
  t_KVRRDLST row;
  const RC rc = skl_Select(g_pSklContext->dbRef, tab_KVRRDLST, "WHERE DLST_LS = %s", {skl_BindText(level)}, &row,
                           [&]() -> RC {
                             *factor = row.DLST_FKT_MAT;
                             return RC_OK;
                           });
  return skl_LogErr(rc, "skl_HoleDlstFaktor", __LINE__);
}

RC skl_MaterialpreisKorrektur(t_SklPunktParam* param, double* amount) {
  if (!param || !amount) return skl_LogErr(RC_PARAM, "skl_MaterialpreisKorrektur", __LINE__);
  if (skl_PunktChA()) {
    if (skl_DblVgl(param->dMatIndexProz, 100) != 0) {
      const double corrected = *amount * param->dMatIndexProz / 100;
      param->dSumIndexKorr += corrected - *amount;
      *amount = corrected;
    }
    if (param->sEffektProz > 0) {
      const double surcharge = param->sEffektProz * *amount / 100;
      *amount += surcharge;
      param->dSumEffekt += surcharge;
    }
  } else if (param->sProzProMp != 100) {
    *amount = param->sProzProMp * *amount / 100;
  }
  return RC_OK;
}

RC skl_HoleDlfpIndx(const t_KVRRDLFP& dlfp, t_SklPunktParam* param, const t_SklLackKalk& element,
                    std::vector<t_SklDvnWerte>* werte, double dlstFaktor, std::int16_t index) {
  if (!param || !werte || index < 0 || static_cast<std::size_t>(index) >= werte->size())
    return skl_LogErr(RC_PARAM, "skl_HoleDlfpIndx", __LINE__);
  t_SklDvnWerte& w = (*werte)[static_cast<std::size_t>(index)];
  const std::int16_t mpSatz = skl_Lack()->sMpSatz;
  const bool chA = skl_PunktChA();
  const double factors[5] = {dlfp.DLFP_FKT_LS_1, dlfp.DLFP_FKT_LS_2, dlfp.DLFP_FKT_LS_3, dlfp.DLFP_FKT_LS_4,
                             dlfp.DLFP_FKT_LS_5};
  const char* texts[5] = {dlfp.DLFP_TEXT_LS_1, dlfp.DLFP_TEXT_LS_2, dlfp.DLFP_TEXT_LS_3, dlfp.DLFP_TEXT_LS_4,
                          dlfp.DLFP_TEXT_LS_5};
  double f = 0;
  w.szDlfpText.clear();
  if (element.cLs >= '1' && element.cLs <= '5') {
    const int n = element.cLs - '1';
    w.szDlfpText = Trimmed(texts[n]);
    f = (chA && mpSatz != 1 ? factors[n] / 10 : factors[n]) * dlstFaktor;
  }
  if (chA && param->sAnzSchichten >= 4 && element.sZweiSchicht == 1) f *= 1.5;
  double amount = 0;
  if (w.sMatVorgabe == 0) {
    if (!chA || mpSatz == 1) {
      amount = w.lMatPunkte * f * element.dLackAnteil;
    } else {
      amount = f * w.dFlaeche * element.dLackAnteil;
    }
    if (chA) (void)skl_MaterialpreisKorrektur(param, &amount);
    w.dMatPreis = w.dMatPreisGes = amount;
  } else {
    w.dMatPreis = 0;
    param->dSumMatVorgabe += element.dMatVorgabe;
  }
  if (w.sMatVorgabe != 0 || w.sVaterMatVorgabe != 0) return RC_OK;
  const char ls = BatchChild(element) && element.cPartie == 'K' ? element.cBezugLs : element.cLs;
  switch (ls) {
    case '1': param->dMpPrGr1 += amount; break;
    case '2': param->dMpPrGr2 += amount; break;
    case '3': (skl_PunktKunststoff(element.cEba) ? param->dMpPrGr3 : param->dMpPrGr2) += amount; break;
    case '4': case '5': param->dMpPrGr3 += amount; break;
    default: break;
  }
  return RC_OK;
}

RC skl_PunktDvnLst(t_SklPunktParam* param, std::vector<t_SklDvnWerte>* werte, const t_SklLackListe& list,
                   std::int16_t count, t_KVRRKADK* row) {
  const t_SklContext* c = g_pSklContext;
  if (!param || !row || !c || count < 0 || static_cast<std::size_t>(count) > list.size() ||
      (c->listMode && (!c->options || !skl_LackKafl())))
    return skl_LogErr(RC_PARAM, "skl_PunktDvnLst", __LINE__);
  t_Setup setup;
  RC rc = Setup(param, list, &setup);
  if (rc == RC_OK) rc = FirstPass(param, werte, list, count);
  if (rc != RC_OK) return rc;

  // The rows.
  std::string measures;
  const std::int8_t fza = c->fza;
  const bool byWhole = fza == 7 || fza == 8 || fza == 30 || fza == 2;
  const bool byDecimal = fza == 11 || fza == 14 || fza == 5 || fza == 10;
  if (byWhole && (rc = skl_XlkoText(149, &measures)) != RC_OK) return rc;
  if (byDecimal && (rc = skl_XlkoText(151, &measures)) != RC_OK) return rc;
  t_SklLack& lack = *skl_Lack();
  int countLM = 0;
  for (std::int16_t i = 0; i < count; ++i) {
    t_SklLackKalk* k = list[static_cast<std::size_t>(i)];
    if (!k || k->cArt == '6') continue;
    const bool calculated = !skl_PunktNichtKalk(*k);
    if (calculated && k->cApa != ' ' &&
        (std::strchr(setup.exclusions, k->cApa) != nullptr || (k->cApa == '4' && k->cOhneLlpoWert != 'J')))
      continue;
    const t_SklDvnWerte* w = werte ? &(*werte)[static_cast<std::size_t>(i)] : nullptr;
    if (k->cPartie == 'K' && k->lBezugDvn != -99) {
      if (k->sMenge > 0 && (rc = DvnZeile(i, param, werte, list, row, setup.text40, true)) != RC_OK) return rc;
      continue;
    }
    if (!(k->cPartie == 'V' && (!w || w->sErstesKind == -1)) &&
        (rc = DvnZeile(i, param, werte, list, row, setup.text40, false)) != RC_OK)
      return rc;
    if (k->lDvn > 0 && (k->cRc == 'L' || k->cRc == 'M')) {
      std::string text;
      unsigned flags = kZeroFlags;
      if ((fza == 7 || fza == 8 || fza == 30 || (fza == 2 && k->sFzaKz == 1)) && k->lMass1 > 0 && k->lMass2 > 0) {
        text = skl_LackFormat(measures, {std::to_string(k->lMass1), std::to_string(k->lMass2)});
        flags = SKL_ZERO_FELD7 | SKL_ZERO_FELD9;
      } else if (byDecimal && k->dMass1 > 0 && k->dMass2 > 0) {
        char a[32], b[32];
        std::snprintf(a, sizeof a, "%.2f", k->dMass1);
        std::snprintf(b, sizeof b, "%.2f", k->dMass2);
        text = skl_LackFormat(measures, {a, b});
      }
      if (!text.empty()) {
        (void)skl_InitKadkFelder(row, 1);
        if ((rc = skl_TextFormatUndInsKalk(text, nullptr, "MA", 30, flags, row, 0)) != RC_OK) return rc;
        ++lack.sAnzKalkZeilen;
      }
    }
    if (!calculated) continue;
    if (k->cRc == 'L' || k->cRc == 'M') ++countLM;
    if ((k->cRc == 'M' || lack.sSchadenCode == 9999) && k->pLlpo &&
        std::strchr("0EH24567", k->pLlpo->LLPO_ET_BAUART[0]) != nullptr && k->pLlpo->LLPO_ET_BAUART[0] != '\0') {
      (void)skl_InitKadkFelder(row, 1);
      if ((rc = skl_TextFormatUndInsKalk(setup.text41, nullptr, "ZB", 30, kZeroFlags, row, 0)) != RC_OK) return rc;
      ++lack.sAnzKalkZeilen;
    }
    if (std::strchr("SWXY", k->cSonderZeile) != nullptr && k->cSonderZeile != '\0') {
      (void)skl_InitKadkFelder(row, 1);
      double time = 0;
      if (k->cPartie == 'V') {
        char mark = ' ';
        if ((rc = skl_ErschwernisLack(c->dbRef, k->lDvn, c->fza, &setup.k138, &mark, &time)) != RC_OK)
          return skl_LogErr(rc, "skl_PunktDvnLst", __LINE__);
      } else {
        time = k->cSonderZeile == 'S' || k->cSonderZeile == 'X' ? setup.k138.XLKO_WERT_MIN : setup.k138.XLKO_WERT_MAX;
      }
      if (time > 0) {
        time *= lack.sZePerStunde;
        if ((rc = skl_MPRundAw(&time)) != RC_OK) return rc;
        param->dSumZeit += time;
        const t_KVRRKAFL* kafl = skl_LackKafl();
        const double rate = kafl->KAFL_LOHN_AW_ind == 0 ? kafl->KAFL_LOHN_AW : 0;
        skl_PutText(row->KADK_FELD_7, row->KADK_FELD_7_ind, skl_LackAwText(time, false));
        skl_PutText(row->KADK_FELD_9, row->KADK_FELD_9_ind,
            skl_LackBetragText(ut_Round(time * rate, static_cast<std::int16_t>(c->set.minDecimals)), false));
        bool marked = false, info = false;
        const std::string ap = WorkPosition(*k, nullptr, &marked, &info);
        if (!ap.empty() && (marked || info)) {
          skl_PutText(row->KADK_FELD_3, row->KADK_FELD_3_ind, ap);
          skl_PutText(row->KADK_FELD_11, row->KADK_FELD_11_ind, "*");
        }
        if (c->options) (void)skl_LlKoasKadkSpalten(c->options, row);
        if (skl_DblVgl(lack.dPauschalLackLohn, 0) != 0) {
          skl_BlankText(row->KADK_FELD_7, row->KADK_FELD_7_ind);
          skl_BlankText(row->KADK_FELD_8, row->KADK_FELD_8_ind);
          skl_BlankText(row->KADK_FELD_9, row->KADK_FELD_9_ind);
          skl_BlankText(row->KADK_FELD_10, row->KADK_FELD_10_ind);
        }
        if ((rc = skl_TextFormatUndInsKalk(Trimmed(setup.k138.XLKO_TEXT_1), nullptr, "AP", 30, kZeroFlags, row,
                                           0)) != RC_OK)
          return rc;
        ++lack.sAnzKalkZeilen;
      }
    }
    if (k->cPartie != 'V' && k->cDldi != 'V' && k->lBezugDvn != -99 && w && w->sErstesKind >= 0 &&
        (rc = KindZeilen(k->lDvn, list, count, w->sErstesKind, row, setup.text64)) != RC_OK)
      return rc;
  }
  if (countLM == 0) return RC_OK;
  return skl_InsertTbVarInKadk("ANZ_RC_L", std::to_string(countLM).c_str(), SKL_VALUE_GIVEN, skl_GetTBVarExt(), 99);
}
