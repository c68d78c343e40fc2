// The salesman information of a case: the figures a salesman needs (stock
// days, costs, calculation value, tax, insurance classes, replacement
// price, warranty), the vehicle with its bodies, the salesman, the tyres
// axle by axle and the equipment, printed through a stored form layout of
// the form printer.
//
// The printout reads the case tree it is given and never writes it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "print/c_ausstattungendruck.h"
#include "print/druck_achse.h"

class c_VerkaeuferInfoDruck : public c_KXFORM01 {
 public:
  c_VerkaeuferInfoDruck(Window* parent, const t_NdKVRRKAKT* tree);
  ~c_VerkaeuferInfoDruck() override;

  bool PrintFormular(const String& layout, enPrintTarget target, std::int32_t copies, const String& exportPath);

  std::int32_t GetVarSet() override;
  std::int32_t GetFieldSet(const String& table) override;
  const c_DruckAvZeilen& Zeilen() const { return m_zeilen; }

  // The case's salesman: the user identifier of the short name that the
  // case's status names (seller, buyer or last changer); empty when none.
  static std::string Verkaeufer(const t_NdKVRRKAKT* tree);
  // The vehicle text, for commercial vehicles followed by a line per body.
  static std::string FahrzeugText(const t_NdKVRRKAKT* tree);

 private:
  const t_NdKVRRKAKT* m_pTree;
  std::unique_ptr<c_DruckAchsen> m_pAchsen;
  c_DruckAvZeilen m_zeilen;
};
