#include "print/c_bewdruckjob.h"

#include "base/ut_error.h"
#include "casestore/gz_casetree.h"
#include "casestore/kxg_modes.h"
#include "platform/tools/resstr.h"
#include "print/c_ausstattungendruck.h"
#include "print/c_kx_druck.h"
#include "print/c_kxbewd01.h"
#include "print/c_kxdru04.h"
#include "print/c_verkaeuferinfodruck.h"
#include "print/kxdru06.h"
#include "tables/kvrrkakt.h"

c_BewDruckJob::c_BewDruckJob() : m_nWaehrung(Kxg_GetWaehrungModus()), m_bFormAus(IsFormulardruckTV()) {}

c_BewDruckJob::~c_BewDruckJob() = default;

void c_BewDruckJob::SetProduktNamen() {
  switch (m_nKind) {
    case 11: case 12: m_sProdukt = res_String(4400, 8); m_sLayout = res_String(4400, 154); break;
    case 13: case 18: m_sProdukt = m_sLayout = res_String(4400, 155); break;
    case 16: m_sProdukt = res_String(4400, 84); m_sLayout = res_String(4400, 152); break;
    case 19: m_sProdukt = m_sLayout = res_String(4400, 156); break;
    default: break;
  }
  m_bFormLayout = !m_sLayout.empty() && ExistiertLayoutInDb(String(m_sLayout), String(res_String(4977, 58)));
}

RC c_BewDruckJob::InitForCase(Window* parent, t_NdKVRRKAKT* tree, std::int16_t kind, bool direct,
                              std::int16_t copies, bool purchaseValue, bool fromReference, bool goOn,
                              std::int16_t commission) {
  m_pParent = parent;
  m_pTree = tree;
  m_nKind = kind;
  m_bDirekt = direct;
  m_nKopien = copies;
  m_bEinkauf = purchaseValue;
  m_bReferenz = fromReference;
  m_bWeiter = goOn;
  m_nProvision = commission;
  m_pTextListe = nullptr;
  SetProduktNamen();
  m_faelle.clear();
  if (tree == nullptr) return m_nResult = RC_PARAM;
  std::string az(tree->pData->KAKT_AZ);
  while (!az.empty() && az.back() == ' ') az.pop_back();
  m_faelle.push_back(az);
  return m_nResult = RC_OK;
}

RC c_BewDruckJob::InitForList(Window* parent, const std::vector<std::string>* lines, bool direct,
                              std::int16_t copies, bool fromReference, bool goOn, std::int16_t kind,
                              t_NdKVRRKAKT* tree) {
  m_pParent = parent;
  m_pTextListe = lines;
  m_pTree = tree;
  m_nKind = kind;
  SetProduktNamen();
  if (!((kind == 18 || kind == 19) && !m_bFormAus && m_bFormLayout)) m_nKind = 15;
  m_bDirekt = direct;
  m_nKopien = copies;
  m_bReferenz = fromReference;
  m_bWeiter = goOn;
  m_faelle.assign(1, std::string());
  return m_nResult = RC_OK;
}

RC c_BewDruckJob::InitForCaseList(Window* parent, const std::vector<std::string>& cases, std::int16_t kind,
                                  bool direct, std::int16_t copies, bool purchaseValue, bool fromReference,
                                  bool goOn, std::int16_t commission) {
  m_pParent = parent;
  m_pTree = nullptr;
  m_pTextListe = nullptr;
  m_nKind = kind;
  m_bDirekt = direct;
  m_nKopien = copies;
  m_bEinkauf = purchaseValue;
  m_bReferenz = fromReference;
  m_bWeiter = goOn;
  m_nProvision = commission;
  SetProduktNamen();
  m_faelle = cases;
  return m_nResult = RC_OK;
}

RC c_BewDruckJob::Run() {
  if (m_nResult != RC_OK) return m_nResult;
  m_druck = std::make_unique<c_KX_Druck>(m_pParent, &m_meldungen, m_pTree);
  m_druck->SetVorlagenAusReferenz(m_bReferenz);
  m_druck->SetTextListe(m_pTextListe);
  m_druck->SetPrinter(m_pPrinter);
  m_druck->SetWiederholung(m_bWiederholung);
  m_druck->SetPgInclMwstMO(m_bPgInclMwstMO);
  m_druck->SetPgInclMwstG(m_bPgInclMwstG);
  m_druck->SetArtWertangabe(m_nArtWertangabe);
  m_druck->SetWunschwaehrung(m_nWaehrung, m_bZusatz);
  if (m_nKind == 58) m_druck->SetProvisionsNr(m_nProvision);
  m_druck->SetKopien(m_nKopien);
  m_druck->SetEinkaufswert(m_bEinkauf);
  m_druck->SetWiederbeschaffungswert(false);
  RC rc = m_bDirekt ? RunDirect() : RunPreview();
  if (rc != RC_NOMEM && !m_meldungen.empty()) {
    c_KXDRU04 liste(m_pParent, 16);
    (void)liste.Run(m_meldungen);
    rc = RC_OK;
  }
  m_meldungen.clear();
  m_druck.reset();
  return rc;
}

bool c_BewDruckJob::FormDruck() const { return !m_bFormAus && m_druck->IsFormDruckErlaubt() && m_bFormLayout; }

RC c_BewDruckJob::RunPreview() {
  if (m_faelle.empty()) return RC_PARAM;
  m_druck->SetFallListe(&m_faelle);
  m_druck->SetPreviewMode();
  if (FormDruck()) return CallAktenzeichenFormular(true, m_faelle.front());
  return m_druck->PrintDocument(m_nKind, m_faelle.front());
}

RC c_BewDruckJob::RunDirect() {
  if (m_faelle.empty()) return RC_PARAM;
  RC rc = RC_OK;
  for (const std::string& az : m_faelle) {
    if (rc != RC_OK && !m_bWeiter) break;
    rc = m_druck->LoadCase(az);
    if (rc == RC_OK) rc = FormDruck() ? CallAktenzeichenFormular(false, az) : m_druck->PrintDocument(m_nKind, az);
    (void)m_druck->AzUnlock(az);
    m_druck->FreeCase();
  }
  return rc;
}

RC c_BewDruckJob::CallAktenzeichenFormular(bool preview, const std::string&) {
  const enPrintTarget target = preview ? 1 : 2;
  if (m_nKind == 13 || m_nKind == 18) {
    c_AusstattungenDruck form(m_pParent, m_druck->GetCaseTree());
    form.SetDruckArt(m_nKind);
    return form.PrintFormular(String(m_sLayout), target, m_nKopien, String()) ? RC_OK : RC_PRINTERR;
  }
  if (m_nKind == 19) {
    c_VerkaeuferInfoDruck form(m_pParent, m_druck->GetCaseTree());
    return form.PrintFormular(String(m_sLayout), target, m_nKopien, String()) ? RC_OK : RC_PRINTERR;
  }
  if (m_nKind != 16) {
    // The form printer of the repair list is not part of this program yet.
    static bool reported = false;
    return (m_nKind >= 11 && m_nKind <= 17) ? ut_NotWired("c_KXINST01", &reported) : RC_OK;
  }
  c_KXBEWD01 form(m_pParent, m_druck->GetCaseTree());
  form.SetDruckArt(m_nKind);
  return form.PrintFormular(String(m_sLayout), target, m_nKopien, String()) ? RC_OK : RC_PRINTERR;
}
