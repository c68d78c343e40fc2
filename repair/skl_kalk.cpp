#include "repair/skl_kalk.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "casestore/kxg_round.h"
#include "repair/skl_context.h"
#include "repair/skl_hinweis.h"
#include "repair/skl_kadk.h"
#include "repair/skl_logik.h"
#include "repair/skl_rcmap.h"
#include "repair/skl_string.h"
#include "repair/skl_trace.h"
#include "tables/kvrrkadk.h"

namespace {

// Hints of the calculation.
constexpr std::int32_t kHintNoPrice = 33;     // a part without price
constexpr std::int32_t kHintNoWork = 40;      // a position that the vehicle does not have

std::string Fixed(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return buffer;
}

double LabourRate(const t_SklContext& c, std::int8_t kind) {
  return kind == 1 ? c.rateMechanics : kind == 3 ? c.rateElectrics : c.rateBody;
}

char KindLetter(std::int8_t kind) { return kind == 1 ? 'M' : kind == 3 ? 'E' : 'K'; }

// The elements of a free position: its price as a part line and its time
// (hundredths of an hour) as a body labour line, both under its code.
void FreePosition(t_SklContext& c, const t_SklInpDvn& p) {
  if (p.price >= 0) {
    t_SklKalk k;
    k.kind = t_SklKalk::Part;
    k.rc = p.rc;
    k.code = p.text;
    k.text = p.text;
    k.unitPrice = p.price;
    k.hasPrice = true;
    k.entered = true;
    c.kalk.push_back(k);
  }
  if (p.time > 0) {
    t_SklKalk k;
    k.kind = t_SklKalk::Labour;
    k.rc = p.rc;
    k.code = p.text;
    k.text = p.text;
    k.units = p.time;
    k.hundredths = true;
    k.workKind = 2;
    k.entered = true;
    c.kalk.push_back(k);
  }
}

RC CataloguePosition(t_SklContext& c, const t_SklInpDvn& p) {
  std::string text;
  RC rc = skl_DvnText(p.dvn, &text);
  if (rc != RC_OK) return rc;
  const std::size_t before = c.kalk.size();
  if (p.rc == 'E') {
    std::vector<t_SklPart> parts;
    if ((rc = skl_ETLogik(p.dvn, p.rc, &parts)) != RC_OK) return rc;
    for (const t_SklPart& part : parts) {
      t_SklKalk k;
      k.kind = t_SklKalk::Part;
      k.dvn = p.dvn;
      k.rc = p.rc;
      k.code = part.number;
      k.text = part.text.empty() ? text : part.text;
      k.quantity = part.multiplier * (p.quantity > 0 ? p.quantity : 1);
      k.entered = p.price >= 0 && parts.size() == 1;
      k.unitPrice = k.entered ? p.price : part.price;
      k.hasPrice = k.entered || part.hasPrice;
      if (!k.hasPrice) (void)skl_InsertHinweisParam(kHintNoPrice, 1, 0, 0, "%s", part.number.c_str());
      c.kalk.push_back(k);
    }
  }
  if (p.rc == 'L') {
    std::vector<t_SklWork> items;
    if ((rc = skl_LLLogik(p.dvn, &items)) != RC_OK) return rc;
    for (const t_SklWork& w : items) {
      t_SklKalk k;
      k.kind = t_SklKalk::Paint;
      k.dvn = p.dvn;
      k.rc = p.rc;
      k.code = w.position;
      k.text = text;
      k.entered = p.time >= 0 && items.size() == 1;
      k.units = k.entered ? p.time : w.units;
      c.kalk.push_back(k);
    }
  } else {
    std::vector<t_SklWork> items;
    if ((rc = skl_ALLogik(p.dvn, p.rc, &items)) != RC_OK) return rc;
    for (const t_SklWork& w : items) {
      t_SklKalk k;
      k.kind = t_SklKalk::Labour;
      k.dvn = p.dvn;
      k.rc = p.rc;
      k.code = w.position;
      k.text = text;
      k.entered = p.time >= 0 && items.size() == 1;
      k.units = k.entered ? p.time : w.units;
      k.workKind = p.workKind > 0 ? static_cast<std::int8_t>(p.workKind) : w.kind;
      c.kalk.push_back(k);
    }
  }
  if (c.kalk.size() == before)
    (void)skl_InsertHinweisParam(kHintNoWork, 1, 0, 0, "%05d/%s", static_cast<int>(p.dvn), skl_GetRCBenennung(p.rc));
  return RC_OK;
}

// Copies a text into a column, cut to its width.
template <std::size_t N>
void Copy(char (&member)[N], const std::string& text) {
  const std::size_t n = text.size() < N - 1 ? text.size() : N - 1;
  std::memcpy(member, text.data(), n);
  member[n] = '\0';
}

template <std::size_t N>
void Put(char (&member)[N], std::int16_t& ind, const std::string& text) {
  Copy(member, text);
  ind = 0;
}

t_KVRRKADK NewRow(const t_SklContext& c, std::int8_t block, const t_SklKalk& k, const char* lineKind) {
  t_KVRRKADK row;
  (void)sql_KVRRKADK_Init(&row);
  std::memcpy(row.KADK_AZ, c.az, sizeof row.KADK_AZ - 1);
  row.KADK_KZ_TYP = static_cast<std::int8_t>(c.runKind == 'O' ? 2 : c.runKind == 'G' ? 3 : 1);
  row.KADK_BLOCK = block;
  Copy(row.KADK_KZ_ZEILE, lineKind);
  if (k.dvn > 0) {
    char dvn[16];
    std::snprintf(dvn, sizeof dvn, "%05d", static_cast<int>(k.dvn));
    Put(row.KADK_FELD_1, row.KADK_FELD_1_ind, dvn);
  }
  Put(row.KADK_FELD_2, row.KADK_FELD_2_ind, std::string(1, k.rc));
  Put(row.KADK_FELD_3, row.KADK_FELD_3_ind, k.code);
  Put(row.KADK_FELD_4, row.KADK_FELD_4_ind, k.text);
  Put(row.KADK_RC_KUERZEL, row.KADK_RC_KUERZEL_ind, skl_GetRCBenennung(k.rc));
  return row;
}

RC WriteElement(t_SklContext& c, t_SklKalk& k) {
  t_KVRRKADK row;
  switch (k.kind) {
    case t_SklKalk::Part: {
      k.amount = k.hasPrice ? Kxg_RundeAuf2Stellen(k.unitPrice * k.quantity) : 0;
      row = NewRow(c, 20, k, "ET");
      Put(row.KADK_FELD_5, row.KADK_FELD_5_ind, Fixed(k.quantity, 2));
      Put(row.KADK_FELD_9, row.KADK_FELD_9_ind, k.hasPrice ? Fixed(k.amount, 2) : std::string("?"));
      if (k.entered) Put(row.KADK_FELD_10, row.KADK_FELD_10_ind, "*");
      c.sums.parts += k.amount;
      break;
    }
    case t_SklKalk::Labour: {
      const double hours = k.hundredths ? k.units / 100.0 : k.units / c.unitsPerHour;
      k.amount = Kxg_RundeAuf2Stellen(hours * LabourRate(c, k.workKind));
      row = NewRow(c, 30, k, "AL");
      Put(row.KADK_FELD_5, row.KADK_FELD_5_ind, std::string(1, KindLetter(k.workKind)));
      Put(row.KADK_FELD_7, row.KADK_FELD_7_ind, Fixed(k.units, k.hundredths ? 0 : c.labourDecimals));
      if (k.hundredths) Put(row.KADK_FELD_8, row.KADK_FELD_8_ind, "*");
      Put(row.KADK_FELD_9, row.KADK_FELD_9_ind, Fixed(k.amount, 2));
      c.sums.labour += k.amount;
      break;
    }
    case t_SklKalk::Paint: {
      k.amount = Kxg_RundeAuf2Stellen(k.units / c.paintUnitsPerHour * c.ratePaint);
      row = NewRow(c, 35, k, "LA");
      Put(row.KADK_FELD_7, row.KADK_FELD_7_ind, Fixed(k.units, c.paintDecimals));
      Put(row.KADK_FELD_9, row.KADK_FELD_9_ind, Fixed(k.amount, 2));
      c.sums.paint += k.amount;
      break;
    }
  }
  ++c.resultLines;
  // A part line without quantity shows none; labour lines keep their kind.
  return skl_InsertDsInKadk(&row, k.kind == t_SklKalk::Part ? SKL_ZERO_FELD5 : 0);
}

RC Sum(const char* name, double value) {
  const std::string text = skl_FormatNumber(value, 2, true);
  return skl_InsertTbVarInKadk(name, text.c_str(), SKL_VALUE_GIVEN, "", 99);
}

}  // namespace

