// Named semaphores of the program family, the application lock by
// application code and the counting of running instances.
//
// Each program of an installation holds one unit of the semaphore of its
// application code while it runs (rows of sSemaTable, cv2_globals.h); a
// semaphore exists while any process holds it. The names end in the kernel
// number ("_00000" becomes "_%05d"), so that installations side by side on one
// workstation do not see each other. The semaphores are the platform's
// (os_semaphore.h): a process that ends without letting go gives its units
// back all the same. An open handle keeps its semaphore in existence, so a
// handle never outlives its semaphore.
#pragma once

#include <cstdint>
#include <string>

#include "base/cv2_globals.h"
#include "base/ut_rc.h"
#include "platform/os/os_semaphore.h"

class sbSemaphore {
 public:
  // initial -1 stands for the maximum.
  sbSemaphore(const char* name, std::int32_t maximum, std::int32_t initial);
  virtual ~sbSemaphore();
  sbSemaphore(const sbSemaphore&) = delete;
  sbSemaphore& operator=(const sbSemaphore&) = delete;

  // Whether a semaphore of that name exists on the system.
  static bool Exists(const char* name);

  // Opens (or creates) the semaphore unless it is open, and takes one unit
  // without waiting. True when a unit was taken.
  bool Enter();
  // Gives back n units. False when the release failed (the handle stays
  // open). When this process holds no unit any more, the handle is closed,
  // so that the semaphore exists exactly while some process holds a unit.
  bool Leave(std::int32_t count);

  const std::string& GetName() const { return m_name; }
  std::int32_t GetMaximum() const { return m_maximum; }
  // The count after this process's last Enter or Leave; -1 when unknown.
  std::int32_t GetCurrent() const { return m_current; }
  bool HasHandle() const { return m_handle.IsOpen(); }

 private:
  std::string m_name;
  std::int32_t m_maximum;
  std::int32_t m_current = -1;
  std::int32_t m_initial;
  OsSemaphore m_handle;
};

// Kernel number of the installation: 0 until read from "TBWIN"/"TBKERNEL" of
// cv2_sTbwinIni (read again on each look-up while it is 0).
extern std::int32_t IN_nTbKernel;

// The row of sSemaTable whose application code begins with code (compared
// over the length of code), its semaphore object created; null when no row
// matches.
t_SemaRow* IN_FindSemaRow(const char* code);

// Takes one unit of the code's semaphore: 0, or RC_FAIL when no unit was
// free, the semaphore could not be opened or the code is unknown.
RC SetApplicationLock(const char* code, std::int32_t count);
// Deletes the code's atom when one exists and gives back one unit of its
// semaphore; the semaphore object goes when the semaphore is gone.
void ClearApplicationLock(const char* code);
// True when the code's semaphore exists on the system.
bool GetApplicationHandle(const char* code);

// Counts this instance: one unit of the program's own semaphore and one of
// "CNT ". 0 or RC_FAIL. A second instance is counted, not refused.
RC IN_CountInstance();
void IN_UncountInstance();
// Clears the product-wide lock "CVII" and its atom.
void IN_ClearProductLock();
