#include "repair/skl_eingabe.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "casestore/gz_casetree.h"
#include "repair/skl_avlogik.h"
#include "repair/skl_bauzeit.h"
#include "repair/skl_context.h"
#include "repair/skl_gutachten.h"
#include "repair/skl_inpav.h"
#include "repair/skl_inpdvn.h"
#include "repair/skl_kadk.h"
#include "repair/skl_select.h"
#include "repair/skl_selfa.h"
#include "repair/skl_trace.h"
#include "tables/kvrrhhhf.h"
#include "tables/kvrrkafa.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafl.h"
#include "tables/kvrrkais.h"

namespace {

RC Var(const char* name, const std::string& value) {
  return skl_InsertTbVarInKadk(name, value.c_str(), SKL_VALUE_GIVEN, "", 99);
}

std::string Number(const char* format, int value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

std::string Trimmed(const char* text) {
  std::string s(text);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The make header of the vehicle: units per hour and decimals of labour and
// paint times, as variables of the run.
RC MakeUnits(t_SklContext& c) {
  t_KVRRHHHF row;
  bool found = false;
  const std::int16_t fza = c.fza;
  RC rc = skl_Select(c.dbRef, tab_KVRRHHHF, "WHERE HHHF_FZA = %s AND HHHF_HST = %s",
                     {skl_BindShort(&fza), skl_BindShort(&c.hst)}, &row, [&]() -> RC {
                       found = true;
                       return RC_OK;
                     });
  if (rc == RC_OK && !found) rc = RC_NOROW;
  if (rc != RC_OK) return rc;
  // Times are divided by the units per hour: a make without them cannot be
  // calculated.
  if (row.HHHF_AL_EINH <= 0 || row.HHHF_LL_EINH <= 0) return RC_FAIL;
  c.unitsPerHour = row.HHHF_AL_EINH;
  c.paintUnitsPerHour = row.HHHF_LL_EINH;
  c.labourDecimals = row.HHHF_AL_DEZ;
  c.paintDecimals = row.HHHF_LL_DEZ;
  const struct {
    const char* name;
    std::string value;
  } vars[] = {
      {"AL_ANZ_EH", Number("%d", row.HHHF_AL_EINH)},
      {"AL_DEZ_EH", Number("%d", row.HHHF_AL_DEZ)},
      {"AL_ZEIT_EH", row.HHHF_AL_ZEIT_ind == 0 ? Trimmed(row.HHHF_AL_ZEIT) : std::string()},
      {"LL_ANZ_EH", Number("%d", row.HHHF_LL_EINH)},
      {"LL_DEZ_EH", Number("%d", row.HHHF_LL_DEZ)},
      {"LL_ZEIT_EH", row.HHHF_LL_ZEIT_ind == 0 ? Trimmed(row.HHHF_LL_ZEIT) : std::string()},
  };
  for (const auto& v : vars)
    if ((rc = Var(v.name, v.value)) != RC_OK) return rc;
  return RC_OK;
}

// The labour rates per work kind (KVRRKAFA) and the paint rate (KVRRKAFL)
// of the order.
void Rates(t_SklContext& c) {
  for (const t_NdKVRRTab* n = c.tree->pHeads[GZ_KVRRKAFA]; n && n->pData; n = n->pNext) {
    const auto* r = static_cast<const t_KVRRKAFA*>(n->pData);
    if (r->KAFA_ALO_STU_ind != 0) continue;
    const double rate = r->KAFA_ALO_STU;
    if (r->KAFA_KZ_ARBA == 1) c.rateMechanics = rate;
    else if (r->KAFA_KZ_ARBA == 2) c.rateBody = rate;
    else if (r->KAFA_KZ_ARBA == 3) c.rateElectrics = rate;
  }
  if (const auto* fl = gz_Row<t_KVRRKAFL>(c.tree->pHeads[GZ_KVRRKAFL]))
    if (fl->KAFL_LOHN_STU_ind == 0) c.ratePaint = fl->KAFL_LOHN_STU;
}

// The order's equipment, the vehicle's equipment by its type and build
// period, the AVs the vehicle really has, and the equipment print lists.
RC Equipment(t_SklContext& c) {
  std::vector<t_SklInpAv> items;
  RC rc = skl_SelInpAv(&items);
  t_SklAvLogikParam p;
  if (rc == RC_OK) rc = skl_HtbuUndHtlkLesen(&p.htbu, &p.htlk, c.fza, c.hst, c.ht, c.ut, c.buildPeriod, c.dbRef);
  std::vector<std::int32_t> chosen;
  for (const t_SklInpAv& item : items) chosen.push_back(item.av);
  t_SklFzgAvList list;
  p.result = &list;
  p.chosen = &chosen;
  p.avWidth = static_cast<std::int16_t>(c.avLength);
  p.hints = 1;
  if (rc == RC_OK) rc = skl_AVLogik(std::move(p));
  c.avs.clear();
  for (const t_SklFzgAv& e : list)
    if (e.valid == 1) c.avs.push_back(e.av);
  if (rc == RC_OK) rc = skl_SerienSonderAvLst(list, &items, c.phantom);
  if (rc == RC_OK) rc = skl_SelZusAv();
  return rc;
}

}  // namespace

RC skl_Eingabepruefung(const char* az) {
  t_SklContext* c = g_pSklContext;
  if (!c || !az || !*az || !c->tree) return skl_LogErr(RC_PARAM, "skl_Eingabepruefung", __LINE__);
  const auto* kais = gz_Row<t_KVRRKAIS>(c->tree->pHeads[GZ_KVRRKAIS]);
  const auto* fh = gz_Row<t_KVRRKAFH>(c->tree->pHeads[GZ_KVRRKAFH]);
  if (!kais || !fh || !c->options) return skl_LogErr(RC_PARAM, "skl_Eingabepruefung", __LINE__);
  c->runKind = 'N';
  t_SklInpFa fa;
  c->phantom = 0;
  RC rc = skl_SelFa(&fa, &c->phantom);
  if (rc != RC_OK) return rc;
  if ((rc = skl_MkBauzeit(&fa)) != RC_OK) return rc;
  c->buildPeriod = fa.buildPeriod;
  c->paintKind = fa.paintKind;
  rc = Var("FZG_ART_NR", Number("%02d", c->fza));
  if (rc == RC_OK) rc = Var("FABR_NR", Number("%03d", c->hst));
  if (rc == RC_OK) rc = Var("TYP_NR", Number("%03d", c->ht) + Number("%03d", c->ut));
  if (rc == RC_OK) rc = MakeUnits(*c);
  if (rc != RC_OK) return skl_LogErr(rc, "skl_Eingabepruefung", __LINE__);
  Rates(*c);
  rc = skl_SelDvn(c->tree, &c->inputs);
  if (rc == RC_OK) rc = skl_FilterDvn(&c->inputs);
  if (rc == RC_OK) rc = Equipment(*c);
  if (rc == RC_OK) rc = skl_AzBemerkung();
  return skl_LogErr(rc, "skl_Eingabepruefung", __LINE__);
}
