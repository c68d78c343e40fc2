// The keeper's data-protection declaration of one keeper kind: the date,
// who recorded it and when, and four consents (yes, no, not stated).
//
// Opening reads the keeper row and changes nothing; only the save writes,
// so Cancel leaves the case as it was. A keeper row that does not exist is
// added by the save.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/ut_rc.h"
#include "casestore/gz_casetree.h"
#include "platform/tools/tl_date.h"

enum class t_KxZustimmung : std::uint8_t { NICHT_ANGEGEBEN, JA, NEIN };

// The dialog's values: the declaration date (none when the field is empty)
// and the consents of KAHA_KZ_DSE_N_1, _5, _2 and _4 in this order.
struct t_KxDseMaske {
  bool hasDatum = false;
  Date datum;
  std::array<t_KxZustimmung, 4> zustimmung{};
};

// Who records the declaration.
struct t_KxDseBenutzer {
  std::int16_t nr = 0;
  std::string kurz;  // short code
  std::string name;  // the user's name, or the login identifier when it has none
};

class c_DLG_HAL02 {
 public:
  c_DLG_HAL02(t_NdKVRRKAKT* tree, char kind) : m_pTree(tree), m_cKind(kind) {}
  // The mask as the keeper row holds it; without a declaration an empty
  // date and every consent not stated.
  t_KxDseMaske Kx_LeseMaske() const;
  // Save: 0, or RC_NOMEM when the missing keeper row cannot be added (the
  // tree then unchanged).
  RC Kx_SpeichernKaha(const t_KxDseMaske& mask, const t_KxDseBenutzer& user);

 private:
  t_NdKVRRKAKT* m_pTree;
  char m_cKind;
};
