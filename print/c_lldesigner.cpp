#include "print/c_lldesigner.h"

c_LlDesigner::c_LlDesigner(Window* parent, std::int32_t projectType) : c_ListLabel(parent, projectType, nullptr) {}
