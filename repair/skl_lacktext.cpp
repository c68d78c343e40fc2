#include "repair/skl_lacktext.h"

#include <cstring>
#include <utility>

#include "repair/skl_context.h"
#include "repair/skl_dblvgl.h"
#include "repair/skl_punktparam.h"
#include "repair/skl_select.h"
#include "repair/skl_trace.h"
#include "tables/kvrrdate.h"
#include "tables/kvrrdatk.h"
#include "tables/kvrrkais.h"
#include "tables/kvrrlahd.h"

namespace {

constexpr std::size_t kBatch = 50;

std::string Trimmed(const char* text) {
  std::string s(text);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string Trimmed(const std::string& text) { return Trimmed(text.c_str()); }

bool Italy() { return std::strncmp(g_pSklContext->kalkLand, "I  ", 3) == 0; }

using t_Keys = std::vector<std::pair<std::string, std::string>>;

// Reads the texts of the work positions `keys` of the vehicle; `row` gets
// each text row.
RC ReadTexts(const t_Keys& keys, const std::function<void(const t_KVRRDATE&)>& row) {
  const t_SklContext& c = *g_pSklContext;
  const std::int16_t fza = c.fza, hst = c.hst;
  std::vector<t_HostVar> in{skl_BindShort(&fza), skl_BindShort(&hst)};
  std::string clause = "WHERE DATE_FZA = %s AND DATE_HST = %s AND (";
  for (std::size_t i = 0; i < keys.size(); ++i) {
    clause += i ? " OR (DATE_AP = %s AND DATE_MERK = %s)" : "(DATE_AP = %s AND DATE_MERK = %s)";
    in.push_back(skl_BindText(keys[i].first.c_str()));
    in.push_back(skl_BindText(keys[i].second.c_str()));
  }
  clause += ") ORDER BY DATE_AP ASC";
  t_KVRRDATE date;
  return skl_Select(c.dbRef, tab_KVRRDATE, clause, in, &date, [&]() -> RC {
    row(date);
    return RC_OK;
  });
}

void ApplyPaintRow(const t_SklLackListe& list, const t_KVRRDATE& row, const std::vector<t_KVRRDATK>& rules) {
  const std::string ap = Trimmed(row.DATE_AP), merk = Trimmed(row.DATE_MERK);
  for (t_SklLackKalk* k : list) {
    if (!k || k->pszApNr.empty() || k->pszMerk.empty() || Trimmed(k->pszApNr) != ap || Trimmed(k->pszMerk) != merk)
      continue;
    if ((Italy() && k->lDvn != 0 && k->szPosArt == "A" && k->cArt == '4' && k->cOhneLlpoWert == 'J') ||
        k->sVarianteGetauscht == 1)
      k->pszText.clear();
    if (!k->pszText.empty()) continue;
    if (skl_PunktFlaechenArt(*k) && k->sEigenerText == 1 && !k->szDvnText.empty()) {
      k->pszText = k->szDvnText;
      continue;
    }
    k->pszText = Trimmed(row.DATE_TE);
    if (g_pSklContext->kalkArt == 'P') skl_DatkRegelnAnwenden(rules, &k->pszText);
  }
}

void ApplyLabourRow(const t_SklLackListe& list, const t_KVRRDATE& row) {
  const std::string ap = Trimmed(row.DATE_AP), merk = Trimmed(row.DATE_MERK);
  for (t_SklLackKalk* k : list) {
    if (!k || !k->pLahd || !k->szTextFest.empty() || Trimmed(k->pLahd->LAHD_AP) != ap ||
        Trimmed(k->pLahd->LAHD_MERK) != merk)
      continue;
    if (Italy() && k->lDvn != 0 && k->szPosArt == "A" && k->cArt == '3' && k->cOhneLlpoWert == 'J')
      k->pszText.clear();
    if (!k->pszText.empty()) continue;
    if (skl_PunktFlaechenArt(*k) && k->sEigenerText == 1 && !k->szDvnText.empty())
      k->pszText = k->szDvnText;
    else
      k->pszText = Trimmed(row.DATE_TE);
  }
}

// The work positions of the inclusion nodes, read from the A logic.
RC InclusionPositions(const t_SklLackListe& list) {
  const t_SklContext& c = *g_pSklContext;
  const std::int16_t hua1 = skl_Lack()->sHua1;
  const t_SklUmf* previous = nullptr;
  auto twin = [](const t_SklUmf* p, const t_SklUmf& n) {
    return p && p->lDvn == n.lDvn && p->lHua2 > 0 &&
           ((p->cZweig == 'A' && n.cZweig == 'E') || (p->cZweig == 'E' && n.cZweig == 'A'));
  };
  for (t_SklLackKalk* k : list) {
    if (!k) continue;
    std::size_t i = 0;
    while (i < k->pUmf.size()) {
      std::vector<std::int32_t> numbers;
      for (; i < k->pUmf.size() && numbers.size() < kBatch; ++i) {
        t_SklUmf& n = k->pUmf[i];
        const bool ownOther = n.lDvn == k->lDvn && ((n.cZweig == 'E' && k->cLs == 'A') ||
                                                    (n.cZweig == 'A' && k->cLs == 'E'));
        const bool take = n.lHua2 > 0 && !(!n.szAp.empty() && !n.szMerk.empty()) && !ownOther && !twin(previous, n);
        previous = &n;
        if (take) numbers.push_back(n.lHua2);
      }
      if (numbers.empty()) continue;
      std::vector<t_HostVar> in{skl_BindShort(&hua1)};
      for (const std::int32_t& v : numbers) in.push_back(skl_BindInt(&v));
      t_KVRRLAHD row;
      const RC rc = skl_Select(c.dbRef, tab_KVRRLAHD,
                               "WHERE LAHD_HUA_1 = %s AND " + skl_InList("LAHD_HUA_2", numbers.size()) +
                                   " ORDER BY LAHD_HUA_2 ASC",
                               in, &row, [&]() -> RC {
                                 for (t_SklUmf& n : k->pUmf)
                                   if (n.lHua2 > 0 && n.lHua2 == row.LAHD_HUA_2) {
                                     n.szAp = row.LAHD_AP;
                                     n.szMerk = row.LAHD_MERK;
                                     break;
                                   }
                                 return RC_OK;
                               });
      if (rc != RC_OK) return rc;
    }
  }
  return RC_OK;
}

// Of the nodes that name the same work position the first keeps it; a node
// naming its own element's work position keeps none.
void InclusionDuplicates(const t_SklLackListe& list) {
  for (t_SklLackKalk* k : list) {
    if (!k || !k->pLahd) continue;
    const std::string ownAp = Trimmed(k->pLahd->LAHD_AP), ownMerk = Trimmed(k->pLahd->LAHD_MERK);
    for (t_SklUmf& n : k->pUmf) {
      if (n.sDoppelt != 0 || n.szAp.empty() || n.szMerk.empty()) continue;
      if (Trimmed(n.szAp) == ownAp && Trimmed(n.szMerk) == ownMerk) {
        n.sDoppelt = 1;
        continue;
      }
      for (t_SklLackKalk* other : list) {
        if (!other) continue;
        for (t_SklUmf& m : other->pUmf)
          if (&m != &n && m.sDoppelt == 0 && !m.szAp.empty() && !m.szMerk.empty() &&
              Trimmed(m.szAp) == Trimmed(n.szAp) && Trimmed(m.szMerk) == Trimmed(n.szMerk))
            m.sDoppelt = 1;
      }
    }
  }
}

RC InclusionTexts(const t_SklLackListe& list) {
  for (t_SklLackKalk* k : list) {
    if (!k) continue;
    std::size_t i = 0;
    while (i < k->pUmf.size()) {
      t_Keys keys;
      for (; i < k->pUmf.size() && keys.size() < kBatch; ++i) {
        const t_SklUmf& n = k->pUmf[i];
        if (n.sDoppelt == 0 && !n.szAp.empty() && !n.szMerk.empty()) keys.emplace_back(n.szAp, n.szMerk);
      }
      if (keys.empty()) continue;
      const RC rc = ReadTexts(keys, [&](const t_KVRRDATE& row) {
        const std::string ap = Trimmed(row.DATE_AP), merk = Trimmed(row.DATE_MERK);
        for (t_SklUmf& n : k->pUmf)
          if (n.sDoppelt == 0 && n.szText.empty() && !n.szAp.empty() && !n.szMerk.empty() &&
              Trimmed(n.szAp) == ap && Trimmed(n.szMerk) == merk) {
            n.szText = Trimmed(row.DATE_TE);
            break;
          }
      });
      if (rc != RC_OK) return rc;
    }
  }
  return RC_OK;
}

}  // namespace

void skl_DatkRegelnAnwenden(const std::vector<t_KVRRDATK>& rules, std::string* text) {
  for (const t_KVRRDATK& r : rules) {
    const std::string part = Trimmed(r.DATK_TE_TEIL);
    if (part.empty()) continue;
    if (r.DATK_KZ_ART == 4) {
      const char open = part[0], close = part.size() > 1 ? part[1] : '\0';
      if (text->find(open) == std::string::npos) continue;
      std::string out;
      bool cut = false;
      for (char ch : *text) {
        if (ch == open) {
          out += ' ';
          cut = true;
        } else if (cut) {
          if (ch == close) cut = false;
        } else {
          out += ch;
        }
      }
      if (!out.empty()) *text = out;
    } else if (r.DATK_KZ_ART == 2) {
      const std::size_t at = text->find(part);
      if (at == std::string::npos) continue;
      text->erase(at);
      while (!text->empty() && text->back() == ' ') text->pop_back();
    }
  }
}

RC skl_SelDvnTxt(const t_SklLackListe& list, char kind) {
  const t_SklContext* c = g_pSklContext;
  const t_SklLack* lack = skl_Lack();
  const t_KVRRKAIS* kais = skl_LackKais();
  if (!c || !lack || (!list.empty() && !list[0]) || (kind != 'L' && kind != 'A') || (c->listMode && !kais))
    return skl_LogErr(RC_PARAM, "skl_SelDvnTxt", __LINE__);
  std::size_t i = 0;
  while (i < list.size()) {
    t_Keys keys;
    for (; i < list.size() && keys.size() < kBatch; ++i) {
      t_SklLackKalk* k = list[i];
      if (!k) continue;
      if (Italy() && k->lLfdNr == -1 && skl_DblVgl(k->dAw, -1) != 0 && k->szPosArt == "A") continue;
      if (skl_PunktFlaechenArt(*k) && k->sEigenerText == 1 && (k->sSonderKz == 1 || k->sNichtKalk == 1 || k->cLs == '/') &&
          !k->szDvnText.empty()) {
        k->szTextFest = k->szDvnText.substr(0, 110);
        continue;
      }
      if ((k->lDvn != 0 || k->sZuschlagNr > 0) && !k->pszApNr.empty() && !k->pszMerk.empty() &&
          k->szTextFest.empty())
        keys.emplace_back(k->pszApNr, k->pszMerk);
    }
    if (keys.empty()) continue;
    const RC rc = ReadTexts(keys, [&](const t_KVRRDATE& row) {
      if (kind == 'L')
        ApplyPaintRow(list, row, lack->pDatk);
      else
        ApplyLabourRow(list, row);
    });
    if (rc != RC_OK) return rc;
  }
  if (kind != 'A' || c->listMode || !kais || kais->KAIS_KZ_AP_LANG[0] != 'J') return RC_OK;
  RC rc = InclusionPositions(list);
  if (rc != RC_OK) return rc;
  InclusionDuplicates(list);
  return InclusionTexts(list);
}
