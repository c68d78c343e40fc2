#include "valuation/kxumb01.h"

#include <cstring>

#include "base/cv2_globals.h"
#include "base/ut_error.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkaib.h"
#include "valuation/kxgts_kriterien.h"
#include "vehicle/c_idenazaccess.h"
#include "vehicle/c_idenvincheck.h"

namespace {

Kx_NeubewertungFn g_neubewertung = nullptr;

Date DateOf(const c_DB_DateTime& field) {
  DateTime d;
  field.Get(d);
  return d.GetDatePart();
}

}  // namespace

void Kx_SetNeubewertung(Kx_NeubewertungFn fn) { g_neubewertung = fn; }

c_KXUMB01::c_KXUMB01(t_NdKVRRKAKT* work) : m_pWork(work) {
  m_aDaten.SetAz(work);
  const t_KVRRKAFH* fh = gz_Row<t_KVRRKAFH>(work->pHeads[GZ_KVRRKAFH]);
  if (fh != nullptr) {
    m_lKmAlt = fh->KAFH_KM_GESCH;
    m_nKmAltInd = fh->KAFH_KM_GESCH_ind;
  }
  // The programme seal mark of the working case follows the programme's
  // criteria as they stand when the booking starts.
  c_KXGTS_Kriterien criteria;
  criteria.SetAz(work);
  criteria.Kx_SetzeStufe1(true);
}

RC c_KXUMB01::Kx_CheckMskInhalt(c_KxFrage& frage, t_KxPruefFehler* err) {
  c_KXUMBDAT_Data& d = m_aDaten;
  const c_KXUMBDAT_Prices& p = d.GetPreise();
  if (!p.GetEk().HasValue()) return Kx_PruefFehler(err, KXUMB01_EK, KX_MSG_FELD_LISTE, KX_MSG_FELD_ITEM);
  const double tolerance = Kx_VkToleranzAkt();
  if (!Kx_PreisInGrenze(p.GetEk().Get(), p.GetLnp(), p.GetFuSoWeN(), tolerance)) {
    return Kx_PruefFehler(err, KXUMB01_EK, 4430, 147, std::to_string(tolerance));
  }
  if (!d.GetEink().HasValue()) return Kx_PruefFehler(err, KXUMB01_EINK, 4401, 14);
  if (!d.HasDatumEk()) return Kx_PruefFehler(err, KXUMB01_DATUM_EK, KX_MSG_FELD_LISTE, KX_MSG_FELD_ITEM);
  if (d.GetBaujahr() != 0 && d.GetDatumEk().GetYear() < d.GetBaujahr()) {
    return Kx_PruefFehler(err, KXUMB01_DATUM_EK, 4430, 148);
  }
  if (!d.HasDatumHer()) return Kx_PruefFehler(err, KXUMB01_DATUM_HER, KX_MSG_FELD_LISTE, KX_MSG_FELD_ITEM);
  if (d.GetDatumHer() < d.GetDatumEk()) return Kx_PruefFehler(err, KXUMB01_DATUM_HER, 4469, 22);
  if (!d.GetGaKuerzel().HasValue()) return Kx_PruefFehler(err, KXUMB01_GA, 4430, 138);
  if (!d.GetHereina().HasValue() && !m_sHereina1Name.IsEmpty()) d.SetHereina(String("1"), m_sHereina1Name);
  if (d.GetDatumRgeField().HasValue()) {
    if (!d.GetRGarant().HasValue()) return Kx_PruefFehler(err, KXUMB01_RGARANT, 4430, 139);
    if (!(d.GetDatumHer() < DateOf(d.GetDatumRgeField()))) return Kx_PruefFehler(err, KXUMB01_DATUM_RGE, 4430, 140);
  } else if (d.GetRGarant().HasValue()) {
    return Kx_PruefFehler(err, KXUMB01_DATUM_RGE, 4430, 146);
  }
  if (!d.GetHereina().HasValue()) return Kx_PruefFehler(err, KXUMB01_HEREINA, 4430, 149);
  if (d.IsGegengeschaeft()) {
    if (!frage.Ja(4430, 136)) return Kx_PruefFehler(err, KXUMB01_HEREINA, 0, 0);
    d.ClearGegengeschaeft();
  }
  if (d.IsHereina1OhneGegengeschaeft()) return Kx_PruefFehler(err, KXUMB01_GGESCHA, 4430, 152);
  d.ApplyBookingDefaults();

  // Required dates: the general inspection always, the emissions test
  // outside Germany.
  const c_KXUMBDAT_Dates& t = d.GetTermine();
  if (!t.GetDatumHu().HasValue()) return Kx_PruefFehler(err, KXUMB01_HU, 4400, 139);
  if (!t.GetDatumAu().HasValue() && std::strcmp(cv2_szKdbCountry, "D  ") != 0) {
    return Kx_PruefFehler(err, KXUMB01_AU, 4400, 139);
  }
  const bool ez = t.GetErstZul().HasValue();
  if (ez && DateOf(t.GetDatumHu()) < DateOf(t.GetErstZul())) return Kx_PruefFehler(err, KXUMB01_HU, 4430, 153);
  if (ez && t.GetDatumAu().HasValue() && DateOf(t.GetDatumAu()) < DateOf(t.GetErstZul())) {
    return Kx_PruefFehler(err, KXUMB01_AU, 4430, 154);
  }
  if (d.GetAnzSitz().Get() < 1) return Kx_PruefFehler(err, KXUMB01_SITZE, 4430, 159);
  return RC_OK;
}

