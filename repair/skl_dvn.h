// The work positions of one logic run and their orderings.
//
// Invariants:
// - The work array holds at most SKL_DVN_MAX positions; the append that
//   would exceed it answers RC_SKL_POSFULL and adds nothing. The
//   calculation list takes at most SKL_KALK_MAX elements; beyond that the
//   append answers RC_SKL_KALKFULL. Nothing is dropped silently.
// - Every ordering here is a strict weak order (irreflexive, transitive,
//   with transitive equivalence), so std::sort and binary searches over it
//   are well defined.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/ut_rc.h"

constexpr std::size_t SKL_DVN_MAX = 1500;
constexpr std::size_t SKL_KALK_MAX = 2500;

// One position of the work array: an input position of the repair list or
// one the logic added (not-included work, automatic paint, preliminary
// work).
struct t_SklDvn {
  std::int32_t dvn = 0;
  char rc = ' ';           // repair code the logic works with
  char inputRc = ' ';      // repair code as entered (paint: the paint stage)
  char origin = 'E';       // 'E' entered, 'N' added as not-included work, 'A' added by the logic
  char inclusion = ' ';    // '*' while an inclusion entry names the position
  char removal = ' ';      // '#' removed from the labour logic
  char keep = 'N';         // 'J': stays in the parts logic with its work item cleared when included
  char glass = ' ';        // glass mark of its spare-part header ('J', 'U' or blank)
  char prelim = ' ';       // 'V' once a preliminary work (compound) replaced its labour
  std::int32_t glassDvn = 0;  // glass condition: the position counts only with this DVN replaced
  std::int32_t hua2 = -1;  // work item of the current branch; -1 none
  std::int16_t specialWork = 0;  // special-work kind of a repair position
  std::int16_t stage = -1;       // repair stage (France); -1 none
  std::int16_t lnr = -1;         // input line
  bool hintFlag = true;    // entered by the user: its removal is reported
  double price = -1;       // entered part price; -1 none
  double aw = -1;          // entered labour value; -1 none
  double quantity = 0;
  double percent = 0;        // deduction or discount percentage of a part
  std::int8_t workKind = 0;  // entered labour kind; 0 the logic's
  std::string text;          // free text of the position
  std::string part;          // entered part number
  std::vector<std::int32_t> fathers;  // work items whose not-included work added it
  // Labour of an accepted preliminary work (prelim 'V'): replaces the
  // labour rows of the work item.
  std::string prelimAp;
  double prelimAw = 0;
  std::int8_t prelimKind = 0;
};

// The work array of a run and the index where the current branch starts.
struct t_SklDvnArray {
  std::vector<t_SklDvn> items;
  std::size_t branchStart = 0;
};

// Appends a position; RC_SKL_POSFULL when the array is full (nothing added).
RC skl_AppendDVN(t_SklDvnArray* array, const t_SklDvn& position);

// The rank of a repair code in the ordering of one DVN's positions. In the
// spare-part step ('E') 'K' follows 'E' directly; a code outside the order
// ranks before every code in it, the NUL character after all.
int skl_RcRank(char rc, char step);
// Ordering of saved positions: DVN, then repair-code rank. <0, 0, >0.
int skl_VglDVN(const t_SklDvn& a, const t_SklDvn& b, char step);
// Ordering for the removal of included work: DVN, then repair code 'E'
// first and the others by character. <0, 0, >0.
int skl_VglDVNAbmag(const t_SklDvn& a, const t_SklDvn& b);

// First position from the branch start with this DVN and repair code;
// skipIncluded leaves out positions marked included. -1 none.
long skl_SucheDVN(const t_SklDvnArray& array, std::int32_t dvn, char rc, bool skipIncluded);
// First position of the whole array carrying the work item. -1 none.
long skl_SucheHUA(const t_SklDvnArray& array, std::int32_t hua2);
