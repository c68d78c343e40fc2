#include "vehicle/ktsq.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "base/gem02.h"
#include "base/ut_tools.h"
#include "base/ut_trace.h"
#include "vehicle/c_gemsqlreader.h"

namespace {

constexpr const char* kSource = "ktsq";

void TrimRight(char* text) {
  std::size_t n = std::strlen(text);
  while (n > 0 && text[n - 1] == ' ') text[--n] = '\0';
}

void Trim(char* text) {
  TrimRight(text);
  std::size_t lead = 0;
  while (text[lead] == ' ') ++lead;
  if (lead > 0) std::memmove(text, text + lead, std::strlen(text + lead) + 1);
}

class KindReader : public c_GemSQLReader<Ut_FZA_Struktur> {
 public:
  using c_GemSQLReader::c_GemSQLReader;

 protected:
  RC readRow(Ut_FZA_Struktur* row, c_SQL_Basis& cursor) override {
    std::int8_t kind = 0;
    RC rc = cursor.GetByte(-1, &kind);
    row->fza = kind;
    if (rc == RC_OK) rc = cursor.GetString(-1, row->benn, sizeof row->benn);
    TrimRight(row->benn);
    return rc;
  }
};

class MakeReader : public c_GemSQLReader<Ut_HST_Struktur> {
 public:
  using c_GemSQLReader::c_GemSQLReader;

 protected:
  RC readRow(Ut_HST_Struktur* row, c_SQL_Basis& cursor) override {
    RC rc = cursor.GetShort(-1, &row->hst);
    if (rc == RC_OK) rc = cursor.GetString(-1, row->benn, sizeof row->benn);
    TrimRight(row->benn);
    return rc;
  }
};

class MainTypeReader : public c_GemSQLReader<t_ReleasedMainType> {
 public:
  using c_GemSQLReader::c_GemSQLReader;

 protected:
  RC readRow(t_ReleasedMainType* row, c_SQL_Basis& cursor) override {
    char makeName[31];
    std::int16_t sort = 0;
    auto bits = std::make_unique<t_Bits>();
    RC rc = cursor.GetShort(-1, &row->hst);
    if (rc == RC_OK) rc = cursor.GetShort(-1, &row->ht);
    if (rc == RC_OK) rc = cursor.GetString(-1, row->benn, sizeof row->benn);
    if (rc == RC_OK) rc = cursor.GetString(-1, makeName, sizeof makeName);
    if (rc == RC_OK) rc = cursor.GetShort(-1, &sort);
    if (rc == RC_OK) rc = cursor.GetBits(-1, bits.get());
    if (rc != RC_OK) return rc;
    Trim(row->benn);
    // Statement bits count from 1, the bit field's from 0.
    row->bit11 = static_cast<std::uint8_t>(ut_IsBit(10, bits.get()));
    row->bit17 = static_cast<std::uint8_t>(ut_IsBit(16, bits.get()));
    if (ut_IsBit(19, bits.get()) && row->benn[0] != '*') {
      char marked[61];
      std::snprintf(marked, sizeof marked, "* %.58s", row->benn);
      std::memcpy(row->benn, marked, sizeof marked);
    }
    return RC_OK;
  }
};

class SubTypeReader : public c_GemSQLReader<Ut_UT_Struktur> {
 public:
  using c_GemSQLReader::c_GemSQLReader;

 protected:
  RC readRow(Ut_UT_Struktur* row, c_SQL_Basis& cursor) override {
    RC rc = cursor.GetShort(-1, &row->ut);
    if (rc == RC_OK) rc = cursor.GetString(-1, row->benn, sizeof row->benn);
    TrimRight(row->benn);
    return rc;
  }
};

template <typename Reader, typename List>
RC Run(const char* name, const std::string& statement, List* list) {
  if (!list) return RC_PARAM;
  if (ut_TraceWord) ut_TracePrintf(kSource, __LINE__, "%s-Entry", name);
  Reader reader(true, statement);
  const RC rc = reader.get(list);
  if (ut_TraceWord) ut_TracePrintf(kSource, __LINE__, "%s-Exit rc=%d", name, static_cast<int>(rc));
  return rc;
}

}  // namespace

RC sql_KVRRHHFA_Liste(std::deque<Ut_FZA_Struktur>* list) {
  return Run<KindReader>("sql_KVRRHHFA_Liste",
                         "SELECT HHFA_FZA , HHFA_BENN FROM KVRRHHFA WHERE HHFA_KZ_FREI SUBRANGE ( 1 ) = 1 ORDER BY "
                         "HHFA_FZA DESC ",
                         list);
}

RC sql_KVRRHHHF_Liste(std::deque<Ut_HST_Struktur>* list, std::int16_t kind) {
  return Run<MakeReader>("sql_KVRRHHHF_Liste",
                         "SELECT HHHF_HST , HHST_BENN FROM KVRRHHHF , KVRRHHST WHERE HHHF_HST = HHST_HST AND HHHF_FZA = " +
                             std::to_string(kind) + " AND HHHF_KZ_FREI SUBRANGE ( 1 ) = 1 ORDER BY HHST_BENN DESC ",
                         list);
}

RC sql_KVRRHTHT_Liste(std::deque<t_ReleasedMainType>* list, std::int16_t kind, std::int16_t make, bool extraRelease) {
  const std::string makeCondition = make == 0 ? "" : " AND HTHT_HST = " + std::to_string(make);
  const std::string release = extraRelease
                                  ? " AND ( ( HTHT_KZ_FREI SUBRANGE ( 1 ) = 1 ) OR ( HTHT_KZ_FREI SUBRANGE ( 11 ) = 1 ) )"
                                  : " AND HTHT_KZ_FREI SUBRANGE ( 1 ) = 1";
  return Run<MainTypeReader>(
      "sql_KVRRHTHT_Liste",
      "SELECT DISTINCT HTHT_HST , HTHT_HT , HTHT_BENN , HHST_BENN , HTHT_SORT , HTHT_KZ_FREI FROM KVRRHTHT , KVRRHHST "
      "WHERE HHST_HST = HTHT_HST AND HTHT_FZA = " +
          std::to_string(kind) + makeCondition + release + " ORDER BY HHST_BENN DESC , HTHT_SORT DESC , HTHT_BENN DESC ",
      list);
}

RC sql_KVRRHTUT_Liste(std::deque<Ut_UT_Struktur>* list, std::int16_t kind, std::int16_t make, std::int16_t mainType,
                      bool extraRelease) {
  const std::string release = extraRelease
                                  ? " AND ( ( HTUT_KZ_FREI SUBRANGE ( 1 ) = 1 ) OR ( HTUT_KZ_FREI SUBRANGE ( 11 ) = 1 ) )"
                                  : " AND HTUT_KZ_FREI SUBRANGE ( 1 ) = 1";
  return Run<SubTypeReader>("sql_KVRRHTUT_Liste",
                            "SELECT HTUT_UT , HTUT_BENN , HTUT_SORT FROM KVRRHTUT WHERE HTUT_FZA = " +
                                std::to_string(kind) + " AND HTUT_HST = " + std::to_string(make) +
                                " AND HTUT_HT = " + std::to_string(mainType) + release +
                                " ORDER BY HTUT_SORT DESC , HTUT_BENN DESC ",
                            list);
}
