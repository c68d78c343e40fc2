#include "repair/ut_list.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

struct t_UtListNode {
  void* data;
  t_UtListNode* keyPrev;
  t_UtListNode* keyNext;
  t_UtListNode* insPrev;
  t_UtListNode* insNext;
};

struct t_UtListCtrl {
  std::vector<t_UtListNode*> index;  // live nodes in key order
  int capacity = 0;
  std::int16_t mode = 1;
  t_UtListNode* current = nullptr;
  t_UtListNode* keyFirst = nullptr;
  t_UtListNode* keyLast = nullptr;
  t_UtListNode* insFirst = nullptr;
  t_UtListNode* insLast = nullptr;
  t_UtListNode* remembered = nullptr;
};

namespace {

int Sign(int v) { return static_cast<std::int16_t>(v); }

// Index slot of the first element not smaller than the key.
std::size_t LowerBound(const t_UtList& l, const void* key) {
  const auto& ix = l.store->index;
  return static_cast<std::size_t>(
      std::partition_point(ix.begin(), ix.end(),
                           [&](const t_UtListNode* n) { return Sign(l.searchCompare(key, n->data)) > 0; }) -
      ix.begin());
}

bool Equal(const t_UtList& l, const void* key, std::size_t slot) {
  return slot < l.store->index.size() && Sign(l.searchCompare(key, l.store->index[slot]->data)) == 0;
}

// The key's position: the first equal element, else the last smaller one.
t_UtListNode* FindPos(const t_UtList& l, const void* key, std::size_t* slot) {
  const std::size_t lb = LowerBound(l, key);
  if (Equal(l, key, lb)) {
    *slot = lb;
    return l.store->index[lb];
  }
  if (lb == 0) return nullptr;
  *slot = lb - 1;
  return l.store->index[lb - 1];
}

bool Valid(const t_UtList* l) { return l && l->store && l->searchCompare; }

void Unlink(t_UtListCtrl& s, t_UtListNode* n) {
  (n->keyPrev ? n->keyPrev->keyNext : s.keyFirst) = n->keyNext;
  (n->keyNext ? n->keyNext->keyPrev : s.keyLast) = n->keyPrev;
  (n->insPrev ? n->insPrev->insNext : s.insFirst) = n->insNext;
  (n->insNext ? n->insNext->insPrev : s.insLast) = n->insPrev;
}

void DeleteNode(t_UtList& l, t_UtListNode* n) {
  t_UtListCtrl& s = *l.store;
  if (s.current == n) {
    t_UtListNode* prev = s.mode == 1 ? n->keyPrev : n->insPrev;
    t_UtListNode* next = s.mode == 1 ? n->keyNext : n->insNext;
    s.current = prev ? prev : next;
  }
  if (s.remembered == n) s.remembered = n->insPrev ? n->insPrev : n->insNext;
  Unlink(s, n);
  auto it = std::find(s.index.begin(), s.index.end(), n);
  if (it != s.index.end()) s.index.erase(it);
  std::free(n->data);
  delete n;
}

RC Insert(t_UtList* l, const void* key, void* data, int size, bool unique) {
  if (!Valid(l) || !key || !data) return RC_PARAM;
  t_UtListCtrl& s = *l->store;
  std::size_t slot = 0;
  t_UtListNode* pos = FindPos(*l, key, &slot);
  if (unique && pos && Sign(l->searchCompare(key, pos->data)) == 0) {
    s.current = pos;
    return RC_DBCLASS1;
  }
  if (static_cast<int>(s.index.size()) >= s.capacity) {
    if (s.capacity >= UT_LIST_MAX) return RC_BUSY;
    s.capacity = std::min(s.capacity * 2, static_cast<int>(UT_LIST_MAX));
  }
  void* copy = data;
  if (size > 0) {
    copy = std::malloc(static_cast<std::size_t>(size));
    if (!copy) return RC_NOMEM;
    std::memcpy(copy, data, static_cast<std::size_t>(size));
  }
  auto* n = new (std::nothrow) t_UtListNode{copy, nullptr, nullptr, s.insLast, nullptr};
  if (!n) {
    if (size > 0) std::free(copy);
    return RC_NOMEM;
  }
  (s.insLast ? s.insLast->insNext : s.insFirst) = n;
  s.insLast = n;
  // Behind the position node in key order, or in front of the first node.
  n->keyPrev = pos;
  n->keyNext = pos ? pos->keyNext : s.keyFirst;
  (n->keyNext ? n->keyNext->keyPrev : s.keyLast) = n;
  (pos ? pos->keyNext : s.keyFirst) = n;
  s.index.insert(s.index.begin() + static_cast<std::ptrdiff_t>(pos ? slot + 1 : 0), n);
  s.current = n;
  return RC_OK;
}

}  // namespace

