// Summary texts of a repair list for its print: a block of lines per
// section (material, labour, paint) with "~"-separated columns, a totals
// block and a closing block with net, VAT and gross. A continuation line's
// description is joined to its main line, so no text of a line is lost.
#pragma once

#include <string>
#include <vector>

#include "repair/c_kxilnausgabe.h"
#include "repair/c_kxilnkalkdaten.h"

class c_kxilnSummen {
 public:
  c_kxilnSummen(const std::vector<t_kxilnAusgabe>& lines, const c_kxilnKalkDaten& settings);
  // Appends the blocks to `texts`, each a text of lines ended by "\n".
  void BuildTexts(std::vector<std::string>* texts) const;
  // A line of a block: "%s~~%s~%s~%s~%s\n" of text, time, rate, price and
  // correction, trailing blanks removed from each.
  static std::string Line(const std::string& text, const std::string& time, const std::string& rate,
                          const std::string& price, const std::string& correction);
  // An amount in the print form ("1.234,50").
  static std::string AmountText(double value);

 private:
  std::string Section(char kind, double* sum) const;

  const std::vector<t_kxilnAusgabe>& m_lines;
  const c_kxilnKalkDaten& m_settings;
};
