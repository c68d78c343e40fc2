// The case cleaner: prepares an in-memory case tree as a brand-new case or
// as a copy of an existing case. A copy keeps the vehicle, its equipment and
// its valuation; what belongs only to the copied transaction (stamps,
// status, stock and sale data, warranty, fees, reservation, report states,
// leasing, price history and several row lists) is cleared or renewed.
// Each step is a virtual operation so that a derived class can change it.
//
// The cleaner changes the tree in memory only and never frees it. An
// operation that needs a row the tree lacks changes nothing.
#pragma once

#include <cstdint>

#include "base/ut_rc.h"
#include "casestore/c_koralist.h"
#include "platform/tools/tl_string.h"

class Window;
struct t_NdKVRRKAKT;
struct t_KVRRKAKT;
struct t_KVRRKAIB;
struct t_KVRRKAVE;
struct t_KVRRKAIV;
struct t_KVRRKARP;
struct t_KVRRKAFH;
struct t_KVRRKAFZ;
struct t_KVRRKTVI;
struct t_KVRRKAAV;

// Access to the attached tree and the first rows of its single-row tables.
class c_STRAZ {
 public:
  t_NdKVRRKAKT* GetRoot() const { return m_pAz; }
  t_KVRRKAKT* GetKakt() const;
  t_KVRRKAIB* GetKaib() const;
  t_KVRRKAVE* GetKave() const;
  t_KVRRKAIV* GetKaiv() const;
  t_KVRRKARP* GetKarp() const;
  t_KVRRKAFH* GetKafh() const;
  t_KVRRKAFZ* GetKafz() const;
  t_KVRRKTVI* GetKtvi() const;
  // True when the case was entered by hand (KAKT_ERF "m").
  bool IstManuell() const;
  // Frees every node of the list and empties the head.
  void FreeList(std::uint16_t head);

 protected:
  t_NdKVRRKAKT* m_pAz = nullptr;
};

class c_MrProper : public c_STRAZ {
 public:
  c_MrProper() = default;
  c_MrProper(t_NdKVRRKAKT* tree, Window* parent);
  virtual ~c_MrProper() = default;
  c_MrProper(const c_MrProper&) = delete;
  c_MrProper& operator=(const c_MrProper&) = delete;

  virtual void ClearAzName();
  virtual void InitStamps();
  virtual void ResetStatus(std::int8_t status);
  virtual void ClearAddresses();
  virtual void ClearMileage();
  virtual void ClearReportState();
  virtual void ClearTradeIn();
  virtual void ClearWarranty();
  virtual void ClearTextVariables();
  virtual void Av2Def();
  // 0, or RC_FAIL without tree or row.
  virtual RC Av2DefRow(t_KVRRKAAV* row);
  virtual void ClearValuationValues();
  virtual void ClearStockData();
  virtual void ClearIdentData();
  virtual void ClearServiceDates();
  virtual void ClearSalePrices();
  virtual void ClearStockDays();
  virtual void InitRepairData();
  virtual void ClearDates();
  virtual void ClearPriceHistory();
  virtual void ClearFees();
  virtual void ClearLeasing();
  virtual void ClearKaab();
  virtual void ClearReservation();
  // InitStamps; false without a tree.
  virtual bool Init();
  // Attaches the tree and loads its residual-value rules (failures ignored).
  virtual void SetAz(t_NdKVRRKAKT* tree, Window* parent);
  // Loads the case (as c_QEFNODE::LadeAzFuerKx with load status 2) and
  // prepares it as a copy; the tree stays the caller's in every case.
  virtual RC LogicalCopy(Window* parent, const char* caseNo, t_NdKVRRKAKT** tree, bool messages, String* errorText,
                         std::int16_t flags, std::int32_t* taId, bool boxFor170);
  virtual RC CheckCopy(std::int32_t* taId);
  virtual bool Init4Copy();
  virtual bool Init4New();

 protected:
  c_KORAList m_rules;
  Window* m_pParent = nullptr;
};

// Seams to subsystems not built here; until they are installed the steps
// that need them are skipped and reported loudly (ut_NotWired).
// The target stock days for a price (the cost and margin calculator).
using Kxg_SollStandtage = RC (*)(t_NdKVRRKAKT* tree, double price, std::int16_t* days);
void Kxg_SetSollStandtage(Kxg_SollStandtage calculator);
// The reset of the export-report states of a case (vehicle export).
using Kxg_ExportMeldungReset = RC (*)(t_NdKVRRKAKT* tree);
void Kxg_SetExportMeldungReset(Kxg_ExportMeldungReset reset);

// Number of column names the cleaner's rules could not find in the table
// descriptions (0 while rules and tables agree).
std::uint32_t Kxg_MrProperUnbekannteSpalten();
