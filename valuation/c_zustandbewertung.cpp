#include "valuation/c_zustandbewertung.h"

#include <cstdio>
#include <cstring>

#include "base/cv2_globals.h"
#include "base/ut_trace.h"
#include "casestore/gz_casetree.h"
#include "casestore/kxg_mwst.h"
#include "casestore/kxg_round.h"
#include "platform/tools/resstr.h"
#include "platform/tools/tl_date.h"
#include "store/sb_parm.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkaib.h"
#include "valuation/c_calcwbf.h"
#include "valuation/kx_mwert.h"
#include "valuation/kxg_bewertung.h"
#include "vehicle/c_kabecontainer.h"
#include "vehicle/c_netpricerule.h"
#include "vehicle/c_va32activator.h"

namespace {

template <typename T>
T* Row(const t_NdKVRRKAKT* tree, std::uint16_t head) {
  return tree ? gz_Row<T>(tree->pHeads[head]) : nullptr;
}

template <std::size_t N>
void Kopiere(char (&to)[N], const char* from) {
  std::snprintf(to, N, "%s", from);
}

// The valuation trace: one line per step of the chain in the program's
// trace while it is switched on.
#define ZUS_TRACE(...)                                            \
  do {                                                            \
    if (ut_TraceWord) ut_TracePrintf(__FILE__, __LINE__, __VA_ARGS__); \
  } while (0)

constexpr std::int16_t kKindPrivatImport = 62;

}  // namespace

// ---- gathering the inputs ---------------------------------------------------------

c_ZustandBerechnung::c_ZustandBerechnung(t_NdKVRRKAKT* tree, c_Reifenbewertung* tyres, bool neuerSatz)
    : m_tree(tree), m_tyres(tyres), m_neuerSatz(neuerSatz), m_calc(new c_CalcWbf(tree)) {
  m_manuelleFaktoren = m_calc->kxg_FreieFaktorenInAz();
  Sammle();
}

c_ZustandBerechnung::~c_ZustandBerechnung() {
  m_tyres->Bereifung().KuerzeAuf(0);
  delete m_calc;
}

