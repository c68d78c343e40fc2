// The plate at sale of a case: read and written in the case tree, and
// checked against the other cases of the installation before it is
// accepted. A database error during the search is reported as such, never
// taken as "no duplicate".
#pragma once

#include <cstdint>

#include "base/ut_rc.h"
#include "platform/tools/tl_string.h"

class Window;
struct t_NdKVRRKAKT;

class c_IdenAzAccess {
 public:
  c_IdenAzAccess(t_NdKVRRKAKT* tree, Window* parent) : m_pTree(tree), m_pParent(parent) {}

  // KAFH_AMTL_KZ_VK, empty when NULL.
  String GetText30() const;
  // The trimmed text becomes the plate at sale (an empty one: NULL); unless
  // the case is sold the plate follows it.
  void SetText30(const String& text);
  // 0 to go on (no other case carries the plate at sale, or the user
  // agreed), 3 when the user declines, or the database code of a failed
  // search.
  RC CheckPlateDuplicate(const String& plate);
  // The other cases with that plate at sale: up to six numbers joined by
  // ", ", then ", ..." once. 0 or the database code.
  RC FindPlateDuplicates(const String& plate, String* list) const;

 private:
  t_NdKVRRKAKT* m_pTree;
  Window* m_pParent;
};
