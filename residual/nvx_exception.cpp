#include "residual/nvx_exception.h"

#include "residual/nvx_log.h"

namespace nvx {

int CNvxException::ErrNoToException(int reason) {
  static const char* const kTexts[] = {
      "#1 generic",           "#1 QEF-Constructor failed", "#1 Kfz-Constructor failed",
      "#1 SA Constructor failed", "#1 NVX Status failed",  "#1 NVX failed",
      "#1 NVX failed initVals",   "#1 NVX Factory failed", "#1 NVX-Prognose failed"};
  c_FnTrace trace("CNvxException::ErrNoToException()", __FILE__, __LINE__);
  if (reason >= 1 && reason <= 9) {
    trace.Msg(kTexts[reason - 1]);
    return reason;
  }
  if (reason == 10) {
    trace.Msg("#10 NVX-Matrix failed");
    return 12;
  }
  if (reason == 11) {
    trace.Msg("#11 failed Handelsspanne");
    return 13;
  }
  trace.Msg("#? NONE");
  return 0;
}

std::string CNvxException::Text() const {
  return message_.empty() ? "Reason " + std::to_string(reason_) : message_;
}

}  // namespace nvx
