// The sorted pointer list of the kernel: heap records kept in key order and
// in insertion order at once, found by binary search.
//
// Invariants: every live element is linked in both chains; the key-order
// chain is exact (an insertion links the new element behind the first
// element equal to its key, else behind the last smaller one); the index
// holds the live elements in key-chain order, so a search is a binary search
// and nothing needs reorganising.
// Capacity starts at the handle's initial capacity (at least 100), doubles
// up to 16000, and an insertion beyond 16000 elements answers 134.
#pragma once

#include <cstdint>

#include "base/ut_rc.h"

struct t_UtListCtrl;

using t_UtListCompare = int (*)(const void* a, const void* b);

struct t_UtList {
  std::int16_t initialCapacity = 100;  // below 100 raised to 100; above 16000 refused
  std::int16_t reorgShare = 0;         // kept for the callers; the index is always exact
  t_UtListCompare sortCompare = nullptr;    // element against element
  t_UtListCompare searchCompare = nullptr;  // key against element
  t_UtListCtrl* store = nullptr;
};

constexpr std::int16_t UT_LIST_MAX = 16000;

// 0; 9 no memory; 10 no list or no compare; 134 capacity above 16000.
RC utListInit(t_UtList* list);
// Inserts a copy of `size` bytes of `data` (size <= 0: takes the heap block
// `data` over, allocated with std::malloc) at the key's position: behind the
// first equal element, else behind the last smaller one. The new element
// becomes current. 0; 9; 10; 134 list full.
RC utListInsert(t_UtList* list, const void* key, void* data, int size);
// As utListInsert; 103 (nothing inserted, the equal element current) when an
// element with an equal key exists.
RC utListInsertUnique(t_UtList* list, const void* key, void* data, int size);
// Deletes the element at the key's position (first equal, else last
// smaller). 0; 100 none; 10.
RC utListDelete(t_UtList* list, const void* key);
// Deletes the current element. 0; 10 no current element.
RC utListDeleteAct(t_UtList* list);
// Frees every element and the store. 0; 10.
RC utListDeleteList(t_UtList* list);
// The first element equal to the key, made current; null on a miss (the
// current element unchanged).
void* utListSearch(t_UtList* list, const void* key);
// The first equal element, else the last smaller one; null when the key lies
// before every element.
void* utListSearchPrev(t_UtList* list, const void* key);
// The first element not smaller than the key; null when every element is
// smaller.
void* utListSearchNext(t_UtList* list, const void* key);
// Nothing to reorganise: the index is kept exact. 0; 10.
RC utListRefresh(t_UtList* list);
void* utListGetAct(t_UtList* list);
// First, last, next, previous in the order mode (1 key order, else
// insertion order); the element becomes current.
void* utListGetFirst(t_UtList* list);
void* utListGetLast(t_UtList* list);
void* utListGetNext(t_UtList* list);
void* utListGetPrev(t_UtList* list);
void utListSetMode(t_UtList* list, std::int16_t mode);
// The current element as an opaque position, and making it current again:
// 0; 100 when the element is gone and no remembered position helps; 10.
void* utListGetPos(t_UtList* list);
RC utListSetPos(t_UtList* list, void* position);
// The number of live elements and the capacity.
int utListCount(const t_UtList* list);
int utListCapacity(const t_UtList* list);
