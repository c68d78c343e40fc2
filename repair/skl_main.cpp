#include "repair/skl_main.h"

#include <cstring>
#include <memory>

#include "base/cv2_globals.h"
#include "casestore/gz_casetree.h"
#include "casestore/kxg_mwst.h"
#include "repair/skl_context.h"
#include "repair/skl_dupd.h"
#include "repair/skl_eingabe.h"
#include "repair/skl_ergebnis.h"
#include "repair/skl_hinweis.h"
#include "repair/skl_kadk.h"
#include "repair/skl_kalk.h"
#include "repair/skl_land.h"
#include "repair/skl_logikverarb.h"
#include "repair/skl_rcmap.h"
#include "repair/skl_trace.h"
#include "tables/kvrrkakt.h"

namespace {

// Hint of a calculation list without lines.
constexpr std::int32_t kHintNoLines = 80;

// Puts the outer run's context back when a run ends, whatever its way out.
struct t_ContextScope {
  t_SklContext* outer;
  explicit t_ContextScope(t_SklContext* inner) : outer(g_pSklContext) { g_pSklContext = inner; }
  ~t_ContextScope() {
    g_pSklContext = outer;
    g_SilentMode = 0;
  }
};

void Copy3(char (&target)[4], const char* source) {
  std::memcpy(target, source, 3);
  target[3] = '\0';
}

}  // namespace

RC skl_IListe_Main(t_NdKVRRKAKT* tree, const t_KVRRKOAS* options, std::int16_t mode) {
  const std::uint16_t needed[] = {GZ_KVRRKAFH, GZ_KVRRKAFA, GZ_KVRRKAFE, GZ_KVRRKAFL, GZ_KVRRKAIS};
  bool complete = tree && tree->pData && options;
  for (std::uint16_t head : needed) complete = complete && tree->pHeads[head] && tree->pHeads[head]->pData;
  if (!complete) {
    skl_ClearErrText();
    g_sklRunOk = 1;
    return skl_LogErr(RC_PARAM, "skl_IListe_Main", __LINE__);
  }
  return skl_Main(tree, options, mode);
}

RC skl_Main(t_NdKVRRKAKT* tree, const t_KVRRKOAS* options, std::int16_t mode) {
  auto context = std::make_unique<t_SklContext>();
  t_ContextScope scope(context.get());
  t_SklContext& c = *context;
  skl_ClearErrText();
  g_sklRunOk = 1;
  g_SilentMode = 1;
  if (!tree || !tree->pData || !options) return skl_LogErr(RC_PARAM, "skl_Main", __LINE__);
  const auto* kakt = tree->pData;
  c.tree = tree;
  c.options = options;
  c.listMode = true;
  c.mode = mode;
  c.dbRef = cv2_lDbIdCd1;
  c.dbCase = cv2_lDbIdDisk;
  std::memcpy(c.az, kakt->KAKT_AZ, sizeof c.az - 1);
  Copy3(c.refLkz, kakt->KAKT_LKZ);
  Copy3(c.refSpr, kakt->KAKT_SPR);
  Copy3(c.progLkz, kakt->KAKT_LKZ);
  Copy3(c.kalkLand, kakt->KAKT_LKZ);

  // The make stays entered in the calculation list from here to the end of
  // the run; nested runs (modes 1 and 2) live under the outer run's entry.
  std::int16_t locked = 0, make = 0, lockCount = 0;
  if (mode != 1 && mode != 2) {
    RC rc = skl_SetDeltaUpdate(tree, &locked, &make, &lockCount);
    if (rc == RC_OK && !locked) rc = RC_SKL_DUPDLOCK;
    if (rc != RC_OK) return skl_LogErr(rc, "skl_Main", __LINE__);
  }
  struct t_Release {
    std::int16_t make;
    bool locked;
    ~t_Release() {
      if (locked) skl_ReleaseDeltaUpdate(make);
    }
  } release{make, locked == 1};

  RC rc = RC_OK;
  for (auto& h : c.hints) {
    h = std::make_unique<t_SklHinweisList>();
    if (rc == RC_OK) rc = skl_InitHinweisList(h.get());
  }
  skl_SetHinweisList(c.hints[0].get());
  if (rc == RC_OK) rc = skl_Lese_RC_Mapping();

  c.phase = 'I';
  if (rc == RC_OK) rc = skl_LandFormate(c.az, tree);
  if (rc == RC_OK) rc = skl_Eingabepruefung(c.az);
  if (rc == RC_OK) rc = skl_ProgrammInfoInTba();
  if (rc == RC_OK) {
    c.vatRate = kxg_GetMwstSatz(nullptr, "S", false);
    if (c.vatRate < 0) rc = skl_LogErr(RC_FAIL, "skl_Main", __LINE__);
  }
  if (rc == RC_OK && g_sklRunOk == 1) rc = skl_NormalKalk();
  if (rc == RC_OK && g_sklRunOk == 1) {
    c.phase = 'P';
    rc = skl_KalkList();
    if (rc == RC_OK && c.resultLines <= 0) rc = skl_InsertHinweisParam(kHintNoLines, 1, 0, 0, "%s", "");
  }
  // The glass variant, when the normal run found glass parts; it raises no
  // hints of its own.
  if (rc == RC_OK && g_sklRunOk == 1 && c.glassParts > 0) {
    skl_SetHinweisList(nullptr);
    rc = skl_GlasKalk();
    c.phase = 'P';
    if (rc == RC_OK && g_sklRunOk == 1) rc = skl_KalkList();
    skl_SetHinweisList(c.hints[0].get());
  }
  // The result lands whole or not at all: what the storing steps appended
  // to the case is taken back when any of them fails.
  const t_SklErgebnisMarke mark = skl_ErgebnisMarke(tree);
  if (rc == RC_OK && g_sklRunOk == 1) rc = skl_InsertHinweisDB(c.hints[0].get(), 'N');
  if (rc == RC_OK && g_sklRunOk == 1) rc = skl_InsertKadkInDb();
  if (rc != RC_OK || g_sklRunOk != 1) skl_ErgebnisZurueck(mark);
  skl_SetHinweisList(nullptr);

  // A stage that reported an error but answered 0 still stopped the run.
  if (rc == RC_OK && g_sklRunOk != 1) rc = c.cancelled ? RC_CANCEL : RC_FAIL;
  if (c.cancelled) rc = RC_CANCEL;
  if (rc != RC_OK && rc != RC_CANCEL) (void)skl_LogErr(rc, "skl_Main", __LINE__);
  return rc;
}
