// Output lines of a repair list: parts, labour and paint lines with time,
// price and amount, each optionally rated and optionally overridden by
// hand, and the sums of a list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Kinds of a line (also its storage kind unless a paint pair changes it).
constexpr char KXILN_PARTS = 95;    // '_'
constexpr char KXILN_PAINT = 96;    // '`' paint labour
constexpr char KXILN_LABOUR = 97;   // 'a'
constexpr char KXILN_OTHER = 94;    // '^' other kernel line (incidental costs)

// A value with its NULL indicator.
struct t_kxilnWert {
  double value = 0;
  bool present = false;
  void Set(double v) {
    value = v;
    present = true;
  }
  double Or0() const { return present ? value : 0; }
};

struct t_kxilnAusgabe {
  char mark = ' ';             // 'X' calculated, '*' fixed by the kernel or entered
  char kind = 0;
  std::int32_t lineNo = 0;     // main lines: multiples of 1000
  char storageKind = 0;
  std::int32_t dvn = 0;        // catalogue position number
  char rc = 0;                 // repair code; 0 none
  char labourKind = 0;         // 'M' mechanics, 'E' electrics, other letters body; 0 none
  t_kxilnWert time;            // hours
  bool manualTime = false;
  t_kxilnWert manTime;
  t_kxilnWert price;
  t_kxilnWert amount;
  bool manualAmount = false;
  t_kxilnWert manAmount;
  bool rated = false;          // rated by a class
  t_kxilnWert percentage;
  t_kxilnWert ratedAmount;
  std::string description;     // at most 100 characters
  std::string code;            // the kernel's code of the line, at most 30 characters
  char listKind = 'R';
  double unitPrice = -1;

  // The amount that counts: the manual one when entered.
  double Value() const { return manualAmount ? manAmount.Or0() : amount.Or0(); }
};

// Rates and settings a line's arithmetic needs.
struct t_kxilnSaetze {
  double mechanics = 0;
  double body = 0;
  double electrics = 0;
  double paint = 0;
  double paintMaterialPercent = 0;
  double vatRate = 0;
  bool netPrice = false;       // the list price counts as net: no VAT
};

// Sums of a list.
struct t_kxilnSummen {
  double paintMaterial = 0;
  double labour = 0;
  double parts = 0;
  double net = 0;
  double vat = 0;
  double gross = 0;
  double manualTotal = 0;
  bool manualTotalMark = false;
  double paintTime = 0;
  double timeM = 0;
  double timeOther = 0;
  double timeE = 0;
};

// Sets the unit price from amount and time when it is not set yet: 0, or 3
// when it was already above 0.005.
int UnitPrice(t_kxilnAusgabe& line);
// Amount = unit price x time, or time x the rate of the line's kind.
void LineAmount(t_kxilnAusgabe& line, const t_kxilnSaetze& rates);
// The sums of a list. Paint labour without its own material line adds the
// paint-material percentage of its value.
t_kxilnSummen SumLines(const std::vector<t_kxilnAusgabe>& lines, const t_kxilnSaetze& rates);
