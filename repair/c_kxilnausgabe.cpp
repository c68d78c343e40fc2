#include "repair/c_kxilnausgabe.h"

#include "casestore/kxg_round.h"

namespace {

double Rate(const t_kxilnAusgabe& line, const t_kxilnSaetze& r) {
  if (line.rc == 'L') return r.paint;
  return line.labourKind == 'M' ? r.mechanics : line.labourKind == 'E' ? r.electrics : r.body;
}

// A material line that belongs to a paint line carries the same code.
bool HasMaterialLine(const std::vector<t_kxilnAusgabe>& lines, const t_kxilnAusgabe& paint) {
  if (paint.code.empty()) return false;
  for (const t_kxilnAusgabe& l : lines)
    if (l.kind == KXILN_PARTS && l.code == paint.code) return true;
  return false;
}

}  // namespace

int UnitPrice(t_kxilnAusgabe& line) {
  if (line.unitPrice > 0.005) return 3;
  const double quantity = line.manTime.present ? line.manTime.value : line.time.present ? line.time.value : 1;
  const double amount = line.amount.present ? line.amount.value : 1;
  if (quantity > 0.005) line.unitPrice = amount / quantity;
  return 0;
}

void LineAmount(t_kxilnAusgabe& line, const t_kxilnSaetze& rates) {
  const double time = line.manualTime ? line.manTime.Or0() : line.time.Or0();
  line.amount.Set(line.unitPrice >= 0 ? line.unitPrice * time : time * Rate(line, rates));
  (void)UnitPrice(line);
}

t_kxilnSummen SumLines(const std::vector<t_kxilnAusgabe>& lines, const t_kxilnSaetze& rates) {
  t_kxilnSummen s;
  for (const t_kxilnAusgabe& l : lines) {
    const double time = l.manualTime ? l.manTime.Or0() : l.time.Or0();
    if (l.kind == KXILN_PARTS) {
      s.parts += l.Value();
    } else if (l.kind == KXILN_PAINT) {
      s.paintTime += time;
      s.labour += l.Value();
      if (!HasMaterialLine(lines, l)) s.paintMaterial += rates.paintMaterialPercent / 100 * l.Value();
    } else if (l.kind == KXILN_LABOUR) {
      (l.labourKind == 'M' ? s.timeM : l.labourKind == 'E' ? s.timeE : s.timeOther) += time;
      s.labour += l.Value();
    }
  }
  s.paintMaterial = Kxg_RundeAuf2Stellen(s.paintMaterial);
  s.net = Kxg_RundeAuf2Stellen(s.labour + s.parts + s.paintMaterial);
  s.vat = rates.netPrice ? 0 : Kxg_Prozentanteil(s.net, rates.vatRate);
  s.gross = s.net + s.vat;
  return s;
}
