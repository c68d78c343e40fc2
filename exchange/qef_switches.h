// Small services of the exchange: the XML format switch of the main INI
// file and the creation-time memos. A memo keeps, for 30 days, the creation
// time of a case's calculation settings (KAIS_ZP_ERST_2) under its case
// number (a change record of kind "X"), so that a case deleted and imported
// again keeps that time. A time exactly 30 days old counts as old, for the
// save and the purge alike.
#pragma once

#include "base/ut_rc.h"
#include "platform/sql/sql_types.h"

// True when the main INI file has "3" for CV2_AUTO_IMP_EXP / KXT2SWT.
bool qef_IsFmt2SwitchOn();
// Stores a memo unless the time is 30 days old or older; 0 or the failure
// (rolled back).
RC qef_SaveCreationMemo(const char* az, const t_DateTime& created);
// True and the stored time when the case has a memo (caller's transaction).
bool qef_ReadCreationMemo(const char* az, t_DateTime* created);
// Deletes the case's memo (caller's transaction).
void qef_DeleteCreationMemo(const char* az);
// Deletes every memo 30 days old or older, in one transaction.
void qef_PurgeCreationMemos();

struct t_NdKVRRKAKT;
// Before an imported case is stored: its calculation settings take the
// creation time of the stored case, else that of a memo, else their own
// (not later than now). True and *remember when a memo is to be written
// once the case is stored.
bool qef_SettleCreationTime(t_NdKVRRKAKT* tree, t_DateTime* remember);
