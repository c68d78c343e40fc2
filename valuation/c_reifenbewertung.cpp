#include "valuation/c_reifenbewertung.h"

#include <algorithm>

#include "casestore/kxg_round.h"
#include "valuation/c_achsreifen.h"

namespace {

// The usable amount and the series amount of a position (in the run's
// unit) when the axle holds a series tyre there.
void Nutzwerte(const t_ProfilWert& p, bool seriesPresent, char mode, const t_ReifenAchse& a, double* usable,
               double* series) {
  if (mode == 'P') {
    *usable = p.ind == 0 ? p.wert : 0;
    *series = seriesPresent ? 500 : 0;
    return;
  }
  t_ProfilWert v = p;
  (void)v.Klemme(0, a.neuMa * 100);
  *usable = v.Nutzbar();
  *series = seriesPresent ? Kx_ReifenHalbNutzbar(a.neuMs, a.nrMs) : 0;
}

}  // namespace

t_ReifenBetraege c_Reifenbewertung::BewerteAchsen(const std::vector<t_ReifenAchse>& axles, char mode,
                                                  const t_ReifenVorgabe& v) {
  t_ReifenBetraege sum;
  for (const t_ReifenAchse& a : axles) {
    if (a.zeile == nullptr) continue;
    t_KVRRKARE row = *a.zeile;
    c_AchsReifen reifen(&row);
    t_ReifenPositionen pos;
    reifen.LiesPositionen(mode == 'P' ? "P" : "M", &pos);
    // Price per tenth of a percent, or per hundredth of a millimetre of
    // usable tread.
    const auto unitPrice = [&](double price, int neu) {
      if (mode == 'P') return price / 1000;
      return neu - 2 > 0 ? price / (neu - 2) / 100 : 0.0;
    };
    const double uA = unitPrice(a.preisMa, a.neuMa);
    const double uS = unitPrice(a.preisMs, a.neuMs);
    const int axle = row.KARE_LNR_ACHSE;
    const bool counts = axle != 99 || (v.notrad != 'J' && v.notrad != 'R');
    const bool mounted = axle < 50 || axle >= 89;
    const std::int8_t retread[4] = {row.KARE_KZ_RU_LI_A, row.KARE_KZ_RU_RE_A, row.KARE_KZ_RU_LI_I,
                                    row.KARE_KZ_RU_RE_I};
    const bool inner = row.KARE_ZUS_LI_INN_ind == 0 || row.KARE_ZUS_RE_INN_ind == 0 || a.serienAnzahl > 2;
    for (int i = 0; i < (inner ? 4 : 2); ++i) {
      double usable = 0, series = 0;
      Nutzwerte(pos.pos[i], a.serienAnzahl > i, mode, a, &usable, &series);
      if (counts) {
        const double amount = usable * uA * (retread[i] == 1 ? 0.5 : 1.0);
        sum.gesamt += amount;
        (mounted ? sum.montiert : sum.nichtMontiert) += amount;
      }
      sum.serie += series * uS;
    }
  }
  if (!v.nettoPreis) {
    const double f = (100 + v.mwst) / 100;
    sum.gesamt *= f, sum.montiert *= f, sum.nichtMontiert *= f, sum.serie *= f;
  }
  return sum;
}

t_ReifenBetraege c_Reifenbewertung::Bewerte(const std::vector<t_ReifenAchse>& axles, const t_ReifenVorgabe& v) {
  const t_ReifenBetraege p = BewerteAchsen(axles, 'P', v);
  const t_ReifenBetraege m = BewerteAchsen(axles, 'M', v);
  t_ReifenBetraege out;
  out.montiert = Kxg_RundeBetragAktWaehrung((p.montiert + m.montiert) * 0.5, 1);
  out.nichtMontiert = Kxg_RundeBetragAktWaehrung((p.nichtMontiert + m.nichtMontiert) * 0.5, 1);
  out.gesamt = Kxg_RundeBetragAktWaehrung(out.montiert + out.nichtMontiert, 1);
  out.serie = Kxg_RundeBetragAktWaehrung((p.serie + m.serie) * 0.5, 1);
  return out;
}

std::string c_Reifenbewertung::ReifenText(const t_KVRRKARE& row, const t_KVRRMREI* ref) {
  const auto trimmed = [](const char* text) {
    std::string out = text;
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
  };
  std::string out = row.KARE_GROESSE_ind == 0 ? trimmed(row.KARE_GROESSE) : std::string();
  if (row.KARE_MREI_LNR == 0) return out;
  const int load = ref != nullptr ? ref->MREI_TRAGFAEHIG : row.KARE_TRAGFAEHIG;
  out += ' ';
  if (load > 0) out += std::to_string(load);
  out += trimmed(ref != nullptr ? ref->MREI_GESCHW : row.KARE_GESCHW);
  const bool kind = ref != nullptr ? ref->MREI_ART_ind == 0 : row.KARE_ART_ind == 0;
  if (kind) out += ' ' + trimmed(ref != nullptr ? ref->MREI_ART : row.KARE_ART);
  return out;
}
