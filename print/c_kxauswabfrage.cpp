#include "print/c_kxauswabfrage.h"

#include <unordered_set>

#include "base/cv2_globals.h"
#include "base/gem02.h"
#include "base/in_errorbox.h"
#include "base/utc_string.h"
#include "base/ut_error.h"
#include "casestore/gz_casetree.h"
#include "casestore/kxg_blockweise.h"
#include "platform/sql/sql_types.h"
#include "base/sb_sql.h"
#include "tables/kvrrkakt.h"

namespace {

t_AuswSeams g_seams;

// Days since 1970-01-01 of a civil date.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

constexpr std::int32_t kBlock = 30;

}  // namespace

void Ausw_SetSeams(const t_AuswSeams& seams) { g_seams = seams; }

RC Ausw_Kalkulation(const t_NdKVRRKAKT* tree, t_KalkDruck* out) {
  static bool reported = false;
  *out = t_KalkDruck{};
  return g_seams.kalkulation ? g_seams.kalkulation(tree, out) : ut_NotWired("kxg_KalkulationFuerDruck", &reported);
}

bool Ausw_Tag(const t_DateTime& value, std::int16_t ind, std::int64_t* day) {
  if (ind == -1 || !sqlt_DtValid(value)) return false;
  const int y = sqlt_DtGet(value, DT_YY), m = sqlt_DtGet(value, DT_MO), d = sqlt_DtGet(value, DT_DD);
  if (y == 0 && m == 0 && d == 0) return false;
  *day = DaysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d));
  return true;
}

std::int64_t Ausw_Tag(const Date& date) { return DaysFromCivil(date.GetYear(), date.GetMonth(), date.GetDay()); }

c_KxAuswAbfrage::c_KxAuswAbfrage(Window* parent, std::int32_t readerMode, const String& queryName)
    : c_KX_ListLabel(parent, 2), m_referenz(Date::Today()), m_nReaderMode(readerMode) {
  SetQueryName(queryName);
}

c_KxAuswAbfrage::~c_KxAuswAbfrage() { delete m_pReader; }

void c_KxAuswAbfrage::SetAbfrageParameter(const String& filterName, const std::string& filterText, bool extended,
                                          std::int16_t userNo, const Date& reference) {
  m_sFilterName = filterName;
  m_sFilterText = filterText;
  m_bErweitert = extended;
  m_nUser = userNo;
  m_referenz = reference;
}

RC c_KxAuswAbfrage::LadeAzNamensListe(const std::string& statement) {
  m_azNamen.clear();
  std::int32_t ta = -1;
  (void)sql_UseDb(cv2_lDbIdDisk);
  RC rc = sql_TaStartLevel(&ta, 2);
  if (rc != RC_OK) return rc;
  // Rows that differ only in joined columns name a case more than once.
  std::unordered_set<std::string> seen;
  c_SQL_DBLocal q(0);
  for (rc = q.CRead(statement.c_str(), 0); rc == RC_OK; rc = q.CRead(nullptr, 0)) {
    char az[13] = {};
    std::int16_t ind = 0;
    if (q.GetString(0, az, sizeof az, &ind) != RC_OK || ind == -1) continue;
    std::string number(az);
    number.resize(12, ' ');
    if (seen.insert(number).second) m_azNamen.push_back(std::move(number));
  }
  (void)sql_TaAbort(ta);
  rc = rc_NoRowIsOk(rc);
  if (rc != RC_OK) return rc;
  return m_azNamen.empty() ? RC_NOCASES : RC_OK;
}

RC c_KxAuswAbfrage::Ausfuehren() {
  m_fehler.clear();
  m_nVerarbeitet = 0;
  std::string where, order;
  if (!m_sFilterText.empty()) {
    static bool reported = false;
    const RC rc = g_seams.rebuildFilter ? g_seams.rebuildFilter(m_sFilterText, m_bErweitert, &where, &order)
                                        : ut_NotWired("KXF_RebuildFilter", &reported);
    if (rc != RC_OK) return rc == RC_NOTWIRED ? rc : RC_PARAM;
  }
  RC rc = LadeAzNamensListe(GetAzSelect(where, order));
  if (rc == RC_NOCASES) IN_ErrorBox(0, 4484, 10);
  if (rc != RC_OK) return rc;
  delete m_pReader;
  m_pReader = new c_kxgLese_Az_Blockweise(m_azNamen, m_nReaderMode, kBlock);
  m_bErsterAufruf = true;
  if (!IstGruppiert()) return RC_OK;
  InitDaten();
  const t_NdKVRRKAKT* tree = nullptr;
  for (RC next = NaechsterFall(&tree, true); next != RC_NOROW; next = NaechsterFall(&tree, false)) {
    if (next == RC_OK) {
      ++m_nVerarbeitet;
      (void)AddFall(tree);
    }
  }
  SchliesseDaten();
  MeldeFehler();
  return RC_OK;
}

