#include "repair/skl_logikverarb.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "repair/skl_context.h"
#include "repair/skl_hinweis.h"
#include "repair/skl_lackinsel.h"
#include "repair/skl_logik.h"
#include "repair/skl_rcmap.h"
#include "repair/skl_trace.h"
#include "repair/skl_umf.h"
#include "repair/skl_verbund.h"

namespace {

constexpr std::int32_t kHintNoPrice = 33;  // a part without price
constexpr std::int32_t kHintNoWork = 40;   // a position that the vehicle does not have

// The state of one logic run beside the work array.
struct t_Run {
  t_SklContext& c;
  std::set<std::pair<std::int32_t, char>> worked;  // positions that gave an element
  std::set<std::int32_t> glassDvns;                // glass run: DVNs with glass work
};

RC AppendKalk(t_SklContext& c, const t_SklKalk& k) {
  if (c.kalk.size() >= SKL_KALK_MAX) return RC_SKL_KALKFULL;
  c.kalk.push_back(k);
  return RC_OK;
}

bool InGlassScope(const t_Run& run, const t_SklDvn& p) {
  return run.c.runKind != 'G' || run.glassDvns.count(p.dvn) > 0;
}

void StartBranch(t_SklContext& c, char step) {
  c.phase = step;
  for (t_SklDvn& p : c.dvns.items) {
    p.hua2 = -1;
    p.inclusion = ' ';
  }
}

// Glass rules of the spare-part step: only headers with a glass mark or a
// glass condition count, a glass condition needs its replaced position, and
// a father marked 'U' gives way to the positions it would include.
void GlassRules(t_Run& run) {
  auto& items = run.c.dvns.items;
  for (t_SklDvn& p : items)
    if (p.hua2 >= 0 && p.glass != 'J' && p.glass != 'U' && p.glassDvn <= 0) p.hua2 = -1;
  for (t_SklDvn& p : items) {
    if (p.hua2 < 0 || p.removal == '#' || p.glass != ' ' || p.glassDvn <= 0) continue;
    if (skl_SucheDVN(run.c.dvns, p.glassDvn, 'E', true) < 0) p.hua2 = -1;
  }
}

RC PartElements(t_Run& run) {
  t_SklContext& c = run.c;
  std::string text;
  for (const t_SklDvn& p : c.dvns.items) {
    if (p.dvn <= 0 || p.hua2 < 0 || p.removal == '#' || (p.rc != 'E' && p.rc != 'R' && p.rc != 'K')) continue;
    std::vector<t_SklPart> parts;
    RC rc = skl_HoleTeile(p.hua2, &parts);
    if (rc == RC_OK) rc = skl_DvnText(p.dvn, &text);
    if (rc != RC_OK) return rc;
    for (const t_SklPart& part : parts) {
      t_SklKalk k;
      k.kind = p.rc == 'K' ? t_SklKalk::Deduction : p.rc == 'R' ? t_SklKalk::Risk : t_SklKalk::Part;
      k.percent = p.percent;
      k.dvn = p.dvn;
      k.lnr = p.lnr;
      k.rc = p.rc;
      k.code = part.number;
      k.text = part.text.empty() ? text : part.text;
      k.quantity = part.multiplier * (p.quantity > 0 ? p.quantity : 1);
      k.entered = p.price >= 0 && parts.size() == 1;
      k.unitPrice = k.entered ? p.price : part.price;
      k.hasPrice = k.entered || part.hasPrice;
      if (!k.hasPrice) (void)skl_InsertHinweisParam(kHintNoPrice, 1, 0, 0, "%s", part.number.c_str());
      if ((rc = AppendKalk(c, k)) != RC_OK) return rc;
      run.worked.insert({p.dvn, p.rc});
      if (c.runKind == 'G') run.glassDvns.insert(p.dvn);
    }
  }
  return RC_OK;
}

RC SparePartBranch(t_Run& run) {
  t_SklContext& c = run.c;
  t_SklUmfList umf;
  StartBranch(c, 'E');
  RC rc = skl_GetHUA(&c.dvns, 'E');
  if (rc == RC_OK && c.runKind == 'G') GlassRules(run);
  if (rc == RC_OK) rc = skl_UMFSammeln(&c.dvns, &umf, 'E');
  if (rc == RC_OK) rc = skl_NUMFSammeln(&c.dvns, 'E');
  if (rc == RC_OK) rc = skl_GetHUA(&c.dvns, 'E');
  if (rc == RC_OK && c.runKind == 'G') GlassRules(run);
  if (rc == RC_OK) rc = skl_Abmagern(&c.dvns, umf, 'E');
  if (rc == RC_OK && c.runKind == 'G') {
    // The glass father gave way to its included positions.
    for (t_SklDvn& p : c.dvns.items)
      if (p.hua2 >= 0 && p.glass == 'U') p.removal = '#';
  }
  if (rc == RC_OK && c.runKind == 'N') {
    c.glassParts = 0;
    for (const t_SklDvn& p : c.dvns.items)
      if (p.hua2 >= 0 && (p.glass == 'J' || p.glass == 'U')) ++c.glassParts;
  }
  if (rc == RC_OK) rc = PartElements(run);
  // The removal mark of the glass father belongs to the spare-part step only.
  for (t_SklDvn& p : c.dvns.items)
    if (p.glass == 'U' && c.runKind == 'G') p.removal = ' ';
  return rc;
}

RC PaintBranch(t_Run& run) {
  t_SklContext& c = run.c;
  StartBranch(c, 'L');
  t_SklUmfList umf;
  RC rc = skl_GetHUA(&c.dvns, 'L');
  if (rc == RC_OK) rc = skl_UMFSammeln(&c.dvns, &umf, 'L');
  if (rc == RC_OK) rc = skl_NUMFSammeln(&c.dvns, 'L');
  if (rc == RC_OK) rc = skl_GetHUA(&c.dvns, 'L');
  if (rc == RC_OK) rc = skl_Abmagern(&c.dvns, umf, 'L');
  if (rc != RC_OK) return rc;
  // Every paint position with its row; the islands only for positions whose
  // paint time the logic gives.
  struct t_Paint {
    const t_SklDvn* p;
    t_SklWork w;
  };
  std::vector<t_Paint> paint;
  std::vector<t_SklLackPos> island;
  std::vector<std::int32_t> items;
  for (const t_SklDvn& p : c.dvns.items) {
    if (p.dvn <= 0 || p.hua2 < 0 || p.rc != 'L' || !InGlassScope(run, p)) continue;
    std::vector<t_SklWork> rows;
    if ((rc = skl_HoleLack(p.hua2, &rows)) != RC_OK) return rc;
    for (const t_SklWork& w : rows) {
      paint.push_back({&p, w});
      if (p.aw >= 0) continue;
      t_SklLackPos l;
      l.dvn = p.dvn;
      l.rc = p.rc;
      l.hua2 = p.hua2;
      l.bauart = w.bauart;
      l.apa = w.apa;
      l.awHa = w.units;
      l.awVa = w.unitsVa;
      l.awVn = w.unitsVn;
      l.material = w.material;
      island.push_back(l);
      items.push_back(p.hua2);
    }
  }
  std::vector<t_SklAgrPaar> pairs;
  if (!items.empty() && (rc = skl_AGRSammeln(items, &pairs)) != RC_OK) return rc;
  (void)skl_AGRLogik(&island, pairs, "");
  std::string text;
  for (const t_Paint& e : paint) {
    const t_SklDvn& p = *e.p;
    if ((rc = skl_DvnText(p.dvn, &text)) != RC_OK) return rc;
    t_SklKalk k;
    k.kind = t_SklKalk::Paint;
    k.dvn = p.dvn;
    k.lnr = p.lnr;
    k.rc = p.rc;
    k.text = text;
    k.code = e.w.position;
    k.units = e.w.units;
    k.entered = p.aw >= 0;
    if (k.entered) k.units = p.aw;
    for (const t_SklLackPos& l : island) {
      if (l.dvn != p.dvn || l.rc != p.rc) continue;
      k.role = l.role;
      if (l.role == 'A') {
        k.units = e.w.unitsVa;
        k.code = e.w.positionVa;
      } else if (l.role == 'N') {
        k.units = e.w.unitsVn;
        k.code = e.w.positionVn;
      }
    }
    k.llpo = e.w.row;
    k.quantity = p.quantity;
    if ((rc = AppendKalk(c, k)) != RC_OK) return rc;
    run.worked.insert({p.dvn, p.rc});
  }
  return RC_OK;
}

RC LabourBranch(t_Run& run) {
  t_SklContext& c = run.c;
  t_SklUmfList umf;
  StartBranch(c, 'A');
  RC rc = skl_GetHUA(&c.dvns, 'A');
  if (rc == RC_OK) rc = skl_UMFSammeln(&c.dvns, &umf, 'A');
  if (rc == RC_OK) rc = skl_NUMFSammeln(&c.dvns, 'A');
  if (rc == RC_OK) rc = skl_GetHUA(&c.dvns, 'A');
  if (rc == RC_OK) rc = skl_Abmagern(&c.dvns, umf, 'A');
  if (rc == RC_OK) rc = skl_VAMain(&c.dvns, -1);
  std::string text;
  for (const t_SklDvn& p : c.dvns.items) {
    if (rc != RC_OK) break;
    if (p.dvn <= 0 || p.hua2 < 0 || p.removal == '#' || p.rc == 'L' || !InGlassScope(run, p)) continue;
    std::vector<t_SklWork> rows;
    if ((rc = skl_HoleArbeit(p.hua2, &rows)) != RC_OK || (rc = skl_DvnText(p.dvn, &text)) != RC_OK) break;
    if (p.prelim == 'V' && !rows.empty()) {
      // The compound's labour replaces the work item's rows.
      const std::int8_t kind = p.prelimKind > 0 ? p.prelimKind : rows.front().kind;
      rows.assign(1, t_SklWork());
      rows[0].position = p.prelimAp;
      rows[0].units = p.prelimAw;
      rows[0].kind = kind;
    }
    for (const t_SklWork& w : rows) {
      t_SklKalk k;
      k.kind = t_SklKalk::Labour;
      k.dvn = p.dvn;
      k.lnr = p.lnr;
      k.rc = p.rc;
      k.code = w.position;
      k.text = text;
      k.entered = p.aw >= 0 && rows.size() == 1;
      k.units = k.entered ? p.aw : w.units;
      k.workKind = p.workKind > 0 ? p.workKind : w.kind;
      if ((rc = AppendKalk(c, k)) != RC_OK) break;
      run.worked.insert({p.dvn, p.rc});
    }
  }
  return rc;
}

// A free position: its price as a part line and its time (hundredths of an
// hour) as a body labour line, both under its code.
RC FreePosition(t_Run& run, const t_SklDvn& p) {
  if (run.c.runKind == 'G') return RC_OK;
  RC rc = RC_OK;
  if (p.price >= 0) {
    t_SklKalk k;
    k.kind = t_SklKalk::Part;
    k.rc = p.rc;
    k.code = k.text = p.text;
    k.lnr = p.lnr;
    k.unitPrice = p.price;
    k.hasPrice = k.entered = true;
    rc = AppendKalk(run.c, k);
  }
  if (rc == RC_OK && p.aw > 0) {
    t_SklKalk k;
    k.kind = t_SklKalk::Labour;
    k.rc = p.rc;
    k.code = k.text = p.text;
    k.lnr = p.lnr;
    k.units = p.aw;
    k.hundredths = k.entered = true;
    k.workKind = 2;
    rc = AppendKalk(run.c, k);
  }
  return rc;
}

}  // namespace