RC skl_NormalKalk() {
  t_SklContext* c = g_pSklContext;
  if (!c) return skl_LogErr(RC_PARAM, "skl_NormalKalk", __LINE__);
  c->runKind = 'N';
  c->kalk.clear();
  (void)skl_ShowProgress(3);
  c->phase = 'E';
  const std::size_t count = c->inputs.size();
  for (std::size_t i = 0; i < count; ++i) {
    const t_SklInpDvn& p = c->inputs[i];
    // A cancel in the progress display stops the run after this position.
    const int percent = static_cast<int>(5 + 60 * i / (count ? count : 1));
    if (skl_ShowProgress(0, percent, percent) != RC_OK) return RC_CANCEL;
    if (!p.active || g_sklRunOk != 1) continue;
    if (p.dvn == 0) {
      FreePosition(*c, p);
      continue;
    }
    if (const RC rc = CataloguePosition(*c, p); rc != RC_OK) return skl_LogErr(rc, "skl_NormalKalk", __LINE__);
  }
  return RC_OK;
}

RC skl_KalkList() {
  t_SklContext* c = g_pSklContext;
  if (!c) return skl_LogErr(RC_PARAM, "skl_KalkList", __LINE__);
  c->sums = t_SklSums();
  c->resultLines = 0;
  RC rc = RC_OK;
  if (skl_ShowProgress(0, 70, 85) != RC_OK) return RC_CANCEL;
  for (t_SklKalk& k : c->kalk)
    if ((rc = WriteElement(*c, k)) != RC_OK) return rc;
  (void)skl_ShowProgress(0, 100, 100);
  const double net = c->sums.parts + c->sums.labour + c->sums.paint;
  const double vat = Kxg_Prozentanteil(net, c->vatRate);
  const struct {
    const char* name;
    double value;
  } sums[] = {{"ET_SUMME", c->sums.parts}, {"AL_SUMME", c->sums.labour}, {"LL_SUMME", c->sums.paint},
              {"REP_KOST_NETTO", net},     {"MWST_SATZ", c->vatRate},    {"MWST_BETRAG", vat},
              {"REP_KOST_BRT", net + vat}};
  for (const auto& s : sums)
    if ((rc = Sum(s.name, s.value)) != RC_OK) return rc;
  return skl_InsertTbVarInKadk("WAEHRUNG", c->set.currency.c_str(), SKL_VALUE_GIVEN, "", 99);
}
