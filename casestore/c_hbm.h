// Month-dependent reference queries: nine price and deviation tables of the
// reference database may have a month table that keeps one version of every
// row per month (year * 100 + month first, then the base row). While the
// month selection is in force, reads of the nine tables go to the month
// tables for the selected month: through the hbm_ read wrappers and through
// queries passed through c_HBM::PrepareQry.
//
// Program-wide state: the available flag and the month list are set once by
// the c_HBM probe; the in-force flag (off at start) and the selected month
// are set by the case dialog. A wrapped cursor read must not see the
// in-force flag switch between its first and last call.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/ut_rc.h"

class Date;
class utc_ComboBox;

class c_HBM {
 public:
  // Probes for the month tables (installations of country "D  " only).
  c_HBM();
  virtual ~c_HBM();
  c_HBM(const c_HBM&) = delete;
  c_HBM& operator=(const c_HBM&) = delete;

  // The query with the base table codes replaced by the month table codes
  // while the selection is in force; with addMonth a condition on the
  // selected month for every month table used. Unchanged otherwise.
  static std::string PrepareQry(const std::string& query, bool addMonth);
  // The same without month conditions; the prefixes name the month tables
  // as the query names them.
  static std::string PrepareQryExt(const std::string& query, std::initializer_list<const char*> prefixes);
};

std::uint8_t Kxg_HbmVerfuegbar();
std::uint8_t Kxg_HbmAktiv();
void Kxg_SetHbmAktiv(std::uint8_t flag);
std::int32_t Kxg_GetHbmMonat();
void Kxg_SetHbmMonat(std::int32_t yearMonth);
// The months of the month tables, rising.
const std::vector<std::int32_t>& Kxg_GetHbmMonate();
// Appends every month as decimal text and selects the selected one.
void Kxg_FuelleHbmMonate(utc_ComboBox* combo);
// The date valuations count as today: the first of the selected month while
// the selection is in force; otherwise today, not before the first day of
// the reference data's month and (without "NVX") not after its last day.
Date& Kxg_GetAbrechnungsMonat(Date& out);
// The reference data's year and month (read at start from the data-release
// table by the start-up).
void Kxg_SetDatenstand(std::int16_t year, std::int16_t month);

struct t_KVRRMSFN;
struct t_KVRRMSFG;
struct t_KVRRMDUF;
struct t_KVRRMDUB;
struct t_KVRRMBMP;
struct t_KVRRMBMK;
struct t_KVRRMBAB;
struct t_KVRRHTBU;
struct t_KVRRHTAH;

// Read wrappers: as the base modules' Read and CRead while the selection is
// off; else the month table's row of the selected month (base part copied
// back on success; a failed read leaves the caller's row unchanged).
#define KXG_HBM_WRAPPERS(T)                                      \
  RC hbm_##T##_Read(std::int32_t connection, t_##T* record);     \
  RC hbm_##T##_CRead(std::int32_t connection, const char* clause, t_##T* record);
KXG_HBM_WRAPPERS(KVRRMSFN)
KXG_HBM_WRAPPERS(KVRRMSFG)
KXG_HBM_WRAPPERS(KVRRMDUF)
KXG_HBM_WRAPPERS(KVRRMDUB)
KXG_HBM_WRAPPERS(KVRRMBMP)
KXG_HBM_WRAPPERS(KVRRMBMK)
KXG_HBM_WRAPPERS(KVRRMBAB)
KXG_HBM_WRAPPERS(KVRRHTBU)
KXG_HBM_WRAPPERS(KVRRHTAH)
#undef KXG_HBM_WRAPPERS
