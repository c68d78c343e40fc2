// The run control of the residual-value library: the application object
// (started state, the caller's reference-database session, the reference
// data read at start) and what the six exports do.
//
// Invariants:
// - Not started (session -1) until DllNvxInit succeeds (0 or 3); DllNvxExit
//   stops it; a second init without exit is refused.
// - One DllNvxDo builds its copy of the case text, parser, vehicle, status,
//   matrix and engine, and releases all of them before it returns; rows and
//   count reach the caller only with result 0.
// - A batch run shows no box: database errors are returned and logged.
#pragma once

#include <cstdint>
#include <string>

#include "residual/nvx_api.h"

namespace nvx {

class CRmbhs;
class CRestWert;

class CNvxApp {
 public:
  static CNvxApp& Instance();
  void Start(std::int32_t connection);
  void Stop();
  bool IstGestartet() const { return gestartet_; }
  std::int32_t GetVerbindung() const { return verbindung_; }
  double GetMwstSatz() const { return mwst_; }
  void SetMwstSatz(double v) { mwst_ = v; }
  const std::string& GetEuroKz() const { return euroKz_; }
  void SetEuroKz(const std::string& v) { euroKz_ = v; }
  const std::string& GetCdDatum() const { return cdDatum_; }
  void SetCdDatum(const std::string& v) { cdDatum_ = v; }
  CRmbhs& GetRmbhs();

 private:
  std::int32_t verbindung_ = -1;
  bool gestartet_ = false;
  double mwst_ = 0;
  std::string euroKz_;
  std::string cdDatum_;
};

// The forecast dialog of a run; 0 accepted, 2 cancelled. Set by the
// library's dialog unit; without it a dialog run is refused.
using t_NvxDialog = int (*)(CRestWert& engine, std::uint8_t newECode);
void nvx_SetDialog(t_NvxDialog dialog);

std::int16_t RunInit(const t_NvxInit* init);
std::int16_t RunDo(const char* text, std::int32_t length, t_NvxVorgabe* options, const std::int16_t* durations,
                   std::int32_t n, const std::int32_t* mileages, std::int32_t m, t_NvxErgebnis** rows,
                   std::int32_t* count, std::int32_t batch);
void RunExit();
void RunSetTrace(const char* path);
void RunFreeMem(t_NvxErgebnis* rows);
void RunGetVersion(char* buffer, std::int32_t size);

// The parameter check of a run: the result code and the run mode.
std::int16_t PruefeParameter(const t_NvxVorgabe& options, const std::int16_t* lz, std::int32_t n,
                             const std::int32_t* ll, std::int32_t m, std::int32_t batch, int* runMode);
// Fills a date-time value (year to second) with the current local time.
void SetzeDbDatum(t_NvxDate* date);

}  // namespace nvx
