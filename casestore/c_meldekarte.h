// Registration-card numbers of the partner programme: one sequence per
// partner system (this program uses system 1), every issued number recorded
// with its case in KVRRKRME, each dealer with a range of numbers in KVRRKVHE.
//
// Numbers are a series character and five digits ("%c%05ld", A00017),
// ordered by the character, then the digits; after 99999 of a series comes
// 00000 of the next character.
//
// Drawing reads the highest recorded number of the dealer's range and
// inserts its successor under an exclusive lock of KVRRKRME in one
// transaction, so that two workstations never draw the same number. With a
// caller's transaction id the operations work inside it (no commit, no
// abort) and the lock lasts until the caller ends it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/ut_rc.h"

class Window;
struct t_NdKVRRKAKT;

class c_Meldekarte {
 public:
  // Nothing to do (0) when the caller's indicator is 0. Else draws the next
  // number of the dealer's range, records it for the case, copies it into
  // the buffer and sets the indicator 0. A dealer number without a row uses
  // the only dealer row of a one-dealer installation, else it has no range.
  // RC_FAIL when the range is missing (boxes 4400/85 and 4400/86) or used
  // up; else the lock, read or insert result.
  static RC GetNeueNummer(Window* parent, const char* dealerNo, const char* caseNo, std::int16_t* ind,
                          char* number, std::size_t size, std::int32_t* taId);
  // Records the number for the case (null: for none).
  static RC InsertKrme(Window* window, const char* caseNo, const char* number, std::int32_t* taId);
  // 0 not recorded; RC_CANCEL (2) recorded for this case; RC_FAIL recorded
  // for another case or none. A lock or database failure is RC_FAIL too: a
  // number whose state cannot be seen is not taken as free.
  static RC CheckNummer(const char* caseNo, const char* number, std::int32_t* taId);
  // The successor of the number in the buffer when it does not pass the
  // last number of the range (0); RC_FAIL and the buffer unchanged otherwise.
  static RC NaechsteNummer(char* number, std::size_t size, const char* last);
};

// The hook the exchange-file import calls for every imported case: adapts
// the case's currency marker and checks, records or draws its
// registration-card number.
class c_ImportNachbearbeitung {
 public:
  RC AzImportiertHdl(t_NdKVRRKAKT* root);

 private:
  t_NdKVRRKAKT* m_pRoot = nullptr;
};

// The batch valuation of an imported case with partner parts ("MMG ",
// "MMB ", "MMA "), run by the central case dialog (vehicle subsystem):
// called with the tree; 0 when the case was valued. Until the vehicle
// subsystem installs it the import hook skips the valuation and reports it
// loudly (ut_NotWired).
using Kxg_BatchBewertung = RC (*)(t_NdKVRRKAKT* root);
void Kxg_SetBatchBewertung(Kxg_BatchBewertung valuation);
