// Moving row values between the row records of the table modules and the
// dialogs' controls, with their NULL indicators (-1 no value, 0 a value);
// number and date formatting; the case's address rows; the small text
// functions the dialogs share.
//
// A NULL column is always shown as an empty text (or today's date where a
// flag asks for it), never as the stale value in the column.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/ut_rc.h"
#include "platform/sql/sql_types.h"

class Date;
class Window;
class utc_Edit;
class utc_NumericField;
class utc_DateField;
class utc_ComboBox;
class utc_ControlList;
struct t_NdKVRRKAKT;
struct t_KVRRKAHA;

// ---- row column to control ---------------------------------------------------

void Kxg_SetzeWindowText(Window* window, const char* column, std::int16_t ind);
// The same under the other names the dialogs use.
void Kxg_SetzeWindowText2(Window* window, const char* column, std::int16_t ind);
void Kxg_SetzeWindowText3(Window* window, const char* column, std::int16_t ind);
void Kxg_SetzeFeldText(utc_Edit* control, const char* column, std::int16_t ind);
void Kxg_SetzeEditText(utc_ComboBox* combo, const char* column, std::int16_t ind);
void Kxg_SetzeShortEditText(utc_ComboBox* combo, std::int16_t column, std::int16_t ind);
void Kxg_SetzeDoubleFeld(utc_NumericField* field, double column, std::int16_t ind);
void Kxg_SetzeShortFeld(utc_NumericField* field, std::int32_t column, std::int16_t ind);
void Kxg_SetzeShortFeld16(utc_NumericField* field, std::int16_t column, std::int16_t ind);
// As Kxg_SetzeShortFeld; a value is then shown as Kxg_FormatiereZahl gives it.
void Kxg_SetzeShortText(utc_NumericField* field, std::int32_t value, std::int16_t ind);
// The amount with the decimals (rounded half up) and the locale's signs.
void Kxg_SetzeBetragText(Window* window, double column, std::int16_t ind, std::int16_t decimals, bool grouping);
// NULL shows today's date when todayForNull is set, else an empty text.
void Kxg_SetzeDatumFeld(utc_DateField* field, const t_DateTime& column, std::int16_t ind, bool todayForNull);

// The value as the date-time text of the format kind (1 to 7); NULL shows
// today's date of that kind when todayForNull is set, else an empty text.
void Kxg_SetzeDatumText(Window* window, const t_DateTime& column, std::int16_t ind, std::uint16_t kind,
                        bool todayForNull);

// ---- control to row column ------------------------------------------------------

// An empty text sets the indicator -1 and leaves the buffer; otherwise the
// text is copied (cut to size - 1 characters) and the indicator set to 0.
void Kxg_TextInFeld(char* column, std::size_t size, std::int16_t* ind, const std::string& text);
void Kxg_WindowTextInFeld(Window* window, char* column, std::size_t size, std::int16_t* ind);
void Kxg_WindowTextInFeld2(Window* window, char* column, std::size_t size, std::int16_t* ind);
void Kxg_ControlTextInFeld(Window* control, char* column, std::size_t size, std::int16_t* ind);
void Kxg_ControlTextInFeldTeil(Window* control, char* column, std::size_t size, std::int16_t* ind);
// A valid field gives its value and indicator 0; else indicator -1 and the
// value untouched.
// A trimmed text that is not empty read as a number (indicator 0); else -1.
void Kxg_LeseShortText(Window* control, std::int16_t* column, std::int16_t* ind);
// As Kxg_LeseLongFeld; a valid value is then shown as Kxg_FormatiereZahl gives it.
void Kxg_LeseLongText(utc_NumericField* field, std::int32_t* column, std::int16_t* ind);
void Kxg_LeseDoubleFeld(utc_NumericField* field, double* column, std::int16_t* ind);
void Kxg_LeseLongFeld(utc_NumericField* field, std::int32_t* column, std::int16_t* ind);
void Kxg_LeseShortFeld(utc_NumericField* field, std::int16_t* column, std::int16_t* ind);
void Kxg_LeseDatumFeld(utc_DateField* field, t_DateTime* column, std::int16_t* ind);
void Kxg_DoubleInFeld(double* column, std::int16_t* ind, double value);
void Kxg_LongInFeld(std::int32_t* column, std::int16_t* ind, std::int32_t value);
void Kxg_ShortInFeld(std::int16_t* column, std::int16_t* ind, std::int16_t value);
void Kxg_DatumInFeld(t_DateTime* column, std::int16_t* ind, const Date& date);
// The column text, or an empty text for NULL (not trimmed).
void Kxg_GetFeldText(std::string& out, const char* column, std::int16_t ind);

