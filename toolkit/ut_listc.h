// Checked operations over the toolkit list: insertion with an optional copy
// into a block the list's owner then owns, removal with freeing, quicksort
// and binary search with a caller's compare function.
//
// Results: RC_OK, RC_FAIL (not found), RC_NOMEM, RC_PARAM (a missing
// argument, reported through ut_ParameterError).
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/ut_rc.h"

class List;

// 1 when a sorts after b, -1 before, 0 equal; any other result is a fault
// of the compare function, reported once per sort or search.
using ut_ListCompare = int (*)(const void* a, const void* b);

// Inserts data at pos (-1 appends); with copy, a new memory-traced block of
// size bytes holding a copy of data. RC_NOMEM only when nothing was inserted.
RC ut_ListInsert(List* list, void* data, std::size_t size, std::int32_t pos, bool copy);
// With freeBlocks, removes and frees every element; else only clears the list.
RC ut_ListDelete(List* list, bool freeBlocks);
void* ut_ListFirst(List* list);
void* ut_ListLast(List* list);
void* ut_ListNext(List* list);
void* ut_ListPrev(List* list);
// Makes element current; RC_FAIL when it is not in the list.
RC ut_ListSeekPtr(List* list, const void* element);
void* ut_ListPtrFromIdx(List* list, std::uint32_t index);
// Removes element (RC_OK also when it was not in the list); with freeBlock frees it.
RC ut_ListRemovePtr(List* list, void* element, bool freeBlock);
RC ut_ListSort(List* list, ut_ListCompare compare);
// The element equal to key, or null.
void* ut_ListSearchBinary(List* list, const void* key, ut_ListCompare compare);

void ut_qsortList(List* list, ut_ListCompare compare);

enum ut_BSearchMode : int { BSEARCH_FIND = 0, BSEARCH_INSERT_ABSENT = 1, BSEARCH_INSERT_ALWAYS = 2 };
// Binary search of a sorted list. FIND: the equal element or null.
// INSERT_ABSENT: the equal element, or key inserted in its place and returned.
// INSERT_ALWAYS: key inserted (before an equal element) and returned.
void* ut_bsearchList(List* list, void* key, ut_ListCompare compare, ut_BSearchMode mode);
