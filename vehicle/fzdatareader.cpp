#include "vehicle/fzdatareader.h"

#include <cstdio>
#include <memory>

#include "base/cv2_globals.h"
#include "base/gem02.h"
#include "base/sb_sql.h"
#include "platform/sql/sql_quote.h"
#include "tables/kvrrmduv.h"
#include "tables/kvrrrflk.h"
#include "vehicle/fzconstime.h"
#include "base/ut_trace.h"
#include "vehicle/c_gemsqlreader.h"

namespace {

constexpr const char* kSource = "fzauswsq";
std::unique_ptr<c_DataReader> g_reader;

std::string Fill(const char* tmpl, const c_SQLFragment& f) {
  std::string out;
  int slot = 0;
  for (const char* p = tmpl; *p; ++p) {
    if (p[0] == '%' && p[1] == 's') {
      out += slot == 0 ? f.sFrom : slot == 1 ? f.sWhere : f.sOrderBy;
      ++slot;
      ++p;
    } else {
      out += *p;
    }
  }
  return out;
}

constexpr const char* kFzaSelect =
    "SELECT DISTINCT HHFA_FZA, HHFA_BENN FROM KVRRHHFA %s WHERE HHFA_KZ_FZA_TYP ='S' %s ORDER BY HHFA_FZA DESC %s ";
constexpr const char* kHstSelect =
    "SELECT DISTINCT HHST_HST, HHST_BENN FROM KVRRHHST, KVRRHHHF %s WHERE HHHF_HST=HHST_HST %s ORDER BY HHST_BENN "
    "DESC %s";
constexpr const char* kHtSelect =
    "SELECT DISTINCT HTHT_HST, HTHT_HT, HTHT_BENN, HHST_BENN, HTHT_SORT, HTHT_KZ_FREI FROM KVRRHTHT, KVRRHHST %s "
    "WHERE HHST_HST = HTHT_HST %s ORDER BY HHST_BENN DESC, HTHT_SORT DESC, HTHT_BENN DESC %s";
constexpr const char* kUtSelect = "SELECT DISTINCT HTUT_UT, HTUT_BENN, HTUT_SORT FROM KVRRHTUT %s WHERE %s ORDER BY %s";
constexpr const char* kUtvSelect = "SELECT DISTINCT HTUV_UTV, HTUV_BENN FROM KVRRHTUV %s WHERE %s ORDER BY %s";

// Number and name of a row.
template <typename Row, std::int16_t Row::*Number, std::size_t N, char (Row::*Name)[N]>
class NumberNameReader : public c_GemSQLReader<Row> {
 public:
  NumberNameReader(bool own, const std::string& statement) : c_GemSQLReader<Row>(own, statement) {}

 protected:
  RC readRow(Row* row, c_SQL_Basis& cursor) override {
    RC rc = cursor.GetShort(-1, &(row->*Number));
    if (rc == RC_OK) rc = cursor.GetString(-1, row->*Name, static_cast<std::int32_t>(N));
    return rc;
  }
};

class HHFAReader : public c_GemSQLReader<Ut_FZA_Struktur> {
 public:
  using c_GemSQLReader::c_GemSQLReader;

 protected:
  RC readRow(Ut_FZA_Struktur* row, c_SQL_Basis& cursor) override {
    std::int8_t kind = 0;
    RC rc = cursor.GetByte(-1, &kind);
    row->fza = kind;
    if (rc == RC_OK) rc = cursor.GetString(-1, row->benn, sizeof row->benn);
    return rc;
  }
};

class HTHTReader : public c_GemSQLReader<Ut_HT_Struktur> {
 public:
  using c_GemSQLReader::c_GemSQLReader;

