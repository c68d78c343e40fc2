#include "gz_testdb.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <regex>

#include "casestore/gz_read.h"
#include "casestore/gz_sql.h"
#include "tables/kvrrkaaa.h"
#include "tables/kvrrkaab.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkbkb.h"
#include "tables/kvrrkbki.h"
#include "tables/kvrrkbku.h"
#include "tables/kvrrkfff.h"
#include "tables/kvrrktav.h"
#include "tables/kvrrktba.h"
#include "tables/kvrrktpa.h"
#include "tables/kvrrktvi.h"
#include "tables/kvrrktvl.h"
#include "tables/kvrrktvv.h"
#include "tests/pg/kxt_db.h"

namespace gz_test {

std::vector<std::string> g_log;

namespace {

char* At(void* row, std::uint32_t offset) { return static_cast<char*>(row) + offset; }

void SetText(void* row, const tab_Table& t, const char* column, const char* value) {
  const tab_Column* c = gz_Column(t, column);
  ASSERT_NE(c, nullptr) << column;
  std::memset(At(row, c->offset), 0, c->width + 1u);
  std::memcpy(At(row, c->offset), value, std::min<std::size_t>(std::strlen(value), c->width));
  if (c->indOffset >= 0) *reinterpret_cast<std::int16_t*>(At(row, c->indOffset)) = 0;
}

}  // namespace

void FillRow(std::uint16_t head, void* row, int seed, bool wide) {
  const tab_Table& t = *gz_HeadOf(head).module->table;
  (void)tab_Init(*gz_HeadOf(head).module, row);
  for (int i = 0; i < t.columnCount; ++i) {
    const tab_Column& c = t.columns[i];
    char* p = At(row, c.offset);
    if (c.indOffset >= 0) *reinterpret_cast<std::int16_t*>(At(row, c.indOffset)) = 0;
    switch (c.type) {
      case TAB_CHAR:
      case TAB_VARCHAR: {
        std::string v = wide ? std::string(c.width, static_cast<char>('A' + (seed + i) % 26))
                             : "V" + std::to_string(seed % 97) + "X" + std::to_string(i);
        v.resize(std::min<std::size_t>(v.size(), c.width));
        std::memset(p, 0, c.width + 1u);
        std::memcpy(p, v.data(), v.size());
        break;
      }
      case TAB_TINYINT: *reinterpret_cast<std::int8_t*>(p) = static_cast<std::int8_t>((seed + i) % 100); break;
      case TAB_SMALLINT: *reinterpret_cast<std::int16_t*>(p) = static_cast<std::int16_t>(seed + i); break;
      case TAB_INTEGER: *reinterpret_cast<std::int32_t*>(p) = 1000 + seed + i; break;
      case TAB_NUMERIC: {
        const double v = c.width - c.scale >= 2 ? (seed + i) % 10 + (c.scale > 0 ? 0.5 : 0.0) : 0.0;
        std::memcpy(p, &v, sizeof v);
        break;
      }
      case TAB_DATETIME_MS:
      case TAB_DATETIME_DD: {
        t_DateTime dt;
        sqlt_DtInit(dt, c.type == TAB_DATETIME_MS ? DT_RANGE_YYMS : DT_RANGE_YYDD);
        sqlt_DtSet(dt, DT_YY, static_cast<std::int16_t>(2020 + seed % 5));
        sqlt_DtSet(dt, DT_MO, 3);
        sqlt_DtSet(dt, DT_DD, static_cast<std::int16_t>(1 + i % 28));
        sqlt_DtSet(dt, DT_MI, static_cast<std::int16_t>(i % 60));
        sqlt_DtSet(dt, DT_MS, static_cast<std::int16_t>(seed % 1000));
        std::memcpy(p, &dt, sizeof dt);
        break;
      }
      case TAB_BITS: {
        const std::int32_t count = c.width ? std::min<std::int32_t>(c.width, 8) : 8;
        std::memcpy(p, &count, sizeof count);
        p[4] = static_cast<char>(0xA5 & (0xFF << (8 - count)));
        break;
      }
      case TAB_BLOB: {
        t_BlobValue v{};
        const std::string data = "BLOB" + std::to_string(seed) + std::string(wide ? 7000 : 3, 'b');
        v.mode = BLOB_MEMORY;
        v.pieces = 1;
        v.length = static_cast<std::int32_t>(data.size());
        v.buffer = std::malloc(data.size());
        std::memcpy(v.buffer, data.data(), data.size());
        std::memcpy(p, &v, sizeof v);
        break;
      }
    }
  }
}

std::string RowText(std::uint16_t head, const void* row) {
  const tab_Table& t = *gz_HeadOf(head).module->table;
  if (!row) return "<no row>";
  std::vector<char> buffer(400000);
  std::string text;
  if (tab_MakeTupel(*gz_HeadOf(head).module, row, buffer.data(), static_cast<std::int32_t>(buffer.size())) ==
      RC_OK) {
    text = buffer.data();
  } else {
    // A table with a NOT NULL blob has no tuple: its bytes but the blob.
    std::string bytes(static_cast<const char*>(row), gz_HeadOf(head).recordSize);
    std::memset(bytes.data() + t.columns[t.blob].offset, 0, sizeof(t_BlobValue));
    for (int i = 0; i < t.columnCount; ++i)
      if (t.columns[i].flags & (TAB_STAMP_INS | TAB_STAMP_UPD))
        std::memset(bytes.data() + t.columns[i].offset, 0, sizeof(t_DateTime));
    text = bytes;
  }
  if (t.blob >= 0) {
    t_BlobValue v;
    std::memcpy(&v, static_cast<const char*>(row) + t.columns[t.blob].offset, sizeof v);
    text += " blob[" + std::to_string(v.length) + "]";
    if (v.buffer && v.length > 0) text.append(static_cast<const char*>(v.buffer), static_cast<std::size_t>(v.length));
  }
  return text;
}

std::string ListText(const t_NdKVRRKAKT* tree, std::uint16_t head) {
  std::vector<std::string> rows;
  for (const t_NdKVRRTab* n = tree->pHeads[head]; n; n = n->pNext) {
    std::string r = RowText(head, n->pData);
    if (head == GZ_KVRRKAAB && n->nHeads > 0)
      for (const t_NdKVRRTab* a = n->pHeads[0]; a; a = a->pNext) r += " / " + RowText(GZ_KVRRKAAA, a->pData);
    rows.push_back(r);
  }
  std::sort(rows.begin(), rows.end());
  std::string text;
  for (const std::string& r : rows) text += r + "\n";
  return text;
}

std::string TreeText(const t_NdKVRRKAKT* tree) {
  std::string text;
  for (std::uint16_t h = 0; h < GZ_HEADS; ++h)
    text += gz_HeadOf(h).table + std::string(":\n") + ListText(tree, h);
  return text;
}

t_NdKVRRKAKT* FullTree(const char* az, int seed) {
  t_NdKVRRKAKT* tree = nullptr;
  EXPECT_EQ(sql_AZAllocStruct(&tree, GZ_PARTS_ALL, 1), RC_OK);
  if (!tree) return nullptr;
  t_KVRRKAKT& kakt = *tree->pData;
  std::strncpy(kakt.KAKT_AZ, az, 12);
  std::strcpy(kakt.KAKT_KVR_STAMM, "STAMM01");
  std::strcpy(kakt.KAKT_KVR_IDENT, "ID1");
  std::strcpy(kakt.KAKT_BESCHR, ("Fall " + std::to_string(seed)).c_str());
  kakt.KAKT_BESCHR_ind = 0;
  for (std::uint16_t h = 0; h < GZ_HEADS; ++h) {
    if (h == GZ_KVRRKAAN || h == GZ_KVRRKFAD || h == GZ_KVRRKFAR || h == GZ_KVRRKFRV || h == GZ_KVRRKAAA) continue;
    t_NdKVRRTab* n = tree->pHeads[h];
    if (!n) n = gz_AZAppend(tree, h, nullptr);
    FillRow(h, n->pData, seed + h);
    const tab_Table& t = *gz_HeadOf(h).module->table;
    switch (h) {
      case GZ_KVRRKFFF: SetText(n->pData, t, "KFFF_ANW_KURZ", "UQ  "); break;
      case GZ_KVRRKTBA:
        SetText(n->pData, t, "KTBA_TYP", "G");
        SetText(n->pData, t, "KTBA_ANW_KURZ", "UQ  ");
        break;
      case GZ_KVRRKAIB:
        SetText(n->pData, t, "KAIB_KZ_WF_INI", "N");
        SetText(n->pData, t, "KAIB_KZ_WAE", "L");
        break;
      case GZ_KVRRKFHA: {
        std::string trimmed(az);
        trimmed.erase(trimmed.find_last_not_of(' ') + 1);
        trimmed.erase(0, trimmed.find_first_not_of(' '));
        SetText(n->pData, t, "KFHA_AZ", trimmed.c_str());
        break;
      }
      case GZ_KVRRKTAV:
        SetText(n->pData, t, "KTAV_KVR_STAMM", "ST1");
        SetText(n->pData, t, "KTAV_ANW_KURZ", "UQ  ");
        static_cast<t_KVRRKTAV*>(n->pData)->KTAV_KTVI_LNR = 1;
        break;
      case GZ_KVRRKTVI:
        SetText(n->pData, t, "KTVI_KVR_STAMM", "ST1");
        static_cast<t_KVRRKTVI*>(n->pData)->KTVI_LNR = 1;
        break;
      case GZ_KVRRKTVV:
        SetText(n->pData, t, "KTVV_KVR_STAMM", "ST1");
        static_cast<t_KVRRKTVV*>(n->pData)->KTVV_KTVI_LNR = 1;
        break;
      case GZ_KVRRKTVL:
        SetText(n->pData, t, "KTVL_KVR_STAMM", "ST1");
        static_cast<t_KVRRKTVL*>(n->pData)->KTVL_KTVI_LNR = 1;
        break;
      case GZ_KVRRKBKU: SetText(n->pData, t, "KBKU_KVR_STAMM", "STAMM01"); break;
      case GZ_KVRRKBKI:
        SetText(n->pData, t, "KBKI_KVR_STAMM", "STAMM01");
        SetText(n->pData, t, "KBKI_KVR_IDENT", "ID1");
        break;
      case GZ_KVRRKAAB: {
        t_NdKVRRTab* a = sql_AZAddNode(&n->pHeads[0], GZ_NODE_SIZE, sizeof(t_KVRRKAAA));
        FillRow(GZ_KVRRKAAA, a->pData, seed + 99);
        std::strcpy(static_cast<t_KVRRKAAA*>(a->pData)->KAAA_AZ_ZUSATZ,
                    static_cast<t_KVRRKAAB*>(n->pData)->KAAB_AZ_ZUSATZ);
        break;
      }
      default: break;
    }
  }
  return tree;
}

t_NdKVRRKAKT* ReadWholeCase(std::int32_t db, const char* az, RC* result) {
  t_NdKVRRKAKT* tree = nullptr;
  RC rc = sql_AZAllocStruct(&tree, 0, 1);
  if (rc != RC_OK) {
    *result = rc;
    return nullptr;
  }
  std::strncpy(tree->pData->KAKT_AZ, az, 12);
  std::int32_t ta = -1;
  rc = sql_UseDb(db);
  if (rc == RC_OK) rc = sql_TaStartLevel(&ta, 1);
  if (rc == RC_OK) {
    rc = sql_AZRead(db, 5, 5, tree, 0);
    if (rc == RC_OK) rc = gz_ReadKADK(db, tree);
    if (rc == RC_OK) rc = sql_KVRRKTBA_ListRead(db, tree, "G", "UQ  ");
    if (rc == RC_OK) rc = sql_KVRRKTAV_ListRead(db, tree);
    if (rc == RC_OK) rc = sql_KVRRKTVI_ListRead(db, tree);
    if (rc == RC_OK) rc = sql_KVRRKTVV_ListRead(db, tree);
    if (rc == RC_OK) rc = sql_KVRRKTVL_ListRead(db, tree);
    if (rc == RC_OK) rc = sql_KVRRKBKI_ListRead(db, tree);
    if (rc == RC_OK) rc = sql_KVRRKBKU_ListRead(db, tree);
    (void)sql_TaAbort(ta);
  }
  *result = rc;
  return tree;
}

}  // namespace gz_test

