#include "valuation/kxg_bewertung.h"

#include <cmath>

#include "base/ut_error.h"
#include "base/ut_trace.h"
#include "casestore/gz_casetree.h"
#include "casestore/kxg_round.h"
#include "tables/kvrrkafz.h"

namespace {

t_KxgPrivatImport g_privatImport{nullptr, nullptr};

bool PrivatImportAktiv() {
  if (!g_privatImport.active) {
    static bool reported = false;
    (void)ut_NotWired("c_VA32Activator", &reported);
    return false;
  }
  return g_privatImport.active();
}

const t_KVRRKAFZ* Kafz(const t_NdKVRRKAKT* tree) {
  return tree ? gz_Row<t_KVRRKAFZ>(tree->pHeads[GZ_KVRRKAFZ]) : nullptr;
}

}  // namespace

void Kxg_SetPrivatImport(const t_KxgPrivatImport& seam) { g_privatImport = seam; }

void kxg_Bewertung(const t_KxgBewertung& in, t_KxgBewertungErgebnis* out) {
  if (ut_TraceWord) ut_TracePrintf(__FILE__, __LINE__, ">> kxg_Bewertung");
  double sum = in.dPreisNachEzl + in.dFussnotenSA + in.dAufbauten + in.dWerterhoehung - in.dWertminderung;
  if (std::fabs(in.dPrivatImport) >= 0.01 && PrivatImportAktiv()) {
    sum += in.dPrivatImport;
    if (ut_TraceWord)
      ut_TracePrintf(__FILE__, __LINE__, "VA32 AKTIV! PRIVAT IMPORT ber\xFC" "cksichtigt: %f", in.dPrivatImport);
  }
  sum += in.dReifenwert - in.dSerienreifen;
  out->dZwischensumme = sum;
  out->dAnpassung = Kxg_RundeBetragAktWaehrung(sum * (in.dAnpassungsfaktor - 100) / 100, 0);
  out->dBesitzerAbzug = Kxg_RundeBetragAktWaehrung(sum * in.dBesitzerKorrektur / 100, 0);
  out->dBewertungsergebnis = sum + out->dAnpassung - out->dBesitzerAbzug;
  if (ut_TraceWord) ut_TracePrintf(__FILE__, __LINE__, "<< kxg_Bewertung");
}

double Kxg_GetAufbauwert(const t_NdKVRRKAKT* tree) {
  const t_KVRRKAFZ* kafz = Kafz(tree);
  if (!kafz) return 0;
  if (kafz->KAFZ_AUFB_WE_M_ind != -1) return kafz->KAFZ_AUFB_WE_M;
  if (kafz->KAFZ_AUFBAU_WE_ind != -1) return kafz->KAFZ_AUFBAU_WE;
  return 0;
}

void kxg_AzBewertung(const t_NdKVRRKAKT* tree, t_KxgBewertungErgebnis* out) {
  const t_KVRRKAFZ* kafz = Kafz(tree);
  if (!kafz) return;
  if (ut_TraceWord) ut_TracePrintf(__FILE__, __LINE__, ">> kxg_AzBewertung");
  t_KxgBewertung in;
  in.dPreisNachEzl = kafz->KAFZ_KVR_VK_KOR;
  in.dFussnotenSA = kafz->KAFZ_FU_SO_WE;
  in.dAufbauten = Kxg_GetAufbauwert(tree);
  in.dWerterhoehung = kafz->KAFZ_WERT_ERH;
  in.dWertminderung = kafz->KAFZ_WERT_MIND;
  in.dReifenwert = kafz->KAFZ_RWE_GESAMT;
  in.dSerienreifen = kafz->KAFZ_RWE_SERIE;
  in.dAnpassungsfaktor = kafz->KAFZ_KOR_FAK;
  in.dBesitzerKorrektur = kafz->KAFZ_AB_HW_PR;
  if (g_privatImport.value && PrivatImportAktiv() && g_privatImport.value(tree, &in.dPrivatImport) == RC_OK &&
      ut_TraceWord)
    ut_TracePrintf(__FILE__, __LINE__, "VA32 AKTIV! PRIVAT IMPORT gelesen: %f", in.dPrivatImport);
  kxg_Bewertung(in, out);
  if (ut_TraceWord) ut_TracePrintf(__FILE__, __LINE__, "<< kxg_AzBewertung");
}
