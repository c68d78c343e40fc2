// The sub-dialogs of the condition dialog that other parts of the program
// provide. The program fills them at start (app/zustand_wire.cpp); a call
// that is not wired fails loudly (RC_NOTWIRED) and the condition dialog
// takes nothing over.
#pragma once

#include "base/ut_rc.h"

class Window;
struct t_NdKVRRKAKT;

struct kxzus_Calls {
  // The repair-list input of the case, kind 'I' repairs carried out or 'R'
  // repairs required: RC_OK after its OK, with the repair amounts and their
  // flags in the case's valuation row.
  RC (*reparaturliste)(Window* parent, t_NdKVRRKAKT* tree, bool readOnly, char kind) = nullptr;
  // The diminished-value calculator: RC_OK after its OK with the new
  // diminished value in *value (its method and inputs kept in the case).
  RC (*minderwert)(Window* parent, t_NdKVRRKAKT* tree, bool editable, double* value) = nullptr;
  // The private-import dialog: RC_OK after its OK, with the case values of
  // the private import written into the tree.
  RC (*privatImport)(Window* parent, t_NdKVRRKAKT* tree) = nullptr;
  // The appraiser-fee dialog; nothing comes back.
  RC (*honorar)(Window* parent, t_NdKVRRKAKT* tree) = nullptr;
  // The leasing-return condition for the reduction of the required repairs:
  // RC_OK when *amount is to be taken over.
  RC (*leasing)(Window* parent, t_NdKVRRKAKT* tree, bool readOnly, double* amount) = nullptr;
  // The market search on a copy of the case, and its scan without a window.
  RC (*marktsuche)(Window* parent, const t_NdKVRRKAKT* tree) = nullptr;
  RC (*marktscan)(const t_NdKVRRKAKT* tree) = nullptr;
};

// Sets the calls (an empty member unwires its call).
void kxzus_SetCalls(const kxzus_Calls& calls);
const kxzus_Calls& kxzus_GetCalls();