RC c_KxAuswAbfrage::NaechsterFall(const t_NdKVRRKAKT** tree, bool first) {
  t_NdKVRRKAKT* root = nullptr;
  std::int16_t status = 0;
  const std::uint32_t before = first ? 0 : m_pReader->GetPosition();
  if (!m_pReader->GetNextAz(&root, &status, first)) {
    if (status == RC_NOROW) return RC_NOROW;
    // A block that cannot be read ends the run; the cases not handed out
    // are named with its result, so none is dropped unseen.
    for (std::size_t i = before; i < m_azNamen.size(); ++i) {
      m_fehler.push_back({m_azNamen[i], rc_From(static_cast<unsigned>(status))});
    }
    return RC_NOROW;
  }
  if (status != 0 || !root) {
    const std::size_t at = m_pReader->GetPosition() > 0 ? m_pReader->GetPosition() - 1 : 0;
    m_fehler.push_back({at < m_azNamen.size() ? m_azNamen[at] : std::string(), rc_From(static_cast<unsigned>(status))});
    return status ? rc_From(static_cast<unsigned>(status)) : RC_FAIL;
  }
  *tree = root;
  return RC_OK;
}

std::string c_KxAuswAbfrage::GruppenSelect(const std::string& where, const char* orderColumn) {
  // Keeper and previous owner are joined for the filter's columns that name them.
  std::string s =
      "SELECT KAFH_AZ, CASE WHEN KAIB_STATUS_KX = 3 THEN KAVE_VK ELSE KAFZ_VWE_END_LB END, KAFH_FZA_MA_2,"
      " KAFZ_TAGE_VER, KAFH_HST FROM KVRRKAFH"
      " JOIN KVRRKAIB ON KAIB_AZ = KAFH_AZ JOIN KVRRKAVE ON KAVE_AZ = KAFH_AZ"
      " JOIN KVRRKAFZ ON KAFZ_AZ = KAFH_AZ JOIN KVRRKAKT ON KAKT_AZ = KAFH_AZ"
      " LEFT JOIN KVRRKAHA halter ON (halter.KAHA_AZ = KAFH_AZ AND halter.KAHA_ST = '2')"
      " LEFT JOIN KVRRKAHA vorbes ON (vorbes.KAHA_AZ = KAFH_AZ AND vorbes.KAHA_ST = '1')"
      " WHERE KAIB_KZ_WF_INI = 'J'";
  if (!where.empty()) s += " AND (" + where + ")";
  return s + " ORDER BY " + orderColumn + ", KAFH_AZ";
}

void c_KxAuswAbfrage::Fehler(const t_NdKVRRKAKT* tree, RC rc) {
  std::string az = tree && tree->pData ? tree->pData->KAKT_AZ : "";
  m_fehler.push_back({az, rc});
}

void c_KxAuswAbfrage::MeldeFehler() const {
  if (m_fehler.empty()) return;
  std::string text = ut_ResText(4486, 23);
  for (const t_AuswFehler& f : m_fehler) {
    std::string az = f.az;
    while (!az.empty() && az.back() == ' ') az.pop_back();
    text += "\n" + az + " (" + std::to_string(f.rc) + ")";
  }
  IN_ErrorBox(0, text);
}

void c_KxAuswAbfrage::Beenden() {
  FreigebenDaten();
  delete m_pReader;
  m_pReader = nullptr;
  m_azNamen.clear();
}

std::int32_t c_KxAuswAbfrage::GetVarSet() {
  (void)DefineTextOrNull(4475, 67, m_sFilterName, 0);
  return 0;
}

std::int32_t c_KxAuswAbfrage::GetFieldSet(const String&) {
  if (IstGruppiert() || !m_pReader) return 0;
  if (m_bErsterAufruf) InitDaten();
  while (true) {
    const t_NdKVRRKAKT* tree = nullptr;
    const RC rc = NaechsterFall(&tree, m_bErsterAufruf);
    m_bErsterAufruf = false;
    if (rc == RC_NOROW) {
      SchliesseDaten();
      MeldeFehler();
      return 1;
    }
    if (rc != RC_OK) continue;  // named in the failure list; the next case follows
    ++m_nVerarbeitet;
    if (AddFall(tree)) return 0;
  }
}
