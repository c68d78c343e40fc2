#include "valuation/kxg_kalkdruck.h"

#include "valuation/c_calcprov.h"
#include "valuation/c_kalkulationcollector.h"

RC kxg_KalkulationFuerDruck(t_KalkDruck* out, const t_NdKVRRKAKT* tree) {
  *out = t_KalkDruck{};
  // The factor calculator fills the case's NULL stock-day figures in the
  // tree, as in every calculation of the case; nothing else is written.
  auto* az = const_cast<t_NdKVRRKAKT*>(tree);
  c_KalkulationKaufmaennischAuto soll(az, 1, 0);
  c_KalkulationKaufmaennischAuto ist(az, 1, 1);
  c_Betrag q(0, false), r(0, false);
  soll.Sammle();
  ist.Sammle();
  (void)soll.Berechne(&q);
  (void)ist.Berechne(&r);
  const c_KalkulationStandtage& kalk = *ist.GetKalkulation();
  out->standtage = soll.GetKalkulation()->GetHS()->GetIstStandtage();
  out->differenz = soll.GetMaxStandtage();
  if (out->differenz != -9999) out->differenz = static_cast<std::int16_t>(out->differenz - out->standtage);
  double* b = out->betrag;
  b[13] = r.GetWert();
  b[16] = q.GetWert();
  if (kalk.GetEk() != 0) b[14] = b[13] / kalk.GetEk() * 100;
  if (kalk.GetVk() != 0) b[15] = b[13] / kalk.GetVk() * 100;
  b[12] = ist.dKostenGesamt;
  if (kalk.GetVk() != 0) {
    b[2] = ist.dEinmaligeKosten;
    b[3] = ist.dProvision;
    b[4] = ist.dEinmaligeGarantiekosten;
    b[5] = ist.dEinmaligeGewinne;
    b[1] = b[2] + b[3] + b[4];
    b[6] = b[1] + kalk.AnteilSoll();
    b[7] = b[1] + kalk.AnteilIst();
    b[8] = ist.dWhKosten;
    b[9] = b[10] = soll.dWhKosten;
    b[11] = soll.dZusatzbetrag;
  }
  return RC_OK;
}

namespace {

// Value texts of the calculation sheet, by index.
enum : std::size_t {
  kWertVk, kWertEk, kWertMarge, kWertSteuer, kWertMargeNachSteuer, kWertIKostenNetto, kWertProvision,
  kWertFixkosten, kWertGarantie, kWertUeberschussVorWh, kWertWhFaktoren, kWertZusatzaufwand, kWertUeberschuss,
  kWertVerhaeltnis, kWertStandtage, kWertMaxStandtage, kWerteKalkulation
};

void Leeren(std::vector<std::string>* werte) {
  for (std::string& w : *werte) w.clear();
  if (werte->size() < kWerteKalkulation) werte->resize(kWerteKalkulation);
}

}  // namespace

RC Kalk_BildeWerteKalkulation(const t_NdKVRRKAKT* tree, std::vector<std::string>* werte) {
  Leeren(werte);
  c_KalkulationKalkulatorischAuto kalk(const_cast<t_NdKVRRKAKT*>(tree), 1);
  c_Betrag ergebnis(0, false);
  (void)kalk.Berechne(&ergebnis);
  const c_KalkulationStandtage& k = *kalk.GetKalkulation();
  std::vector<std::string>& w = *werte;
  w[kWertVk] = Kalk_Zahl(k.GetVk());
  w[kWertEk] = Kalk_Zahl(k.GetEk());
  w[kWertMarge] = Kalk_Zahl(kalk.dDifferenzVkEk);
  w[kWertSteuer] = Kalk_Zahl(kalk.dDifferenzVkEk - kalk.dDifferenzNachSteuer);
  w[kWertMargeNachSteuer] = Kalk_Zahl(kalk.dDifferenzNachSteuer);
  w[kWertIKostenNetto] = Kalk_Zahl(kalk.dIKostenNetto);
  w[kWertProvision] = Kalk_Zahl(kalk.dProvision);
  w[kWertFixkosten] = Kalk_Zahl(kalk.dEinmaligeKosten);
  w[kWertGarantie] = Kalk_Zahl(kalk.dEinmaligeGarantiekosten);
  w[kWertUeberschussVorWh] = Kalk_Zahl(kalk.dUeberschussVorWh);
  w[kWertWhFaktoren] = Kalk_Zahl(kalk.dWhFaktoren);
  w[kWertZusatzaufwand] = Kalk_Zahl(kalk.dZusatzaufwand);
  w[kWertUeberschuss] = Kalk_Zahl(ergebnis.GetNetto());
  w[kWertVerhaeltnis] = Kalk_Zahl(kalk.dVerhaeltnis);
  w[kWertStandtage] = std::to_string(kalk.nStandtage);
  if (kalk.nTageBisKeinErtrag != -9999) w[kWertMaxStandtage] = std::to_string(kalk.nTageBisKeinErtrag);
  return RC_OK;
}

RC Kalk_BildeWerteProvision(const t_NdKVRRKAKT* tree, std::vector<std::string>* werte) {
  Leeren(werte);
  auto* az = const_cast<t_NdKVRRKAKT*>(tree);
  t_ProvisionsBasen basen;
  ErmittleProvisionsBasen(az, &basen);
  c_KalkulationKaufmaennischAuto kalk(az, 1, 0);
  std::vector<std::string>& w = *werte;
  w[0] = Kalk_Zahl(basen.vk);
  w[1] = Kalk_Zahl(basen.b1);
  w[2] = Kalk_Zahl(basen.b2);
  w[3] = Kalk_Zahl(basen.b3);
  w[4] = Kalk_Zahl(kalk.GetKalkulation()->GetHS()->GetProvisionHS());
  w[5] = Kalk_Zahl(SummeKAVP(tree));
  return RC_OK;
}
