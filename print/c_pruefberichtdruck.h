// The test report of a case: the inspection items of the case (those with a
// remark, and the first sixteen) by area, and its tyres axle by axle,
// printed through a stored form layout of the form printer.
//
// The printout reads the case tree it is given and never writes it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "print/c_kxform01.h"
#include "print/druck_achse.h"

struct t_KVRRKASV;

class c_PruefberichtDruck : public c_KXFORM01 {
 public:
  c_PruefberichtDruck(Window* parent, const t_NdKVRRKAKT* tree);

  // Prints or exports the layout (print target of the print layer; a PDF
  // file target writes `exportPath`). False without a case (message
  // 4486/20) or when the print failed.
  bool PrintFormular(const String& layout, enPrintTarget target, std::int32_t copies, const String& exportPath);
  // The items the report lists, ordered by their number.
  std::vector<const t_KVRRKASV*> GetSortedAggList() const;

  std::int32_t GetVarSet() override;
  std::int32_t GetFieldSet(const String& table) override;

 private:
  const t_NdKVRRKAKT* m_pTree;
  std::unique_ptr<c_DruckAchsen> m_pAchsen;
  std::vector<const t_KVRRKASV*> m_agg;
  std::size_t m_nAgg = 0;
};