void CaseStoreTest::SetUp() {
  std::string error;
  ASSERT_TRUE(res_LoadResourceLibrary(KX_SOURCE_DIR "/resources/kx_de", &error)) << error;
  ui_ClearBoxScript();
  ui_ClearBoxLog();
  ut_QuietFlag = 1;
  sql_nTaNesting = 0;
  sql_nTaLevel = 0;
  ASSERT_TRUE(kxt_OpenTestDb("kx_cs", "disk.db", {"customer"}, &dir_, &path_, &db_, &error)) << error;
  cv2_lDbIdDisk = db_;
  cv2_nCurrentUser = 5;
  cv2_lCurrentTicket = 5;
  t_KVRRKBKB user;
  (void)sql_KVRRKBKB_Init(&user);
  user.KBKB_BENU = 5;
  std::strcpy(user.KBKB_KB_KUERZEL, "MUE");
  std::strcpy(user.KBKB_BENU_ID, "MUELLER");
  user.KBKB_ZUG_SCHL = 5;
  ASSERT_EQ(sql_KVRRKBKB_Insert(db_, &user), RC_OK);
  t_KVRRKTPA version;
  (void)sql_KVRRKTPA_Init(&version);
  version.KTPA_BENU = 0;
  std::strcpy(version.KTPA_ANW_KURZ, "QEFM");
  std::strcpy(version.KTPA_GRUPPE, "VERSION");
  std::strcpy(version.KTPA_SCHLUESSEL, "LNR");
  std::strcpy(version.KTPA_TYP, "L");
  std::strcpy(version.KTPA_DATEN, "4422");
  ASSERT_EQ(sql_KVRRKTPA_Insert(db_, &version), RC_OK);
  gz_test::g_log.clear();
  gz_Calls calls{};
  calls.sysLog = [](std::int16_t type, const char* az, const std::string& text) {
    gz_test::g_log.push_back(std::to_string(type) + " " + az + " " + text);
    return RC_OK;
  };
  calls.businesses = []() -> std::int16_t { return 1; };
  calls.branchExchangeActive = [](std::int16_t) -> std::int16_t { return 0; };
  calls.ownMasterNumber = []() -> const char* { return "STAMM01"; };
  gz_Wire(calls);
}