void c_ZustandBerechnung::Sammle() {
  t_KVRRKAFZ* kafz = Row<t_KVRRKAFZ>(m_tree, GZ_KVRRKAFZ);
  const t_KVRRKAFH* kafh = Row<t_KVRRKAFH>(m_tree, GZ_KVRRKAFH);
  const t_KVRRKAIB* kaib = Row<t_KVRRKAIB>(m_tree, GZ_KVRRKAIB);
  if (kafz == nullptr || kafh == nullptr) return;
  Ut_ZUS_Struktur& z = m_zus;
  z.fza = kafh->KAFH_FZA_MA_2;
  z.werterhoehung = kafz->KAFZ_WERT_ERH;
  Kopiere(z.werterhoehungM, kafz->KAFZ_KZ_WE_ER_M);
  Kopiere(z.insArt, kafz->KAFZ_KZ_INS_S_I);
  z.insWertS = kafz->KAFZ_INS_WE_S;
  Kopiere(z.insWertSM, kafz->KAFZ_KZ_INS_S_M);
  z.insWertI = kafz->KAFZ_INS_WE_I;
  z.insAnteil = kafz->KAFZ_PR_INS_WE / 100;
  z.zustand = kafz->KAFZ_FZ_ZUSTAND;
  Kopiere(z.unfall, kafz->KAFZ_KZ_UNF[0] == ' ' || kafz->KAFZ_KZ_UNF[0] == '\0' ? "U" : kafz->KAFZ_KZ_UNF);
  z.rahmen = kafz->KAFZ_KZ_RAHMEN;
  z.garantieFall = kafz->KAFZ_KZ_GAR_FAE;
  z.garantie = kafz->KAFZ_GARANTIE;
  z.fussnotenSa = kafz->KAFZ_FU_SO_WE;
  Kopiere(z.fussnotenSaM, kafz->KAFZ_KZ_FU_SO_M);
  if (z.fza == 2) {
    z.aufbauAuto = kafz->KAFZ_AUFBAU_WE_ind == 0 ? kafz->KAFZ_AUFBAU_WE : 0;
    z.aufbauAutoInd = kafz->KAFZ_AUFBAU_WE_ind;
    z.aufbauMan = kafz->KAFZ_AUFB_WE_M_ind == 0 ? kafz->KAFZ_AUFB_WE_M : 0;
    z.aufbauManInd = kafz->KAFZ_AUFB_WE_M_ind;
  }
  z.wertminderung = kafz->KAFZ_WERT_MIND;
  if (kxg_VA32Activator().IsActive()) {
    (void)Kxg_PrivatImportWert(m_tree, &z.privatImport);
    ZUS_TRACE("VA32 AKTIV! PRIVAT IMPORT setzen: %f ", z.privatImport);
  }
  z.verkaufsfoerderung = kafz->KAFZ_VERK_FOERD;
  z.besitzerKorrektur = kafz->KAFZ_AB_HW_PR;
  z.anpassungsfaktor = kafz->KAFZ_KOR_FAK;
  z.mwstSatz = kafz->KAFZ_MWST_SATZ;
  z.preisKorrigiert = kafz->KAFZ_KVR_VK_KOR;
  if (kafz->KAFZ_KZ_STEU[0] != 'D' && kafz->KAFZ_KZ_STEU[0] != 'R') Kopiere(kafz->KAFZ_KZ_STEU, "D");
  z.steuerArt = kafz->KAFZ_KZ_STEU[0];
  z.besteuerung = res_String(4400, z.steuerArt == 'R' ? 44 : 45);
  z.instInHs = kaib != nullptr ? kaib->KAIB_KZ_INST_HS : "";
  if (kafz->KAFZ_KF_GRUND_ind == 0) Kopiere(z.kfGrund, kafz->KAFZ_KF_GRUND);
  z.reifenwertGesamt = kafz->KAFZ_RWE_GESAMT;

  m_tyres->Bereifung().Serie().FuelleSerienliste(m_tree, &m_tyres->Satz());

  const char flag = kafz->KAFZ_KZ_RWE_M[0];
  Kopiere(kafz->KAFZ_KZ_RWE_M, !m_neuerSatz && (flag == 'M' || flag == 'A') ? (flag == 'M' ? "M" : "A") : "A");
  Kopiere(z.reifenwertM, kafz->KAFZ_KZ_RWE_M);

  m_tyres->Satz().code[0] = m_neuerSatz ? 'N' : kafz->KAFZ_KZ_REIFEN[0] == 'P' ? 'P' : 'M';
}

// ---- the value chain --------------------------------------------------------------

void c_ZustandBerechnung::BerechneReparaturen(double* marge, double* minderung) const {
  *marge = *minderung = 0;
  if (m_zus.instInHs == "J")
    *marge = m_zus.insWertS;
  else if (m_zus.insArt[0] != 'I')
    *minderung = std::min(0.0, m_zus.insWertI - m_zus.insWertS);
  *marge = Kxg_RundeBetragAktWaehrung(*marge * m_zus.insAnteil, 0);
  *minderung = Kxg_RundeBetragAktWaehrung(*minderung * m_zus.insAnteil, 0);
}

