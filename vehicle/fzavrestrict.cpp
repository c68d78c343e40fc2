#include "vehicle/fzavrestrict.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "base/cv2_globals.h"
#include "base/gem02.h"
#include "base/sb_sql.h"
#include "base/ut_trace.h"

namespace {

constexpr const char* kSource = "fzrest01";
constexpr int kMarkerGroup = 10;
// A condition no variant meets.
constexpr const char* kNothing = " AND 1 = 0 ";

void AddUnique(std::vector<std::int32_t>* list, std::int32_t value) {
  if (std::find(list->begin(), list->end(), value) == list->end()) list->push_back(value);
}

bool Holds(const std::vector<std::int32_t>& list, std::int32_t value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

std::string Join(const std::vector<std::int32_t>& list) {
  std::string s;
  for (std::int32_t v : list) s += (s.empty() ? "" : ",") + std::to_string(v < 0 ? -static_cast<long>(v) : v);
  return s;
}

// A read transaction of its own on the reference database, aborted at the end.
class ReadTa {
 public:
  ReadTa() {
    if (sql_UseDb(cv2_lDbIdCd1) == RC_OK && sql_TaStartLevel(&m_ta, 1) == RC_OK) m_started = true;
  }
  ~ReadTa() {
    if (m_started) (void)sql_TaAbort(m_ta);
  }
  bool Started() const { return m_started; }

 private:
  std::int32_t m_ta = -1;
  bool m_started = false;
};

}  // namespace

void c_BaseAVRestriction::setAVList(const std::vector<std::int32_t>& codes) {
  m_codes.clear();
  for (std::int32_t c : codes) AddUnique(&m_codes, c);
}

std::int32_t c_BaseAVRestriction::CheckHTLK(std::int32_t code, int kind, int maker, int mainType,
                                            int subType) const {
  char sql[1024];
  std::snprintf(sql, sizeof sql, "SELECT DISTINCT HHAV_AV_KLF FROM KVRRHHAV WHERE HHAV_FZA=%d AND HHAV_HST=%d AND HHAV_AV=%ld",
                kind, maker, static_cast<long>(code));
  std::int16_t group = 0;
  {
    c_SQL_DBCdRom cursor(0);
    if (cursor.CRead(sql, 0) == RC_OK) {
      (void)cursor.GetShort(-1, &group);
      (void)cursor.CRead(nullptr, 1);
    }
  }
  if (group <= 0 || group == kMarkerGroup) return code;
  std::snprintf(sql, sizeof sql,
                "SELECT HHAV_AV FROM KVRRHHAV WHERE HHAV_FZA=%d AND HHAV_HST=%d AND HHAV_AV_KLF=%d AND HHAV_AV in "
                "(select HTLK_BED_AV from KVRRHTLK, KVRRHHAV where HTLK_FZA=HHAV_FZA AND HTLK_HST=HHAV_HST AND "
                "HHAV_AV=HTLK_AV AND HTLK_FZA=%d AND HTLK_HST=%d and HTLK_HT=%d and HTLK_UT=%d and HTLK_KZ_LOGIK=%d "
                "AND HTLK_AV=%ld AND HHAV_AV_KLF=%d)",
                kind, maker, group, kind, maker, mainType, subType, 3, static_cast<long>(code), group);
  c_SQL_DBCdRom cursor(0);
  std::int32_t linked = code;
  if (cursor.CRead(sql, 0) == RC_OK) {
    (void)cursor.GetLong(-1, &linked);
    (void)cursor.CRead(nullptr, 1);
  }
  if (ut_Trace(1)) ut_TracePrintf(kSource, __LINE__, "c_BaseAVRestriction::__checkHTLK av=%ld", static_cast<long>(linked));
  return linked;
}

void c_BaseAVRestriction::AddGroupCodes(std::vector<std::int32_t>* list, int kind, int maker, int mainType,
                                        int subType, int group) const {
  char sql[700];
  std::snprintf(sql, sizeof sql,
                "select HTUA_AV from KVRRHTUA, KVRRHHAV WHERE HTUA_FZA=%d AND HTUA_HST=%d AND HTUA_HT=%d AND "
                "HTUA_UT=%d  AND HHAV_AV_KLF=%d  AND HTUA_FZA=HHAV_FZA AND HTUA_HST=HHAV_HST AND HTUA_AV=HHAV_AV",
                kind, maker, mainType, subType, group);
  c_SQL_DBCdRom cursor(0);
  for (RC rc = cursor.CRead(sql, 0); rc == RC_OK; rc = cursor.CRead(nullptr, 0)) {
    std::int32_t code = 0;
    if (cursor.GetLong(-1, &code) == RC_OK) AddUnique(list, -code);
  }
}

bool c_BaseAVRestriction::getResolvedAVList(std::vector<std::int32_t>* out, int kind, int maker, int mainType,
                                            int subType, bool ownTransaction) const {
  out->clear();
  std::unique_ptr<ReadTa> ta;
  if (ownTransaction) {
    ta = std::make_unique<ReadTa>();
    if (!ta->Started()) return false;
  }
  for (std::int32_t code : m_codes) {
    if (code > 0) AddUnique(out, CheckHTLK(code, kind, maker, mainType, subType));
    else if (code == -kMarkerGroup) AddGroupCodes(out, kind, maker, mainType, subType, kMarkerGroup);
  }
  return true;
}

c_SQLFragment c_BaseAVRestriction::getSQLForHTUV(int kind, int maker, int mainType, int subType) const {
  c_SQLFragment f;
  const ReadTa ta;
  if (!ta.Started()) {
    f.sWhere = kNothing;
    return f;
  }
  std::vector<std::int32_t> resolved;
  (void)getResolvedAVList(&resolved, kind, maker, mainType, subType, false);
  if (resolved.empty()) return f;
  char sql[4096];
  std::snprintf(sql, sizeof sql,
                "SELECT HTUA_UTV, HTUA_AV FROM KVRRHTUA WHERE HTUA_FZA=%d AND HTUA_HST=%d AND HTUA_HT=%d AND "
                "HTUA_UT=%d AND HTUA_AV in (%s) ORDER BY HTUA_AV ",
                kind, maker, mainType, subType, Join(resolved).c_str());
  std::vector<std::int32_t> kept, current, excluded, seen;
  bool firstGroup = true;
  bool haveCode = false;
  std::int32_t currentCode = 0;
  c_SQL_DBCdRom cursor(0);
  for (RC rc = cursor.CRead(sql, 0); rc == RC_OK; rc = cursor.CRead(nullptr, 0)) {
    std::int16_t variant = 0;
    std::int32_t code = 0;
    if (cursor.GetShort(-1, &variant) != RC_OK || cursor.GetLong(-1, &code) != RC_OK) continue;
    if (Holds(resolved, code)) {
      AddUnique(&seen, code);
      if (!haveCode) {
        haveCode = true;
        currentCode = code;
      } else if (code != currentCode) {
        currentCode = code;
        firstGroup = false;
        kept = current;
        current.clear();
      }
      if (firstGroup || Holds(kept, variant)) AddUnique(&current, variant);
    } else if (Holds(resolved, -code)) {
      AddUnique(&excluded, variant);
    }
  }
  kept = current;
  const auto required =
      static_cast<std::size_t>(std::count_if(resolved.begin(), resolved.end(), [](std::int32_t c) { return c > 0; }));
  // A required code no variant carries, or required codes no variant carries
  // together: no variant fits.
  if (required > 0 && (kept.empty() || seen.size() < required)) {
    f.sWhere = kNothing;
  } else {
    if (!kept.empty()) f.sWhere = "AND HTUV_UTV in (" + Join(kept) + ")";
    if (!excluded.empty()) f.sWhere += " AND NOT HTUV_UTV in (" + Join(excluded) + ")";
  }
  if (ut_Trace(1)) ut_TracePrintf(kSource, __LINE__, "c_BaseAVRestriction::getSQLForHTUV result=%s", f.sWhere.c_str());
  return f;
}
