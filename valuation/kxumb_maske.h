// What the booking dialogs share: reading dates and amounts from their
// fields, the questions as boxes, and showing a failed check (its message,
// then the focus on its control).
#pragma once

#include <cstdint>
#include <string>

#include "platform/tools/tl_date.h"
#include "platform/tools/tl_string.h"
#include "valuation/kxver01_regeln.h"

class Dialog;

// "d.m.yyyy" (two-digit years are 2000 + y); false for anything else or an
// impossible date.
bool Kx_LeseDatum(const String& text, Date* date);
// An amount with "," or "." as decimal sign and "." thousands separators
// ("12.345,67", "12345.67"); false for empty or malformed text.
bool Kx_LeseBetrag(const String& text, double* value);

// Asks by a yes/no box over the dialog.
class c_KxBoxFrage : public c_KxFrage {
 public:
  explicit c_KxBoxFrage(Dialog* parent) : m_pParent(parent) {}
  bool Ja(std::uint16_t list, std::uint16_t item) override;

 private:
  Dialog* m_pParent;
};

// Shows the failed check's message (none for list 0); the dialog puts the
// focus on the control.
void Kx_ZeigePruefFehler(Dialog* dialog, const t_KxPruefFehler& err);
// The number of the user with the short code (bound): false when none.
bool Kx_BenutzerZuKurz(const std::string& kurz, std::int16_t* nr);
