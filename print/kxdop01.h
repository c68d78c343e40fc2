// The print options dialog of the main program: the printer and page
// settings of the program's printouts, one job kind per printout that the
// working mode offers. The settings themselves are the print options
// dialog's; this unit chooses the job kinds.
#pragma once

#include <cstdint>
#include <vector>

#include "print/prndop02.h"

class c_KXDOP01 : public c_PrintOpt {
 public:
  explicit c_KXDOP01(Window* parent);

  // Items of string list 4400 of the job kinds: working mode 2; forms
  // printed through text blocks; other forms.
  static std::vector<std::uint16_t> JobListe(std::int16_t mode, bool textBlocks);

 private:
  std::int32_t TitelHdl(Window* window);
};
