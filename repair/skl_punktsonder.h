// Special preparations of the point method that the case's paint additions
// and settings ask for: sample panels, the mixing plant, matt-black parts
// (with their paint material) and, for Switzerland, water-based paint, each
// a fixed special-preparation position (KVRRDLVD) priced as a "VN" row.
#pragma once

#include <string>

#include "base/ut_rc.h"

struct t_KVRRKADK;
struct t_SklPunktParam;

// Fixed positions of the special preparations.
constexpr int SKL_DVN_MUSTERBLECH = 8146;
constexpr int SKL_DVN_MISCHANLAGE = 8147;
constexpr int SKL_DVN_MATTSCHWARZ = 8148;

// Each: 0 when its switch is off or its rows were written; 10 missing
// argument; else the first failure (matt black: 18 without its position,
// 100 an incomplete constant 169).
RC skl_MusterblechVorbereitung(t_SklPunktParam* param, t_KVRRKADK* row);
RC skl_MischanlageVorbereitung(t_SklPunktParam* param, t_KVRRKADK* row);
RC skl_MattschwarzVorbereitung(t_SklPunktParam* param, t_KVRRKADK* row);
RC skl_WasserbasisVorbereitung(t_SklPunktParam* param, t_KVRRKADK* row);

// Writes one priced preparation row (line kind "VN") for `hours`; without a
// labour rate in the case the row carries no values.
RC skl_InsertABVorbZeile(t_SklPunktParam* param, const std::string& apNr, const std::string& text, double hours,
                         t_KVRRKADK* row);
// Corrects and rounds a material quantity (at least 1), prices it by the
// DLFP factor of its paint level, adds it to the group and writes its
// material row. 0; 10 missing argument; 18 no DLFP row; else the failure.
RC skl_MPLackmaterialpreis(t_SklPunktParam* param, const std::string& text, double* quantity, char ls, char eba,
                           double* amount, short zweiSchicht);
