// Position texts of paint and labour elements from the work-position texts
// (KVRRDATE), shortened under the point method by the text-part rules of
// the vehicle kind; and, for a labour list, the work positions and texts
// of the works its elements include (KVRRLAHD, KVRRDATE).
//
// Texts are read in batches of at most 50 work positions, every value
// bound. An element with a text keeps it unless a rule drops it.
#pragma once

#include <string>
#include <vector>

#include "base/ut_rc.h"
#include "repair/skl_lackdaten.h"

struct t_KVRRDATK;

// Gives the elements of the list their texts; kind 'L' a paint list, 'A' a
// labour list. 0; 10 for an empty first entry, another kind or a case
// without calculation settings; else the failing read's result.
RC skl_SelDvnTxt(const t_SklLackListe& list, char kind);

// Applies the text-part rules (kind 4 cuts what stands between the two
// characters of the part, kind 2 cuts the text at the part) in their order
// to a text.
void skl_DatkRegelnAnwenden(const std::vector<t_KVRRDATK>& rules, std::string* text);
