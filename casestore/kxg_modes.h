// Program-wide settings read by dialogs everywhere: the working mode, the
// multi-branch mode and the residual-value-only switch, the currency modes
// with the texts and decimal places that follow from them, the currency of
// the reference data and the database version number.
//
// Currency modes: 1 Euro ("E" in case rows and conversions), 2 local
// currency ("L"). The values live in this module only; each is set only by
// the setter named beside it.
#pragma once

#include <cstdint>
#include <string>

#include "base/ut_rc.h"

class Window;
class utc_ControlList;

// ---- modes and switches ---------------------------------------------------

std::int16_t Kxg_GetModus();
void Kxg_SetModus(std::int16_t mode);
// 1 when the multi-branch mode is 1 and the residual-value switch is off.
std::int16_t Kxg_IstFsModus();
void Kxg_SetFsModus(std::int16_t flag);
void Kxg_SetFilialModus(std::uint8_t flag);
std::uint8_t Kxg_GetFilialModus();
void Kxg_SetSchalterNvx(std::uint8_t flag);
std::uint8_t Kxg_GetSchalterNvx();

// ---- the program's string parameter (per user, application "UQ  ") --------

// True when found (the user's row, else user 0's).
bool Kxg_LeseTextParameter(std::string& out);
// True when written for the current user.
bool Kxg_SchreibeTextParameter(const std::string& value);

// ---- currencies ------------------------------------------------------------

// Loads the currency modes from the options row; the result of the
// transaction start or of the read. A failed read keeps the current mode.
RC Kxg_LeseAusDb_Waehrungen();
std::int32_t Kxg_GetWaehrungModus();
std::int32_t Kxg_GetAndereWaehrungModus();
std::int32_t Kxg_GetWunschWaehrungModus();
std::int32_t Kxg_GetHonorarWaehrungModus();
bool Kxg_GetDruckNebenwaehrung();

// Currency name of mode m (text 4400/80 for Euro, 4400/74 for local).
void Kxg_GetWaehrungText(std::string& out, std::int32_t mode);
void Kxg_GetWaehrungTextAkt(std::string& out);
// Decimal places of mode m (first character of text 4400/82 or 4400/81).
std::int16_t Kxg_GetNachkommastellen(std::int32_t mode);
std::int16_t Kxg_GetNachkommastellenAkt();
std::int16_t Kxg_GetNachkommastellenAndere();

// The text with every stand-alone name of the other currency replaced by the
// name of mode m (neighbours that are letters make a match part of a word).
void Kxg_WaehrungImText(std::string& out, const std::string& text, std::int32_t mode);
void Kxg_WaehrungImTextAnpassen(std::string& out, const std::string& text);
// The same on a window's text and help text (each written back when not empty).
void Kxg_WaehrungImFenster(Window* window, std::int32_t mode);
// On every control of a dialog's list but those of kind 2, 5, 10, 11, 21, 22.
void Kxg_WaehrungInControls(utc_ControlList* list, std::int32_t mode);
void Kxg_WaehrungInControlsAkt(utc_ControlList* list);
void Kxg_WaehrungInControlsHonorar(utc_ControlList* list);

// One column of a table of number columns; an entry without text (null or
// empty) ends the table. Decimals 255 stand for the currency's decimals.
struct Ut_NkSpalte {
  const char* pszText;
  std::uint8_t cNachkommastellen;
};
constexpr std::uint8_t KXG_NK_WAEHRUNG = 255;
// Replaces every decimals value 255 of the table by the decimals of mode m /
// of the current mode.
void Kxg_SpaltenNachkommastellen(Ut_NkSpalte* table, std::int32_t mode);
void Kxg_SpaltenNachkommastellenAkt(Ut_NkSpalte* table);

// Converts between the modes ("E" for 1, "L" for any other); the conversion's
// result code; the out amount stays unchanged on failure.
RC Kxg_UmrechnenWaehrung(double amount, double* out, std::int32_t from, std::int32_t to);
RC Kxg_UmrechnenWaehrungMitTa(double amount, double* out, std::int32_t from, std::int32_t to,
                              std::int32_t* taId, std::int16_t flag);

// One amount held in local currency.
struct Kxg_Betrag {
  double dBetrag = 0;
};
// The amount in Euro; the amount unchanged when the conversion fails.
double Kxg_BetragInEuro(const Kxg_Betrag& amount);
// In currency mode 1 the amount in Euro, else the amount itself.
double Kxg_BetragAktWaehrung(const Kxg_Betrag& amount);

// Currency of the reference data (1 or 2), read once (retried until read).
std::int32_t Kxg_GetCdUrsprWaehrung(std::int32_t* taId);
std::int32_t Kxg_GetCdWaehrung();
// The database version number, read once a non-zero value is found.
std::int16_t Kxg_GetDbVersionNumber();
