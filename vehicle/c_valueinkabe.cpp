#include "vehicle/c_valueinkabe.h"

void c_ValueInKabeBem::Load() {
  m_bLoaded = 0;
  m_value = NO_VALUE;
  double value = 0;
  if (GetDouble(m_pTree, &value) == RC_OK) {
    m_value = value;
    m_bLoaded = 1;
  }
}

RC c_ValueInKabeBem::Store() {
  const RC rc = SetDouble(m_pTree, m_value);
  Load();
  return rc;
}

RC c_ValueInKabeBem::Remove() {
  const RC rc = c_KABEDoubleContainer::Remove(m_pTree);
  Load();
  return rc;
}