// ---- checks -----------------------------------------------------------------------

// RC_FAIL (after the field's range message, in the status window when one is
// given, else in a box) when the field holds text that is no valid number; 0
// otherwise (an empty field passes; the strict form fails it).
RC Kxg_CheckNumFeld(utc_NumericField* field, Window* status = nullptr);
RC Kxg_CheckNumFeldStreng(utc_NumericField* field, Window* status = nullptr);
// Kxg_CheckNumFeld; a valid field that is not empty is then shown as
// Kxg_FormatiereZahl gives its value.
RC Kxg_CheckShortFeld(utc_NumericField* field, Window* status = nullptr);
// As Kxg_CheckNumFeld for a date field.
RC Kxg_CheckDatumFeld(utc_DateField* field, Window* status = nullptr);
// Of the combo boxes with the ids (ended by 0), the first whose list is open
// takes its selection over and closes it; the others are not looked at.
void Kxg_ComboSchliessen(utc_ControlList* list, int id, ...);

// ---- formatting and texts -------------------------------------------------------

std::string Kxg_StrTrim(const std::string& text);
// With the flag the number text with grouping; without it the digits of |n|
// zero-filled to 6, the locale's separator before the last three (and the
// last six above 999999) digits, "-" in front when negative: 42 -> 000.042.
void Kxg_FormatiereZahl(std::string& out, std::int32_t n, bool flag);
// Kind 1 text 4400/40, 2 4400/42, 3 4400/43, 4 4400/41, else empty.
void Kxg_GetArtText(std::string& out, std::int32_t kind);
void Kxg_GetText19402(std::string& out, std::uint16_t item);
// The text when the value is no valid date-time, else its date-time text.
void Kxg_DatumOderText(std::string& out, const t_DateTime& value, std::uint16_t kind, const std::string& text);
// A warning box (text 4401/30 with message, source, line and extra text).
void Kxg_ZeigeInternenFehler(const char* source, int line, Window* parent, const char* message, const char* extra);

// ---- the case's texts and addresses ---------------------------------------------

// KAFH_UT_MA_BE_S, else the name of the special-model equipment row, else empty.
void Kxg_SondermodellText(const t_NdKVRRKAKT* tree, std::string& out);
// The first address row of kind "1", "2" (the keeper) or "3"; null otherwise.
t_KVRRKAHA* Kxg_GetAdresse(const t_NdKVRRKAKT* tree, const char* kind);
// True when an address row of exactly that kind has a name or a firm.
bool Kxg_AzHatAdresse(const t_NdKVRRKAKT* tree, const char* kind);
// Clears the row, keeping its case number and kind.
void Kxg_AdresseLeeren(t_KVRRKAHA* row);

// Stock days of the case so far: for the case tree that is the first member
// of the salesman commission's object. RC_NOTWIRED (days untouched) until the
// valuation's stock-day count is wired in (gz_seams.h).
RC Kxg_GetIstStandtage(const void* commission, std::int32_t* days);

// ---- windows -------------------------------------------------------------------------------

// A window whose parent is the application's main window is centred over
// that (or over `extra` when given); any other is moved so that its
// bottom-right corner meets its parent's, a negative coordinate becoming 0.
// The second argument is not used (dialogs pass their caption window).
void Kxg_PositioniereFenster(Window* window, Window* = nullptr, Window* extra = nullptr);

// ---- the main window's caption line -----------------------------------------------------

// The main window's caption window (a status line); null before it is set.
void Kxg_SetHptTitelFenster(Window* window);
Window* Kxg_GetHptTitelFenster();
// The caption window shows the window's help text (text 4400/102 when empty).
void Kxg_ZeigeTitel(Window* window);

// ---- valuation trace file ----------------------------------------------------------

// The valuation trace file "KX_BW.TXT" in the program's temporary folder.
std::string Kxg_BwProtokollDatei();
// Appends the formatted text and a line end; with a null format deletes the file.
void Kxg_BwProtokoll(const char* format, ...) __attribute__((format(printf, 1, 2)));
