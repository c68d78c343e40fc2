#include "repair/c_kxilnsummen.h"

#include <cstdio>

#include "base/utc_string.h"
#include "repair/skl_string.h"

namespace {

std::string Item(std::uint16_t item) { return utc_String(4973, item).GetStr(); }

// Item `item` with its "%s" filled in order ("%%" is a percent sign).
std::string Format(std::uint16_t item, std::initializer_list<std::string> values) {
  const std::string pattern = Item(item);
  std::string out;
  auto v = values.begin();
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 's') {
      if (v != values.end()) out += *v++;
      ++i;
    } else if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == '%') {
      out += '%';
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

std::string TrimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

bool Continuation(const t_kxilnAusgabe& l) { return l.lineNo % 10 != 0; }

}  // namespace

c_kxilnSummen::c_kxilnSummen(const std::vector<t_kxilnAusgabe>& lines, const c_kxilnKalkDaten& settings)
    : m_lines(lines), m_settings(settings) {}

std::string c_kxilnSummen::Line(const std::string& text, const std::string& time, const std::string& rate,
                                const std::string& price, const std::string& correction) {
  return TrimRight(text) + "~~" + TrimRight(time) + "~" + TrimRight(rate) + "~" + TrimRight(price) + "~" +
         TrimRight(correction) + "\n";
}

std::string c_kxilnSummen::AmountText(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", value);
  for (char* p = buffer; *p; ++p)
    if (*p == '.') *p = ',';
  skl_InsertTPunkte(buffer, sizeof buffer, ',');
  return buffer;
}

std::string c_kxilnSummen::Section(char kind, double* sum) const {
  const t_kxilnSaetze& r = m_settings.rates;
  std::string body;
  std::string text, timeText, rateText, priceText;
  bool open = false;
  const auto flush = [&]() {
    if (open) body += Line(text, timeText, rateText, priceText, " ");
    open = false;
  };
  for (const t_kxilnAusgabe& l : m_lines) {
    if (Continuation(l)) {
      // The rest of a wrapped text belongs to the line before it.
      if (open) text += l.description;
      continue;
    }
    flush();
    if (l.kind != kind) continue;
    open = true;
    text = l.description;
    const double value = l.Value();
    *sum += value;
    priceText = AmountText(value);
    if (l.manualAmount) priceText.insert(0, 1, '*');
    if (kind == KXILN_PARTS) {
      timeText.clear();
      rateText = AmountText(l.price.Or0());
    } else {
      const double hours = l.manualTime ? l.manTime.Or0() : l.time.Or0();
      timeText = AmountText(hours);
      if (l.manualTime) timeText.insert(0, 1, '*');
      const double rate = kind == KXILN_PAINT ? r.paint : l.labourKind == 'M' ? r.mechanics
                                                        : l.labourKind == 'E' ? r.electrics : r.body;
      rateText = "x " + AmountText(rate);
    }
  }
  flush();
  return body;
}

void c_kxilnSummen::BuildTexts(std::vector<std::string>* texts) const {
  if (!texts) return;
  const std::string currency = m_settings.resultCurrency == 2 ? "DM" : "EUR";
  double material = 0, labour = 0, paint = 0;
  const struct {
    char kind;
    std::uint16_t title;
    double* sum;
  } sections[] = {{KXILN_PARTS, 30, &material}, {KXILN_LABOUR, 31, &labour}, {KXILN_PAINT, 32, &paint}};
  for (const auto& s : sections) {
    const std::string body = Section(s.kind, s.sum);
    if (!body.empty()) texts->push_back(Item(s.title) + "\n" + Item(20) + "\n" + body + Item(12));
  }
  const t_kxilnSummen& sums = m_settings.sums;
  std::string totals = Item(40) + "\n";
  if (material > 0.005) totals += Format(47, {" ", AmountText(material), currency}) + "\n";
  if (labour > 0.005) totals += Format(44, {AmountText(labour), currency}) + "\n";
  if (paint > 0.005) totals += Format(45, {AmountText(paint), currency}) + "\n";
  if (sums.paintMaterial > 0.005)
    totals += Format(46, {AmountText(m_settings.rates.paintMaterialPercent), AmountText(paint), currency,
                          AmountText(sums.paintMaterial), currency}) + "\n";
  texts->push_back(totals);
  const bool manual = sums.manualTotal > 0;
  std::string closing = Format(48, {" ", AmountText(sums.net), currency}) + "\n";
  if (!m_settings.rates.netPrice) {
    closing += Format(49, {AmountText(m_settings.rates.vatRate) + "%", AmountText(sums.vat), currency}) + "\n";
    closing += Format(57, {manual ? "*" : " ", AmountText(manual ? sums.manualTotal : sums.gross), currency}) + "\n";
  }
  texts->push_back(closing);
}
