// The order dialog: the documents of an order (the valuation documents, a
// form and a layout print) for the cases of a case list.
#pragma once

#include "print/c_kxdru_vertrag.h"

class c_KXDRU03 : public c_KXDRU_Vertrag {
 public:
  c_KXDRU03(Window* parent, const std::vector<std::string>& cases, t_NdKVRRKAKT* tree, const std::int32_t* right);
};
