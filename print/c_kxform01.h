// The general form printer: prints the data of one case into a stored form
// layout of the query 4977/57. So far it offers the case's pictures as print
// variables; its print operations and record definitions join it with the
// form printouts.
#pragma once

#include <cstdint>

#include "print/c_kx_listlabel.h"

class c_KXFORM01 : public c_KX_ListLabel {
 public:
  // Defines the picture variables 4475/1 to 4475/9 for the case: each the
  // path of the exported picture of that name, or the default picture
  // "BILDER\FZ-KBILD.BMP". All nine are defined; true when every definition
  // succeeded.
  bool DefinePictures(const String& caseNumber);
  // One picture variable (list, item); the definition's result.
  bool DefinePicture(std::uint16_t list, std::uint16_t item, const String& caseNumber);

 protected:
  c_KXFORM01(Window* parent, std::int32_t projectType);
};
