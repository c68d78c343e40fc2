// The lookup lists of the rebooking data record, each built on its first
// request and kept; a list handed in by the caller is used instead and
// stays the caller's. The lists that depend on the vehicle kind are built
// again when a later request names another kind.
#pragma once

#include <cstdint>
#include <memory>

class c_Besteuerung_List;
class c_KVRRKBFI_List;
class c_KVRRRFHN_List;
class c_kxgKVRRKBKB_List;
class c_kxgKVRRKFFG_List;
class c_kxgKVRRKFGA_List;

class c_KXUMBDAT_MasterDataService {
 public:
  explicit c_KXUMBDAT_MasterDataService(std::int16_t partnerSystem = 1);
  virtual ~c_KXUMBDAT_MasterDataService();
  c_KXUMBDAT_MasterDataService(const c_KXUMBDAT_MasterDataService&) = delete;
  c_KXUMBDAT_MasterDataService& operator=(const c_KXUMBDAT_MasterDataService&) = delete;

  // Users of kinds 2 and 4.
  c_kxgKVRRKBKB_List* GetUserList();
  c_KVRRRFHN_List* GetRfhnList();
  c_KVRRKBFI_List* GetKbfiList();
  c_Besteuerung_List* GetBesteuerungList();
  c_kxgKVRRKFGA_List* GetKfgaList(std::int8_t kind);
  c_kxgKVRRKFFG_List* GetKffgList(std::int8_t kind);

 private:
  std::int16_t m_nPsys;
  std::unique_ptr<c_kxgKVRRKBKB_List> m_pUser;
  std::unique_ptr<c_KVRRRFHN_List> m_pRfhn;
  std::unique_ptr<c_KVRRKBFI_List> m_pKbfi;
  std::unique_ptr<c_Besteuerung_List> m_pSteuer;
  std::unique_ptr<c_kxgKVRRKFGA_List> m_pKfga;
  std::unique_ptr<c_kxgKVRRKFFG_List> m_pKffg;
  std::int8_t m_nKfgaKind = -1;
  std::int8_t m_nKffgKind = -1;
};