RC utListInit(t_UtList* list) {
  if (!list || !list->searchCompare) return RC_PARAM;
  if (list->initialCapacity > UT_LIST_MAX) return RC_BUSY;
  if (list->reorgShare > 100) list->reorgShare = 100;
  list->store = new (std::nothrow) t_UtListCtrl;
  if (!list->store) return RC_NOMEM;
  list->store->capacity = std::max<int>(list->initialCapacity, 100);
  return RC_OK;
}

RC utListInsert(t_UtList* list, const void* key, void* data, int size) {
  return Insert(list, key, data, size, false);
}

RC utListInsertUnique(t_UtList* list, const void* key, void* data, int size) {
  return Insert(list, key, data, size, true);
}

RC utListDelete(t_UtList* list, const void* key) {
  if (!Valid(list) || !key) return RC_PARAM;
  std::size_t slot = 0;
  t_UtListNode* n = FindPos(*list, key, &slot);
  if (!n) return RC_NOROW;
  DeleteNode(*list, n);
  return RC_OK;
}

RC utListDeleteAct(t_UtList* list) {
  if (!Valid(list) || !list->store->current) return RC_PARAM;
  DeleteNode(*list, list->store->current);
  return RC_OK;
}

RC utListDeleteList(t_UtList* list) {
  if (!list || !list->store) return RC_PARAM;
  for (t_UtListNode* n = list->store->insFirst; n;) {
    t_UtListNode* next = n->insNext;
    std::free(n->data);
    delete n;
    n = next;
  }
  delete list->store;
  list->store = nullptr;
  return RC_OK;
}

void* utListSearch(t_UtList* list, const void* key) {
  if (!Valid(list) || !key) return nullptr;
  const std::size_t lb = LowerBound(*list, key);
  if (!Equal(*list, key, lb)) return nullptr;
  list->store->current = list->store->index[lb];
  return list->store->current->data;
}

void* utListSearchPrev(t_UtList* list, const void* key) {
  if (!Valid(list) || !key) return nullptr;
  std::size_t slot = 0;
  t_UtListNode* n = FindPos(*list, key, &slot);
  if (!n) return nullptr;
  list->store->current = n;
  return n->data;
}

void* utListSearchNext(t_UtList* list, const void* key) {
  if (!Valid(list) || !key) return nullptr;
  const std::size_t lb = LowerBound(*list, key);
  if (lb >= list->store->index.size()) return nullptr;
  list->store->current = list->store->index[lb];
  return list->store->current->data;
}

RC utListRefresh(t_UtList* list) { return list && list->store ? RC_OK : RC_PARAM; }

void* utListGetAct(t_UtList* list) {
  return list && list->store && list->store->current ? list->store->current->data : nullptr;
}

void* utListGetFirst(t_UtList* list) {
  if (!list || !list->store) return nullptr;
  t_UtListCtrl& s = *list->store;
  s.current = s.mode == 1 ? s.keyFirst : s.insFirst;
  return s.current ? s.current->data : nullptr;
}

void* utListGetLast(t_UtList* list) {
  if (!list || !list->store) return nullptr;
  t_UtListCtrl& s = *list->store;
  s.current = s.mode == 1 ? s.keyLast : s.insLast;
  return s.current ? s.current->data : nullptr;
}

void* utListGetNext(t_UtList* list) {
  if (!list || !list->store || !list->store->current) return nullptr;
  t_UtListCtrl& s = *list->store;
  s.current = s.mode == 1 ? s.current->keyNext : s.current->insNext;
  return s.current ? s.current->data : nullptr;
}

void* utListGetPrev(t_UtList* list) {
  if (!list || !list->store || !list->store->current) return nullptr;
  t_UtListCtrl& s = *list->store;
  s.current = s.mode == 1 ? s.current->keyPrev : s.current->insPrev;
  return s.current ? s.current->data : nullptr;
}

void utListSetMode(t_UtList* list, std::int16_t mode) {
  if (list && list->store) list->store->mode = mode;
}

void* utListGetPos(t_UtList* list) { return list && list->store ? list->store->current : nullptr; }

RC utListSetPos(t_UtList* list, void* position) {
  if (!list || !list->store) return RC_PARAM;
  t_UtListCtrl& s = *list->store;
  for (t_UtListNode* n = s.insLast; n; n = n->insPrev) {
    if (n == position) {
      s.current = s.remembered = n;
      return RC_OK;
    }
  }
  if (s.remembered && s.remembered != position) {
    s.current = s.remembered;
    return RC_OK;
  }
  return RC_NOROW;
}

int utListCount(const t_UtList* list) {
  return list && list->store ? static_cast<int>(list->store->index.size()) : 0;
}

int utListCapacity(const t_UtList* list) { return list && list->store ? list->store->capacity : 0; }