void c_ZustandBerechnung::Bewerte() {
  Ut_ZUS_Struktur& z = m_zus;
  const c_Reifensatz& satz = m_tyres->Satz();
  ZUS_TRACE("==========================\nStart ZUSTAND Bewertung\n==========================");
  ZUS_TRACE("Preis nach EZL-Korrektur (incl. Serienreifen):\t \t%.2lf", z.preisKorrigiert);
  t_KxgBewertung in;
  in.dPreisNachEzl = z.preisKorrigiert;
  in.dFussnotenSA = z.fussnotenSa;
  in.dAufbauten = z.aufbauManInd == 0 ? z.aufbauMan : z.aufbauAutoInd == 0 ? z.aufbauAuto : 0;
  in.dWerterhoehung = z.werterhoehung;
  in.dWertminderung = z.wertminderung;
  in.dReifenwert = satz.gesamt;
  in.dSerienreifen = satz.serie;
  in.dAnpassungsfaktor = z.anpassungsfaktor >= 70 && z.anpassungsfaktor <= 130 ? z.anpassungsfaktor : 100;
  in.dBesitzerKorrektur = z.besitzerKorrektur;
  in.dPrivatImport = z.privatImport;
  t_KxgBewertungErgebnis out;
  kxg_Bewertung(in, &out);
  ZUS_TRACE("Fussnoten und Sonderausstattungen:\t\t+\t%.2lf", z.fussnotenSa);
  if (z.aufbauManInd == 0)
    ZUS_TRACE("Restwert der LKW-Aufbauten (man.):\t\t+\t%.2lf", z.aufbauMan);
  else if (z.aufbauAutoInd == 0)
    ZUS_TRACE("Restwert der LKW-Aufbauten (aut.):\t\t+\t%.2lf", z.aufbauAuto);
  else
    ZUS_TRACE("Restwert der LKW-Aufbauten nicht vorhanden");
  ZUS_TRACE("Werterhoehung fuer durchg. Reparaturen:\t\t+\t%.2lf", z.werterhoehung);
  ZUS_TRACE("Wertminderung fuer Unfall:\t\t\t-\t%.2lf", z.wertminderung);
  ZUS_TRACE("50%% Serienreifen:\t\t\t\t-\t%.2lf", satz.serie);
  ZUS_TRACE("Reifenwert:\t\t\t\t\t+\t%.2lf", satz.gesamt);
  ZUS_TRACE("Korrektur fuer Besitzer: \t%d%%\t\t-\t%.2lf", z.besitzerKorrektur, out.dBesitzerAbzug);
  ZUS_TRACE("Anpassungsfaktor: \t\t%d%%\t\t+\t%.2lf", z.anpassungsfaktor, out.dAnpassung);
  z.vk = out.dBewertungsergebnis;
  double marge = 0, minderung = 0;
  BerechneReparaturen(&marge, &minderung);
  ZUS_TRACE("Wertminderung fuer erford. Reparaturen:\t\t-\t%.2lf", minderung);
  z.vk += minderung;
  z.vk += z.garantie;
  BerechneEkVk();
}

void c_ZustandBerechnung::BerechneEkVk() {
  Ut_ZUS_Struktur& z = m_zus;
  double marge = 0, minderung = 0;
  BerechneReparaturen(&marge, &minderung);
  if (z.vk < 0) z.vk = 0;
  t_KVRRKAFZ* kafz = Row<t_KVRRKAFZ>(m_tree, GZ_KVRRKAFZ);
  if (m_neuerSatz && z.vk > 0 && kafz != nullptr) {
    kafz->KAFZ_TAGE_FKL_ind = -1;
    kafz->KAFZ_TAGE_BEW = kafz->KAFZ_TAGE_VER = m_calc->ErmittleSollstandtage(z.vk);
  }
  (void)m_calc->BerechneHandelsspanne(z.vk, &z.handelsspanne, false, marge);
  double maximum = 0;
  if (!m_manuelleFaktoren && m_calc->kxg_GetMaxHandelsspanne(z.vk, &maximum, false) == RC_OK &&
      z.handelsspanne - marge > maximum)
    z.handelsspanne = marge + maximum;
  z.handelsspanne -= z.verkaufsfoerderung;
  if (z.vk < z.handelsspanne) z.handelsspanne = z.vk;
  z.ek = z.vk - z.handelsspanne;
  if (z.ek < 0) z.ek = 0;
  z.vk = Kxg_RundeBetragAktWaehrung(z.vk, 1);
  z.handelsspanne = Kxg_RundeBetragAktWaehrung(z.handelsspanne, 1);
  z.ek = Kxg_RundeBetragAktWaehrung(z.ek, 1);
  ZUS_TRACE("Garantiebetrag:\t\t\t\t\t+\t%.2lf", z.garantie);
  ZUS_TRACE("Handelsspanne:\t\t\t\t\t-\t%.2lf", z.handelsspanne);
  ZUS_TRACE("Verkaufsfoerderung:\t\t\t\t+\t%.2lf", z.verkaufsfoerderung);
  ZUS_TRACE("---------------------------------------------------------------------------");
  ZUS_TRACE("====> BW-EK:\t\t\t\t\t \t%.2lf", z.ek);
  ZUS_TRACE("====> BW-VK:\t\t\t\t\t \t%.2lf", z.vk);
  const double betrag = z.steuerArt == 'R' ? z.vk : z.handelsspanne;
  z.mwst = c_NetPriceRule(m_tree) ? betrag * z.mwstSatz / 100 : betrag * z.mwstSatz / (z.mwstSatz + 100);
  ZUS_TRACE("====> Mwst.:\t\t\t\t\t \t%.2lf\n", z.mwst);
}

// ---- the valuation object ---------------------------------------------------------

