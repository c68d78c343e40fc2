#include "repair/skl_lackmb.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "repair/skl_context.h"
#include "repair/skl_kadk.h"
#include "repair/skl_lackartzu.h"
#include "repair/skl_lackvorbzeile.h"
#include "repair/skl_lackzeile.h"
#include "repair/skl_select.h"
#include "repair/skl_textformat.h"
#include "repair/skl_trace.h"
#include "tables/kvrrdate.h"
#include "tables/kvrrdlmb.h"
#include "tables/kvrrdlvm.h"
#include "tables/kvrrkadk.h"
#include "tables/kvrrllpo.h"

namespace {

constexpr unsigned kFlags = SKL_ZERO_FELD5 | SKL_ZERO_FELD7 | SKL_ZERO_FELD9;

std::string Trimmed(const char* text, std::size_t width) {
  std::string s(text, strnlen(text, width));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// A work position of makes 560 and 570 carries its line number.
std::string MitZeile(const t_SklContext& c, std::string ap, std::int16_t zeile, std::int16_t zeileInd) {
  if ((c.hst != 560 && c.hst != 570) || zeileInd != 0 || ap.find("KVR#") != std::string::npos ||
      ap.find("ARBEITSAUFWAND") != std::string::npos)
    return ap;
  char nr[16];
  std::snprintf(nr, sizeof nr, "%02d", zeile);
  if (ap.size() + std::strlen(nr) < 15) ap += std::string(" ") + nr;
  return ap;
}

// A table time as the run takes it: the alternative column when the run
// asks for it (0 when empty), the French units divided.
double Zeit(const t_SklContext& c, const t_SklLack& l, double aw, std::int16_t awInd, double awG, std::int16_t awGInd) {
  double t = l.sAwG == 1 ? (awGInd == 0 ? awG : 0) : (awInd == 0 ? aw : 0);
  if (std::strncmp(c.kalkLand, "F  ", 3) == 0 && l.sAwUmrechnen == 1 && l.sAwTeiler != 0) t /= l.sAwTeiler;
  return t;
}

// The text of a work position of the make; false without one.
bool Text(const t_SklContext& c, const char* ap, const char* merk, std::string* text, RC* rc) {
  t_KVRRDATE d;
  bool found = false;
  const std::int16_t fza = c.fza;
  *rc = skl_Select(c.dbRef, tab_KVRRDATE, "WHERE DATE_FZA = %s AND DATE_HST = %s AND DATE_AP = %s AND DATE_MERK = %s",
                   {skl_BindShort(&fza), skl_BindShort(&c.hst), skl_BindText(ap), skl_BindText(merk)}, &d,
                   [&]() -> RC {
                     found = true;
                     return RC_NOROW;
                   });
  *rc = rc_NoRowIsOk(*rc);
  if (found) *text = Trimmed(d.DATE_TE, sizeof d.DATE_TE);
  return found;
}

// One preparation row of the Mercedes-Benz table.
struct t_MbZeile {
  int sel = 0;  // 1 generic work, 2 work of an equipment variant of the vehicle
  std::int32_t dvn = 0, av = 0;
  std::int16_t lvorg = 0;
  double aw = 0;
  std::string ap, text;
};

// The rows of the vehicle's combination that belong to a position of the
// list or to the island processes 1 and 2, generic rows before those of the
// vehicle's equipment variants, then by process and falling time. Rows are
// filtered here, not in the statement, so that no list of positions limits
// the read.
RC MbZeilen(const t_SklContext& c, const t_SklLack& l, const std::set<std::int32_t>& dvns,
            std::vector<t_MbZeile>* out) {
  const std::set<std::int32_t> avs(l.plAv.begin(), l.plAv.end());
  const std::int16_t fza = c.fza, laKo = static_cast<std::uint8_t>(l.cLnrLaKo);
  t_KVRRDLMB r;
  std::vector<t_KVRRDLMB> rows;
  RC rc = skl_Select(c.dbRef, tab_KVRRDLMB,
                     "WHERE DLMB_FZA = %s AND DLMB_HST = %s AND DLMB_HT = %s AND DLMB_LNR_LA_KO = %s",
                     {skl_BindShort(&fza), skl_BindShort(&c.hst), skl_BindShort(&c.ut), skl_BindShort(&laKo)}, &r,
                     [&]() -> RC {
                       rows.push_back(r);
                       return RC_OK;
                     });
  for (const t_KVRRDLMB& m : rows) {
    if (rc != RC_OK) break;
    if (!dvns.count(m.DLMB_DVN) && m.DLMB_KZ_LVORG != 1 && m.DLMB_KZ_LVORG != 2) continue;
    const int sel = m.DLMB_AV == 0 ? 1 : avs.count(m.DLMB_AV) ? 2 : 0;
    if (sel == 0 || m.DLMB_AP_ind != 0 || m.DLMB_MERK_ind != 0) continue;
    t_MbZeile z;
    if (!Text(c, m.DLMB_AP, m.DLMB_MERK, &z.text, &rc)) continue;
    z.sel = sel;
    z.dvn = m.DLMB_DVN;
    z.av = m.DLMB_AV;
    z.lvorg = m.DLMB_KZ_LVORG;
    z.aw = Zeit(c, l, m.DLMB_AW, 0, m.DLMB_AW_G, m.DLMB_AW_G_ind);
    z.ap = MitZeile(c, Trimmed(m.DLMB_AP, sizeof m.DLMB_AP), m.DLMB_AP_ZEILE, m.DLMB_AP_ZEILE_ind);
    out->push_back(z);
  }
  std::stable_sort(out->begin(), out->end(), [](const t_MbZeile& a, const t_MbZeile& b) {
    if (a.sel != b.sel) return a.sel < b.sel;
    if (a.lvorg != b.lvorg) return a.lvorg < b.lvorg;
    if (std::fabs(a.aw - b.aw) > 1e-6) return a.aw > b.aw;
    return a.av > b.av;
  });
  return rc;
}

// One row of the island table.
struct t_InselZeile {
  char zustand = ' ';
  std::int16_t teile = 0;
  double aw = 0;
  std::string ap, text;
};

RC InselZeilen(const t_SklContext& c, const t_SklLack& l, std::vector<t_InselZeile>* out) {
  const std::int16_t fza = c.fza, laKo = static_cast<std::uint8_t>(l.cLnrLaKo);
  t_KVRRDLVM r;
  std::vector<t_KVRRDLVM> rows;
  RC rc = skl_Select(c.dbRef, tab_KVRRDLVM,
                     "WHERE DLVM_FZA = %s AND DLVM_HST = %s AND DLVM_HT = %s AND DLVM_LNR_LA_KO = %s "
                     "ORDER BY DLVM_KZ_ZUSTAND, DLVM_LNR_ANZ_T",
                     {skl_BindShort(&fza), skl_BindShort(&c.hst), skl_BindShort(&c.ut), skl_BindShort(&laKo)}, &r,
                     [&]() -> RC {
                       rows.push_back(r);
                       return RC_OK;
                     });
  for (const t_KVRRDLVM& v : rows) {
    if (rc != RC_OK) break;
    t_InselZeile z;
    const std::string ap = v.DLVM_AP_ind == 0 ? Trimmed(v.DLVM_AP, sizeof v.DLVM_AP) : "";
    if (v.DLVM_AP_ind != 0 || v.DLVM_MERK_ind != 0 || !Text(c, v.DLVM_AP, v.DLVM_MERK, &z.text, &rc)) continue;
    z.zustand = v.DLVM_KZ_ZUSTAND[0];
    z.teile = v.DLVM_LNR_ANZ_T;
    z.aw = Zeit(c, l, v.DLVM_AW, v.DLVM_AW_ind, v.DLVM_AW_G, v.DLVM_AW_G_ind);
    z.ap = MitZeile(c, ap, v.DLVM_AP_ZEILE, v.DLVM_AP_ZEILE_ind);
    out->push_back(z);
  }
  if (rc == RC_OK && out->empty()) rc = RC_NOROW;
  return rc;
}

// A preparation row when its time is above 0.
RC Zeile(t_SklLackSumme* summe, const std::string& ap, const std::string& text, double aw, t_KVRRKADK* row) {
  (void)skl_InitKadkFelder(row, 1);
  if (!(aw > 1e-6)) return RC_OK;
  return skl_LackVorbZeile(summe, ap, text, aw, true, row);
}

}  // namespace

void skl_LackInselStatist(t_SklInselStatistik* stat, const t_SklLackListe& list, std::int16_t count) {
  const t_SklContext* c = g_pSklContext;
  if (!stat || !c || count < 0 || static_cast<std::size_t>(count) > list.size()) {
    (void)skl_LogErr(RC_PARAM, "skl_LackInselStatist", __LINE__);
    return;
  }
  const t_SklLack& l = *skl_Lack();
  const std::int16_t ht = l.cHtLackAlt == '1' && l.sHtLack > 0 ? l.sHtLack : c->ht;
  stat->sEin = stat->sAus = stat->sVerbund = stat->sInselnMitTeilen = stat->sKleinteile = stat->sEba1 = 0;
  const bool zaehlen = stat->sAndererVorgang == 0;
  for (std::int16_t insel = 1; insel <= stat->sAnzInsel; ++insel) {
    std::int16_t ein = 0, aus = 0;
    for (std::int16_t i = 0; i < count; ++i) {
      const t_SklLackKalk& k = *list[static_cast<std::size_t>(i)];
      if (k.sNichtKalk == 1 || !k.pLlpo || k.sInsel != insel || k.lDvn == 0) continue;
      if (c->fza == 2 && c->hst == 570 && (ht == 46 || ht == 24) && (k.cApa == 'P' || k.cApa2 == 'P')) continue;
      if (c->hst != 560 && c->hst != 570 && k.pszApNr.rfind("98-", 0) != 0 && k.pszApNr.rfind("#98-", 0) != 0) continue;
      if (k.cApa != '1' && k.cApa != '3') continue;
      switch (k.cEba) {
        case '1':
          if (zaehlen) ++(k.cRc == 'M' || l.sSchadenCode == 9999 ? aus : ein);
          ++stat->sEba1;
          break;
        case '2': case '3': case '4': case '6': case '8': case '9':
          if (zaehlen) ++ein;
          break;
        case '0': case '5': case 'E': case 'H':
          break;
        default:
          if (zaehlen) ++aus;
      }
    }
    if (ein > 0 || aus > 0) ++stat->sInselnMitTeilen;
    stat->sEin = static_cast<std::int16_t>(stat->sEin + ein);
    stat->sAus = static_cast<std::int16_t>(stat->sAus + aus);
  }
  if (stat->sEin > 0 && stat->sAus > 0) {
    stat->sVerbund = stat->sAus;
    stat->sAus = 0;
  }
  for (std::int16_t i = 0; i < count; ++i) {
    const t_SklLackKalk& k = *list[static_cast<std::size_t>(i)];
    if (k.sNichtKalk != 1 && k.cEba == '5') ++stat->sKleinteile;
  }
}

RC skl_GenMbInselVorbDat(t_SklLackSumme* summe, const t_SklInselStatistik& stat, t_KVRRKADK* row) {
  t_SklContext* c = g_pSklContext;
  if (!c || !summe || !row) return skl_LogErr(RC_PARAM, "skl_GenMbInselVorbDat", __LINE__);
  if (stat.sEin < 1 && stat.sAus < 1 && stat.sVerbund < 1) return RC_OK;
  std::vector<t_InselZeile> rows;
  RC rc = InselZeilen(*c, *skl_Lack(), &rows);
  if (rc != RC_OK) return skl_LogErr(rc, "skl_GenMbInselVorbDat", __LINE__);
  // Of several rows with one part count the first counts.
  rows.erase(std::unique(rows.begin(), rows.end(),
                         [](const t_InselZeile& a, const t_InselZeile& b) {
                           return a.zustand == b.zustand && a.teile == b.teile;
                         }),
             rows.end());
  for (const auto& [zustand, teile] : {std::pair{'E', stat.sEin}, std::pair{'V', stat.sVerbund}, std::pair{'A', stat.sAus}}) {
    const t_InselZeile* max = nullptr;
    for (const t_InselZeile& z : rows)
      if (z.zustand == zustand) max = &z;
    if (!max) continue;
    double summeAw = 0;
    const t_InselZeile* gewaehlt = nullptr;
    for (const t_InselZeile& z : rows)
      if (z.zustand == zustand && z.teile < max->teile && z.teile <= teile) {
        summeAw += z.aw;
        gewaehlt = &z;
      }
    if (!gewaehlt) continue;
    if ((rc = Zeile(summe, gewaehlt->ap, gewaehlt->text, summeAw, row)) != RC_OK) break;
    if (teile >= gewaehlt->teile &&
        (rc = Zeile(summe, max->ap, max->text, (teile - gewaehlt->teile) * max->aw, row)) != RC_OK)
      break;
  }
  return skl_LogErr(rc, "skl_GenMbInselVorbDat", __LINE__);
}

RC skl_GenLackMbVorbDaten(t_SklLackSumme* summe, t_SklLackMat* mat, const t_SklLackListe& list, std::int16_t count,
                          t_KVRRKADK* row) {
  t_SklContext* c = g_pSklContext;
  if (!c || !summe || !row || count < 0 || static_cast<std::size_t>(count) > list.size())
    return skl_LogErr(RC_PARAM, "skl_GenLackMbVorbDaten", __LINE__);
  skl_TraceEnter(__FILE__, __LINE__, "skl_GenLackMbVorbDaten");
  t_SklLack& l = *skl_Lack();
  std::set<std::int32_t> dvns;
  for (std::int16_t i = 0; i < count; ++i) {
    const t_SklLackKalk& k = *list[static_cast<std::size_t>(i)];
    if (k.cArt != '6' && k.lDvn != 0) dvns.insert(k.lDvn);
  }
  if (dvns.empty()) return RC_OK;
  std::vector<t_MbZeile> rows;
  RC rc = MbZeilen(*c, l, dvns, &rows);
  t_SklInselStatistik stat;
  const t_MbZeile *slot1 = nullptr, *slot2 = nullptr;
  std::int16_t zuletzt = 0, vorher = -1;
  for (const t_MbZeile& z : rows) {
    if (rc != RC_OK) break;
    (void)skl_InitKadkFelder(row, 1);
    if (z.lvorg == 1) {
      slot1 = &z;
      continue;
    }
    if (z.lvorg == 2) {
      slot2 = &z;
      continue;
    }
    if (z.lvorg != zuletzt && z.lvorg != vorher) {
      zuletzt = z.lvorg;
      rc = z.aw > 1e-6 ? skl_LackVorbZeile(summe, z.ap, z.text, z.aw, true, row)
                       : skl_TextFormatUndInsKalk(z.text, nullptr, "VN", 30, kFlags, row, 0);
      stat.sAndererVorgang = 1;
    }
    vorher = z.lvorg;
  }
  if (rc == RC_OK) {
    stat.sAnzInsel = l.sAnzInsel;
    skl_LackInselStatist(&stat, list, count);
    (void)skl_InitKadkFelder(row, 1);
    const int inseln = stat.sInselnMitTeilen - stat.sEba1;
    if (inseln > 1 && slot1 && !slot1->ap.empty()) rc = Zeile(summe, slot1->ap, slot1->text, (inseln - 1) * slot1->aw, row);
  }
  if (rc == RC_OK && stat.sKleinteile > 0 && slot2 && !slot2->ap.empty() && slot2->aw > 1e-6) {
    rc = Zeile(summe, slot2->ap, slot2->text, slot2->aw, row);
    if (rc == RC_OK && (c->hst == 560 || c->hst == 570)) ++l.sAnzKalkZeilen;
  }
  if (rc == RC_OK) rc = skl_GenMbInselVorbDat(summe, stat, row);
  if (rc == RC_OK) rc = skl_GenMbLartVorbDat(summe, mat, row);
  skl_TraceExit(__FILE__, __LINE__, "skl_GenLackMbVorbDaten", rc);
  return skl_LogErr(rc, "skl_GenLackMbVorbDaten", __LINE__);
}
