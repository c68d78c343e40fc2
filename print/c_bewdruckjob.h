// The print job through which dialogs of other subsystems print one document
// kind for one case, a list of cases, or a text list without case: it builds
// a printout for the run, prints directly or shows the preview, uses a form
// layout instead of the template where one exists, and shows the messages
// of the run afterwards.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/ut_rc.h"

class Printer;
class Window;
class c_KX_Druck;
struct t_NdKVRRKAKT;

class c_BewDruckJob {
 public:
  c_BewDruckJob();
  ~c_BewDruckJob();
  c_BewDruckJob(const c_BewDruckJob&) = delete;
  c_BewDruckJob& operator=(const c_BewDruckJob&) = delete;

  RC InitForCase(Window* parent, t_NdKVRRKAKT* tree, std::int16_t kind, bool direct, std::int16_t copies,
                 bool purchaseValue, bool fromReference, bool goOn, std::int16_t commission);
  RC InitForList(Window* parent, const std::vector<std::string>* lines, bool direct, std::int16_t copies,
                 bool fromReference, bool goOn, std::int16_t kind, t_NdKVRRKAKT* tree);
  RC InitForCaseList(Window* parent, const std::vector<std::string>& cases, std::int16_t kind, bool direct,
                     std::int16_t copies, bool purchaseValue, bool fromReference, bool goOn, std::int16_t commission);
  void SetPrinter(Printer* printer) { m_pPrinter = printer; }
  void SetWiederholung(bool on) { m_bWiederholung = on; }
  void SetPgInclMwstMO(bool on) { m_bPgInclMwstMO = on; }
  void SetPgInclMwstG(bool on) { m_bPgInclMwstG = on; }
  void SetArtWertangabe(std::int32_t kind) { m_nArtWertangabe = kind; }

  // Prints: 0, 10 not set up or no case, 9 memory, or the last case's result;
  // shown messages make it 0.
  RC Run();
  std::int16_t GetKind() const { return m_nKind; }
  bool IsFormLayout() const { return m_bFormLayout; }

 private:
  void SetProduktNamen();
  RC RunPreview();
  RC RunDirect();
  bool FormDruck() const;
  RC CallAktenzeichenFormular(bool preview, const std::string& az);

  Window* m_pParent = nullptr;
  std::int16_t m_nKind = 0;
  bool m_bDirekt = true;
  std::int16_t m_nKopien = 1;
  bool m_bEinkauf = false;
  bool m_bReferenz = false;
  bool m_bWeiter = false;
  std::int16_t m_nProvision = 0;
  const std::vector<std::string>* m_pTextListe = nullptr;
  Printer* m_pPrinter = nullptr;
  bool m_bWiederholung = false;
  bool m_bPgInclMwstMO = false;
  bool m_bPgInclMwstG = false;
  std::int32_t m_nArtWertangabe = 0;
  std::int32_t m_nWaehrung = 1;
  bool m_bZusatz = false;
  RC m_nResult = RC_PARAM;
  std::vector<std::string> m_faelle;
  t_NdKVRRKAKT* m_pTree = nullptr;
  std::vector<std::string> m_meldungen;
  std::unique_ptr<c_KX_Druck> m_druck;
  bool m_bFormLayout = false;
  bool m_bFormAus = false;
  std::string m_sProdukt;
  std::string m_sLayout;
};
