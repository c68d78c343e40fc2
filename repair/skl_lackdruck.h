// Print-row helpers of the paint section: the material row of a paint
// position (block 38), the price row of a paint-material element (block
// 39), the correction of the current paint line's rows, the blanking of the
// columns the case's print options switch off, the name of an APOS2 id,
// and the number texts of paint rows.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "base/ut_rc.h"
#include "repair/skl_lackdaten.h"

struct t_KVRRKADK;
struct t_KVRRKOAS;

// Code, unit price and name of the material that stands for the vehicle's
// paint kind where a paint position has no material element of its own.
struct t_SklLackMatEh {
  std::string szMatKz;
  double dLmPrEh = 0;
  std::string szBenennung;
};

// An amount of the run: rounded half away from zero to the run's amount
// decimals, in the run's amount format; with the run's decimal sign when
// `decimalSign`, else with a point (the row writer exchanges it).
std::string skl_LackBetragText(double amount, bool decimalSign);
// A paint time in the paint time decimals; decimal sign as above.
std::string skl_LackAwText(double time, bool decimalSign);
// A text of the reference data or the message list used as a format: each
// placeholder "%s", "%d", "%i", "%ld" or "%u" (a width or precision between
// the sign and the letter is passed over) is replaced by the next argument,
// in order (a placeholder without an argument becomes empty); "%%" is one
// percent sign; nothing else is interpreted. The text is never handed to
// printf.
std::string skl_LackFormat(const std::string& format, std::initializer_list<std::string> args);
// Kernel message `number` used as such a format.
std::string skl_LackMsg(int number, std::initializer_list<std::string> args);
// The line number the next block-35 row of the run kind gets.
std::int16_t skl_LackZeile35();

// Writes the block-38 material row of a paint position from its prepared
// block-35 row: the element's material, or without one `paintKind`. No row
// under a flat paint material, a unit code "***" or "%", or a row without a
// unit count. 0, 10 without row, or the row writer's result.
RC skl_DVNLackmaterialdaten(const t_KVRRKADK* row, const t_SklLackMatEh& paintKind, const t_SklLackKalk* element,
                            double amount);
// Writes the block-39 price row of a paint-material element for the
// current paint position (`count` units; `mark` 1 marks them "*"). 0, 10
// without element, or the row writer's result.
RC skl_LMPreisInKadk39(const t_SklLackKalk* element, std::int16_t count, std::int16_t mark);
// Sets the amount and unit count of the current paint position's block-38
// row (and the count of its block-35 row). Always 0.
RC skl_DsInKadk38Aktualisieren(double amount, std::int16_t count);
// Blanks the material, time and amount columns the print options switch
// off ('N'). 0, 10 when an argument is missing.
RC skl_LlKoasKadkSpalten(const t_KVRRKOAS* koas, t_KVRRKADK* row);
// The name of APOS2 id `id` (kind 2 only; other kinds leave the buffer).
// The buffer is emptied when the table has entries but not the id. 0, 10
// without buffer.
RC skl_Apos2IdBenennung(std::int16_t kind, std::int32_t id, char* buffer, std::int16_t size);
