// The residual-value library's read transactions on the caller's session:
// every reference read runs in a transaction of its own at consistency
// level 1 that is always aborted, never committed. A begin sets the level
// only at depth 0, so nested begins keep the outer level.
#pragma once

#include <cstdint>

// Transaction id, or -1 when setting the level or the begin failed.
std::int32_t cv2db_TaStartLevel(std::int16_t level);
// 1 when the transaction was made current and rolled back, else 0 (the
// depth then stays raised).
int cv2db_TaAbort(std::int32_t id);
// The session the library reads on (the connection of the init record);
// -1 before the library is started. A begin makes it current.
void nvx_SetSession(std::int32_t connection);
std::int32_t nvx_Session();
// 0, or 3 when the begin failed; the id (-1 on failure) is stored in either case.
std::int16_t nvx_TaStart(std::int32_t* id, std::int16_t level);
// 0, or 3 when the abort failed.
std::int16_t nvx_TaAbort(std::int32_t id);
