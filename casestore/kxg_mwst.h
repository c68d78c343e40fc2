// Global services that many dialogs call: the VAT rate valid at a date for a
// VAT kind, the small clause builders that reference-data queries append,
// text replacement, temporary file names and starting an outside program
// while the user interface stays alive.
#pragma once

#include <initializer_list>
#include <string>

#include "base/ut_rc.h"

class Date;

// The VAT rate in percent valid at the date (null: today) for the kind ("S"
// standard, "A" old, "2" to "9" further rates; empty, null or blank counts
// as "S"). The installation's options row decides unless it has no rate for
// the kind or a date is given with the data-medium flag set; then the newest
// reference row whose validity starts on or before the date decides. -1 with
// an error box (text 4400/137) when no rate is found, also after a database
// error: the caller must treat a negative rate as missing.
double kxg_GetMwstSatz(const Date* date, const char* kind, bool dvd);

// The country restriction of the reference tables with the given prefixes:
// "where " in front, " and " before or " and " behind on request. Both
// databases of this program have platform type 1, for which the restriction
// is empty; callers append it unconditionally.
void Kxg_LkzWhereKlausel(std::string& out, bool withWhere, bool andBefore, bool andAfter,
                         std::initializer_list<const char*> prefixes);

// "(" column " SUBRANGE(" n ") = 1)": true when bit n of the BITS column is set.
void Kxg_BitKlausel(std::string& out, const char* column, int bit);

// The text with every apostrophe doubled (O'Neil -> O''Neil).
void Kxg_HochkommaVerdoppeln(std::string& out, const std::string& text);

// The text with every occurrence of search replaced; the search goes on
// behind each inserted replacement, so a replacement is never searched
// again. An empty search text leaves the text unchanged.
void Kxg_StrErsetzeAlle(std::string& out, const std::string& text, const std::string& search,
                        const std::string& replacement);

// A temporary file name "<prefix><digits>.<extension>" in the user's
// temporary folder (see IN_GetTempFileName). RC_FAIL when none could be made.
RC Kxg_GetTempFileName(std::string& out, const char* prefix, const char* extension);

// Starts the command line in the working folder and waits for its end,
// handing pending user-interface events to the toolkit meanwhile. 0 when the
// program started and its end was seen; RC_FAIL when starting it or waiting
// for it failed. Shows nothing itself.
RC Kxg_StarteProgrammUndWarte(const char* commandLine, const char* workFolder);