int skl_VglKalk(const t_SklKalk& a, const t_SklKalk& b) {
  const bool freeA = a.dvn == 0, freeB = b.dvn == 0;
  if (freeA != freeB) return freeA ? 1 : -1;
  // Free positions in the order they were entered; two elements of one
  // line (its part and its labour) are equivalent and keep their order.
  if (freeA) return a.lnr < b.lnr ? -1 : a.lnr > b.lnr ? 1 : 0;
  if (a.dvn != b.dvn) return a.dvn < b.dvn ? -1 : 1;
  if (a.rc != b.rc) return static_cast<signed char>(a.rc) < static_cast<signed char>(b.rc) ? -1 : 1;
  if (a.kind != b.kind) return a.kind < b.kind ? -1 : 1;
  return 0;
}

RC skl_SaveDVNList() {
  t_SklContext* c = g_pSklContext;
  if (!c) return skl_LogErr(RC_PARAM, "skl_SaveDVNList", __LINE__);
  c->saved.clear();
  for (const t_SklInpDvn& in : c->inputs) {
    if (!in.active) continue;
    t_SklDvn p;
    p.dvn = in.dvn;
    p.rc = p.inputRc = in.rc;
    p.lnr = in.lnr;
    p.price = in.price;
    p.aw = in.time;
    p.quantity = in.quantity;
    p.percent = in.percent;
    p.workKind = in.workKind > 0 ? static_cast<std::int8_t>(in.workKind) : 0;
    p.stage = in.workStep;
    p.text = in.text;
    p.part = in.part;
    if (c->saved.size() >= SKL_DVN_MAX) return skl_LogErr(RC_SKL_POSFULL, "skl_SaveDVNList", __LINE__);
    c->saved.push_back(p);
  }
  // The saved input stands in position order (repair codes of one position
  // in their fixed order); entries equal in both keep their input order.
  const char step = c->phase;
  std::stable_sort(c->saved.begin(), c->saved.end(),
                   [step](const t_SklDvn& a, const t_SklDvn& b) { return skl_VglDVN(a, b, step) < 0; });
  return RC_OK;
}

