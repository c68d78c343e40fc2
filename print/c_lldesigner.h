// The print object of the layout manager's designer calls: it declares the
// catalogue of its query and prints nothing itself.
#pragma once

#include <cstdint>

#include "print/c_listlabel.h"

class c_LlDesigner : public c_ListLabel {
 public:
  c_LlDesigner(Window* parent, std::int32_t projectType);

  std::int32_t GetVarSet() override { return 1; }
  std::int32_t GetFieldSet(const String&) override { return 1; }
  std::uint16_t ProjectHook(String) override { return 0; }
};
