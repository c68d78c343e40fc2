// The purchase-contract dialog: the documents of a vehicle purchase (the
// valuation documents, the purchase contract, the order, a form and a layout
// print) for the cases of a case list.
#pragma once

#include "print/c_kxdru_vertrag.h"

class c_KXDRU02 : public c_KXDRU_Vertrag {
 public:
  c_KXDRU02(Window* parent, const std::vector<std::string>& cases, t_NdKVRRKAKT* tree, const std::int32_t* right);
  // The main window's PDF batch: the documents its caller ticked in the
  // selection, printed to PDF and handed to the mail route without showing
  // the dialog.
  RC Drucken();
};
