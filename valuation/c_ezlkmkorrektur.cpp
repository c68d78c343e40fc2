#include "valuation/c_ezlkmkorrektur.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "base/ut_error.h"
#include "base/ut_trace.h"
#include "casestore/c_hbm.h"
#include "casestore/gz_casetree.h"
#include "casestore/kxg_round.h"
#include "platform/sql/sql_quote.h"
#include "platform/sql/sql_types.h"
#include "tables/kvrrkaab.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrmbek.h"
#include "tables/kvrrmbmk.h"
#include "tables/kvrrmbmp.h"
#include "tables/kvrrmdub.h"
#include "tables/kvrrmduf.h"
#include "tables/kvrrmsfn.h"
#include "tables/kvrrmsht.h"
#include "valuation/c_extendedmileagekorrection.h"
#include "vehicle/c_mileageextension.h"
#include "vehicle/c_netpricerule.h"
#include "vehicle/c_uqproper.h"
#include "vehicle/kxiden01b_run.h"
#include "vehicle/c_va32activator.h"

namespace {

constexpr std::int16_t kJahresStufe = 120;
constexpr std::int16_t kVorMaiUnbegrenzt = -12851;  // drives the month percent onto its limit

std::string& TracePfad() {
  static std::string path;
  return path;
}

// Appends one line to the correction trace while it is switched on; a file
// that cannot be opened is skipped.
__attribute__((format(printf, 1, 2))) void EzkTrace(const char* format, ...) {
  if (format == nullptr || TracePfad().empty()) return;
  std::FILE* f = std::fopen(TracePfad().c_str(), "a");
  if (f == nullptr) return;
  va_list args;
  va_start(args, format);
  std::vfprintf(f, format, args);
  va_end(args);
  std::fputc('\n', f);
  std::fclose(f);
}

t_KVRRKAFH* Kafh(const t_NdKVRRKAKT* tree) {
  return tree != nullptr ? gz_Row<t_KVRRKAFH>(tree->pHeads[GZ_KVRRKAFH]) : nullptr;
}
t_KVRRKAFZ* Kafz(const t_NdKVRRKAKT* tree) {
  return tree != nullptr ? gz_Row<t_KVRRKAFZ>(tree->pHeads[GZ_KVRRKAFZ]) : nullptr;
}

void Set1(char* column, char value) {
  column[0] = value;
  column[1] = '\0';
}
bool Is1(const char* column, char value) { return column[0] == value; }

// One reference read in a level-1 transaction of its own, aborted
// afterwards; with `busy` also inside the program's busy section.
template <typename Read>
RC ReferenzLesen(bool busy, Read read) {
  if (busy && ut_BusyEnter(0) != RC_OK) return RC_FAIL;
  std::int32_t ta = -1;
  RC rc = sql_UseDb(cv2_lDbIdCd1);
  if (rc == RC_OK) rc = sql_TaStartLevel(&ta, 1);
  if (rc == RC_OK) {
    rc = read();
    (void)sql_TaAbort(ta);
  }
  if (busy) (void)ut_BusyLeave();
  return rc;
}

// 12 x years + months from a to b; the day plays no part.
std::int16_t MonatsDifferenz(const Date& a, const Date& b) {
  return static_cast<std::int16_t>(12 * (b.GetYear() - a.GetYear()) + b.GetMonth() - a.GetMonth());
}

int MonatsKategorie(int month) {
  if (month >= 1 && month <= 4) return -1;
  if (month >= 6 && month <= 12) return 1;
  return 0;
}

bool IstBewertbar(const t_KVRRMDUB* row) {
  if (row == nullptr) return true;
  return !Is1(row->MDUB_KZ_BEWERT, 'N') && row->MDUB_VKPREIS_ind == 0;
}

// A list price of this vehicle kind counts as net: kind 2, or kind 6 in the
// country "D  ".
bool NettoArt(int kind) { return kind == 2 || (kind == 6 && std::strcmp(cv2_szKdbCountry, "D  ") == 0); }

// The footnote numbers of a make, or those of a valuation base that the
// make knows (filter given).
RC LeseFussnoten(const t_KVRRMDUB& row, std::vector<std::int32_t>* out) {
  char clause[160];
  std::snprintf(clause, sizeof clause, "where MSFN_FZA_MA=%d and MSFN_HST=%d order by MSFN_FN",
                static_cast<int>(row.MDUB_FZA_MA), static_cast<int>(row.MDUB_HST));
  return ReferenzLesen(false, [&] {
    t_KVRRMSFN fn;
    (void)sql_KVRRMSFN_Init(&fn);
    RC rc = hbm_KVRRMSFN_CRead(cv2_lDbIdCd1, clause, &fn);
    while (rc == RC_OK) {
      out->push_back(fn.MSFN_FN);
      rc = hbm_KVRRMSFN_CRead(cv2_lDbIdCd1, nullptr, &fn);
    }
    (void)hbm_KVRRMSFN_CRead(cv2_lDbIdCd1, nullptr, nullptr);
    return rc == RC_NOROW ? RC_OK : rc;
  });
}

RC LeseTypFussnoten(const t_KVRRMDUB& row, const std::vector<std::int32_t>& filter, std::vector<std::int32_t>* out) {
  char clause[240];
  std::snprintf(clause, sizeof clause,
                "where MDUF_FZA_MA=%d and MDUF_HST=%d and MDUF_HT_MA=%d and MDUF_UT_REF_TX=%d and MDUF_BJ=%d "
                "order by MDUF_FN",
                static_cast<int>(row.MDUB_FZA_MA), static_cast<int>(row.MDUB_HST), static_cast<int>(row.MDUB_HT_MA),
                static_cast<int>(row.MDUB_UT_REF_TX), static_cast<int>(row.MDUB_BJ));
  return ReferenzLesen(false, [&] {
    t_KVRRMDUF fn;
    (void)sql_KVRRMDUF_Init(&fn);
    RC rc = hbm_KVRRMDUF_CRead(cv2_lDbIdCd1, clause, &fn);
    while (rc == RC_OK) {
      for (const std::int32_t f : filter)
        if (f == fn.MDUF_FN) {
          out->push_back(fn.MDUF_FN);
          break;
        }
      rc = hbm_KVRRMDUF_CRead(cv2_lDbIdCd1, nullptr, &fn);
    }
    (void)hbm_KVRRMDUF_CRead(cv2_lDbIdCd1, nullptr, nullptr);
    return rc == RC_NOROW ? RC_OK : rc;
  });
}

// Text of a case column, empty when NULL, blanks trimmed.
std::string Feld(const char* text, std::int16_t ind) {
  if (ind == -1 || text == nullptr) return std::string();
  std::string s(text);
  const auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return std::string();
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

}  // namespace

// ---- the override percent -------------------------------------------------------------------------

void c_EzlProzent::LeseAusAz() {
  const t_KVRRKAFZ* kafz = Kafz(m_pAz);
  if (kafz == nullptr) return;
  m_auto = kafz->KAFZ_EZL_PR_B;
  if (std::fabs(kafz->KAFZ_KM_EZ_PR_B - -1.0) <= 0.05) {
    Zuruecksetzen();
  } else {
    m_manuell = kafz->KAFZ_EZL_PR_B;
    m_bManuell = 1;
  }
}

void c_EzlProzent::SchreibeInAz() const {
  t_KVRRKAFZ* kafz = Kafz(m_pAz);
  if (kafz == nullptr) return;
  kafz->KAFZ_EZL_PR_B = m_bManuell ? m_manuell : m_auto;
  kafz->KAFZ_KM_EZ_PR_B = m_bManuell ? 0.0 : -1.0;
}

void c_EzlProzent::Setze(double x, bool manuell) {
  SetzeFlag(manuell);
  if (manuell) SetzeManuell(x);
  else SetzeAuto(x);
}

void c_EzlProzent::SetzeManuell(double x) {
  if (std::fabs(x - m_manuell) <= 0.05) return;
  m_manuell = x;
  m_bManuell = 1;
}

void c_EzlProzent::SetzeFlag(bool flag) {
  m_bManuell = flag ? 1 : 0;
  if (!flag) Zuruecksetzen();
}

void c_EzlProzent::Zuruecksetzen() {
  m_manuell = INITIAL;
  m_bManuell = 0;
}

// ---- the engine -----------------------------------------------------------------------------------

void c_EzlKmKorrektur::SetzeTraceDatei(const std::string& path) { TracePfad() = path; }

c_EzlKmKorrektur::c_EzlKmKorrektur(t_NdKVRRKAKT* const* ppAz, bool load) : m_ppAz(ppAz) {
  c_ExtendedMileageKorrection::Instance().Reset();
  m_akt.aktuell = 1;
  m_vgl.aktuell = 0;
  if (load && Az() != nullptr) {
    LeseManKmAusAz();
    LeseEzlAusAz();
  }
}

std::int16_t c_EzlKmKorrektur::ErmittleMonate() {
  const t_KVRRKAFH* kafh = Kafh(Az());
  std::int16_t months = 0;
  Date erst;
  if (kafh != nullptr && kafh->KAFH_ERSTZUL_ind == 0) {
    const int y = sqlt_DtGet(kafh->KAFH_ERSTZUL, DT_YY), m = sqlt_DtGet(kafh->KAFH_ERSTZUL, DT_MO);
    if (y > 0 && m >= 1 && m <= 12) erst = Date(1, static_cast<std::uint16_t>(m), static_cast<std::uint16_t>(y));
  }
  const int bj = kafh != nullptr && kafh->KAFH_BJ_ind == 0 ? 3000 - kafh->KAFH_BJ : erst.GetYear();
  if (erst.GetDate() == 0 || bj <= 0) {
    // Without a first registration or a build year there is nothing to
    // correct: counted as a registration in May of the build year.
    m_bezug = Date(1, 5, static_cast<std::uint16_t>(bj > 0 ? bj : 2000));
    m_monateAbMai = 0;
  } else if (erst.GetYear() < bj) {
    m_bezug = Date(1, 1, static_cast<std::uint16_t>(bj));
    months = MonatsDifferenz(m_bezug, erst);
    m_monateAbMai = kVorMaiUnbegrenzt;
  } else if (erst.GetYear() > bj) {
    m_bezug = Date(31, 12, static_cast<std::uint16_t>(bj));
    months = MonatsDifferenz(m_bezug, erst);
    m_monateAbMai = MonatsDifferenz(Date(1, 5, static_cast<std::uint16_t>(bj)), m_bezug);
  } else {
    m_bezug = erst;
    m_monateAbMai = MonatsDifferenz(Date(1, 5, static_cast<std::uint16_t>(bj)), m_bezug);
  }
  if (Az() != nullptr && kxg_VA32Activator().IsActive()) {
    c_MileageExtension* ext = c_MileageExtension::Instance(Az());
    if (ext->IsActive() && !ext->SecondMileageFlag().Get()) {
      months = 0;
      m_monateAbMai = 0;
    }
  }
  m_ezl.monate = months;
  return months;
}

double c_EzlKmKorrektur::ErmittlePreis(const t_KVRRMDUB* row) const {
  if (row == nullptr || row->MDUB_VKPREIS_ind != 0) return 0;
  const t_KVRRKAFZ* kafz = Kafz(Az());
  const bool netto = NettoArt(row->MDUB_FZA_MA) || row->MDUB_FZA_MA == 3 || c_NetPriceRule(Az());
  double price = row->MDUB_VKPREIS;
  if (netto) {
    bool notManual = true;
    if (const t_NdKVRRTab* node = Kxg_FindKaktNodeS(Az(), &notManual); node != nullptr && !notManual) {
      const t_KVRRKAAB* body = gz_Row<t_KVRRKAAB>(node);
      if (body != nullptr && body->KAAB_VK_GESAMT_ind == 0) price -= body->KAAB_VK_GESAMT;
    }
  } else if (kafz != nullptr) {
    price = price * (1 + kafz->KAFZ_MWST_SATZ / 100) + kafz->KAFZ_RWE_SERIE;
  }
  return Kxg_RundeBetragAktWaehrung(price, 3);
}

// Keeps the successor, or else the predecessor, when it is valuable and has
// the same type footnotes (those the make knows) as the current row; gives
// the mode: 2 successor, 1 predecessor, 0 none.
int c_EzlKmKorrektur::VergleicheModelle(const t_KVRRMDUB* vor, const t_KVRRMDUB* nach) {
  const bool nachOk = nach != nullptr && IstBewertbar(nach);
  const bool vorOk = vor != nullptr && IstBewertbar(vor);
  if ((nachOk || vorOk) && m_akt.row != nullptr) {
    std::vector<std::int32_t> make, current;
    if (LeseFussnoten(*m_akt.row, &make) == RC_OK && LeseTypFussnoten(*m_akt.row, make, &current) == RC_OK) {
      auto gleich = [&](const t_KVRRMDUB& other) {
        std::vector<std::int32_t> list;
        return LeseTypFussnoten(other, make, &list) != RC_OK || list == current;
      };
      if (!(nachOk && gleich(*nach))) {
        nach = nullptr;
        if (vor != nullptr && !(vorOk && gleich(*vor))) vor = nullptr;
      }
    }
  }
  if (nach != nullptr && IstBewertbar(nach)) {
    m_vgl.row = nach;
    m_vgl.preis = ErmittlePreis(nach);
    return 2;
  }
  if (vor != nullptr && IstBewertbar(vor)) {
    m_vgl.row = vor;
    m_vgl.preis = ErmittlePreis(vor);
    return 1;
  }
  return 0;
}

// The step of a distance in the record's step table: the smallest step
// that bounds it; beyond the table the largest step, *largest its distance
// (0 within the table).
RC c_EzlKmKorrektur::LeseKmStufe(t_KmKorrektur& km, std::int32_t distance, std::int32_t* largest) {
  *largest = 0;
  km.ausserhalb = 0;
  const std::string table = sql_Quote(km.kmdst);
  std::string clause = "where MBMK_KMDST=" + table + " and MBMK_KMD>=" + std::to_string(distance) +
                       " order by MBMK_KMD";
  RC rc = ReferenzLesen(true, [&] {
    t_KVRRMBMK row;
    (void)sql_KVRRMBMK_Init(&row);
    const RC r = hbm_KVRRMBMK_CRead(cv2_lDbIdCd1, clause.c_str(), &row);
    (void)hbm_KVRRMBMK_CRead(cv2_lDbIdCd1, nullptr, nullptr);
    if (r == RC_OK) km.stufe = row.MBMK_LNR;
    return r;
  });
  if (rc != RC_NOROW) return rc;
  km.ausserhalb = 1;
  clause = "where MBMK_KMDST=" + table + " order by MBMK_KMD desc";
  rc = ReferenzLesen(false, [&] {
    t_KVRRMBMK row;
    (void)sql_KVRRMBMK_Init(&row);
    const RC r = hbm_KVRRMBMK_CRead(cv2_lDbIdCd1, clause.c_str(), &row);
    (void)hbm_KVRRMBMK_CRead(cv2_lDbIdCd1, nullptr, nullptr);
    if (r == RC_OK) *largest = row.MBMK_KMD;
    return r;
  });
  if (rc != RC_OK) return rc;
  clause = "where MBMK_KMDST=" + table + " and MBMK_KMD=" + std::to_string(*largest);
  return ReferenzLesen(true, [&] {
    t_KVRRMBMK row;
    (void)sql_KVRRMBMK_Init(&row);
    const RC r = sql_KVRRMBMK_CRead(cv2_lDbIdCd1, clause.c_str(), &row);
    (void)sql_KVRRMBMK_CRead(cv2_lDbIdCd1, nullptr, nullptr);
    if (r == RC_OK) km.stufe = row.MBMK_LNR;
    return r;
  });
}

RC c_EzlKmKorrektur::KmKorrektur(t_KmKorrektur& km) {
  EzkTrace("\n*--- KM KORREKTUR ---*\n");
  if (km.row == nullptr) return RC_FAIL;
  (void)c_ExtendedMileageKorrection::Instance().LadeFuerMdub(cv2_lDbIdCd1, km.row);
  EzkTrace(km.aktuell ? " Aktuelles Modell\n" : km.modellArt == 1 ? " Vorg\xE4ngermodell\n" : " Nachfolgermodell\n");
  const t_KVRRKAFH* kafh = Kafh(Az());
  const std::int32_t vehicleKm = kafh != nullptr ? kafh->KAFH_KM_GESCH : 0;
  km.korrPreis = km.preis;
  EzkTrace("Preis:\t\t\t%.2lf", km.preis);
  km.normalKm = static_cast<std::int32_t>(km.row->MDUB_BEZ_FSTR) * 1000;
  std::snprintf(km.bewertbar, sizeof km.bewertbar, "%s", km.row->MDUB_KZ_BEWERT);
  std::snprintf(km.kwk, sizeof km.kwk, "%s", km.row->MDUB_KWK);
  std::snprintf(km.kmdst, sizeof km.kmdst, "%s", km.row->MDUB_KMDST);
  EzkTrace("Kennzeichen Bewertbarkeit:\t-%s-\nKorrekturwert-Klasse:\t\t %s \nKilometer-Differenz-Staffel:\t %s \n",
           km.bewertbar, km.kwk, km.kmdst);
  km.differenz = km.normalKm - vehicleKm;
  EzkTrace("Normalbetr.Leist:\t%ld\nBetriebsleistung:\t-%ld\nDifferenz\t\t%ld", static_cast<long>(km.normalKm),
           static_cast<long>(vehicleKm), static_cast<long>(km.differenz));

  const std::int32_t distance = std::abs(km.differenz);
  std::int32_t largest = 0;
  RC rc = LeseKmStufe(km, distance, &largest);
  km.ueberhang = 0;
  if (km.ausserhalb) km.ueberhang = km.differenz > 0 ? -(distance - largest) : distance - largest;
  if (rc == RC_NOROW) {
    EzkTrace("Abbruch: zu hohe oder zu niedrige Betriebsleistung (Manuelle Eingabe)");
    return rc;
  }
  if (rc != RC_OK) return rc;

  t_KVRRMBMP factor;
  auto leseFaktor = [&](std::int16_t step) {
    (void)sql_KVRRMBMP_Init(&factor);
    Set1(factor.MBMP_KZ_VERWEND, 'G');
    std::snprintf(factor.MBMP_KWK, sizeof factor.MBMP_KWK, "%s", km.kwk);
    factor.MBMP_LNR = step;
    return ReferenzLesen(true, [&] { return hbm_KVRRMBMP_Read(cv2_lDbIdCd1, &factor); });
  };
  rc = leseFaktor(km.stufe);
  if (rc != RC_OK) return rc;
  km.faktor = factor.MBMP_KW_PR;
  km.index = factor.MBMP_IND_MI_BE;
  km.prozent = km.differenz == 0 ? 0 : km.differenz > 0 ? km.faktor * km.index : -km.faktor;
  if (km.differenz != 0) km.prozent = Kx_KmProzentKorrigiert(km.prozent, vehicleKm, km.normalKm, largest);
  km.betrag = km.preis * km.prozent / 100;
  km.korrPreis = km.preis + km.betrag;
  if (km.korrPreis < 0) km.korrPreis = 0;
  EzkTrace("Faktor:\t\t\t%.2lf\nIndex (Tabelle):\t%.2lf\nKM Korrekturfaktor:\t%.2lf\nkorr. Preis:\t\t%.2lf", km.faktor,
           km.index, km.prozent, km.korrPreis);
  if (!km.aktuell) return RC_OK;
  rc = leseFaktor(kJahresStufe);
  if (rc == RC_OK) km.jahresFaktor = factor.MBMP_KW_PR;
  EzkTrace("Faktor b.Jahresfahrlst:\t%.2lf", km.jahresFaktor);
  return rc;
}

std::string c_EzlKmKorrektur::LeseKorrekturstufe() {
  const t_KVRRKAFH* kafh = Kafh(Az());
  if (kafh == nullptr) return std::string();
  t_KVRRMSHT row;
  (void)sql_KVRRMSHT_Init(&row);
  row.MSHT_HST = kafh->KAFH_HST;
  row.MSHT_FZA_MA = kafh->KAFH_FZA_MA;
  row.MSHT_HT_MA = kafh->KAFH_HT_MA;
  if (ReferenzLesen(true, [&] { return sql_KVRRMSHT_Read(cv2_lDbIdCd1, &row); }) != RC_OK) return std::string();
  return Feld(row.MSHT_EZU_KORR, 0);
}

// The limit of the month percent for a month; without a row -10 for the
// months 1 to 4 and +10 otherwise.
double c_EzlKmKorrektur::LeseEzlLimit(const std::string& step, int month) {
  t_KVRRMBEK row;
  (void)sql_KVRRMBEK_Init(&row);
  std::snprintf(row.MBEK_EZU_KORR, sizeof row.MBEK_EZU_KORR, "%s", step.c_str());
  row.MBEK_EZU_MONAT = static_cast<std::int8_t>(month);
  if (ReferenzLesen(true, [&] { return sql_KVRRMBEK_Read(cv2_lDbIdCd1, &row); }) == RC_OK) return row.MBEK_EZU_PROZ;
  return MonatsKategorie(month) == -1 ? -10.0 : 10.0;
}

void c_EzlKmKorrektur::TraceKopf() {
  if (TracePfad().empty()) return;
  const t_KVRRKAFH* kafh = Kafh(Az());
  if (kafh == nullptr) return;
  EzkTrace("\n=======================================================");
  EzkTrace("** Aktenzeichen: %s", kafh->KAFH_AZ);
  EzkTrace("** Fahrzeugart:  %s", kafh->KAFH_FZA_MA_BEN);
  EzkTrace("** Hersteller:   %s", kafh->KAFH_HST_BENN);
  EzkTrace("** Haupttyp:     %s", kafh->KAFH_HT_BE_1_MA);
  EzkTrace("** Untertyp:     %s", kafh->KAFH_UT_MA_BENN);
  EzkTrace("=======================================================");
  const long year = kafh->KAFH_ERSTZUL_ind == 0 ? sqlt_DtGet(kafh->KAFH_ERSTZUL, DT_YY) : 0;
  EzkTrace("\n*--- %s  %s  EZ %ld  %.0lf KW ---*\n\n*--- MONAT/KM-KORREKTUR ---*\n\nErstzulassung:\t%ld (bezogen auf "
           "Baujahr)\n",
           Feld(kafh->KAFH_HT_BE_1_MA, kafh->KAFH_HT_BE_1_MA_ind).c_str(),
           Feld(kafh->KAFH_UT_MA_BENN, kafh->KAFH_UT_MA_BENN_ind).c_str(), year,
           kafh->KAFH_KILOWATT_ind == 0 ? kafh->KAFH_KILOWATT : 0.0, static_cast<long>(m_bezug.GetMonth()));
}

RC c_EzlKmKorrektur::MonatsKorrektur(int mode) {
  const std::int16_t months = m_ezl.monate;
  (void)ErmittleMonate();
  m_ezl.monate = months;
  TraceKopf();
  RC rc = KmKorrektur(m_akt);
  if (rc != RC_OK) {
    m_monatKmPreis = m_akt.preis;
    return rc;
  }
  m_vgl.aktuell = 0;
  if (mode == 1 || mode == 2) {
    m_vgl.modellArt = mode == 1 ? 1 : 0;
    rc = KmKorrektur(m_vgl);
    if (rc != RC_OK) return rc;
    m_diffProzent = m_akt.korrPreis == 0 ? 0 : std::fabs(m_vgl.korrPreis - m_akt.korrPreis) / (m_akt.korrPreis / 100);
  } else {
    m_diffProzent = m_akt.jahresFaktor;
  }
  m_diffProMonat = m_diffProzent / 15;
  double percent = m_monateAbMai * m_diffProMonat;
  EzkTrace("\n*--- MONATSKORREKTUR ---*\n\nDifferenz in %%\t\t%.2lf\nDiff./Monat in %%\t%.2lf\nAbwertung in %%\t\t%.2lf",
           m_diffProzent, m_diffProMonat, -percent);
  const std::string step = LeseKorrekturstufe();
  const double limit = LeseEzlLimit(step, m_bezug.GetMonth());
  if (MonatsKategorie(m_bezug.GetMonth()) == -1) {
    if (percent > 0) percent = 0;
    if (percent < limit) percent = limit;
  } else {
    if (percent < 0) percent = 0;
    if (percent > limit) percent = limit;
  }
  EzkTrace("Korrekturstufe laut CD:\t%s\nLimit in %%\t\t%.2lf", step.c_str(), limit);
  m_monatProzent = percent;
  m_monatBetrag = m_akt.korrPreis * percent / 100;
  double price = m_akt.korrPreis + m_monatBetrag;
  if (price < 0) price = 0;
  EzkTrace("Abwertung:\t\t%.2lf\nakt. korr. Preis:\t%.2lf\nakt. Preis:\t-\t%.2lf\nMonat/km-Preis:\t=\t%.2lf", -m_monatBetrag,
           price, m_akt.preis, price - m_akt.preis);
  m_monatKmPreis = price;
  double limitPerMonth = LeseEzlLimit(step, 6);
  if (limitPerMonth < 0.5) limitPerMonth = 0.5;
  if (limitPerMonth < m_diffProMonat) m_diffProMonat = limitPerMonth;
  EzkTrace("Limit in %% / Monat:\t%.2lf\nDiff./Monat in %% mit L.\t%.2lf", limitPerMonth, m_diffProMonat);
  return RC_OK;
}

void c_EzlKmKorrektur::ManKmKorrektur() {
  m_manKmBetrag = m_akt.preis * m_manKmProzent / 100;
  m_preisKorr = m_monatKmPreis + m_manKmBetrag;
  if (m_manKmBetrag < 0)
    EzkTrace("\n*--- MEHR-KM-KORREKTUR ---*\nProzent:\t\t%.2lf\nAbschlag:\t\t%.2lf", m_manKmProzent, m_manKmBetrag);
  else
    EzkTrace("\n*--- MINDER-KM-KORREKTUR ---*\nProzent:\t\t%.2lf\nAufschlag:\t\t%.2lf", m_manKmProzent, m_manKmBetrag);
  EzkTrace("korr. Preis:\t\t%.2lf", m_preisKorr);
}

void c_EzlKmKorrektur::SetzeEzlMonate(std::int16_t months) {
  m_ezl.monate = months;
  m_ezl.prozent.SetzeAuto(months * m_ezl.proMonat);
  m_ezl.betrag = m_ezl.prozent.Wert() * m_akt.preis / 100;
  if (months < 0)
    EzkTrace("\n*--- Fr\xFChere manuelle EZ Korrektur ---*\nProzent:\t\t%.2lf\nAbschlag:\t\t%.2lf", m_ezl.prozent.Wert(),
             m_ezl.betrag);
  else
    EzkTrace("\n*--- Sp\xE4tere manuelle EZ Korrektur ---*\nProzent:\t\t%.1lf\nAufschlag:\t\t%.1lf",
             m_ezl.prozent.Wert(), m_ezl.betrag);
  EzkTrace("korr. Preis:\t\t%.2lf", m_preisKorr + m_ezl.betrag);
}

void c_EzlKmKorrektur::LeseManKmAusAz() {
  const t_KVRRKAFZ* kafz = Kafz(Az());
  if (kafz == nullptr) return;
  m_manKmProzent = kafz->KAFZ_AB_KM_PR_B;
  m_manKmBetrag = kafz->KAFZ_AB_KM_BE_B;
}

void c_EzlKmKorrektur::LeseEzlAusAz() {
  const t_KVRRKAFZ* kafz = Kafz(Az());
  if (kafz == nullptr) return;
  m_ezl.prozent.Binde(Az());
  m_ezl.prozent.LeseAusAz();
  m_ezl.betrag = kafz->KAFZ_EZL_BE_B;
  m_ezl.monate = kafz->KAFZ_ANZ_DI_ZUL;
  if (m_ezl.monate < 0) m_ezl.proMonat = 1.0;
  else m_ezl.proMonat = kafz->KAFZ_VERLUST_NP_ind == 0 ? kafz->KAFZ_VERLUST_NP : 0.5;
  if (m_bFolgejahr) m_ezl.proMonat = 0.5;
}

RC c_EzlKmKorrektur::Berechne(const t_KVRRMDUB* akt, const t_KVRRMDUB* vor, const t_KVRRMDUB* nach, bool write) {
  const t_KVRRKAFZ* kafz = Kafz(Az());
  if (akt == nullptr || kafz == nullptr || Kafh(Az()) == nullptr) return RC_FAIL;
  LeseManKmAusAz();
  LeseEzlAusAz();
  if (Is1(kafz->KAFZ_KZ_ANZ_D_M, 'A')) (void)ErmittleMonate();
  m_akt.row = akt;
  m_akt.preis = ErmittlePreis(akt);
  const int mode = VergleicheModelle(vor, nach);
  if (!IstBewertbar(akt)) return RC_OK;
  const RC rc = MonatsKorrektur(mode);
  if (rc != RC_OK) return rc;
  ManKmKorrektur();
  AktualisiereEzl();
  if (write) SchreibeInAz();
  return RC_OK;
}

RC c_EzlKmKorrektur::NeuBewertung(const t_KVRRMDUB* akt, const t_KVRRMDUB* vor, const t_KVRRMDUB* nach) {
  t_KVRRKAFZ* kafz = Kafz(Az());
  if (akt == nullptr || kafz == nullptr) return RC_FAIL;
  if (BeginManKmKorr(akt)) {
    m_manKmProzent = 0;
  } else if (Is1(kafz->KAFZ_KZ_AB_KM_M, 'M')) {
    Set1(kafz->KAFZ_KZ_AB_KM_M, 'A');
    m_manKmProzent = 0;
  }
  if (Is1(kafz->KAFZ_KZ_ANZ_D_M, 'M')) (void)ErmittleMonate();
  return Berechne(akt, vor, nach, true);
}

bool c_EzlKmKorrektur::BeginManKmKorr(const t_KVRRMDUB* row) {
  t_KVRRKAFZ* kafz = Kafz(Az());
  m_akt.row = row;
  m_akt.preis = ErmittlePreis(row);
  m_monatKmPreis = m_akt.preis;
  const std::int16_t traceWord = ut_TraceWord;
  ut_TraceWord = 0;
  (void)KmKorrektur(m_akt);
  ut_TraceWord = traceWord;
  if (kafz == nullptr) return m_akt.ausserhalb != 0;
  if (!m_akt.ausserhalb) {
    if (!Is1(kafz->KAFZ_KZ_AB_KM_M, 'M')) {
      Set1(kafz->KAFZ_KZ_AB_KM_M, 'A');
      kafz->KAFZ_AB_KM_PR_B = kafz->KAFZ_AB_KM_BE_B = 0;
      m_manKmProzent = m_manKmBetrag = 0;
    }
  } else {
    Set1(kafz->KAFZ_KZ_AB_KM_M, 'E');
  }
  return m_akt.ausserhalb != 0;
}

std::int16_t c_EzlKmKorrektur::BeginManEzlKorr() {
  const std::int16_t months = ErmittleMonate();
  if (t_KVRRKAFZ* kafz = Kafz(Az())) {
    if (months == 0) {
      Set1(kafz->KAFZ_KZ_ANZ_D_M, 'A');
      kafz->KAFZ_EZL_PR_B = kafz->KAFZ_EZL_BE_B = 0;
    } else {
      Set1(kafz->KAFZ_KZ_ANZ_D_M, 'M');
    }
  }
  return months;
}

void c_EzlKmKorrektur::InitKmValues() {
  t_KVRRKAFZ* kafz = Kafz(Az());
  if (kafz == nullptr) return;
  Set1(kafz->KAFZ_KZ_AB_KM_M, 'A');
  kafz->KAFZ_AB_KM_PR_D = kafz->KAFZ_AB_KM_BE_D = 0;
  kafz->KAFZ_AB_KM_PR_B = kafz->KAFZ_AB_KM_BE_B = 0;
  kafz->KAFZ_BEZ_FAHR = 0;
}

void c_EzlKmKorrektur::InitEzlValues() {
  t_KVRRKAFZ* kafz = Kafz(Az());
  if (kafz == nullptr) return;
  Set1(kafz->KAFZ_KZ_ANZ_D_M, 'A');
  kafz->KAFZ_EZL_PR_D = kafz->KAFZ_EZL_BE_D = 0;
  m_ezl.prozent.Binde(Az());
  m_ezl.prozent.SetzeFlag(false);
  m_ezl.prozent.SchreibeInAz();
  kafz->KAFZ_EZL_BE_B = 0;
  kafz->KAFZ_ANZ_DI_ZUL = 0;
}

void c_EzlKmKorrektur::InitEzlKmValues() {
  InitKmValues();
  InitEzlValues();
}

void c_EzlKmKorrektur::SchreibeInAz() {
  t_KVRRKAFZ* kafz = Kafz(Az());
  if (kafz == nullptr) return;
  kafz->KAFZ_BEZ_FAHR = static_cast<std::int16_t>(m_akt.normalKm / 1000);
  kafz->KAFZ_AB_KM_PR_D = m_akt.prozent;
  kafz->KAFZ_AB_KM_BE_D = m_akt.betrag;
  SchreibeKmInAz();
  kafz->KAFZ_EZL_PR_D = m_monatProzent;
  kafz->KAFZ_EZL_BE_D = m_monatBetrag;
  kafz->KAFZ_AB_MO_D_PR = m_diffProMonat;
  SchreibeEzlInAz();
}

void c_EzlKmKorrektur::SchreibeKmInAz() {
  t_KVRRKAFZ* kafz = Kafz(Az());
  if (kafz == nullptr) return;
  kafz->KAFZ_AB_KM_BE_B = m_manKmBetrag;
  kafz->KAFZ_AB_KM_PR_B = m_manKmProzent;
  kafz->KAFZ_KMD_B = m_akt.ausserhalb ? m_akt.ueberhang : 0;
}

void c_EzlKmKorrektur::SchreibeEzlInAz() {
  t_KVRRKAFZ* kafz = Kafz(Az());
  if (kafz == nullptr) return;
  m_ezl.prozent.Binde(Az());
  m_ezl.prozent.SchreibeInAz();
  kafz->KAFZ_EZL_BE_B = m_ezl.betrag;
  // The column holds a signed byte: months further out are stored at its
  // bounds instead of wrapping round to the other sign.
  kafz->KAFZ_ANZ_DI_ZUL = static_cast<std::int8_t>(m_ezl.monate < -128 ? -128 : m_ezl.monate > 127 ? 127 : m_ezl.monate);
  Set1(kafz->KAFZ_KZ_ANZ_D_M, 'M');
  kafz->KAFZ_KVR_VK_KOR = Kxg_CorrectedSaleValue(*kafz);
}
