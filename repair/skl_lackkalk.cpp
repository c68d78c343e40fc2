#include "repair/skl_lackkalk.h"

#include <cstring>

#include "casestore/gz_casetree.h"
#include "repair/skl_awformat.h"
#include "repair/skl_context.h"
#include "repair/skl_string.h"
#include "base/ut_tools.h"
#include "tables/kvrrkafl.h"
#include "tables/kvrrkais.h"

void skl_LackLaufInit(t_SklLackLauf* lauf) {
  if (!lauf) return;
  t_SklLackLauf& l = *lauf;
  l.sHinweis70 = l.sAnzKalkZeilen = l.sLfdNrDa = l.sAnzNichtKalk = l.sAnzLackPos = l.sAnzSpot = 0;
  l.sAnzMusterbleche = l.sAnzMattschwarz = l.sEtMetallDa = l.sEtKunststoffDa = 0;
  l.sAnzLmZeilen = l.sAnzMatEhZeilen = l.sAnzZeitEhZeilen = l.sLackVorbZeile = l.sMatSpFlag = 0;
  l.cLaKoNrPaug1 = l.cLaKoNrPaug2 = 255;
  l.dLackSumme = l.dLackMatSumme = l.dSumFestBetrag = l.dEntsorgung = 0;
  l.dVorbZeitSumme = l.dLackMatZ = 0;
  l.dDmsPreisSumme = l.dDmsZeitSumme = 0;
  l.dPauschalLackLohn = l.dPauschalLackMatBetr = l.dPauschalLackMatProz = 0;
  l.sPauschalLackMat = 0;
  l.pDlaz.clear();
  l.pDlzh.clear();
}

const t_KVRRKAFL* skl_LackKafl() {
  const t_SklContext* c = g_pSklContext;
  if (!c || !c->tree) return nullptr;
  return gz_Row<t_KVRRKAFL>(c->tree->pHeads[GZ_KVRRKAFL]);
}

const t_KVRRKAIS* skl_LackKais() {
  const t_SklContext* c = g_pSklContext;
  if (!c) return nullptr;
  if (!c->listMode) return &c->set.kais;
  return c->tree ? gz_Row<t_KVRRKAIS>(c->tree->pHeads[GZ_KVRRKAIS]) : nullptr;
}

const t_KVRRKOAS* skl_LackKoas() { return g_pSklContext ? g_pSklContext->options : nullptr; }

std::string skl_LackFormat(const std::string& pattern, const std::vector<std::string>& values) {
  std::string out;
  std::size_t next = 0;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '%') {
      out += pattern[i];
      continue;
    }
    if (i + 1 < pattern.size() && pattern[i + 1] == '%') {
      out += '%';
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    while (j < pattern.size() && std::strchr("-+ #0123456789.lh", pattern[j])) ++j;
    if (j >= pattern.size() || !std::strchr("diufFeEgGxXcs", pattern[j])) {
      out += pattern[i];
      continue;
    }
    if (next < values.size()) out += values[next];
    ++next;
    i = j;
  }
  return out;
}

std::int16_t skl_LackBetragNk() { return g_pSklContext ? static_cast<std::int16_t>(g_pSklContext->set.minDecimals) : 2; }

std::string skl_LackBetragText(double betrag) {
  return skl_FormatNumber(ut_Round(betrag, skl_LackBetragNk()), skl_LackBetragNk(), true);
}

std::string skl_LackZeitText(double zeit) { return skl_FormatNumber(zeit, skl_AwDezimalen(SKL_AW_LACK), false); }

double skl_LackLohnAw(const t_KVRRKAFL& kafl) {
  if (kafl.KAFL_LOHN_AW_ind == 0) return kafl.KAFL_LOHN_AW;
  const t_SklContext* c = g_pSklContext;
  if (kafl.KAFL_LOHN_STU_ind == 0 && c && c->paintUnitsPerHour > 0) return kafl.KAFL_LOHN_STU / c->paintUnitsPerHour;
  return 0;
}
