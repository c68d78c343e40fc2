#include "base/sb_kernel.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <string>
#include <thread>

#include "base/cv2_globals.h"
#include "base/in_ini.h"
#include "base/sb_proc.h"
#include "base/sb_sema.h"
#include "base/ut_trace.h"
#include "platform/os/os_semaphore.h"
#include "platform/tools/tl_path.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kKernelCode = "TB";
constexpr std::int32_t kMaxCount = 2147483647;
constexpr auto kPollStep = std::chrono::milliseconds(100);
constexpr auto kGuardStep = std::chrono::milliseconds(20);
// Ending the kernel processes gives up after the time-out, but never sooner.
constexpr auto kMinStopBound = std::chrono::seconds(2);

bool BothHostsSet() { return !cv2_sCdHost.IsEmpty() && !cv2_sDiskHost.IsEmpty(); }

// The kernel program made absolute; empty when none is configured.
String KernelPath() {
  if (cv2_sTbKernelName.IsEmpty()) return String();
  ToolkitPath path(cv2_sTbKernelName);
  path.MakeAbsolute();
  return path.GetFull();
}

// "TBKERNEL_TIMEOUT" of [TBCV2] in seconds, 10 when empty.
std::chrono::seconds KernelTimeout() {
  std::string text = "10";
  IN_GetPrivateProfileString("TBCV2", "TBKERNEL_TIMEOUT", text, cv2_sTbwinIni.GetStr());
  const std::int32_t seconds = String(text).ToInt32();
  return std::chrono::seconds(seconds > 0 ? seconds : 0);
}

std::string ClockText(std::chrono::system_clock::time_point at) {
  const std::time_t t = std::chrono::system_clock::to_time_t(at);
  std::tm tm{};
  localtime_r(&t, &tm);
  char text[16];
  std::strftime(text, sizeof text, "%H:%M:%S", &tm);
  return text;
}

// Holds the workstation-wide start/stop section of the kernel while it lives:
// a one-unit semaphore beside the kernel semaphore. Waits at most the kernel
// time-out for it; a program that cannot have it goes on without it (traced)
// rather than hang.
class KernelSection {
 public:
  KernelSection() {
    const t_SemaRow* row = IN_FindSemaRow(kKernelCode);
    if (row == nullptr) return;
    const std::string name = row->pSema->GetName() + "_START";
    const Clock::time_point deadline = Clock::now() + KernelTimeout();
    bool created;
    if (m_section.Open(name, 1, 1, &created) == 0) {
      while (!m_section.TryTake() && Clock::now() < deadline) std::this_thread::sleep_for(kGuardStep);
    }
    if (m_section.Held() == 0 && ut_Trace(1)) {
      ut_TracePrintf(__FILE__, __LINE__, "Kernel-Abschnitt <%s> nicht erhalten", name.c_str());
    }
  }

 private:
  OsSemaphore m_section;  // closing it leaves the section
};

// Steps of the stop once no program holds the kernel: wait while more than
// one kernel process runs, then end every one that is left.
RC EndKernelProcesses(const String& kernel) {
  RC rc = RC_OK;
  const std::chrono::seconds timeout = KernelTimeout();
  const auto startWall = std::chrono::system_clock::now();
  Clock::time_point deadline = Clock::now() + timeout;
  std::int16_t count = CountProc(kernel.GetStr(), false);
  if (ut_Trace(1)) {
    ut_TracePrintf(__FILE__, __LINE__, "Kernel(s) beenden, start: %s, end: %s, Kernels: %d",
                   ClockText(startWall).c_str(), ClockText(startWall + timeout).c_str(), count);
  }
  while (count > 1 && Clock::now() < deadline) {
    std::this_thread::sleep_for(kPollStep);
    count = CountProc(kernel.GetStr(), false);
  }
  deadline = Clock::now() + std::max<Clock::duration>(timeout, kMinStopBound);
  while (FindProc(kernel.GetStr()) != 0) {
    if (Clock::now() >= deadline) {
      if (ut_Trace(1)) {
        ut_TracePrintf(__FILE__, __LINE__, "Kernel <%s> nicht beendet", kernel.GetStr());
      }
      return RC_FAIL;
    }
    rc = IN_StopProcess(kernel.GetStr(), true);
    std::this_thread::sleep_for(kPollStep);
  }
  return rc;
}

}  // namespace

RC IN_StartTBK() {
  if (ut_Trace(1)) {
    ut_TracePrintf(__FILE__, __LINE__, "IN_StartTBK() Entry");
    ut_TracePrintf(__FILE__, __LINE__, "CdHost = <%s>", cv2_sCdHost.GetStr());
    ut_TracePrintf(__FILE__, __LINE__, "DiskHost = <%s>", cv2_sDiskHost.GetStr());
  }
  RC rc = RC_OK;
  if (!BothHostsSet()) {
    const String kernel = KernelPath();
    const String home = ToolkitPath(kernel).GetPath();
    if (ut_Trace(1)) {
      ut_TracePrintf(__FILE__, __LINE__, "TBK = <%s>", kernel.GetStr());
      ut_TracePrintf(__FILE__, __LINE__, "TBHOME = <%s>", home.GetStr());
    }
    std::string service;
    IN_GetPrivateProfileString("TBWIN", "SERVICENAME", service, cv2_sTbwinIni.GetStr());
    if (String(service).Upper().Search("CV2MUX32") == STRING_NOTFOUND) {
      KernelSection section;
      if (!GetApplicationHandle(kKernelCode) && !kernel.IsEmpty()) {
        rc = sb_StartApp(kernel.GetStr(), "", home.GetStr(), 0, 2, nullptr, nullptr, false) ? RC_OK
                                                                                            : RC_FAIL;
      }
      (void)SetApplicationLock(kKernelCode, kMaxCount);
    }
  }
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "IN_StartTBK() Exit nRC = %d", rc);
  return rc;
}

RC IN_StopTBK() {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "cv2_Application::StopTBK() Entry");
  RC rc = RC_OK;
  if (!BothHostsSet()) {
    KernelSection section;
    if (GetApplicationHandle(kKernelCode)) ClearApplicationLock(kKernelCode);
    const String kernel = KernelPath();
    if (!GetApplicationHandle(kKernelCode) && !kernel.IsEmpty()) rc = EndKernelProcesses(kernel);
  }
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "cv2_Application::StopTBK() Exit RC=%d", rc);
  return rc;
}
