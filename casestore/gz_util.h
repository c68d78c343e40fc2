// Small operations on case trees: marks, changed lists, the nesting of the
// comparison-vehicle equipment rows, the clause of a case's rows, and the
// case store's log records.
#pragma once

#include <cstdint>
#include <string>

#include "base/ut_rc.h"
#include "base/utc_string.h"
#include "casestore/gz_casetree.h"

// Sets sMark of every node of the chain and of its sub-lists.
void gz_AZSetMark(t_NdKVRRTab* first, std::int16_t mark);
// 1 when the list is empty or holds a node with a non-zero state, else 0.
std::int16_t gz_AZListChanged(const t_NdKVRRTab* first);
// Moves the KVRRKAAA rows from under their KVRRKAAB rows into the flat list.
void KAABKAAA_2_Az(t_NdKVRRKAKT* root);
// Hangs the flat KVRRKAAA rows under the first KVRRKAAB row with the same
// KAAB_AZ_ZUSATZ; rows that match none are released.
void Az_KAAA_2_KAABKAAA(t_NdKVRRKAKT* root);
// The clause that selects the case's rows of list `head`'s table, with the
// case number as its one host value ("%s"); the same text for every case.
std::string gz_CaseClause(std::uint16_t head);
// Writes one program log record of `type` for case `az`: the text of
// string-list item (list, item) formatted with the further arguments (checked
// against them first: a text that does not fit them is written as it stands).
RC GemazLogText(std::int16_t type, const char* az, const std::string& text);
template <class... A>
RC GemazLog(std::int16_t type, std::uint16_t list, std::uint16_t item, const char* az, A... args) {
  utc_String text;
  (void)text.PrintfRes(list, item, args...);
  return GemazLogText(type, az, text.Std());
}
