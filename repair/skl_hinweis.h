// The hint list of a run: notices for the printed calculation (a part
// without price, a position that the vehicle does not have, ...), each a
// message number with parameter texts. At the end of a run each list becomes
// one text block (KSL_HINW_TEIL, _OPTI, _ANIA) with the message templates of
// KVRRDXME filled in.
#pragma once

#include <cstdint>
#include <string>

#include "base/ut_rc.h"
#include "repair/ut_list.h"

struct t_SklHinweis {
  std::int32_t message;     // DXME_LNR_MELD, above 0
  std::int32_t occurrence;  // 1 to 998
  std::int32_t sub;         // placeholder the text belongs to (1 = first)
  std::int32_t sequence;    // 1 to 998
  std::int32_t textOffset;  // offset of the text in the list's pool
  std::int16_t suppressible;
};

struct t_SklHinweisList {
  t_UtList* list = nullptr;
  std::string pool;  // the texts, each followed by '\0'
};

RC skl_InitHinweisList(t_SklHinweisList* list);
RC skl_DeleteHinweisList(t_SklHinweisList* list);
// Makes the list current (null: none; hints are then dropped).
void skl_SetHinweisList(t_SklHinweisList* list);
t_SklHinweisList* skl_GetHinweisList();
// Raises a hint in the current list. Kind 1 adds the text to the present
// occurrence, 2 starts a new occurrence unless the text repeats the last one,
// any other a new occurrence. 0 (also when dropped); 9; 10 bad argument.
RC skl_InsertHinweisParam(std::int32_t message, std::int32_t sub, std::int16_t suppressible, std::int16_t kind,
                          const char* format, ...) __attribute__((format(printf, 5, 6)));
int skl_CompHinweis(const void* a, const void* b);
// The hint text of a list: one line per message occurrence, "%c%03d~" and
// the template of the message row with its placeholders filled, lines ended
// by "\r\n". Reads the templates of the listed messages (bound) from the
// reference database. 0 or the database's result.
RC skl_HinweisText(t_SklHinweisList* list, std::string* text);
// Stores the hint text of a list as the text block of the run kind ('N'
// KSL_HINW_TEIL, 'O' KSL_HINW_OPTI, else KSL_HINW_ANIA) with its variable
// IST_HINW_*; nothing when the list has no hint.
RC skl_InsertHinweisDB(t_SklHinweisList* list, char runKind);
