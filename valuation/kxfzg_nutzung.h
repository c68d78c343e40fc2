// The usage kind of a case, kept as the one-character remark value of kind
// 52: 'u' (the default), 'g' or 'p'.
#pragma once

#include "base/ut_rc.h"
#include "casestore/gz_casetree.h"
#include "vehicle/c_kabecontainer.h"

class c_KABENutzungsart : public c_KABECharacterContainer {
 public:
  c_KABENutzungsart() : c_KABECharacterContainer(52) {}
};

// The case's usage kind; 'u' when it has none or an empty one.
char Kx_LeseNutzungsart(const t_NdKVRRKAKT* tree);
// Writes the usage kind; a code outside 'u', 'g', 'p' is written as 'u'.
RC Kx_SchreibeNutzungsart(t_NdKVRRKAKT* tree, char code);
