// Construction, the cost-function lists, reading, initialising and saving
// of the value-factor dialog; the mask's handlers are in c_kxwbf01_maske.cpp.
#include "valuation/c_kxwbf01.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "base/utc_string.h"
#include "casestore/gz_alloc.h"
#include "casestore/gz_casetree.h"
#include "casestore/kxg_fields.h"
#include "casestore/kxg_modes.h"
#include "casestore/kxg_round.h"
#include "casestore/kxg_users.h"
#include "masterdata/c_wbfzeile.h"
#include "platform/sql/sql_quote.h"
#include "platform/sql/sql_types.h"
#include "platform/tools/resstr.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkaii.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrkawf.h"
#include "tables/kvrrkfwf.h"
#include "tables/kvrrkoal.h"
#include "tables/kvrrmbwf.h"
#include "users/bv_ta.h"
#include "vehicle/az_seams.h"
#include "vehicle/c_netpricerule.h"

namespace {

constexpr std::uint16_t kTexte = 4492;

template <typename T>
T* Row(const t_NdKVRRKAKT* tree, std::uint16_t head) {
  return tree ? gz_Row<T>(tree->pHeads[head]) : nullptr;
}

std::string Trim(const char* text) {
  std::string s(text);
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

t_WbfWert WertVon(double value, std::int16_t ind) { return ind == -1 ? t_WbfWert{} : t_WbfWert{value, true}; }

// A value and its NULL indicator into a packed row's column.
#define WBF_SETZE(column, value)               \
  do {                                          \
    column = (value).da ? (value).wert : 0;     \
    column##_ind = (value).da ? 0 : -1;         \
  } while (0)

template <std::size_t N>
void Text(char (&field)[N], const std::string& text) {
  std::snprintf(field, N, "%.*s", static_cast<int>(N - 1), text.c_str());
}

// One read in a level-1 transaction on a connection, aborted afterwards.
template <typename Read>
RC InTransaction(std::int32_t db, Read read) {
  bv_Ta ta(db, 1, false);
  return ta.Started() != RC_OK ? ta.Started() : read();
}

// The general-option row; false when it cannot be read.
bool LeseOptionen(t_KVRRKOAL* koal) {
  (void)sql_KVRRKOAL_Init(koal);
  koal->KOAL_LNR = 1;
  return InTransaction(cv2_lDbIdDisk, [&] { return sql_KVRRKOAL_Read(cv2_lDbIdDisk, koal); }) == RC_OK;
}

struct t_Control {
  std::uint16_t id;
  std::int32_t kind;
};

// The controls of the main mask and of the three cards, in the order they
// are made.
constexpr t_Control kControls[] = {
    {21, KXK_FIXEDTEXT}, {25, WBF_K_RADIO}, {26, WBF_K_RADIO}, {27, KXK_CHECKBOX}, {28, KXK_FIXEDTEXT},
    {29, KXK_FIXEDTEXT}, {91, KXK_FIXEDTEXT}, {92, KXK_FIXEDTEXT}, {93, KXK_FIXEDTEXT}, {94, KXK_FIXEDTEXT},
    {95, KXK_NUMFIELD}, {96, KXK_FIXEDTEXT}, {97, KXK_FIXEDTEXT}, {98, KXK_FIXEDTEXT}, {99, KXK_FIXEDTEXT},
    {100, KXK_FIXEDTEXT}, {101, KXK_FIXEDTEXT}, {102, KXK_FIXEDTEXT}, {103, KXK_FIXEDTEXT}, {104, KXK_FIXEDTEXT},
    {105, KXK_FIXEDTEXT}, {106, KXK_FIXEDTEXT}, {107, KXK_FIXEDTEXT}, {108, KXK_FIXEDTEXT}, {109, KXK_FIXEDTEXT},
    {110, KXK_FIXEDTEXT}, {111, KXK_FIXEDTEXT}, {112, KXK_FIXEDTEXT}, {113, KXK_FIXEDTEXT}, {114, KXK_FIXEDTEXT},
    {115, KXK_FIXEDTEXT}, {116, KXK_FIXEDTEXT}, {120, WBF_K_RADIO}, {122, KXK_FIXEDTEXT}, {123, KXK_NUMFIELD},
    {124, WBF_K_RADIO}, {126, KXK_NUMFIELD}, {127, KXK_FIXEDTEXT}, {128, KXK_FIXEDTEXT}, {129, KXK_NUMFIELD},
    {130, KXK_FIXEDTEXT}, {131, KXK_NUMFIELD}, {132, KXK_FIXEDTEXT}, {133, KXK_FIXEDTEXT}, {134, KXK_FIXEDTEXT},
    {135, KXK_FIXEDTEXT}, {136, KXK_COMBO}, {150, KXK_PUSHBUTTON}, {151, WBF_K_OKBUTTON},
    {152, KXK_CANCELBUTTON}, {153, KXK_HELPBUTTON}, {20, KXK_GROUPBOX}, {90, KXK_GROUPBOX}, {117, KXK_GROUPBOX},
    {121, KXK_GROUPBOX}, {125, KXK_GROUPBOX},
    // card 83: one-time costs
    {30, KXK_FIXEDTEXT}, {31, KXK_FIXEDTEXT}, {32, WBF_K_LISTBOX}, {33, WBF_K_LISTBOX}, {34, KXK_PUSHBUTTON},
    {35, KXK_PUSHBUTTON},
    // card 84: recurring costs
    {40, KXK_FIXEDTEXT}, {41, KXK_FIXEDTEXT}, {42, WBF_K_LISTBOX}, {43, WBF_K_LISTBOX}, {44, KXK_PUSHBUTTON},
    {45, KXK_PUSHBUTTON},
    // card 85: repair costs
    {51, KXK_FIXEDTEXT}, {52, KXK_NUMFIELD}, {53, KXK_FIXEDTEXT}, {54, KXK_FIXEDTEXT}, {55, KXK_NUMFIELD},
    {56, KXK_FIXEDTEXT}, {60, WBF_K_RADIO}, {62, KXK_NUMFIELD}, {63, KXK_FIXEDTEXT}, {64, KXK_NUMFIELD},
    {65, KXK_FIXEDTEXT}, {61, WBF_K_RADIO}, {66, KXK_CHECKBOX}, {50, KXK_GROUPBOX}, {67, KXK_FIXEDTEXT},
    {68, KXK_FIXEDTEXT}, {69, KXK_FIXEDTEXT}, {70, KXK_FIXEDTEXT}, {71, KXK_FIXEDTEXT}, {72, WBF_K_GRID},
    {74, KXK_PUSHBUTTON}, {75, KXK_PUSHBUTTON},
};

}  // namespace

c_KXWBF01::c_KXWBF01(Window* parent, t_NdKVRRKAKT* tree, std::int32_t mode)
    : m_pParent(parent), m_pAz(tree), m_Modus(mode), m_Calc(tree) {
  m_bPruefungGestartet = true;
  m_bPruefungErfolgt = false;
  BaueMaske();
  const t_KVRRKAIB* kaib = Row<t_KVRRKAIB>(m_pAz, GZ_KVRRKAIB);
  const t_KVRRKAFZ* kafz = Row<t_KVRRKAFZ>(m_pAz, GZ_KVRRKAFZ);
  const t_KVRRKAFH* kafh = Row<t_KVRRKAFH>(m_pAz, GZ_KVRRKAFH);
  m_bNetto = c_NetPriceRule(m_pAz);

  // A sold case opens on the repair card; its cost cards stay closed.
  const bool sold = kaib != nullptr && kaib->KAIB_STATUS_KX == 3;
  m_nKarte = sold ? WBF_KARTE_INSTAND : WBF_KARTE_EINMAL;
  if (sold) {
    for (std::uint16_t id : {32, 33, 34, 35, 42, 43, 44, 45}) Maske.Enable(id, false);
    Kx_DisableEnableGroupOfControls(1);
    Kx_DisableEnableGroupOfControls(2);
    Kx_DisableEnableGroupOfControls(3);
    Maske.Enable(WBF_NUM_GARANTIE, false);
    Kx_DisableEnableGroupOfControls(4);
  }
  HandleChangeCard(m_nKarte);

  Kx_DisableEnableGroupOfControls(5);
  if (IstWbfGesperrt()) Maske.Enable(WBF_NUM_STANDTAGE, false);
  if (IstWbfGesperrt() || Kxg_GetModus() == 1) Maske.Enable(WBF_NUM_INS_PROZENT, false);
  if (Kxg_GetModus() != 3) Maske.Show(WBF_CB_INST_HS, false);
  UntereMaskeReset();

  if (kafz != nullptr) {
    m_bInsWertManuell = kafz->KAFZ_KZ_INS_S_M[0] == 'M';
    SetzeBetrag(WBF_NUM_INS_SCHAETZ, kafz->KAFZ_INS_WE_S, false);
    SetzeBetrag(WBF_NUM_GARANTIE, kafz->KAFZ_GARANTIE, false);
    m_dMwstSatz = kafz->KAFZ_MWST_SATZ;
  }

  kxg_SetCalcEkVk(m_pAz, &m_dEK, &m_dVK);
  if (m_dVK == 0 && kafz != nullptr && kafz->KAFZ_VWE_END_LB_ind == -1) m_dVK = kafz->KAFZ_KVR_VK_KOR;
  Maske.SetText(WBF_FT_VK, String(Betrag(m_dVK, true)));
  Maske.SetText(WBF_FT_EK, String(Betrag(m_dEK, true)));
  // Without a maximum trade margin the sale value stands in for it.
  if (m_Calc.kxg_GetMaxHandelsspanne(m_dVK, &m_dMaxHandelsspanne, false) != RC_OK) m_dMaxHandelsspanne = m_dVK;

  if (kaib != nullptr && kaib->KAIB_KZ_INST_HS[0] == 'J') {
    Maske.SetText(WBF_FT_MINIMUM, String(res_String(kTexte, 41)));
    Maske.SetText(WBF_FT_VK_TEXT, String(res_String(kTexte, 39)));
  }

  SetFaktorGruppe(1);
  Maske.Check(WBF_RB_BEREICH1, true);
  // The general options decide whether the two ranges are kept apart and
  // give the repair percentage; without them the dialog keeps one range.
  t_KVRRKOAL koal;
  if (LeseOptionen(&koal)) {
    m_bBereichGesperrt = koal.KOAL_KZ_WF_GETR[0] == 'J' || koal.KOAL_KZ_WF_GETR[0] == ' ' ||
                         koal.KOAL_KZ_WF_GETR[0] == '\0';
    SetzeZahl(WBF_NUM_INS_PROZENT, koal.KOAL_INSTAND_PR);
  } else {
    m_bBereichGesperrt = true;
    SetzeZahl(WBF_NUM_INS_PROZENT, 100);
  }
  if (m_bBereichGesperrt) Kx_DisableEnableGroupOfControls(4);

  if (kafh != nullptr) {
    m_FzaMa = static_cast<std::uint8_t>(kafh->KAFH_FZA_MA);
    m_FzaMa2 = static_cast<std::uint8_t>(kafh->KAFH_FZA_MA_2);
    m_Tokl = kafh->KAFH_TOKL[0] == '\0' ? std::string(" ") : std::string(1, kafh->KAFH_TOKL[0]);
  }
  std::int16_t unused = 0;
  m_Fkl = static_cast<std::uint8_t>(c_CalcWbf::ErmittleFahrzeugklasse(m_FzaMa2, m_Tokl, m_dVK, &unused));
  Maske.SetText(WBF_FT_SOLLTAGE, String(utc_String(static_cast<double>(m_Calc.GetStandtage()), 0, nullptr, true, 0)));

  if (m_Modus == 0) {
    AlleDatenInitialisieren();
    m_bGeaendert = true;
  } else {
    m_nLeseRc = AlleDatenLesen();
    m_bGeaendert = false;
  }
  m_bZwischengespeichert = false;

  SetzeZahl(WBF_NUM_STANDTAGE, GetFaktorGruppe() == 1 ? m_StandtageVer : m_StandtageBew);
  Liste_Intern_Display(80, "", "");
  Liste_Intern_Display(81, "", "");

  Maske.Enable(WBF_PB_POS_LOESCHEN, false);
  std::string caption;
  Kxg_AzInfoZeile(caption, m_pAz);
  Maske.SetText(WBF_FT_INFO, String(caption));
  Maske.SetTitle(String(res_String(kTexte, 44)));
  Maske.Enable(WBF_PB_OK, m_Modus == 1);
  Maske.Enable(WBF_PB_ZWISCHEN,
               m_Modus == 1 && Kxg_CheckRecht(8001, false, nullptr) && Kxg_CheckRecht(8002, false, nullptr));
  if (std::strcmp(cv2_szKdbCountry, "D  ") != 0) {
    Maske.Enable({54, 55, 56}, false);
    Maske.Show({54, 55, 56}, false);
  }
}

void c_KXWBF01::BaueMaske() {
  for (const t_Control& c : kControls) Maske.Add(c.id, c.kind);
}

void c_KXWBF01::Kx_DisableEnableGroupOfControls(std::uint16_t group) {
  auto range = [this](std::uint16_t from, std::uint16_t to, bool on) {
    for (std::uint16_t id = from; id <= to; ++id) Maske.Enable(id, on);
  };
  switch (group) {
    case 1: range(91, 95, false); break;
    case 2: range(96, 107, false); break;
    case 3: range(111, 116, false); break;
    case 4: Maske.Enable({26, 25}, false); break;
    case 5: Maske.Enable({34, 44, 35, 45}, false); break;
    case 6: Maske.Enable({120, 124, 123, 126, 129, 131, 136, 122, 127, 128, 130, 135}, false); break;
    case 7: Maske.Enable({134, 133, 132}, false); break;
    case 8:
      Maske.Enable({126, 129, 131, 127, 128, 130}, false);
      Maske.Enable({123, 122}, true);
      break;
    case 9:
      Maske.Enable({123, 122}, false);
      Maske.Enable({126, 129, 131, 127, 128, 130}, true);
      break;
    case 10: range(91, 95, true); break;
    case 11: range(96, 107, true); break;
    case 12: Maske.Enable({26, 25}, true); break;
    case 13: Maske.Enable({134, 133, 132}, true); break;
    default: break;
  }
}

bool c_KXWBF01::IstWbfGesperrt() const {
  return Kxg_GetModus() == 2 && m_pAz != nullptr && m_pAz->pData != nullptr &&
         std::strcmp(m_pAz->pData->KAKT_ERF, "m") != 0;
}


// ---- the cost-function lists ----------------------------------------------------------------

RC c_KXWBF01::ListenLesen(std::uint8_t kind, const std::string& tokl, std::uint8_t klasse) {
  Maske.PushState();
  m_ListeKosten.clear();
  const std::uint8_t highest = GetFaktorEbene(kind, tokl, klasse);
  (void)Kx_FillKostenListeFromCd(highest, kind, tokl);
  const RC rc = Kx_FillKostenListeFromPlatte(highest, kind, tokl, klasse);
  std::stable_sort(m_ListeKosten.begin(), m_ListeKosten.end(),
                   [](const t_WbfKosten& a, const t_WbfKosten& b) { return strcasecmp(a.Benn.c_str(), b.Benn.c_str()) < 0; });
  Maske.PopState();
  return rc;
}

void c_KXWBF01::Merge(const t_WbfKosten& row) {
  for (t_WbfKosten& f : m_ListeKosten) {
    if (f.KzFktArt != row.KzFktArt || f.Benn != row.Benn) continue;
    // A more specific row replaces the function; name and kind stay.
    if (f.Stufe < row.Stufe) f = row;
    return;
  }
  m_ListeKosten.push_back(row);
}

RC c_KXWBF01::Kx_FillKostenListeFromCd(std::uint8_t highest, std::uint8_t kind, const std::string& tokl) {
  const std::string where = WhereMBWF(kind, tokl);
  return InTransaction(cv2_lDbIdCd1, [&] {
    t_KVRRMBWF row;
    (void)sql_KVRRMBWF_Init(&row);
    RC rc = sql_KVRRMBWF_CRead(cv2_lDbIdCd1, where.c_str(), &row);
    for (; rc == RC_OK; rc = sql_KVRRMBWF_CRead(cv2_lDbIdCd1, nullptr, &row)) {
      MarkiereWertverlust(&row, WBF_WERTVERLUST);
      UmrechnenMBWF(&row);
      const std::uint8_t level = row.MBWF_FZA_MA == 0 ? 1 : (tokl == " " || tokl.empty() ? 2 : 3);
      if (level <= highest) {
        t_WbfKosten f;
        f.Stufe = static_cast<std::int8_t>(level);
        f.KzFktArt = row.MBWF_KZ_FKT_ART;
        f.FzaMa = row.MBWF_FZA_MA;
        f.Tokl = Trim(row.MBWF_TOKL).empty() ? " " : Trim(row.MBWF_TOKL);
        f.LnrFkl = 0;
        f.Benn = Trim(row.MBWF_BENN);
        f.KzStand = static_cast<std::uint8_t>(row.MBWF_KZ_STAND);
        f.KzAe = static_cast<std::uint8_t>(row.MBWF_KZ_AE);
        f.LnrInterv = static_cast<std::uint8_t>(row.MBWF_LNR_INTERV);
        f.KzFktBer = static_cast<std::uint8_t>(row.MBWF_KZ_FKT_BER);
        f.KzKosten = static_cast<std::uint8_t>(row.MBWF_KZ_KOSTEN);
        f.WertFix = WertVon(row.MBWF_WERT_FIX, row.MBWF_WERT_FIX_ind);
        f.WertPr = WertVon(row.MBWF_WERT_PR, row.MBWF_WERT_PR_ind);
        f.WertPrMi = WertVon(row.MBWF_WERT_PR_MI, row.MBWF_WERT_PR_MI_ind);
        f.WertPrMa = WertVon(row.MBWF_WERT_PR_MA, row.MBWF_WERT_PR_MA_ind);
        Merge(f);
      }
      (void)sql_KVRRMBWF_Init(&row);
    }
    (void)sql_KVRRMBWF_CRead(cv2_lDbIdCd1, nullptr, nullptr);
    return rc;
  });
}

RC c_KXWBF01::Kx_FillKostenListeFromPlatte(std::uint8_t highest, std::uint8_t kind, const std::string& tokl,
                                            std::uint8_t klasse) {
  const std::string where = WhereKFWF(kind, tokl, klasse);
  return InTransaction(cv2_lDbIdDisk, [&] {
    t_KVRRKFWF row;
    (void)sql_KVRRKFWF_Init(&row);
    RC rc = sql_KVRRKFWF_CRead(cv2_lDbIdDisk, where.c_str(), &row);
    for (; rc == RC_OK; rc = sql_KVRRKFWF_CRead(cv2_lDbIdDisk, nullptr, &row)) {
      const std::string rowTokl = Trim(row.KFWF_TOKL).empty() ? " " : Trim(row.KFWF_TOKL);
      const std::uint8_t level = GetFaktorEbene(kind, rowTokl, static_cast<std::uint8_t>(row.KFWF_LNR_FKL));
      if (level <= highest) {
        t_WbfKosten f;
        f.Stufe = static_cast<std::int8_t>(level + 4);
        f.KzFktArt = row.KFWF_KZ_FKT_ART;
        f.FzaMa = row.KFWF_FZA_MA;
        f.Tokl = rowTokl;
        f.LnrFkl = static_cast<std::uint8_t>(row.KFWF_LNR_FKL);
        f.Benn = Trim(row.KFWF_BENN);
        f.KzStand = static_cast<std::uint8_t>(row.KFWF_KZ_STAND);
        f.KzAe = static_cast<std::uint8_t>(row.KFWF_KZ_AE);
        f.LnrInterv = static_cast<std::uint8_t>(row.KFWF_LNR_INTERV);
        f.KzFktBer = static_cast<std::uint8_t>(row.KFWF_KZ_FKT_BER);
        f.KzKosten = static_cast<std::uint8_t>(row.KFWF_KZ_KOSTEN);
        f.WertFix = WertVon(row.KFWF_WERT_FIX, row.KFWF_WERT_FIX_ind);
        f.WertPr = WertVon(row.KFWF_WERT_PR, row.KFWF_WERT_PR_ind);
        f.WertPrMi = WertVon(row.KFWF_WERT_PR_MI, row.KFWF_WERT_PR_MI_ind);
        f.WertPrMa = WertVon(row.KFWF_WERT_PR_MA, row.KFWF_WERT_PR_MA_ind);
        Merge(f);
      }
      (void)sql_KVRRKFWF_Init(&row);
    }
    (void)sql_KVRRKFWF_CRead(cv2_lDbIdDisk, nullptr, nullptr);
    return rc;
  });
}

std::int16_t c_KXWBF01::FreieNummer(std::int8_t kind, bool currentRangeOnly) const {
  std::vector<std::int16_t> numbers;
  for (const t_WbfKostenIntern& e : m_ListeKostenIntern)
    if (e.KzFktArt == kind && (!currentRangeOnly || e.FktGrp == GetFaktorGruppe())) numbers.push_back(e.Lnr);
  std::sort(numbers.begin(), numbers.end());
  std::int16_t count = 0;
  for (const std::int16_t n : numbers) {
    ++count;
    if (n != count) return count;
  }
  return static_cast<std::int16_t>(count + 1);
}

t_WbfKostenIntern c_KXWBF01::KopiereKostenfunktion(const t_WbfKosten& f, std::uint8_t group, std::int16_t lnr) {
  t_WbfKostenIntern e;
  e.FktGrp = group;
  e.KzFktArt = f.KzFktArt;
  e.Lnr = lnr;
  e.Benn = f.Benn;
  e.KzAe = f.KzAe;
  e.LnrInterv = f.LnrInterv;
  e.KzFktBer = f.KzFktBer;
  e.WertFix = f.WertFix;
  e.WertPr = f.WertPr;
  e.WertPrMi = f.WertPrMi;
  e.WertPrMa = f.WertPrMa;
  e.KzKosten = f.KzKosten;
  return e;
}

void c_KXWBF01::Liste_Intern_Init(bool release) {
  if (release) m_ListeKostenIntern.clear();
  const t_KVRRKAFZ* kafz = Row<t_KVRRKAFZ>(m_pAz, GZ_KVRRKAFZ);
  const bool warranty = kafz != nullptr && kafz->KAFZ_KZ_GAR_FAE == 1;
  for (const t_WbfKosten& f : m_ListeKosten) {
    if (f.KzStand != 1 || (f.KzKosten == WBF_GARANTIE && !warranty)) continue;
    // Numbers count the entries of the same kind in both ranges.
    m_ListeKostenIntern.push_back(KopiereKostenfunktion(f, GetFaktorGruppe(), FreieNummer(f.KzFktArt, false)));
  }
}

void c_KXWBF01::Liste_Intern_Display(std::uint16_t tab, const std::string& leftText, const std::string& rightText) {
  std::stable_sort(m_ListeKostenIntern.begin(), m_ListeKostenIntern.end(),
                   [](const t_WbfKostenIntern& a, const t_WbfKostenIntern& b) {
                     return strcasecmp(a.Benn.c_str(), b.Benn.c_str()) < 0;
                   });
  const bool once = tab == 80;
  const std::uint16_t left = once ? WBF_LB_EINMAL_FREI : WBF_LB_LAUFEND_FREI;
  const std::uint16_t right = once ? WBF_LB_EINMAL_GEW : WBF_LB_LAUFEND_GEW;
  const std::uint16_t leftButton = once ? WBF_PB_EINMAL_HIN : WBF_PB_LAUFEND_HIN;
  const std::uint16_t rightButton = once ? WBF_PB_EINMAL_ZURUECK : WBF_PB_LAUFEND_ZURUECK;
  const std::int8_t kind = once ? 1 : 0;
  auto selected = [this](std::uint16_t id, const std::string& given) {
    if (!given.empty()) return given;
    const std::int32_t pos = Maske.Selected(id);
    const std::vector<String>& entries = Maske.Entries(id);
    return pos >= 0 && pos < static_cast<std::int32_t>(entries.size()) ? entries[pos].Std() : std::string();
  };
  const std::string leftSel = selected(left, leftText);
  const std::string rightSel = selected(right, rightText);

  std::vector<String> chosen;
  for (const t_WbfKostenIntern& e : m_ListeKostenIntern)
    if (e.KzFktArt == kind && e.FktGrp == GetFaktorGruppe()) chosen.emplace_back(e.Benn);
  std::vector<String> available;
  for (const t_WbfKosten& f : m_ListeKosten)
    if (f.KzFktArt == kind && std::find(chosen.begin(), chosen.end(), String(f.Benn)) == chosen.end())
      available.emplace_back(f.Benn);

  auto fill = [this](std::uint16_t id, std::vector<String> entries, const std::string& text, std::uint16_t own,
                     std::uint16_t other) {
    std::int32_t pos = entries.empty() ? -1 : 0;
    for (std::size_t i = 0; i < entries.size(); ++i)
      if (entries[i].Std() == text) pos = static_cast<std::int32_t>(i);
    Maske.SetEntries(id, std::move(entries), pos);
    if (pos >= 0) {
      Maske.Enable(own, true);
    } else {
      if (Maske.Focus() == own) Maske.SetFocus(other);
      Maske.Enable(own, false);
    }
  };
  fill(right, std::move(chosen), rightSel, rightButton, leftButton);
  fill(left, std::move(available), leftSel, leftButton, rightButton);
  m_PosListe[left] = Maske.Selected(left);
  m_PosListe[right] = Maske.Selected(right);

  if (Maske.Focus() == left || Maske.Focus() == right) LeseListBoxEintrag(Maske.Focus());
  if (IstWbfGesperrt()) Maske.Enable({leftButton, rightButton}, false);
  AktualisiereWarnungAuswahl();
  AktualisiereWerte();
}

bool c_KXWBF01::HatEigeneFaktorenGewaehlt() const {
  const t_KVRRKAFZ* kafz = Row<t_KVRRKAFZ>(m_pAz, GZ_KVRRKAFZ);
  std::int16_t unused = 0;
  const int klasse = c_CalcWbf::ErmittleFahrzeugklasse(
      m_FzaMa, m_Tokl, kafz != nullptr && kafz->KAFZ_VWE_END_LB_ind != -1 ? kafz->KAFZ_VWE_END_LB : 0, &unused);
  const std::string k = std::to_string(m_FzaMa2);
  auto term = [&](const std::string& tokl, int c) {
    return "(KFWF_FZA_MA=" + k + " and KFWF_TOKL=" + sql_Quote(tokl) + " and KFWF_LNR_FKL=" + std::to_string(c) + ")";
  };
  std::string where = " where (" + term(m_Tokl, klasse);
  if (klasse != 0) where += " or" + term(m_Tokl, 0);
  if (m_Tokl != " ") where += " or" + term(" ", 0);
  where += ")";
  bool found = false;
  (void)InTransaction(cv2_lDbIdDisk, [&] {
    t_KVRRKFWF row;
    (void)sql_KVRRKFWF_Init(&row);
    RC rc = sql_KVRRKFWF_CRead(cv2_lDbIdDisk, where.c_str(), &row);
    for (; rc == RC_OK; rc = sql_KVRRKFWF_CRead(cv2_lDbIdDisk, nullptr, &row)) {
      if (found) continue;
      const std::vector<String>& entries = Maske.Entries(row.KFWF_KZ_FKT_ART == 1 ? WBF_LB_EINMAL_GEW : WBF_LB_LAUFEND_GEW);
      const std::string name = Trim(row.KFWF_BENN);
      for (const String& e : entries) found = found || e.Std() == name;
    }
    (void)sql_KVRRKFWF_CRead(cv2_lDbIdDisk, nullptr, nullptr);
    return rc;
  });
  return found;
}

void c_KXWBF01::AktualisiereWarnungAuswahl() { Maske.Check(WBF_CB_WARNUNG, !HatEigeneFaktorenGewaehlt()); }

// ---- reading, initialising, saving -----------------------------------------------------------

RC c_KXWBF01::AlleDatenLesen() {
  const t_KVRRKAFZ* kafz = Row<t_KVRRKAFZ>(m_pAz, GZ_KVRRKAFZ);
  const t_KVRRKAIB* kaib = Row<t_KVRRKAIB>(m_pAz, GZ_KVRRKAIB);
  if (kafz != nullptr) {
    m_bInsSummeManuell = kafz->KAFZ_KZ_INS_I_M[0] == 'M';
    SetzeBetrag(WBF_NUM_INS_SUMME, kafz->KAFZ_INS_WE_I, false);
    SetzeZahl(WBF_NUM_INS_PROZENT, kafz->KAFZ_PR_INS_WE);
    const bool einzeln = kafz->KAFZ_KZ_INS_S_I[0] == 'I';
    Maske.Check(WBF_RB_INS_EINZELN, einzeln);
    Maske.Check(WBF_RB_INS_SCHAETZ, !einzeln);
    m_bStandtageVerManuell = kafz->KAFZ_KZ_TA_VE_M[0] == 'M';
    m_bStandtageBewManuell = kafz->KAFZ_KZ_TA_BE_M[0] == 'M';
  }
  Maske.Check(WBF_CB_INST_HS, kaib != nullptr && kaib->KAIB_KZ_INST_HS[0] == 'J');
  m_StandtageVer = m_Calc.GetSollstandtageVerkauf();
  m_StandtageBew = m_Calc.GetSollstandtageBewertung();
  Liste_Intern_Laden();
  Liste_Instandsetzung_Laden();
  return ListenLesen(m_FzaMa2, m_Tokl, m_Fkl);
}

void c_KXWBF01::AlleDatenInitialisieren() {
  m_bInsSummeManuell = false;
  SetzeBetrag(WBF_NUM_INS_SUMME, 0, false);
  const std::int16_t modus = Kxg_GetModus();
  if (modus == 1 || modus == 2) {
    Maske.Check(WBF_CB_INST_HS, false);
  } else {
    t_KVRRKOAL koal;
    if (LeseOptionen(&koal)) Maske.Check(WBF_CB_INST_HS, koal.KOAL_KZ_INST_HS[0] == 'J');
  }
  Maske.Check(WBF_RB_INS_SCHAETZ, true);
  Maske.Check(WBF_RB_INS_EINZELN, false);
  m_StandtageBew = m_StandtageVer = m_Calc.GetStandtage();
  m_bStandtageBewManuell = m_bStandtageVerManuell = false;
  SetFaktorGruppe(0);
  (void)ListenLesen(m_FzaMa2, m_Tokl, m_Fkl);
  Liste_Intern_Init(true);
  SetFaktorGruppe(1);
  (void)ListenLesen(m_FzaMa2, m_Tokl, m_Fkl);
  Liste_Intern_Init(false);
  Maske.Check(WBF_RB_BEREICH0, false);
  Maske.Check(WBF_RB_BEREICH1, true);
}

void c_KXWBF01::Liste_Intern_Laden() {
  m_ListeKostenIntern.clear();
  for (const t_NdKVRRTab* node = m_pAz ? m_pAz->pHeads[GZ_KVRRKAWF] : nullptr; node; node = node->pNext) {
    const auto* row = static_cast<const t_KVRRKAWF*>(node->pData);
    if (row == nullptr) continue;
    t_WbfKostenIntern e;
    e.FktGrp = static_cast<std::uint8_t>(row->KAWF_KZ_FKT_GRP);
    e.KzFktArt = row->KAWF_KZ_FKT_ART;
    e.Lnr = row->KAWF_LNR;
    e.Benn = Trim(row->KAWF_BENN);
    e.KzAe = static_cast<std::uint8_t>(row->KAWF_KZ_AE);
    e.LnrInterv = static_cast<std::uint8_t>(row->KAWF_LNR_INTERV);
    e.KzFktBer = static_cast<std::uint8_t>(row->KAWF_KZ_FKT_BER);
    e.KzKosten = static_cast<std::uint8_t>(row->KAWF_KZ_KOSTEN);
    e.WertFix = WertVon(row->KAWF_WERT_FIX, row->KAWF_WERT_FIX_ind);
    e.WertPr = WertVon(row->KAWF_WERT_PR, row->KAWF_WERT_PR_ind);
    e.WertPrMi = WertVon(row->KAWF_WERT_PR_MI, row->KAWF_WERT_PR_MI_ind);
    e.WertPrMa = WertVon(row->KAWF_WERT_PR_MA, row->KAWF_WERT_PR_MA_ind);
    m_ListeKostenIntern.push_back(e);
  }
}

t_KVRRKAWF c_KXWBF01::ZeileAusEintrag(const t_WbfKostenIntern& e) {
  t_KVRRKAWF row;
  (void)sql_KVRRKAWF_Init(&row);
  row.KAWF_KZ_FKT_GRP = static_cast<std::int8_t>(e.FktGrp);
  row.KAWF_KZ_FKT_ART = e.KzFktArt;
  row.KAWF_LNR = e.Lnr;
  Text(row.KAWF_BENN, e.Benn);
  row.KAWF_KZ_AE = static_cast<std::int8_t>(e.KzAe);
  row.KAWF_LNR_INTERV = static_cast<std::int8_t>(e.LnrInterv);
  row.KAWF_KZ_FKT_BER = static_cast<std::int8_t>(e.KzFktBer);
  row.KAWF_KZ_KOSTEN = static_cast<std::int8_t>(e.KzKosten);
  WBF_SETZE(row.KAWF_WERT_FIX, e.WertFix);
  WBF_SETZE(row.KAWF_WERT_PR, e.WertPr);
  WBF_SETZE(row.KAWF_WERT_PR_MI, e.WertPrMi);
  WBF_SETZE(row.KAWF_WERT_PR_MA, e.WertPrMa);
  return row;
}

RC c_KXWBF01::Liste_Intern_Speichern(bool singleRange, t_NdKVRRTab** head) const {
  auto add = [&](const t_KVRRKAWF& row) {
    t_NdKVRRTab* node = sql_AZAddNode(head, GZ_NODE_SIZE, sizeof(t_KVRRKAWF));
    if (node != nullptr) std::memcpy(node->pData, &row, sizeof row);
    return node != nullptr;
  };
  for (const t_WbfKostenIntern& e : m_ListeKostenIntern) {
    // With one range the entries of range 1 stand for both.
    if (singleRange && e.FktGrp != 1) continue;
    t_KVRRKAWF row = ZeileAusEintrag(e);
    bool ok = add(row);
    if (ok && singleRange) {
      row.KAWF_KZ_FKT_GRP = 0;
      ok = add(row);
    }
    if (!ok) {
      gz_AZDelTree(*head);
      *head = nullptr;
      return RC_NOMEM;
    }
  }
  return RC_OK;
}

void c_KXWBF01::Liste_Instandsetzung_Laden() {
  m_ListeInstandsetzung.clear();
  for (const t_NdKVRRTab* node = m_pAz ? m_pAz->pHeads[GZ_KVRRKAII] : nullptr; node; node = node->pNext) {
    const auto* row = static_cast<const t_KVRRKAII*>(node->pData);
    if (row == nullptr) continue;
    t_WbfInstandsetzung line;
    line.Lnr = row->KAII_LNR;
    if (row->KAII_DATUM_ind != -1) {
      line.Datum = Date(static_cast<std::uint16_t>(sqlt_DtGet(row->KAII_DATUM, DT_DD)),
                        static_cast<std::uint16_t>(sqlt_DtGet(row->KAII_DATUM, DT_MO)),
                        static_cast<std::uint16_t>(sqlt_DtGet(row->KAII_DATUM, DT_YY)));
      line.DatumGueltig = true;
    }
    line.RechNr = row->KAII_RECH_NR_ind == -1 ? std::string() : Trim(row->KAII_RECH_NR);
    line.Benn = Trim(row->KAII_BENN);
    line.Betrag = row->KAII_BETRAG;
    m_ListeInstandsetzung.push_back(line);
  }
}

RC c_KXWBF01::Liste_Instandsetzung_Speichern(t_NdKVRRTab** head) const {
  for (const t_WbfInstandsetzung& line : m_ListeInstandsetzung) {
    t_KVRRKAII row;
    (void)sql_KVRRKAII_Init(&row);
    row.KAII_LNR = line.Lnr;
    if (line.DatumGueltig) {
      sqlt_DtInit(row.KAII_DATUM, DT_RANGE_YYDD);
      sqlt_DtSet(row.KAII_DATUM, DT_YY, static_cast<std::int16_t>(line.Datum.GetYear()));
      sqlt_DtSet(row.KAII_DATUM, DT_MO, static_cast<std::int16_t>(line.Datum.GetMonth()));
      sqlt_DtSet(row.KAII_DATUM, DT_DD, static_cast<std::int16_t>(line.Datum.GetDay()));
      row.KAII_DATUM_ind = 0;
    } else {
      row.KAII_DATUM_ind = -1;
    }
    Kxg_TextInFeld(row.KAII_RECH_NR, sizeof row.KAII_RECH_NR, &row.KAII_RECH_NR_ind, line.RechNr);
    Text(row.KAII_BENN, line.Benn);
    row.KAII_BETRAG = line.Betrag;
    t_NdKVRRTab* node = sql_AZAddNode(head, GZ_NODE_SIZE, sizeof(t_KVRRKAII));
    if (node == nullptr) {
      gz_AZDelTree(*head);
      *head = nullptr;
      return RC_NOMEM;
    }
    std::memcpy(node->pData, &row, sizeof row);
  }
  return RC_OK;
}

RC c_KXWBF01::AlleDatenSpeichern(bool singleRange) {
  t_KVRRKAFZ* kafz = Row<t_KVRRKAFZ>(m_pAz, GZ_KVRRKAFZ);
  t_KVRRKAIB* kaib = Row<t_KVRRKAIB>(m_pAz, GZ_KVRRKAIB);
  if (kafz == nullptr || kaib == nullptr) return RC_PARAM;
  if (singleRange) {
    m_StandtageBew = m_StandtageVer;
    m_bStandtageBewManuell = m_bStandtageVerManuell;
  }
  // Both lists are made first: when a row cannot be made nothing of the
  // tree is touched, and the failure is reported.
  t_NdKVRRTab* factors = nullptr;
  t_NdKVRRTab* repairs = nullptr;
  RC rc = Liste_Intern_Speichern(singleRange, &factors);
  if (rc == RC_OK) rc = Liste_Instandsetzung_Speichern(&repairs);
  if (rc != RC_OK) {
    gz_AZDelTree(factors);
    return rc;
  }
  gz_AZDelTree(m_pAz->pHeads[GZ_KVRRKAWF]);
  m_pAz->pHeads[GZ_KVRRKAWF] = factors;
  gz_AZDelTree(m_pAz->pHeads[GZ_KVRRKAII]);
  m_pAz->pHeads[GZ_KVRRKAII] = repairs;
  kafz->KAFZ_INS_WE_S = WertOderNull(WBF_NUM_INS_SCHAETZ);
  Text(kafz->KAFZ_KZ_INS_S_M, m_bInsWertManuell ? "M" : "A");
  kafz->KAFZ_INS_WE_I = WertOderNull(WBF_NUM_INS_SUMME);
  Text(kafz->KAFZ_KZ_INS_I_M, m_bInsSummeManuell ? "M" : "A");
  const bool onMargin = Maske.IsChecked(WBF_CB_INST_HS);
  Text(kaib->KAIB_KZ_INST_HS, onMargin ? "J" : "N");
  Maske.SetText(WBF_FT_MINIMUM, String(res_String(kTexte, onMargin ? 41 : 40)));
  Maske.SetText(WBF_FT_VK_TEXT, String(res_String(kTexte, onMargin ? 39 : 38)));
  kafz->KAFZ_PR_INS_WE = static_cast<std::int16_t>(WertOderNull(WBF_NUM_INS_PROZENT));
  kafz->KAFZ_GARANTIE = WertOderNull(WBF_NUM_GARANTIE);
  Text(kafz->KAFZ_KZ_INS_S_I, Maske.IsChecked(WBF_RB_INS_EINZELN) ? "I" : "S");
  kafz->KAFZ_TAGE_BEW = m_StandtageBew;
  Text(kafz->KAFZ_KZ_TA_BE_M, m_bStandtageBewManuell ? "M" : "A");
  kafz->KAFZ_TAGE_VER = m_StandtageVer;
  Text(kafz->KAFZ_KZ_TA_VE_M, m_bStandtageVerManuell ? "M" : "A");
  return RC_OK;
}

// The data written into the tree and the condition valuation run again on
// them; the first failure.
RC c_KXWBF01::Speichern() {
  RC rc = AlleDatenSpeichern(m_bBereichGesperrt);
  if (rc == RC_OK) rc = az_CallConditionValuation(m_pAz, false);
  return rc;
}

void c_KXWBF01::HandleClickZwischenspeichern() {
  Maske.PushState();
  if (CheckFields(false) == 0 && Speichern() == RC_OK) {
    kxg_SetCalcEkVk(m_pAz, &m_dEK, &m_dVK);
    Maske.SetText(WBF_FT_VK, String(Betrag(m_dVK, true)));
    Maske.SetText(WBF_FT_EK, String(Betrag(m_dEK, true)));
    m_bGeaendert = false;
    m_bZwischengespeichert = true;
  }
  Maske.PopState();
}

void c_KXWBF01::HandleClickSchliessen() {
  Maske.PushState();
  if (CheckFields(false) == 0) {
    const RC rc = Speichern();
    if (rc == RC_OK) Ende(m_bGeaendert || m_bZwischengespeichert ? 0 : 3);
    else m_sMeldung = res_String(19400, 252);
  }
  Maske.PopState();
}

void c_KXWBF01::HandleClickAbbrechen() {
  Maske.PushState();
  const bool close = !m_bGeaendert || m_pFenster == nullptr || m_pFenster->FrageVerwerfen();
  Maske.PopState();
  if (close) Ende(m_bZwischengespeichert ? 0 : 3);
}

void c_KXWBF01::Ende(std::int16_t code) {
  m_nEnde = code;
  if (m_pFenster != nullptr) m_pFenster->EndDialog(code);
}

RC c_KXWBF01::Init() {
  if (m_Modus != 0) return RC_FAIL;
  RC rc = CheckFields(false) == 0 ? RC_OK : RC_PARAM;
  if (rc == RC_OK) rc = Speichern();
  return rc;
}

RC c_KXWBF01::Execute() {
  if (m_Modus == 0 || m_pFenster == nullptr) return RC_FAIL;
  m_pFenster->Sync();
  (void)m_pFenster->RunModal();
  return m_nEnde == 0 ? RC_OK : RC_FAIL;
}