 protected:
  RC readRow(Ut_HT_Struktur* row, c_SQL_Basis& cursor) override {
    RC rc = cursor.GetShort(-1, &row->hst);
    if (rc == RC_OK) rc = cursor.GetShort(-1, &row->ht);
    if (rc == RC_OK) rc = cursor.GetString(-1, row->benn, sizeof row->benn);
    return rc;
  }
};

using HHHFReader = NumberNameReader<Ut_HST_Struktur, &Ut_HST_Struktur::hst, 31, &Ut_HST_Struktur::benn>;
using HTUTReader = NumberNameReader<Ut_UT_Struktur, &Ut_UT_Struktur::ut, 61, &Ut_UT_Struktur::benn>;
using HTUVReader = NumberNameReader<Ut_UTV_Struktur, &Ut_UTV_Struktur::utv, 701, &Ut_UTV_Struktur::benn>;

template <typename Reader, typename List>
RC Read(const char* name, const std::string& statement, bool own, List* list) {
  if (ut_Trace(1)) ut_TracePrintf(kSource, __LINE__, "%s Entry", name);
  Reader reader(own, statement);
  const RC rc = reader.get(list);
  if (ut_Trace(1)) ut_TracePrintf(kSource, __LINE__, "%s RC=%d Exit", name, static_cast<int>(rc));
  return rc;
}

struct MdkbRow {
  char kbaHst[11];
  char kbaTyp[21];
  std::int8_t fza;
  std::int16_t hst, ht, ut, utv;
  char cnr[4];
};

class MDKBReader : public c_GemSQLReader<MdkbRow> {
 public:
  using c_GemSQLReader::c_GemSQLReader;