RC c_KXUMB01::Kx_CheckKennzeichen(Window* parent, const String& plate, bool modified) {
  if (modified && c_IdenAzAccess(m_pWork, parent).CheckPlateDuplicate(plate) != RC_OK) return rc_From(10);
  m_aDaten.SetAmtlKzVk(plate);
  return RC_OK;
}

RC c_KXUMB01::Kx_CheckFahrgestellnummer(Window* parent, String* text) {
  c_IdenVinCheck check(m_pWork, parent);
  check.SetVin(*text);
  *text = check.GetVin();
  m_aDaten.SetFzIdent(check.GetVin());
  return check.Check() == 0 ? RC_OK : rc_From(3);
}

RC c_KXUMB01::Kx_Buchen() {
  const bool preise = m_aDaten.PreiseGeaendert();
  (void)m_aDaten.Save(false);
  t_KVRRKAIB* ib = gz_Row<t_KVRRKAIB>(m_pWork->pHeads[GZ_KVRRKAIB]);
  ib->KAIB_STATUS_KX = 2;
  // A price-history row that cannot be added does not stop the booking.
  if (preise) (void)m_aDaten.AddPreisHistorie();
  const c_DB_Number<std::int32_t>& km = m_aDaten.GetKmGesch();
  const bool kmGeaendert = km.GetIndicator() != m_nKmAltInd || (km.HasValue() && km.Get() != m_lKmAlt);
  if (!kmGeaendert) return RC_OK;
  if (g_neubewertung == nullptr) {
    static bool reported = false;
    return ut_NotWired("c_DLG_KXIDEN01::Kx_BatchBewertungAz", &reported);
  }
  return g_neubewertung(m_pWork);
}

RC c_KXUMB01::Kx_UmbuchenOhneMaske(t_KxPruefFehler* err) {
  const c_KXUMBDAT_Data& d = m_aDaten;
  if (!d.GetEink().HasValue()) return Kx_PruefFehler(err, KXUMB01_LBL_EINK, 0, 0);
  if (!d.GetGaKuerzel().HasValue()) return Kx_PruefFehler(err, KXUMB01_LBL_GA, 0, 0);
  if (!d.HasDatumEk()) return Kx_PruefFehler(err, KXUMB01_LBL_DATUM_EK, 0, 0);
  if (!d.HasDatumHer()) return Kx_PruefFehler(err, KXUMB01_LBL_DATUM_HER, 0, 0);
  if (!d.GetPreise().GetEk().HasValue()) return Kx_PruefFehler(err, KXUMB01_LBL_EK, 0, 0);
  (void)m_aDaten.Save(false);
  gz_Row<t_KVRRKAIB>(m_pWork->pHeads[GZ_KVRRKAIB])->KAIB_STATUS_KX = 2;
  return RC_OK;
}