RC skl_RestoreDVNList() {
  t_SklContext* c = g_pSklContext;
  if (!c) return skl_LogErr(RC_PARAM, "skl_RestoreDVNList", __LINE__);
  c->dvns = t_SklDvnArray();
  for (const t_SklDvn& p : c->saved) {
    if (c->runKind == 'G' && p.rc == 'I' && p.specialWork > 0) continue;
    if (const RC rc = skl_AppendDVN(&c->dvns, p); rc != RC_OK) return skl_LogErr(rc, "skl_RestoreDVNList", __LINE__);
  }
  return RC_OK;
}

RC skl_LogikVerarb() {
  t_SklContext* c = g_pSklContext;
  if (!c) return skl_LogErr(RC_PARAM, "skl_LogikVerarb", __LINE__);
  c->kalk.clear();
  t_Run run{*c, {}, {}};
  RC rc = RC_OK;
  for (const t_SklDvn& p : c->dvns.items)
    if (p.dvn == 0 && rc == RC_OK) rc = FreePosition(run, p);
  const struct {
    RC (*branch)(t_Run&);
    int percent;
  } branches[] = {{SparePartBranch, 20}, {PaintBranch, 40}, {LabourBranch, 60}};
  for (const auto& b : branches) {
    if (rc != RC_OK) break;
    // A cancel in the progress display stops the run between branches.
    if (skl_ShowProgress(0, b.percent, b.percent) != RC_OK) rc = RC_CANCEL;
    if (rc == RC_OK && c->dvns.items.empty()) continue;
    if (rc == RC_OK) rc = b.branch(run);
  }
  c->phase = ' ';
  if (rc != RC_OK) return rc == RC_CANCEL ? rc : skl_LogErr(rc, "skl_LogikVerarb", __LINE__);
  std::stable_sort(c->kalk.begin(), c->kalk.end(),
                   [](const t_SklKalk& a, const t_SklKalk& b) { return skl_VglKalk(a, b) < 0; });
  if (c->runKind != 'N') return RC_OK;
  // Entered positions that gave no work at all and were not included.
  for (const t_SklDvn& p : c->dvns.items) {
    if (p.dvn <= 0 || !p.hintFlag || p.origin != 'E' || p.removal == '#' || run.worked.count({p.dvn, p.rc}))
      continue;
    (void)skl_InsertHinweisParam(kHintNoWork, 1, 0, 0, "%05d/%s", static_cast<int>(p.dvn), skl_GetRCBenennung(p.rc));
  }
  return RC_OK;
}

RC skl_NormalKalk() {
  t_SklContext* c = g_pSklContext;
  if (!c) return skl_LogErr(RC_PARAM, "skl_NormalKalk", __LINE__);
  c->runKind = 'N';
  (void)skl_ShowProgress(3);
  RC rc = skl_SaveDVNList();
  if (rc == RC_OK) rc = skl_RestoreDVNList();
  if (rc == RC_OK) rc = skl_LogikVerarb();
  return rc;
}

RC skl_GlasKalk() {
  t_SklContext* c = g_pSklContext;
  if (!c) return skl_LogErr(RC_PARAM, "skl_GlasKalk", __LINE__);
  c->runKind = 'G';
  RC rc = skl_RestoreDVNList();
  if (rc == RC_OK) rc = skl_LogikVerarb();
  return rc;
}