 protected:
  RC readRow(MdkbRow* row, c_SQL_Basis& cursor) override {
    RC rc = cursor.GetString(-1, row->kbaHst, sizeof row->kbaHst);
    if (rc == RC_OK) rc = cursor.GetString(-1, row->kbaTyp, sizeof row->kbaTyp);
    if (rc == RC_OK) rc = cursor.GetByte(-1, &row->fza);
    for (std::int16_t* v : {&row->hst, &row->ht, &row->ut, &row->utv})
      if (rc == RC_OK) rc = cursor.GetShort(-1, v);
    if (rc == RC_OK) rc = cursor.GetString(-1, row->cnr, sizeof row->cnr);
    return rc;
  }
};

constexpr const char* kMdkbSelect =
    "SELECT DISTINCT MDKB_KBA_HST_SC, MDKB_KBA_TYP_SC, MDUV_FZA, MDUV_HST, MDUV_HT, MDUV_UT, MDUV_UTV, MDUV_UTV_CNR "
    "FROM KVRRMDUV, KVRRMDKB WHERE %s ORDER BY MDUV_FZA, MDUV_HST, MDUV_HT, MDUV_UT, MDUV_UTV, MDUV_UTV_CNR";

template <std::size_t N>
void Copy(char (&to)[N], const std::string& text) {
  std::snprintf(to, N, "%s", text.c_str());
}

std::string TrimmedText(const char* text) {
  std::string s = text;
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace

c_DataReader::c_DataReader() {
  std::int32_t ta = -1;
  if (cv2_lDbIdCd1 < 0 || sql_UseDb(cv2_lDbIdCd1) != RC_OK || sql_TaStartLevel(&ta, 1) != RC_OK) return;
  t_KVRRRFLK row;
  (void)sql_KVRRRFLK_Init(&row);
  const std::string clause = " where RFLK_ADR_LKZ=" + sql_Quote(cv2_szKdbCountry);
  if (sql_KVRRRFLK_CRead(cv2_lDbIdCd1, clause.c_str(), &row) == RC_OK && row.RFLK_ISO_LKZ_2_ind == 0)
    m_iso = TrimmedText(row.RFLK_ISO_LKZ_2);
  (void)sql_KVRRRFLK_CRead(cv2_lDbIdCd1, nullptr, nullptr);
  (void)sql_TaAbort(ta);
}

RC c_DataReader::sql_KVRRMDKB_Liste(std::deque<Ut_KBA_KVRECODE_Struktur>* list, const char* kbaHst,
                                    const char* kbaTyp, std::int16_t constructionTime, bool ownTransaction) {
  c_KBARestriction kba;
  kba.setKBA(kbaHst, kbaTyp);
  kba.setBauzeit(constructionTime);
  c_SQLFragment where;
  where.sFrom = kba.getKBAWhere();  // the one placeholder: the whole condition
  const std::string statement = Fill(kMdkbSelect, where);
  MDKBReader reader(ownTransaction, statement);
  std::deque<MdkbRow> hits;
  const RC rc = reader.get(&hits);
  if (rc != RC_OK) return rc;
  for (const MdkbRow& h : hits) {
    Ut_KBA_KVRECODE_Struktur r{};
    Copy(r.kbaHst, TrimmedText(h.kbaHst));
    Copy(r.kbaTyp, TrimmedText(h.kbaTyp));
    Copy(r.container, m_iso + TrimmedText(h.cnr));
    Copy(r.eCode, ut_KVRECodeText(h.fza, h.hst, h.ht, h.ut, h.utv));
    list->push_front(r);
  }
  return RC_OK;
}

namespace {

// The first variant-map row of the clause, in a read transaction of its own
// when asked (RC_FAIL when it cannot start).
RC FirstVariantRow(const std::string& clause, bool ownTransaction, t_KVRRMDUV* row) {
  std::int32_t ta = -1;
  if (ownTransaction && (sql_UseDb(cv2_lDbIdCd1) != RC_OK || sql_TaStartLevel(&ta, 1) != RC_OK)) return RC_FAIL;
  (void)sql_KVRRMDUV_Init(row);
  const RC rc = sql_KVRRMDUV_CRead(cv2_lDbIdCd1, clause.c_str(), row);
  (void)sql_KVRRMDUV_CRead(cv2_lDbIdCd1, nullptr, nullptr);
  if (ta >= 0) (void)sql_TaAbort(ta);
  return rc;
}

}  // namespace

RC c_DataReader::sql_getMAKey(c_KeyMa* key, int kind, int maker, int mainType, int subType, int variant,
                              const std::string& containerKey, std::int16_t constructionTime) {
  const int bj = ut_Year2BuildYear(static_cast<std::int16_t>(ut_ConstructionTime2Date(constructionTime).GetYear()));
  char clause[400];
  std::snprintf(clause, sizeof clause,
                " where MDUV_FZA=%d AND MDUV_HST=%d AND MDUV_HT=%d AND MDUV_UT=%d AND MDUV_UTV=%d AND MDUV_UTV_CNR=%s "
                "AND MDUV_BZ_VON<=%d AND MDUV_BZ_BIS>=%d AND MDUV_BJ=%d",
                kind, maker, mainType, subType, variant,
                sql_Quote(containerKey.size() > 2 ? containerKey.substr(2) : std::string()).c_str(), constructionTime,
                constructionTime, bj);
  t_KVRRMDUV row;
  const RC rc = FirstVariantRow(clause, true, &row);
  if (rc == RC_OK) key->Set(row.MDUV_FZA_MA, row.MDUV_HST, row.MDUV_HT_MA, row.MDUV_UT_REF_TX, row.MDUV_BJ);
  return rc;
}

RC c_DataReader::sql_getConKey(std::string* text, int kind, int maker, int mainType, int subType, int variant,
                               std::int16_t constructionTime, int fzaMa, int htMa, int utRefTx, bool ownTransaction) {
  text->clear();
  for (int v : {kind, mainType, subType, variant, fzaMa, maker, htMa, utRefTx, static_cast<int>(constructionTime)})
    if (v <= 0) return RC_FAIL;
  const int bj = ut_Year2BuildYear(static_cast<std::int16_t>(ut_ConstructionTime2Date(constructionTime).GetYear()));
  char clause[400];
  std::snprintf(clause, sizeof clause,
                " where MDUV_FZA_MA = %i AND MDUV_HST = %i AND MDUV_HT_MA = %i AND MDUV_UT_REF_TX = %i AND MDUV_BJ = "
                "%i AND MDUV_FZA = %i AND MDUV_HT = %i AND MDUV_UT = %i AND MDUV_UTV = %i",
                fzaMa, maker, htMa, utRefTx, bj, kind, mainType, subType, variant);
  t_KVRRMDUV row;
  const RC rc = FirstVariantRow(clause, ownTransaction, &row);
  if (rc == RC_OK) {
    for (char c : m_iso + row.MDUV_UTV_CNR)
      if (c != ' ') *text += c;
  }
  return rc;
}

c_DataReader* c_DataReader::getInstance() {
  if (!g_reader) g_reader = std::make_unique<c_DataReader>();
  return g_reader.get();
}

void c_DataReader::freeInstance() { g_reader.reset(); }

void c_DataReader::ResetRestrictions() {
  setAllRestrictions(false);
  m_restrictions.Get<c_IdentRestriction>()->SetActive(true);
  m_restrictions.Get<c_KVRECodeRestriction>()->SetActive(true);
}

std::string c_DataReader::FzaStatement() const {
  return Fill(kFzaSelect, m_restrictions.Collect([](const c_BaseRestriction& r) { return r.getSQLForHHFA(); }));
}

std::string c_DataReader::HstStatement(int kind) const {
  return Fill(kHstSelect, m_restrictions.Collect([&](const c_BaseRestriction& r) { return r.getSQLForHHHF(kind); }));
}

std::string c_DataReader::HtStatement(int kind, int maker) const {
  return Fill(kHtSelect,
              m_restrictions.Collect([&](const c_BaseRestriction& r) { return r.getSQLForHTHT(kind, maker); }));
}

std::string c_DataReader::UtStatement(int kind, int maker, int mainType) const {
  return Fill(kUtSelect, m_restrictions.Collect(
                             [&](const c_BaseRestriction& r) { return r.getSQLForHTUT(kind, maker, mainType); }));
}

std::string c_DataReader::UtvStatement(int kind, int maker, int mainType, int subType) const {
  return Fill(kUtvSelect, m_restrictions.Collect([&](const c_BaseRestriction& r) {
    return r.getSQLForHTUV(kind, maker, mainType, subType);
  }));
}

RC c_DataReader::local_sql_KVRRHHFA_Liste(std::deque<Ut_FZA_Struktur>* list) {
  return Read<HHFAReader>("c_DataReader::local_sql_KVRRHHFA_Liste", FzaStatement(), true, list);
}

RC c_DataReader::local_sql_KVRRHHHF_Liste(std::deque<Ut_HST_Struktur>* list, std::int8_t kind) {
  return Read<HHHFReader>("c_DataReader::local_sql_KVRRHHHF_Liste", HstStatement(kind), true, list);
}

RC c_DataReader::local_sql_KVRRHTHT_Liste(std::deque<Ut_HT_Struktur>* list, std::int8_t kind, std::int16_t maker) {
  return Read<HTHTReader>("c_DataReader::local_sql_KVRRHTHT_Liste", HtStatement(kind, maker), true, list);
}

RC c_DataReader::local_sql_KVRRHTUT_Liste(std::deque<Ut_UT_Struktur>* list, std::int8_t kind, std::int16_t maker,
                                          std::int16_t mainType) {
  return Read<HTUTReader>("c_DataReader::local_sql_KVRRHTUT_Liste", UtStatement(kind, maker, mainType), true, list);
}

RC c_DataReader::sql_KVRRHTUV_Liste(std::deque<Ut_UTV_Struktur>* list, std::int8_t kind, std::int16_t maker,
                                    std::int16_t mainType, std::int16_t subType, bool ownTransaction) {
  return Read<HTUVReader>("c_DataReader::sql_KVRRHTUV_Liste", UtvStatement(kind, maker, mainType, subType),
                          ownTransaction, list);
}
