#include "valuation/kxumbdat_service.h"

#include "casestore/kxg_lists.h"
#include "casestore/kxg_users.h"
#include "valuation/kxver01_listen.h"

c_KXUMBDAT_MasterDataService::c_KXUMBDAT_MasterDataService(std::int16_t partnerSystem) : m_nPsys(partnerSystem) {}

c_KXUMBDAT_MasterDataService::~c_KXUMBDAT_MasterDataService() = default;

c_kxgKVRRKBKB_List* c_KXUMBDAT_MasterDataService::GetUserList() {
  if (!m_pUser) {
    m_pUser = std::make_unique<c_kxgKVRRKBKB_List>();
    m_pUser->SetWhereArt();
    (void)m_pUser->Load(true);
  }
  return m_pUser.get();
}

c_KVRRRFHN_List* c_KXUMBDAT_MasterDataService::GetRfhnList() {
  if (!m_pRfhn) m_pRfhn = std::make_unique<c_KVRRRFHN_List>(m_nPsys);
  return m_pRfhn.get();
}

c_KVRRKBFI_List* c_KXUMBDAT_MasterDataService::GetKbfiList() {
  if (!m_pKbfi) m_pKbfi = std::make_unique<c_KVRRKBFI_List>();
  return m_pKbfi.get();
}

c_Besteuerung_List* c_KXUMBDAT_MasterDataService::GetBesteuerungList() {
  if (!m_pSteuer) m_pSteuer = std::make_unique<c_Besteuerung_List>();
  return m_pSteuer.get();
}

c_kxgKVRRKFGA_List* c_KXUMBDAT_MasterDataService::GetKfgaList(std::int8_t kind) {
  if (!m_pKfga || m_nKfgaKind != kind) {
    m_pKfga = std::make_unique<c_kxgKVRRKFGA_List>(kind);
    m_nKfgaKind = kind;
  }
  return m_pKfga.get();
}

c_kxgKVRRKFFG_List* c_KXUMBDAT_MasterDataService::GetKffgList(std::int8_t kind) {
  if (!m_pKffg || m_nKffgKind != kind) {
    m_pKffg = std::make_unique<c_kxgKVRRKFFG_List>(kind);
    m_nKffgKind = kind;
  }
  return m_pKffg.get();
}