void CaseStoreTest::TearDown() {
  gz_Wire(gz_Calls{});
  kxt_CloseTestDb(dir_, path_, {db2_, db_});
  cv2_lDbIdDisk = -1;
  ut_QuietFlag = 0;
  ui_ClearBoxScript();
  ui_ClearBoxLog();
}

std::int32_t CaseStoreTest::Connect() {
  const std::int32_t id = kxt_Connect(path_);
  EXPECT_GE(id, 0) << sqlc_GetStatus()->message;
  return id;
}

std::int32_t CaseStoreTest::Count(std::int32_t db, const std::string& query) {
  (void)sqlc_UseDb(db);
  std::int32_t cell = -1;
  std::int32_t value = -1;
  const t_HostVar out{&value, HT_INTEGER, 0, 0, nullptr};
  EXPECT_EQ(sqlc_SelectOne(&cell, query.c_str(), 0, nullptr, 1, &out), 0) << query << ": "
                                                                        << sqlc_GetStatus()->message;
  return value;
}

void CaseStoreTest::Exec(std::int32_t db, const std::string& text) {
  (void)sqlc_UseDb(db);
  EXPECT_EQ(sqlc_ExecImmediate(text.c_str()), 0) << text << ": " << sqlc_GetStatus()->message;
}

namespace {

// The tests write SQLite's text; on PostgreSQL its trigger forms become a
// trigger function (dropped with the trigger) that fails as a CHECK
// constraint does, as SQLite's RAISE(ABORT) counts as one.
std::string PgText(const std::string& text) {
  static const std::regex create(
      R"(CREATE TRIGGER (\w+) BEFORE INSERT ON (\w+) BEGIN SELECT RAISE\(ABORT, '([^']*)'\); END)");
  static const std::regex drop(R"(DROP TRIGGER (\w+))");
  std::smatch m;
  if (std::regex_match(text, m, create))
    return "CREATE FUNCTION " + m[1].str() + "_fn() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION '" +
           m[3].str() + "' USING ERRCODE = 'check_violation'; END $$; CREATE TRIGGER " + m[1].str() + " BEFORE INSERT ON " + m[2].str() +
           " FOR EACH ROW EXECUTE FUNCTION " + m[1].str() + "_fn()";
  if (std::regex_match(text, m, drop)) return "DROP FUNCTION " + m[1].str() + "_fn() CASCADE";
  return text;
}

}  // namespace

void CaseStoreTest::Raw(const std::string& text) {
  if (kxt_OnPostgres()) {
    std::string error;
    EXPECT_TRUE(kxt_RunOnServer(path_, PgText(text), &error)) << text << ": " << error;
    return;
  }
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(path_.substr(std::strlen("sqlite:")).c_str(), &raw), SQLITE_OK);
  sqlite3_busy_timeout(raw, 10000);
  char* message = nullptr;
  EXPECT_EQ(sqlite3_exec(raw, text.c_str(), nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
  sqlite3_free(message);
  sqlite3_close(raw);
}
