// Programme data of a case: the seal-stage bits of KAIB_SIEGEL_STU, the
// report number of the manufacturer programme and the seal-number check.
#pragma once

#include <cstdint>
#include <string>

#include "base/ut_rc.h"
#include "casestore/gz_casetree.h"
#include "platform/tools/tl_date.h"
#include "platform/tools/tl_string.h"

// The programme data of a case: participation, report number, seal number
// and date. Loading only reads the tree, so a dialog cancelled after it
// leaves the case as it was; a stored seal number " 0.00" (or a beginning
// of it) counts as none and is cleared in the tree by the next write.
class c_KXGTS_Daten {
 public:
  explicit c_KXGTS_Daten(t_NdKVRRKAKT* tree);
  void Kx_LeseAusAz();
  // 0, or 3 when the seal date cannot be converted (its column then kept).
  RC Kx_SchreibeInAz();
  // A change to participation is allowed in stock, with a report number,
  // when ending it, or with a number pending: 0; else participation ends, 3.
  RC Kx_SetTeilnahme(bool on);
  RC Kx_SetMeldeNummer(const String& number);
  void Kx_SetSiegelNummer(const String& number) { m_sSiegelNr = number; }
  void Kx_SetSiegelDatum(const Date& date) { m_aSiegelDatum = date; }
  bool Kx_GetTeilnahme() const { return m_bTeilnahme; }
  const String& Kx_GetMeldeNummer() const { return m_sMeldeNr; }
  const String& Kx_GetSiegelNummer() const { return m_sSiegelNr; }
  const Date& Kx_GetSiegelDatum() const { return m_aSiegelDatum; }
  bool Kx_IsSiegelGueltig() const { return m_bSiegelGueltig; }

  // The program's pending report number: set by a write with participation
  // but no number, cleared when a number is drawn.
  static bool s_bNummerAusstehend;

 private:
  t_NdKVRRKAKT* m_pTree;
  bool m_bTeilnahme = false;
  String m_sMeldeNr, m_sSiegelNr;
  Date m_aSiegelDatum;
  bool m_bSiegelGueltig = false;
};

// 3 when the mileage is above 150,000 km, else 0.
RC Kx_PruefeKmWert(std::int32_t km);

// Sets or clears bit n of KAIB_SIEGEL_STU; the column gets a value.
void Kxg_SetSiegelStufe(std::int16_t bit, t_NdKVRRKAKT* tree, bool on);
// True when the column has a value and bit n is set.
bool Kxg_HasSiegelStufe(std::int16_t bit, const t_NdKVRRKAKT* tree);

// The 15-character prefix of a report number: the dealer number's first 5
// characters and the customer master number's first 10, each zero-padded
// on the left.
std::string Kx_MeldPrefix(const char* dealerNo, const char* masterNo);
// Gives the case its report number when one is pending (nothing, 0,
// otherwise; the pending state ends either way): the prefix of its dealer and the
// installation's master number, and the counter "MORAVEKNR-LAST" raised
// past the highest number stored with that prefix (at least 7 digits, cut
// to 30 characters) into KARP_MELD. Works in the caller's transaction when
// taId is given, else in one of its own (level 3) committed at the end.
// 0; 3 when the counter cannot pass the stored numbers; else the failing
// step's code, KARP_MELD then unchanged.
RC Kx_CreateMoravekNummer(t_NdKVRRKAKT* tree, const char* masterNo, std::int32_t* taId);
// Whether another case holds the seal number: 0 free, RC_FAIL taken, or a
// database code. The number goes into the query as a bound value.
RC Kx_CheckSiegelNummer(const char* caseNo, const char* sealNo);
