// Two reference services other subsystems call directly: whether the
// supplier defines maintenance types for a vehicle, and the surcharge of a
// paint batch.
#pragma once

#include <cstdint>

#include "base/ut_rc.h"

struct t_KVRRXLKO;

// The sub type the bit tests use: with country constant 159 set to 1 a sub
// type may be a copy of another (HTUT_UT_KOPIE). 0 or the read's result.
RC skl_EffektiverUt(std::int32_t db, std::int8_t fza, std::int16_t hst, std::int16_t ht, std::int16_t ut,
                    std::int16_t* effective);
// 0 when a maintenance type applies to the vehicle and build period; 100
// when none does; a database result otherwise.
RC skl_WartungstypDa(std::int32_t db, std::int8_t fza, std::int16_t hst, std::int16_t ht, std::int16_t ut,
                     std::int16_t buildPeriod);
// The surcharge of a paint batch: per sub-position the constant's
// XLKO_WERT_MIN, or XLKO_WERT_MAX for the special sub-positions. *marker is
// 'P' when the batch has sub-positions, else ' '. 0; 10 bad argument (outs
// untouched); a database result.
RC skl_ErschwernisLack(std::int32_t db, std::int32_t batchDvn, std::int8_t fza, const t_KVRRXLKO* constant,
                       char* marker, double* amount);
