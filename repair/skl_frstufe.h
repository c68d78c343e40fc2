// Repair stages of French labour lines: each labour line carries stage 1, 2
// or 3, decided from the repair-stage table of the vehicle kind (which
// stages a position and repair code allow) and the nature of its part: a
// glass part with or without adhesive kit, a paint segment removed or
// welded in, work on the straightening bench.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/ut_rc.h"

// One entry of the repair-stage table: position, repair code and the
// allowed stages ('1' allowed).
struct t_SklRsEintrag {
  std::int32_t dvn = 0;
  char rc = ' ';
  char allowed[3] = {'0', '0', '0'};
};

// Parses the repair-stage text: entries of 9 characters (DVN in 5 digits,
// repair code, three stage marks) in ascending DVN order. RC_FAIL (nothing
// kept) for a text whose length is no multiple of 9 or an entry whose DVN
// is not 5 digits: a stage table cut short must not pass unnoticed.
RC skl_F_RSTabelle(const std::string& text, std::vector<t_SklRsEintrag>* table);

// A special-position list: the first DVN and the further DVNs of 5 digits
// each.
struct t_SklSonderListe {
  std::int32_t dvnVon = 0;
  std::string dvnLi;
};
// True when the DVN belongs to the list: it is the first DVN, or greater and
// its 5-digit form is one of the list's groups.
bool skl_IstInSonderListe(std::int32_t dvn, const t_SklSonderListe& list);

// What the labour logic knows about a line when it decides its stage.
struct t_SklRsFakten {
  bool glassPart = false;     // its spare part carries a glass mark
  bool adhesiveKit = false;   // the glass part needs an adhesive kit (not-included part of the kit list)
  bool paintSegment = false;  // it has a paint position row
  char bauart = ' ';          // construction kind of that row
  bool bench = false;         // the calculation has straightening-bench work
  bool benchNeighbour = false;  // a not-included position of the line is on the bench
  bool combination = false;     // the line is a combination position
};

// The stage of one line. stage 0: the table has no entry (or a combination
// position without paint data); unique 1 when the table alone decides;
// highest: the highest allowed stage of a combination position.
void skl_F_RSErmitteln(const std::vector<t_SklRsEintrag>& table, std::int32_t dvn, char rc, const t_SklRsFakten& f,
                       std::int16_t* stage, std::int16_t* unique, std::int16_t* highest);
