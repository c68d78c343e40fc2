// The two readers of a stored filter text: the standard form (condition
// groups in brackets joined by "and", then an optional "order by" list) and
// the extended form (nested brackets, groups joined by "and" and "or"; the
// brackets and connectives become marker restrictions).
//
// The accepted language is exactly what the clause builder (kxfilter.h)
// writes. Columns must be columns of the catalogue; a text is refused at the
// first token that does not fit, with the position reached. Input is
// bounded: one token of at most 2,002 characters and a nesting depth of 150.
#pragma once

#include <cstddef>
#include <string>

#include "base/ut_rc.h"
#include "mainwindow/kxfilter.h"

// Reads `text` into the filter and sort lists (appended). 0 accepted; 1
// refused: *position (when given) holds the number of characters read. The
// restrictions made before a refusal stay in the lists.
int KXF_Parse(const c_KxfKatalog& katalog, const std::string& text, bool extended, t_EinschraenkungList* filter,
              t_EinschraenkungList* sort, std::size_t* position);

// A stored filter text as it may reach the case-list query: parsed, then
// where and order part built anew from the restrictions. RC_FAIL (and empty
// texts) when the text does not parse or a value does not fit.
RC KXF_RebuildFilter(const c_KxfKatalog& katalog, const std::string& text, bool extended, std::string* where,
                     std::string* order, std::size_t* position);
