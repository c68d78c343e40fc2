// The equipment sections: counts and texts of the case's equipment by kind,
// the print lines and sums of the equipment printout, and the special-model
// texts.
#include <algorithm>

#include "base/utc_string.h"
#include "casestore/gz_casetree.h"
#include "print/c_avdrucktext.h"
#include "print/c_kx_druckvariablen.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkaso.h"

namespace {

// The heading of the counted equipment (and of the parts not valued) by
// certificate letter.
std::string Ueberschrift(char letter, std::uint16_t b, std::uint16_t s, std::uint16_t other) {
  switch (letter) {
    case 'B': return ut_ResText(4461, b);
    case 'S': return ut_ResText(4461, s);
    case 'G':
    case 'O':
    case 'M': return ut_ResText(4461, other);
    default: return {};
  }
}

// The print text of one series entry: the name and its second text in brackets.
std::string SerienEintrag(const std::string& name, const std::string& extra) {
  return extra.empty() ? name : name + " (" + extra + ")";
}

}  // namespace

void c_KX_DruckVariablen::AvZuruecksetzen() {
  m_av.SetCaseTree(m_pKontext->pTree);
  m_av.SetCurrencies(m_pKontext->nWaehrungModus, m_pKontext->nDruckWaehrung);
}

bool c_KX_DruckVariablen::Ausstattung(std::int32_t number, std::string& out, RC* rc) {
  const c_KX_DruckKontext& k = *m_pKontext;
  // Another case: the list starts anew with the print currency.
  if (m_av.GetCaseTree() != k.pTree) AvZuruecksetzen();
  // A running text prints the selection of the count before it, then the
  // list starts anew.
  auto text = [&](std::int32_t kind, bool flag) {
    out = m_av.ListText(kind, flag);
    AvZuruecksetzen();
  };
  auto summe = [&](double* sums, bool* marker) {
    out = m_av.TotalsLine();
    m_av.GetSums(sums, marker);
    m_av.ClearSums();
  };
  switch (number) {
    case 1:
      out = Ueberschrift(k.cUrkunde, 48, 3, 131);
      m_sAnhangTitel = out;
      return true;
    case 60:
      out = Ueberschrift(k.cUrkunde, 5, 4, 132);
      m_sAnhangTitel = out;
      return true;
    case 2: text(0, false); return true;
    case 3: text(1, false); return true;
    case 5: text(2, false); return true;
    case 99: out = m_av.CountText(0, false); return true;
    case 6: out = m_av.CountText(1, false); return true;
    case 7: out = m_av.CountText(2, false); return true;
    case 151: out = m_av.CountText(0, true); return true;
    case 154: out = m_av.CountText(1, true); return true;
    case 150: out = m_av.CountText(2, true); return true;
    case 143: out = m_av.CountText(3, true); return true;
    case 144: text(3, true); return true;
    case 88:
    case 90: {
      AvZuruecksetzen();
      const std::int32_t kind = number == 88 ? 4 : 5;
      (void)m_av.CountText(kind, false);
      out = m_av.ListText(kind, false);
      if (out.empty()) out = ut_ResText(4461, 50);
      static constexpr std::int32_t kAnhang[] = {30, 31, 33, 34, 36, 37, 39, 40};
      if (std::find(std::begin(kAnhang), std::end(kAnhang), k.nDokumentArt) != std::end(kAnhang))
        *rc = MoveToAppendix(out);
      AvZuruecksetzen();
      return true;
    }
    case 98: {
      const auto* fh = Row<t_KVRRKAFH>(GZ_KVRRKAFH);
      const int kind = fh ? fh->KAFH_FZA_MA_2 : 0;
      if (kind != 4 && kind != 5 && kind != 6 && kind != 8) out = std::string(" ") + ut_ResText(4461, 94);
      return true;
    }
    case 140:
    case 146:
      if (const t_KVRRKAAV* row = m_av.Naechster()) {
        out = m_av.LineText(*row);
      } else if (number == 146) {
        m_av.ClearSums();
      }
      return true;
    case 141:
    case 147:
    case 153: out = std::to_string(m_av.Count()); return true;
    case 142: summe(m_dSonder, &m_bSonderM); return true;
    case 148: summe(m_dZusatz, &m_bZusatzM); return true;
    case 149: {
      const double all[3] = {m_dSonder[0] + m_dZusatz[0], m_dSonder[1] + m_dZusatz[1], m_dSonder[2] + m_dZusatz[2]};
      m_av.SetSums(all, m_bSonderM || m_bZusatzM);
      out = m_av.TotalsLine();
      m_av.ClearSums();
      std::fill(std::begin(m_dSonder), std::end(m_dSonder), 0.0);
      std::fill(std::begin(m_dZusatz), std::end(m_dZusatz), 0.0);
      m_bSonderM = m_bZusatzM = false;
      return true;
    }
    case 152:
      // Two series entries per line, the second after "~~".
      for (int i = 0; i < 2; ++i) {
        const t_KVRRKAAV* row = m_av.Naechster();
        if (row == nullptr) break;
        c_AvDruckText texte;
        if (i == 1) out += "~~";
        out += SerienEintrag(texte.GetAvText(row, k.pTree), texte.GetAvZusatzText(row, k.pTree, true));
      }
      return true;
    case 13:
      if (!m_bSomo) {
        m_somo.clear();
        for (const t_NdKVRRTab* n = First(GZ_KVRRKASO); n; n = n->pNext) {
          if (const auto* so = gz_Row<t_KVRRKASO>(n)) m_somo.emplace_back(so->KASO_SOMO_TE);
        }
        m_bSomo = true;
      }
      if (!m_somo.empty()) {
        const std::string& first = m_somo.front();
        const std::size_t start = first.find_first_not_of(' ');
        out = start == std::string::npos ? std::string() : first.substr(start);
        m_somo.erase(m_somo.begin());
      }
      return true;
    case 145:
      out = std::to_string(m_bSomo ? m_somo.size() : 0);
      if (m_bSomo && m_somo.empty()) m_bSomo = false;
      return true;
    default:
      return false;
  }
}
