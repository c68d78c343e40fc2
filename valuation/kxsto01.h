// Reversals of a booking on a case tree: of a stock booking (status 2 back
// to 1, c_KXSTO01) and of a sale (3 back to 2, c_KXSTO02). Each writes the
// reversal date and remark and can hand addresses back to their former
// kinds; the reversal of a sale also moves a granted warranty into the
// returned-warranty columns. The registration-card number a reversed sale
// needs is drawn in the booking's transaction (kx_buchung.h).
#pragma once

#include <cstdint>
#include <string>

#include "base/ut_rc.h"
#include "casestore/gz_casetree.h"
#include "platform/tools/tl_date.h"
#include "valuation/kxver01_regeln.h"

// The reversal mask: the date (unset when empty; invalid text is refused by
// the mask) and the remark.
struct t_KxStorno {
  bool hasDatum = false;
  Date datum;
  std::string bemerkung;  // at most 1000 characters are stored
  bool datumUngueltig = false;  // text in the date field that is no date
};

// Labels of the reversal date, named by a failed reversal without dialog.
enum : std::uint16_t { KXSTO01_LBL_DATUM = 99, KXSTO02_LBL_DATUM = 101 };

class c_KXSTO01 {
 public:
  explicit c_KXSTO01(t_NdKVRRKAKT* tree) : m_pTree(tree) {}
  // OK: status 1, date and remark; with `adresse12` the address of kind "1"
  // takes back kind "2".
  void Kx_Buchen(const t_KxStorno& mask, bool adresse12);
  void Kx_FillMaskeInAz(const t_KxStorno& mask);
  // For a remote caller: 10 with the date's label in *err when the date is
  // invalid; else status 1, date and remark (no address given back), 0.
  RC Kx_RueckbuchenOhneDialog(const t_KxStorno& mask, t_KxPruefFehler* err);

 private:
  t_NdKVRRKAKT* m_pTree;
};

// The state of a warranty number in the warranty number pool (KVRRKFGN,
// read with bound values): the state character ("G" granted), or 0 when the
// number cannot be read.
char Kx_GarantieNummerStatus(std::int32_t programme, std::int32_t number);

// The key of the warranty programme with the name (read with a bound
// value), -1 when there is none.
std::int32_t Kx_GarantieProgramm(const char* name);

class c_KXSTO02 {
 public:
  explicit c_KXSTO02(t_NdKVRRKAKT* tree) : m_pTree(tree) {}
  // OK: status 2, date and remark; with `adresse23` the address of kind "2"
  // takes kind "3", then with `adresse12` (after the user's yes) the kind
  // "1" takes kind "2"; then the warranty is taken back. `programme` is the
  // key of the warranty programme named in KAVE_GARANT_BEN, -1 when the list
  // has none.
  void Kx_Buchen(const t_KxStorno& mask, bool adresse23, bool adresse12, std::int32_t programme);
  void Kx_FillMaskeInAz(const t_KxStorno& mask);
  void Kx_GarantieZuruecknehmen(std::int32_t programme);
  // For a remote caller: as c_KXSTO01's, to status 2; no number, no
  // addresses, no warranty.
  RC Kx_RueckbuchenOhneDialog(const t_KxStorno& mask, t_KxPruefFehler* err);

 private:
  t_NdKVRRKAKT* m_pTree;
};
