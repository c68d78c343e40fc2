// The lookup lists of the case administration that no other dialog has:
// the intake kinds of the partner system and the branches.
#pragma once

#include <cstdint>

#include "casestore/c_base_list.h"

// Intake kinds of one partner system (KVRRRFHN): key RFHN_HEREINA, text
// RFHN_BENN. Loads at construction.
class c_KVRRRFHN_List : public c_KeyText_Text {
 public:
  explicit c_KVRRRFHN_List(std::int16_t partnerSystem);

 protected:
  RC SqlRead() override;

 private:
  std::int16_t m_nPsys;
};

// Branches (KVRRKBFI): key and text KBFI_FILIALE. Loads at construction.
class c_KVRRKBFI_List : public c_KeyText_Text {
 public:
  c_KVRRKBFI_List();

 protected:
  RC SqlRead() override;
};
