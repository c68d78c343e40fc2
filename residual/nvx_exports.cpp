// The six exported functions of libnvx.so. Each is a thin shell around the
// run control that keeps every C++ exception inside the library.
#include "residual/nvx_api.h"
#include "residual/nvx_app.h"
#include "residual/nvx_log.h"

#define NVX_EXPORT extern "C" __attribute__((visibility("default")))

NVX_EXPORT int16_t DllNvxInit(const t_NvxInit* init) {
  try {
    return nvx::RunInit(init);
  } catch (...) {
    nvx::CNvxLog::Write("%s", "DllNvxInit: unerwarteter Fehler");
    return NVX_RC_FAIL;
  }
}

NVX_EXPORT int16_t DllNvxDo(void*, const char* text, int32_t length, t_NvxVorgabe* options,
                            const int16_t* durations, int32_t durationCount, const int32_t* mileages,
                            int32_t mileageCount, t_NvxErgebnis** rows, int32_t* count, int32_t batch) {
  try {
    return nvx::RunDo(text, length, options, durations, durationCount, mileages, mileageCount, rows, count, batch);
  } catch (...) {
    nvx::CNvxLog::Write("%s", "DllNvxDo: unerwarteter Fehler");
    return NVX_RC_FAIL;
  }
}

NVX_EXPORT void DllNvxFreeMem(t_NvxErgebnis* rows) { nvx::RunFreeMem(rows); }

NVX_EXPORT void DllNvxExit(void) { nvx::RunExit(); }

NVX_EXPORT void DllNvxGetVersion(char* buffer, int32_t size) { nvx::RunGetVersion(buffer, size); }

NVX_EXPORT void DllNvxSetTraceFile(const char* path) {
  try {
    nvx::RunSetTrace(path);
  } catch (...) {
  }
}
