#include "toolkit/ut_listc.h"

#include <cstring>

#include "base/ut_error.h"
#include "base/ut_trace.h"
#include "platform/tools/tl_list.h"

namespace {

constexpr const char* kSource = "ut_listc";
constexpr const char* kSortSource = "utc_list";

// Quicksort of the elements left..right; false when the compare function
// gave a result other than -1, 0 or 1 (the range is then left partly sorted).
bool QuickSort(List* list, std::int64_t left, std::int64_t right, ut_ListCompare compare) {
  auto at = [list](std::int64_t k) { return list->GetObject(static_cast<std::uint32_t>(k)); };
  void* pivot = at((left + right) / 2);
  std::int64_t i = left;
  std::int64_t j = right;
  int c = 0;
  do {
    while (at(i) != pivot) {
      c = compare(at(i), pivot);
      if (c != -1) break;
      ++i;
    }
    while (at(j) != pivot) {
      c = compare(pivot, at(j));
      if (c != -1) break;
      --j;
    }
    if (c < -1 || c > 1) {
      ut_ParameterError(kSortSource, "quicksort, compare result", __LINE__);
      return false;
    }
    if (i <= j) {
      void* atJ = list->Replace(at(i), static_cast<std::uint32_t>(j));
      list->Replace(atJ, static_cast<std::uint32_t>(i));
      ++i;
      --j;
    }
  } while (i <= j);
  if (left < j && !QuickSort(list, left, j, compare)) return false;
  if (i < right && !QuickSort(list, i, right, compare)) return false;
  return true;
}

}  // namespace

RC ut_ListInsert(List* list, void* data, std::size_t size, std::int32_t pos, bool copy) {
  if (!list || !data || size == 0) {
    ut_ParameterError(kSource, "ut_ListInsert", __LINE__);
    return RC_PARAM;
  }
  if (ut_OutOfMemory != 0) return RC_NOMEM;
  void* element = data;
  if (copy) {
    element = ut_AddMallocBlock(size, __FILE__, __LINE__);
    if (!element) return RC_NOMEM;
    std::memcpy(element, data, size);
  }
  const std::uint32_t at = pos < 0 ? LIST_APPEND : static_cast<std::uint32_t>(pos);
  list->Insert(element, at);
  // Running out of memory while inserting: take the element out again, so
  // that a failure always means nothing was inserted.
  if (ut_OutOfMemory != 0) {
    list->RemoveObject(element);
    if (copy) ut_RemoveMallocBlock(element);
    return RC_NOMEM;
  }
  return RC_OK;
}

RC ut_ListDelete(List* list, bool freeBlocks) {
  if (!list) {
    ut_ParameterError(kSource, "ut_ListDelete", __LINE__);
    return RC_PARAM;
  }
  if (!freeBlocks) {
    list->Clear();
    return RC_OK;
  }
  while (list->Count() > 0) {
    list->First();
    if (void* element = list->Remove()) ut_RemoveMallocBlock(element);
  }
  return RC_OK;
}

void* ut_ListFirst(List* list) {
  if (!list) {
    ut_ParameterError(kSource, "ut_ListFirst", __LINE__);
    return nullptr;
  }
  return list->First();
}

void* ut_ListLast(List* list) {
  if (!list) {
    ut_ParameterError(kSource, "ut_ListLast", __LINE__);
    return nullptr;
  }
  return list->Last();
}

void* ut_ListNext(List* list) {
  if (!list) {
    ut_ParameterError(kSource, "ut_ListNext", __LINE__);
    return nullptr;
  }
  return list->Next();
}

void* ut_ListPrev(List* list) {
  if (!list) {
    ut_ParameterError(kSource, "ut_ListPrev", __LINE__);
    return nullptr;
  }
  return list->Prev();
}

RC ut_ListSeekPtr(List* list, const void* element) {
  if (!list) {
    ut_ParameterError(kSource, "ut_ListSeekPtr", __LINE__);
    return RC_PARAM;
  }
  const std::uint32_t pos = list->GetPos(element);
  if (pos == LIST_ENTRY_NOTFOUND) return RC_FAIL;
  list->Seek(pos);
  return RC_OK;
}

void* ut_ListPtrFromIdx(List* list, std::uint32_t index) {
  if (!list) {
    ut_ParameterError(kSource, "ut_ListPtrFromIdx", __LINE__);
    return nullptr;
  }
  return list->GetObject(index);
}

RC ut_ListRemovePtr(List* list, void* element, bool freeBlock) {
  if (!list || !element) {
    ut_ParameterError(kSource, "ut_ListRemovePtr", __LINE__);
    return RC_PARAM;
  }
  void* removed = list->RemoveObject(element);
  if (removed && freeBlock) ut_RemoveMallocBlock(removed);
  return RC_OK;
}

RC ut_ListSort(List* list, ut_ListCompare compare) {
  if (!list || !compare) {
    ut_ParameterError(kSource, "ut_ListSort", __LINE__);
    return RC_PARAM;
  }
  ut_qsortList(list, compare);
  return RC_OK;
}

void* ut_ListSearchBinary(List* list, const void* key, ut_ListCompare compare) {
  if (!list || !compare) {
    ut_ParameterError(kSource, "ut_ListSearchBinary", __LINE__);
    return nullptr;
  }
  return ut_bsearchList(list, const_cast<void*>(key), compare, BSEARCH_FIND);
}

void ut_qsortList(List* list, ut_ListCompare compare) {
  if (!list || !compare) {
    ut_ParameterError(kSortSource, "ut_qsortList", __LINE__);
    return;
  }
  const std::uint32_t n = list->Count();
  if (n < 2) return;
  QuickSort(list, 0, n - 1, compare);
}

void* ut_bsearchList(List* list, void* key, ut_ListCompare compare, ut_BSearchMode mode) {
  if (!list || !compare) return nullptr;
  void* found = nullptr;
  std::uint32_t foundPos = 0;
  std::uint32_t low = 0;
  std::uint32_t high = 0;
  int last = 0;
  if (list->Count() > 0) {
    high = list->Count() - 1;
    std::uint32_t mid = (low + high) / 2;
    bool once = false;
    while (mid <= high) {
      const int r = compare(key, list->GetObject(mid));
      last = r;
      if (r == 1) {
        if (low == mid) {
          if (once) break;
          once = true;
        }
        low = mid;
        std::uint32_t step = (high - low) / 2;
        mid += step < 1 ? 1 : step;
      } else if (r == -1) {
        if (high == mid) {
          if (once) break;
          once = true;
        }
        high = mid;
        std::uint32_t step = (high - low) / 2;
        // A step below 0 wraps around and ends the loop.
        mid -= step < 1 ? 1 : step;
      } else if (r == 0) {
        found = list->GetObject(mid);
        foundPos = mid;
        break;
      } else {
        ut_ParameterError(kSortSource, "ut_bsearchList, compare result", __LINE__);
        break;
      }
    }
  }
  if (mode == BSEARCH_FIND || (mode == BSEARCH_INSERT_ABSENT && found)) return found;
  std::uint32_t pos = found ? foundPos : (last == 1 ? low + 1 : high);
  list->Insert(key, pos);
  return key;
}
