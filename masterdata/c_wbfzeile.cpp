#include "masterdata/c_wbfzeile.h"

#include <strings.h>

#include <string>

#include "tables/kvrrmbwf.h"

c_WbfZeile& c_WbfZeile::Setze(t_KVRRMBWF* row) {
  m_pRow = row;
  return *this;
}

bool c_WbfZeile::IstWertverlust() const {
  if (m_pRow == nullptr) return false;
  std::string name(m_pRow->MBWF_BENN);
  name.erase(name.find_last_not_of(' ') + 1);
  return strcasecmp(name.c_str(), "Wertverlust") == 0;
}

void c_WbfZeile::SetzeKosten(std::int8_t kind) {
  if (m_pRow != nullptr) m_pRow->MBWF_KZ_KOSTEN = kind;
}

void c_WbfZeile::WertverlustKosten(std::int8_t kind) {
  if (IstWertverlust()) SetzeKosten(kind);
}

void MarkiereWertverlust(t_KVRRMBWF* row, std::int8_t kind) { c_WbfZeile().Setze(row).WertverlustKosten(kind); }
