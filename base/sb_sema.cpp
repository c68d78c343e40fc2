#include "base/sb_sema.h"

#include <cstdio>
#include <cstring>

#include "base/in_ini.h"
#include "base/ut_trace.h"
#include "platform/os/os_atom.h"

std::int32_t IN_nTbKernel = 0;

namespace {

constexpr std::int32_t kMaxCount = 2147483647;
constexpr const char* kCounterCode = "CNT ";
constexpr const char* kProductCode = "CVII";
constexpr const char* kNamePlaceholder = "_00000";

void ReadKernelNumber() {
  if (IN_nTbKernel != 0 || cv2_sTbwinIni.IsEmpty()) return;
  std::string text;
  if (IN_GetPrivateProfileString("TBWIN", "TBKERNEL", text, cv2_sTbwinIni.GetStr()) > 0) {
    IN_nTbKernel = String(text).ToInt32();
  }
}

// The row's semaphore name with the kernel number in place of "_00000".
std::string CompletedName(const t_SemaRow& row) {
  std::string name = row.pszSema;
  const std::size_t at = name.find(kNamePlaceholder);
  if (IN_nTbKernel != 0 && at != std::string::npos) {
    char number[16];
    std::snprintf(number, sizeof number, "_%05d", IN_nTbKernel);
    name.replace(at, std::string::npos, number);
  }
  return name;
}

}  // namespace

sbSemaphore::sbSemaphore(const char* name, std::int32_t maximum, std::int32_t initial)
    : m_name(name ? name : ""), m_maximum(maximum), m_initial(initial < 0 ? maximum : initial) {}

sbSemaphore::~sbSemaphore() = default;  // the handle closes itself

bool sbSemaphore::Exists(const char* name) { return name && OsSemaphore::Exists(name); }

bool sbSemaphore::Enter() {
  bool created = false;
  if (!m_handle.IsOpen() && m_handle.Open(m_name, m_initial, m_maximum, &created) != 0) return false;
  if (!m_handle.TryTake()) return false;
  if (created) {
    m_current = m_initial - 1;
  } else if (m_current >= 0) {
    --m_current;
  }
  return true;
}

bool sbSemaphore::Leave(std::int32_t count) {
  if (m_handle.IsOpen()) {
    std::int32_t previous = -1;
    if (m_handle.Release(count, &previous) != 0) return false;
    m_current = previous + count;
    if (m_current == m_maximum || m_handle.Held() == 0) {
      m_handle.Close();
      m_current = -1;
    }
  }
  return true;
}

t_SemaRow* IN_FindSemaRow(const char* code) {
  if (code == nullptr || code[0] == '\0') return nullptr;
  const std::size_t len = std::strlen(code);
  t_SemaRow* row = sSemaTable;
  while (row->szAnwKurz[0] != '\0' && std::strncmp(row->szAnwKurz, code, len) != 0) ++row;
  if (row->szAnwKurz[0] == '\0') return nullptr;
  ReadKernelNumber();
  if (row->pSema == nullptr) {
    row->pSema = ut_New(new sbSemaphore(CompletedName(*row).c_str(), kMaxCount, kMaxCount), __FILE__,
                        __LINE__);
  }
  return row;
}

RC SetApplicationLock(const char* code, std::int32_t count) {
  if (ut_Trace(1)) {
    ut_TracePrintf(__FILE__, __LINE__, "SetApplicationLock Entry, AnwKurz = <%s>, Count = %d",
                   code ? code : "", count);
  }
  RC rc = RC_FAIL;
  const t_SemaRow* row = IN_FindSemaRow(code);
  if (row != nullptr && row->pSema->Enter()) rc = RC_OK;
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "SetApplicationLock Exit nRC = %d", rc);
  return rc;
}

void ClearApplicationLock(const char* code) {
  if (ut_Trace(1)) {
    ut_TracePrintf(__FILE__, __LINE__, "ClearApplicationLock Entry, AnwKurz = <%s>", code ? code : "");
  }
  t_SemaRow* row = IN_FindSemaRow(code);
  if (row != nullptr) {
    if (row->pszAtom[0] != '\0' && os_GlobalFindAtom(row->pszAtom) &&
        os_GlobalDeleteAtom(row->pszAtom) == 0 && ut_Trace(1)) {
      ut_TracePrintf(__FILE__, __LINE__, "Atom <%s)> gel\xF6scht", row->pszAtom);
    }
    sbSemaphore* sema = row->pSema;
    if (sema->Leave(1) && ut_Trace(1)) {
      ut_TracePrintf(__FILE__, __LINE__, "Semaphore <%s)> freigegeben", sema->GetName().c_str());
    }
    if (!sbSemaphore::Exists(sema->GetName().c_str())) {
      if (ut_Trace(1)) {
        ut_TracePrintf(__FILE__, __LINE__, "Semaphore <%s)> gel\xF6scht", sema->GetName().c_str());
      }
      delete static_cast<sbSemaphore*>(ut_RemoveNewBlock(sema));
      row->pSema = nullptr;
    }
  }
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "ClearApplicationLock Exit");
}

bool GetApplicationHandle(const char* code) {
  const t_SemaRow* row = IN_FindSemaRow(code);
  const bool exists = row != nullptr && sbSemaphore::Exists(row->pSema->GetName().c_str());
  if (ut_Trace(1)) {
    ut_TracePrintf(__FILE__, __LINE__, "GetApplicationHandle <%s>, handle = %d", code ? code : "",
                   exists ? 1 : 0);
  }
  return exists;
}

RC IN_CountInstance() {
  const RC rc = SetApplicationLock(ProgInfo.szAnwKurz, kMaxCount);
  if (rc != RC_OK) return rc;
  return SetApplicationLock(kCounterCode, kMaxCount);
}

void IN_UncountInstance() {
  ClearApplicationLock(ProgInfo.szAnwKurz);
  ClearApplicationLock(kCounterCode);
}

void IN_ClearProductLock() { ClearApplicationLock(kProductCode); }
