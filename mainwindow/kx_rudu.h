// The one-time export migration of an installation: every sold stock case
// is marked as already reported to export target 500016, so that the
// target does not report the existing sales again.
#pragma once

#include "base/ut_rc.h"

// The export target the migration marks the sold cases for.
constexpr int KX_RUDU_TARGET = 500016;

// Runs the migration unless the installation's guard parameter says it ran.
// All rows are written in one transaction; the guard is set only when that
// transaction was committed, so a migration that could not run is tried at
// the next start. RC_OK when done now or before, else the failing code.
RC Kx_RuduMigration();
