// A booking as one transaction with the case.
//
// What always holds:
// - A booking works on a copy of the case tree. The copy is booked, gets
//   its registration-card number when the booking puts it into stock
//   without one, and is stored, all in one level-3 transaction; only when
//   that commits does the caller's tree become the booked copy and the
//   report-status event go out.
// - The registration-card number is drawn inside that transaction, so a
//   booking that fails after the draw gives the number back with the
//   rollback: no number is used up by a booking that did not land.
// - On any failure the caller's tree and the database hold the case as it
//   was.
#pragma once

#include <cstdint>

#include "base/ut_rc.h"
#include "casestore/gz_casetree.h"

// The booking on the working copy: 0 to store it, any other result ends
// the booking with that result and nothing stored.
using Kx_BuchungFn = RC (*)(t_NdKVRRKAKT* work, void* context);

// Books the caller's tree (loaded under the user's lock) and stores it.
// 0, the booking's result, or the failing database step's code.
RC Kx_BucheAz(t_NdKVRRKAKT* tree, Kx_BuchungFn booking, void* context);
// Loads the case under the user's lock, books and stores it, releases the
// lock. RC_AZLOCKED and the like from the load.
RC Kx_BucheAzNr(const char* caseNo, Kx_BuchungFn booking, void* context);
