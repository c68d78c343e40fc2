#include "vehicle/kxiden01b_seams.h"

#include "base/ut_error.h"

namespace {

kxb_Calls g_calls{};

// One "reported" flag per call: its missing wiring goes to standard error once.
struct Reported {
  bool avBewertung = false;
  bool avAutoSelekt = false;
  bool instandListe = false;
  bool aufbauten = false;
  bool serienaufbauBewerten = false;
  bool zustandBewertung = false;
  bool serienReifen = false;
  bool achsNormierung = false;
  bool gtsSiegel = false;
  bool ezkNeubewertung = false;
  bool ezkKorrektur = false;
  bool ezkAutoKm = false;
  bool ezkEzlPruefung = false;
  bool ezkDialog = false;
  bool kmkDialog = false;
  bool preisDialog = false;
  bool plausiPruefung = false;
  bool dmsDateien = false;
  bool labelOption = false;
};
Reported g_reported;

}  // namespace

void kxb_Wire(const kxb_Calls& calls) { g_calls = calls; }

RC kxb_CallAvBewertung(t_NdKVRRKAKT* tree, Window* parent, int kind, std::int16_t buildPeriod) {
  if (!g_calls.avBewertung) return ut_NotWired("c_DLG_KXAUS01 (Bewertung)", &g_reported.avBewertung);
  return g_calls.avBewertung(tree, parent, kind, buildPeriod);
}

RC kxb_CallAvAutoSelekt(t_NdKVRRKAKT* tree, Window* parent, std::int16_t buildPeriod) {
  if (!g_calls.avAutoSelekt) return ut_NotWired("c_DLG_KXAUS01 (automatische Auswahl)", &g_reported.avAutoSelekt);
  return g_calls.avAutoSelekt(tree, parent, buildPeriod);
}

RC kxb_CallInstandListe(t_NdKVRRKAKT* tree, Window* parent, int kind) {
  if (!g_calls.instandListe) return ut_NotWired("c_kxilnDATA (Bewertung)", &g_reported.instandListe);
  return g_calls.instandListe(tree, parent, kind);
}

RC kxb_CallAufbauten(t_NdKVRRKAKT* tree, int kind) {
  if (!g_calls.aufbauten) return ut_NotWired("c_DLG_KXAUFB_BEW", &g_reported.aufbauten);
  return g_calls.aufbauten(tree, kind);
}

RC kxb_CallSerienaufbauBewerten(t_NdKVRRKAKT* tree, std::uint8_t kind, const t_KVRRMDUB* row) {
  if (!g_calls.serienaufbauBewerten) return ut_NotWired("Kx_SerienaufbauBewerten", &g_reported.serienaufbauBewerten);
  return g_calls.serienaufbauBewerten(tree, kind, row);
}

RC kxb_CallZustandBewertung(t_NdKVRRKAKT* tree, bool neu) {
  if (!g_calls.zustandBewertung) return ut_NotWired("c_ZustandBewertung", &g_reported.zustandBewertung);
  return g_calls.zustandBewertung(tree, neu);
}

RC kxb_CallSerienReifen(t_NdKVRRKAKT* tree) {
  if (!g_calls.serienReifen) return ut_NotWired("c_ZustandBewertung (Serienreifen)", &g_reported.serienReifen);
  return g_calls.serienReifen(tree);
}

RC kxb_CallAchsNormierung(t_NdKVRRKAKT* tree) {
  if (!g_calls.achsNormierung) return ut_NotWired("c_ZustandBewertung (Achsen)", &g_reported.achsNormierung);
  return g_calls.achsNormierung(tree);
}

RC kxb_CallGtsSiegel(t_NdKVRRKAKT* tree) {
  if (!g_calls.gtsSiegel) return ut_NotWired("Kx_GtsSiegelBewerten", &g_reported.gtsSiegel);
  return g_calls.gtsSiegel(tree);
}

RC kxb_CallEzkNeubewertung(t_NdKVRRKAKT* tree, const kxb_MdubRows& rows) {
  if (!g_calls.ezkNeubewertung) return ut_NotWired("Korrekturrechner (Neubewertung)", &g_reported.ezkNeubewertung);
  return g_calls.ezkNeubewertung(tree, rows);
}

RC kxb_CallEzkKorrektur(t_NdKVRRKAKT* tree, const kxb_MdubRows& rows, bool final) {
  if (!g_calls.ezkKorrektur) return ut_NotWired("Korrekturrechner (Korrektur)", &g_reported.ezkKorrektur);
  return g_calls.ezkKorrektur(tree, rows, final);
}

RC kxb_CallEzkAutoKm(t_NdKVRRKAKT* tree, const t_KVRRMDUB* row, bool* needsEntry) {
  if (!g_calls.ezkAutoKm) return ut_NotWired("Korrekturrechner (Laufleistung)", &g_reported.ezkAutoKm);
  return g_calls.ezkAutoKm(tree, row, needsEntry);
}

RC kxb_CallEzkEzlPruefung(t_NdKVRRKAKT* tree, bool* deviation) {
  if (!g_calls.ezkEzlPruefung) return ut_NotWired("Korrekturrechner (Erstzulassung)", &g_reported.ezkEzlPruefung);
  return g_calls.ezkEzlPruefung(tree, deviation);
}

RC kxb_CallEzkDialog(t_NdKVRRKAKT* tree, Window* parent, int a, int b) {
  if (!g_calls.ezkDialog) return ut_NotWired("c_KXEZK01", &g_reported.ezkDialog);
  return g_calls.ezkDialog(tree, parent, a, b);
}

RC kxb_CallKmkDialog(t_NdKVRRKAKT* tree, Window* parent, int a, bool readOnly) {
  if (!g_calls.kmkDialog) return ut_NotWired("c_KXKMK01", &g_reported.kmkDialog);
  return g_calls.kmkDialog(tree, parent, a, readOnly);
}

RC kxb_CallPreisDialog(t_NdKVRRKAKT* tree, Window* parent, bool datLnp) {
  if (!g_calls.preisDialog) return ut_NotWired("c_DLG_KXPREIS1", &g_reported.preisDialog);
  return g_calls.preisDialog(tree, parent, datLnp);
}

RC kxb_CallPlausiPruefung(t_NdKVRRKAKT* tree) {
  if (!g_calls.plausiPruefung) return ut_NotWired("Kx_PlausiPruefung", &g_reported.plausiPruefung);
  return g_calls.plausiPruefung(tree);
}

RC kxb_CallDmsDateien(t_NdKVRRKAKT* tree) {
  if (!g_calls.dmsDateien) return ut_NotWired("c_KXSCHN01_Daten::WriteDmsAnswerFiles", &g_reported.dmsDateien);
  return g_calls.dmsDateien(tree);
}

RC kxb_CallLabelOption(bool* active) {
  if (!g_calls.labelOption) return ut_NotWired("Benutzeroptionen (Auszeichnung)", &g_reported.labelOption);
  return g_calls.labelOption(active);
}
