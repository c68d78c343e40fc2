#include "app/zustand_wire.h"

#include "valuation/c_reifenbewertung.h"
#include "valuation/c_zustandbewertung.h"
#include "valuation/kxg_bewertung.h"
#include "vehicle/c_va32activator.h"

RC zustand_Bewertung(t_NdKVRRKAKT* tree, bool neu) {
  c_ZustandBewertung zb(tree, neu);
  return zb.SchreibeErgebnis();
}

RC zustand_SerienReifen(t_NdKVRRKAKT* tree) {
  c_ZustandBewertung zb(tree, true);
  return zb.SchreibeErgebnisMitReifen();
}

RC zustand_AchsNormierung(t_NdKVRRKAKT* tree) { return c_Reifenbewertung::NormiereAchsen(tree); }

void zustand_WirePrivatImport() {
  Kxg_SetPrivatImport({[] { return kxg_VA32Activator().IsActive(); },
                       [](const t_NdKVRRKAKT* tree, double* value) { return Kxg_PrivatImportWert(tree, value); }});
}
