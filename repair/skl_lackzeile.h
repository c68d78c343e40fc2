// The paint line writer: the paint block of a run kind for the ordered
// paint list (paint-addition list, preparation, position lines, spot repair,
// make surcharge) and the paint sums as text-block variables. Under the
// point method the point method writes the block.
//
// Invariants: every sum variable adds the rounded amounts of the lines it
// stands for, so a printed total is the sum of its printed lines.
#pragma once

#include <cstdint>
#include <string>

#include "base/ut_rc.h"
#include "repair/skl_lackstru.h"

struct t_KVRRKAFL;
struct t_KVRRXLKO;

struct t_KVRRKADK;
struct t_SklLackMat;

// Paint sums of one line-writer call.
struct t_SklLackSumme {
  double dMat = 0;          // material of the preparation lines
  double dZeit = 0;         // time of the preparation lines
  double dBetrag = 0;       // amounts of the preparation lines
  double dBetragPos = 0;    // amounts of the paint position lines
  double dMatPos = 0;       // material amounts printed on position rows
  double dZeitPos = 0;      // time of the ordinary paint positions
  double dZeitPosJ = 0;     // time of the positions that keep their entered values
  double dMatGesamt = 0;    // total paint-material amount of the section
  double dLmProzSumme = 0;  // percentage-based material amounts (method C)
  std::int16_t sAnzPos = 0; // elements to print (list length without spot repairs)
};

// Writes the paint block. 0; 10 for a missing list, record or case row; the
// first failing writer's result.
RC skl_GenLackZeile(t_SklLackMat* mat, t_SklLackListe* list, std::int16_t count);
// The preparation lines before (or for make 910 after) the positions. 0 when
// no preparation is needed; 10 for an empty list; a writer's result.
RC skl_GenLackVorbZeile(t_SklLackSumme* summe, t_SklLackListe* list, std::int16_t count, t_SklLackMat* mat,
                        t_KVRRKADK* row);
// 1 when the vehicle prepares through the KVRRDLVV rows (makes 194
// and 720). 0; 10; a read's result.
RC skl_IstDlvvVorbereitung(std::int16_t* flag);
// The paint-addition list of the normal run (block 5). 0 or a writer's result.
RC skl_GenLackZusLst(t_KVRRKADK* row);
// The title variables of the paint block. 0 or a writer's result.
RC skl_TbMakroLl(const char* ext);
// The labour (kind 1) or material sum text of a time and an amount. 0 or a
// writer's result.
RC skl_TbMakroLlLohn(const char* ext, double zeit, double betrag, int kind);

// Appends an empty row ("LZ") to the row's block. 0; 10; the writer's result.
RC skl_SchreibeLeereZeileInKadk(t_KVRRKADK* row);
// The paint-material summary of the manufacturer's method as text-block
// variables. 0; 10; the first failing writer's result.
RC skl_SchreibLackMatSumm(t_SklLackMat* mat, t_SklLackSumme* summe, t_SklLackListe* list, std::int16_t count);
// The paint-material constant (LM_MAT_KONST...); *geschrieben becomes 1
// when its summary line was written. 0; 10; a writer's result.
RC skl_SchreibeEinAusgebKons(t_SklLackMat* mat, t_SklLackSumme* summe, const char* ext, std::int16_t* geschrieben);

// The amount decimals of the run.
std::int16_t skl_LackBetragNk();
// The paint labour rate per time unit of the case: KAFL_LOHN_AW, or the
// hourly rate divided by the paint time units per hour when only that is
// given; 0 without either.
double skl_LackLohnAw(const t_KVRRKAFL& kafl);
// Reads the numbered constant into the record. 0; 100 when it does not
// exist; the read's result.
RC skl_LackKonstante(std::int16_t number, t_KVRRXLKO* row);
// A constant's text (trailing blanks cut); empty when NULL.
std::string skl_LackKonstText(const char* column, std::size_t width);
// A reference-data text with one whole-number placeholder ("%d", "%ld",
// "%i" or "%s") filled with the value; nothing else is interpreted.
std::string skl_LackFormatZahl(const std::string& text, long value);
