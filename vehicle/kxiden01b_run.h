// The chain of the case dialog's valuation run and the small pieces its
// stages share.
//
// A run is a sequence of named steps: each runs only while every step
// before it returned 0, so the first non-zero result ends the run and is
// its result. The names of the steps that ran, with their results, form the
// run's protocol (trace bit 1, and the last run's list for the batch
// protocol and the tests).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/ut_rc.h"
#include "platform/tools/tl_date.h"
#include "platform/tools/tl_string.h"

class c_DLG_KXIDEN01;
class Window;
struct t_NdKVRRKAKT;
struct t_DateTime;
struct t_KVRRKAFZ;

struct kxb_Schritt {
  std::string name;
  RC rc;
};

class kxb_Lauf {
 public:
  // A new run: the protocol of the last run starts empty.
  explicit kxb_Lauf(const c_DLG_KXIDEN01* dialog);
  // Runs the step when the run is still 0; its result becomes the run's.
  void Step(const char* name, const std::function<RC()>& step);
  bool Ok() const { return m_rc == RC_OK; }
  RC Result() const { return m_rc; }

 private:
  RC m_rc = RC_OK;
};

// The steps of the last run of this process, in order, with their results.
const std::vector<kxb_Schritt>& kxb_LetzterLauf();

// The correction factor of the case's vehicle data into KAFZ_KOR_FAK, held
// within 70 to 130, marked automatic ("A"): 0 or the owner's result.
RC kxb_KorrekturFaktor(t_NdKVRRKAKT* tree);

// The corrected sale value of a valuation row: the basic value with the
// series tyres rounded by rule 3, plus the four mileage and
// first-registration correction amounts each rounded by rule 1; not clipped
// at 0.
double Kxg_CorrectedSaleValue(const t_KVRRKAFZ& kafz);

// "DD.MM.YYYY" to a date; no date (0) when it does not parse.
Date kxb_Datum(const String& text);
// "DD.MM.YYYY HH:MM" of a time stamp.
std::string kxb_DatumZeitText(const t_DateTime& stamp);

// Pieces of the dialog's run that several stage files use.
// The window the dialog's boxes belong to: its own window when it has one.
Window* kxb_BoxParent(const c_DLG_KXIDEN01& dialog);
// The progress window at that percentage (0 only repaints).
void kxb_Fortschritt(c_DLG_KXIDEN01& dialog, std::int16_t percent);
// The price-year state of the build-year rows (0 own selling price, 1 only
// the previous year's, 2 none) into KAFZ_KZ_ANGEBRA as " ", "V" or "A".
void kxb_PreisjahrIntoAz(c_DLG_KXIDEN01& dialog, std::int16_t state);
// The case counts as valued: handle flag, KAIB_KZ_WF_INI "J".
void kxb_Bewertet(c_DLG_KXIDEN01& dialog);
// The build period the equipment valuation is told: 0 when the case's own
// build period is not before the special model's (or sub type's) first
// one, else that first period.
std::int16_t kxb_AvBauzeit(c_DLG_KXIDEN01& dialog);
