#include "residual/cv2db_ta.h"

#include "platform/sql/sql_client.h"
#include "residual/cv2db_check.h"

namespace {
std::int16_t g_depth = 0;
std::int32_t g_session = -1;
}  // namespace

std::int32_t cv2db_TaStartLevel(std::int16_t level) {
  if (g_session >= 0) {
    sqlc_UseDb(g_session);
    if (cv2db_CheckError() != 0) return -1;
  }
  if (level >= 1 && level <= 3 && g_depth == 0) {
    sqlc_SetConsistency(level);
    if (cv2db_CheckError() != 0) return -1;
  }
  sqlc_Begin();
  if (cv2db_CheckError() != 0) return -1;
  ++g_depth;
  return sqlc_GetStatus()->taId;
}

int cv2db_TaAbort(std::int32_t id) {
  sqlc_UseTa(id);
  if (cv2db_CheckError() != 0) return 0;
  sqlc_Abort();
  if (cv2db_CheckError() != 0) return 0;
  --g_depth;
  return 1;
}

void nvx_SetSession(std::int32_t connection) { g_session = connection; }
std::int32_t nvx_Session() { return g_session; }

std::int16_t nvx_TaStart(std::int32_t* id, std::int16_t level) {
  const std::int32_t ta = cv2db_TaStartLevel(level);
  if (id) *id = ta;
  return ta == -1 ? 3 : 0;
}

std::int16_t nvx_TaAbort(std::int32_t id) { return cv2db_TaAbort(id) == 1 ? 0 : 3; }