c_ZustandBewertung::c_ZustandBewertung(t_NdKVRRKAKT* tree, bool neuerSatz)
    : m_tree(tree), m_tyres(tree), m_calc(tree, &m_tyres, neuerSatz), m_neuerSatz(neuerSatz) {
  m_rc = m_tyres.LadeReferenzen(true);
  if (m_rc == RC_OK) m_calc.Bewerte();
}

void c_ZustandBewertung::SchreibeReifenwerte(double gesamt) {
  t_KVRRKAFZ* kafz = Row<t_KVRRKAFZ>(m_tree, GZ_KVRRKAFZ);
  const c_Reifensatz& satz = m_tyres.Satz();
  kafz->KAFZ_RWE_SERIE = satz.serie;
  kafz->KAFZ_RWE_GESAMT = gesamt;
  kafz->KAFZ_RWE_MONT = satz.montiert;
  kafz->KAFZ_RWE_NMONT = satz.nichtMontiert >= 0.01 ? satz.nichtMontiert : 0;
  kafz->KAFZ_RWE_NMONT_ind = satz.nichtMontiert >= 0.01 ? 0 : -1;
}

RC c_ZustandBewertung::SchreibeErgebnis() {
  t_KVRRKAFZ* kafz = Row<t_KVRRKAFZ>(m_tree, GZ_KVRRKAFZ);
  if (m_rc != RC_OK) return m_rc;
  if (kafz == nullptr) return RC_FAIL;
  SchreibeReifenwerte(m_tyres.Satz().gesamt);
  const Ut_ZUS_Struktur& z = m_calc.Daten();
  kafz->KAFZ_VWE_END_LB = z.vk;
  kafz->KAFZ_VWE_END_LB_ind = 0;
  kafz->KAFZ_EWE_END_LB = z.ek;
  kafz->KAFZ_EWE_END_LB_ind = 0;
  return RC_OK;
}

RC c_ZustandBewertung::SchreibeErgebnisMitReifen() {
  t_KVRRKAFZ* kafz = Row<t_KVRRKAFZ>(m_tree, GZ_KVRRKAFZ);
  if (m_rc != RC_OK) return m_rc;
  if (kafz == nullptr) return RC_FAIL;
  SchreibeReifenwerte(m_tyres.Satz().serie);
  const char* vorgabe = Kxg_GetVorgabeKzReifen();
  kafz->KAFZ_KZ_REIFEN[0] = vorgabe != nullptr && vorgabe[0] != '\0' ? vorgabe[0] : m_tyres.Satz().code[0];
  kafz->KAFZ_KZ_REIFEN[1] = '\0';
  return m_tyres.SpeichereReifen();
}

const Ut_ZUS_Struktur& c_ZustandBewertung::BerechneFuerVk(const Date& date, double vk, const char* vatKind) {
  if (vk > 0) {
    m_calc.Daten().vk = vk;
    m_calc.Daten().mwstSatz = kxg_GetMwstSatz(&date, vatKind != nullptr ? vatKind : "", false);
    m_calc.BerechneEkVk();
  }
  return m_calc.Daten();
}

// ---- defaults and case values -----------------------------------------------------

const char* Kxg_GetVorgabeKzReifen() {
  static char code[2] = {0, 0};
  if (code[0] == 0) {
    std::int32_t value = 0;
    utc_ApplParameter par(cv2_lDbIdDisk, cv2_nCurrentUser, "UQ  ");
    const bool read = par.Read(&value, res_String(4402, 1).c_str(), res_String(4402, 5).c_str());
    code[0] = read && value != 0 ? 'P' : 'M';
  }
  return code;
}

RC Kxg_PrivatImportWert(const t_NdKVRRKAKT* tree, double* value) {
  *value = 0;
  String text;
  const RC rc = c_KABETokenInContainer(kKindPrivatImport, 1, '|').GetToken(tree, &text);
  if (rc == RC_OK) *value = Kx_MwertTextToDouble(text.GetStr());
  return rc;
}

RC Kx_ZustandBewertungLauf(t_NdKVRRKAKT* tree, bool neu) {
  c_ZustandBewertung zb(tree, neu);
  return zb.SchreibeErgebnis();
}

RC Kx_SerienReifenLauf(t_NdKVRRKAKT* tree) {
  c_ZustandBewertung zb(tree, true);
  return zb.SchreibeErgebnisMitReifen();
}
