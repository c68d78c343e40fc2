// Texts on both backends (the program's Windows-1252 held as UTF-8), the
// conversion of old SQLite files, durable commits and the PostgreSQL
// connection's keyword arrays.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/sql/sql_backend.h"
#include "platform/sql/sql_client.h"
#include "platform/sql/sql_quote.h"
#include "platform/tools/tl_cp1252.h"
#include "tests/pg/kxt_db.h"

namespace {

namespace fs = std::filesystem;

t_HostVar Hv(void* value, SqlHostType type, int p1 = 0, std::int16_t* indicator = nullptr) {
  return {value, type, static_cast<std::int16_t>(p1), 0, indicator};
}

// Every byte value but zero, in order: 255 characters.
std::string EveryByte() {
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  return all;
}

const std::string kUndefined = "\x81\x8D\x8F\x90\x9D";

// Runs SQL on an SQLite file past the client, as another program would.
void RawSqlite(const fs::path& file, const std::string& text) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* message = nullptr;
  EXPECT_EQ(sqlite3_exec(db, text.c_str(), nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
  sqlite3_free(message);
  sqlite3_close(db);
}

int RawUserVersion(const fs::path& file) {
  sqlite3* db = nullptr;
  sqlite3_stmt* st = nullptr;
  int version = -1;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
    version = sqlite3_column_int(st, 0);
  sqlite3_finalize(st);
  sqlite3_close(db);
  return version;
}

class SqlText : public ::testing::Test {
 protected:
  void SetUp() override {
    static int counter = 0;
    m_dir = fs::temp_directory_path() / ("kx_sqltext_" + std::to_string(getpid()) + "_" + std::to_string(++counter));
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
  }
  void TearDown() override {
    for (std::int32_t id : m_open) {
      if (sqlc_UseDb(id) == 0) {
        EXPECT_EQ(sqlc_Disconnect(), 0);
      }
    }
    if (!m_location.empty()) kxt_DropDatabase(m_location);
    fs::remove_all(m_dir);
  }
  // A new test database (a file, or a schema on the test server) with the text table.
  void NewDatabase() {
    std::string error;
    m_location = kxt_NewDatabase((m_dir / "text.db").string(), &error);
    ASSERT_FALSE(m_location.empty()) << error;
    ASSERT_EQ(Connect(m_location), 0) << sqlc_GetStatus()->message;
    Exec("CREATE TABLE KVRRTTXT ( TTXT_ID INTEGER NOT NULL, TTXT_TEXT VARCHAR(300), PRIMARY KEY (TTXT_ID) )");
  }
  std::int32_t Connect(const std::string& location) {
    std::int32_t rc = sqlc_Connect(location.c_str());
    if (rc == 0) {
      m_open.push_back(sqlc_GetStatus()->dbId);
    }
    return rc;
  }
  static void Exec(const std::string& text) {
    ASSERT_EQ(sqlc_ExecImmediate(text.c_str()), 0) << text << ": " << sqlc_GetStatus()->message;
  }
  static std::int32_t Insert(std::int32_t id, const std::string& text) {
    static std::int32_t cell = -1;
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    t_HostVar in[2] = {Hv(&id, HT_INTEGER), Hv(buffer.data(), HT_CHAR, -300)};
    return sqlc_Execute(&cell, "INSERT INTO KVRRTTXT VALUES ( %s , %s )", 2, in);
  }
  // The first column of the query's first row as text; the status code in *rc.
  static std::string One(const std::string& query, std::int32_t* rc = nullptr) {
    std::int32_t cell = -1;
    char value[512] = "";
    std::int16_t ind = 0;
    t_HostVar out = Hv(value, HT_CHAR, -511, &ind);
    std::int32_t code = sqlc_SelectOne(&cell, query.c_str(), 0, nullptr, 1, &out);
    if (rc != nullptr) *rc = code;
    else EXPECT_EQ(code, 0) << query << ": " << sqlc_GetStatus()->message;
    return ind < 0 ? "NULL" : value;
  }

  fs::path m_dir;
  std::string m_location;
  std::vector<std::int32_t> m_open;
};

// The same queries give the same rows on both backends: LIKE and LENGTH count
// characters, and every byte value comes back as it was saved.
TEST_F(SqlText, QueriesCountCharactersAndBytesComeBackOnBothBackends) {
  NewDatabase();
  const std::string every = EveryByte();
  const std::vector<std::pair<std::int32_t, std::string>> rows = {
      {1, "M\xFC\x80x"}, {2, "M\x80x"}, {3, "Maax"}, {4, "M\x81x"}, {5, kUndefined}, {6, every},
      {7, "\xC4rger \xDC" "ber \xD6l \x84" "Anf\xFChrung\x93"}};
  for (const auto& [id, text] : rows) ASSERT_EQ(Insert(id, text), 0) << id << ": " << sqlc_GetStatus()->message;

  struct Case {
    const char* name;
    std::string query;
    std::string expected;
  } cases[] = {
      {"one character before the euro sign", "SELECT count(*) FROM KVRRTTXT WHERE TTXT_TEXT LIKE 'M_\x80x'", "1"},
      {"one character, undefined byte included", "SELECT count(*) FROM KVRRTTXT WHERE TTXT_TEXT LIKE 'M_x'", "2"},
      {"umlaut inside", "SELECT count(*) FROM KVRRTTXT WHERE TTXT_TEXT LIKE '%\xFC%'", "3"},
      {"capital umlauts", "SELECT TTXT_ID FROM KVRRTTXT WHERE TTXT_TEXT LIKE '\xC4rger \xDC%'", "7"},
      {"length of umlauts and euro", "SELECT LENGTH(TTXT_TEXT) FROM KVRRTTXT WHERE TTXT_ID = 1", "4"},
      {"length of the undefined bytes", "SELECT LENGTH(TTXT_TEXT) FROM KVRRTTXT WHERE TTXT_ID = 5", "5"},
      {"length of every byte", "SELECT LENGTH(TTXT_TEXT) FROM KVRRTTXT WHERE TTXT_ID = 6", "255"},
      {"a character cut out", "SELECT substr(TTXT_TEXT, 2, 1) FROM KVRRTTXT WHERE TTXT_ID = 1", "\xFC"},
      {"undefined bytes in a literal", "SELECT TTXT_ID FROM KVRRTTXT WHERE TTXT_TEXT = " + sql_Quote(kUndefined), "5"},
      {"every byte in a literal", "SELECT TTXT_ID FROM KVRRTTXT WHERE TTXT_TEXT = " + sql_Quote(every), "6"},
      {"a literal comes back", "SELECT 'Stra\xDF" "e \x80 \x8D' FROM KVRRTTXT WHERE TTXT_ID = 1", "Stra\xDF" "e \x80 \x8D"},
      {"undefined bytes read back", "SELECT TTXT_TEXT FROM KVRRTTXT WHERE TTXT_ID = 5", kUndefined},
      {"every byte read back", "SELECT TTXT_TEXT FROM KVRRTTXT WHERE TTXT_ID = 6", every},
      // U+00FC before U+20AC, though 0xFC comes after 0x80.
      {"order by character number", "SELECT TTXT_ID FROM KVRRTTXT WHERE TTXT_ID IN (1, 2) ORDER BY TTXT_TEXT", "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(One(c.query), c.expected);
  }

  // A cursor reads the same bytes and their length in the program's code page.
  std::int32_t cursor = 0;
  ASSERT_EQ(sqlc_OpenCursor(&cursor, "C_TEXT", "SELECT TTXT_TEXT FROM KVRRTTXT WHERE TTXT_ID = 6"), 0);
  ASSERT_EQ(sqlc_Fetch(cursor, "C_TEXT", 0, nullptr), 0);
  EXPECT_EQ(sqlc_ColumnLength(cursor, 0), 255);
  char value[300] = "";
  ASSERT_EQ(sqlc_GetColumn(cursor, 0, Hv(value, HT_CHAR, -299)), 0);
  EXPECT_EQ(std::string(value), every);
  EXPECT_EQ(sqlc_CloseCursor(&cursor, "C_TEXT"), 0);
}

// A backend's message comes back in the program's code page.
TEST_F(SqlText, ErrorMessagesAreInTheProgramsCodePage) {
  NewDatabase();
  std::int32_t rc = 0;
  One("SELECT TTXT_ID FROM KVRRTTXT WHERE TTXT_TEXT = 'x' AND GR\xD6\xDF" "E = 1", &rc);
  EXPECT_EQ(rc, -SQLERR_SYNTAX);
  const std::string message = sqlc_GetStatus()->message;
  EXPECT_NE(message.find("\xD6\xDF"), std::string::npos) << message;
  EXPECT_EQ(message.find("\xC3"), std::string::npos) << message;
}

// A text that another program wrote and the code page cannot hold is refused
// as a bad value, not cut or guessed; the other rows read on.
TEST_F(SqlText, TextOutsideTheCodePageIsRefused) {
  NewDatabase();
  ASSERT_EQ(Insert(1, "gut"), 0);
  std::vector<std::string> foreign = {"INSERT INTO kvrrttxt VALUES (2, chr(916))"};  // Greek capital delta
  if (kxt_OnPostgres()) {
    std::string error;
    ASSERT_TRUE(kxt_RunOnServer(m_location, foreign[0], &error)) << error;
  } else {
    // SQLite also holds bytes that are no UTF-8 at all: an overlong slash.
    RawSqlite(m_dir / "text.db", "INSERT INTO KVRRTTXT VALUES (2, char(916));"
                                 "INSERT INTO KVRRTTXT VALUES (3, CAST(X'C0AF' AS TEXT))");
  }
  for (int id : kxt_OnPostgres() ? std::vector<int>{2} : std::vector<int>{2, 3}) {
    SCOPED_TRACE(id);
    std::int32_t rc = 0;
    One("SELECT TTXT_TEXT FROM KVRRTTXT WHERE TTXT_ID = " + std::to_string(id), &rc);
    EXPECT_EQ(rc, -SQLERR_HOSTVAR);
  }
  EXPECT_EQ(One("SELECT TTXT_TEXT FROM KVRRTTXT WHERE TTXT_ID = 1"), "gut");
}

// An SQLite file of an older version holds Windows-1252 bytes: converted once
// at the first writable open, its mark set beside the other bits; read-only,
// it is read as it is and left alone.
TEST_F(SqlText, OldSqliteFileIsConvertedOnceAtOpen) {
  if (kxt_OnPostgres()) GTEST_SKIP() << "SQLite files only";
  const fs::path file = m_dir / "old.db";
  RawSqlite(file, "CREATE TABLE KVRRTOLD ( OLD_KEY CHAR(10) NOT NULL, OLD_TEXT CHAR(20), OLD_BLOB BLOB, "
                  "OLD_NUM INTEGER, PRIMARY KEY (OLD_KEY) ) WITHOUT ROWID;"
                  "INSERT INTO KVRRTOLD VALUES (CAST(X'4DFC' AS TEXT), CAST(X'4DFC8078' AS TEXT), X'FC80', 7);"
                  "INSERT INTO KVRRTOLD VALUES ('plain', 'ascii', NULL, NULL);"
                  "PRAGMA user_version = 2");
  fs::copy_file(file, m_dir / "old_ro.db");

  ASSERT_EQ(Connect("sqlite:" + file.string()), 0) << sqlc_GetStatus()->message;
  EXPECT_EQ(One("SELECT OLD_TEXT FROM KVRRTOLD WHERE OLD_KEY = 'M\xFC'"), "M\xFC\x80x");
  EXPECT_EQ(One("SELECT LENGTH(OLD_TEXT) FROM KVRRTOLD WHERE OLD_KEY = 'M\xFC'"), "4");
  EXPECT_EQ(One("SELECT OLD_TEXT FROM KVRRTOLD WHERE OLD_KEY = 'plain'"), "ascii");
  std::int32_t cell = -1;
  unsigned char blob[4] = {};
  t_BlobValue value{};
  value.mode = BLOB_MEMORY;
  value.buffer = blob;
  value.length = sizeof blob;
  t_HostVar out = Hv(&value, HT_BLOB);
  ASSERT_EQ(sqlc_SelectOne(&cell, "SELECT OLD_BLOB FROM KVRRTOLD WHERE OLD_NUM = 7", 0, nullptr, 1, &out), 0);
  EXPECT_EQ(blob[0], 0xFC);
  EXPECT_EQ(blob[1], 0x80);
  ASSERT_EQ(sqlc_Disconnect(), 0);
  m_open.clear();
  EXPECT_EQ(RawUserVersion(file), 3);

  // A second open converts nothing again.
  ASSERT_EQ(Connect("sqlite:" + file.string()), 0);
  EXPECT_EQ(One("SELECT OLD_TEXT FROM KVRRTOLD WHERE OLD_KEY = 'M\xFC'"), "M\xFC\x80x");

  ASSERT_EQ(Connect("sqlite:" + (m_dir / "old_ro.db").string() + "?mode=ro"), 0) << sqlc_GetStatus()->message;
  EXPECT_EQ(One("SELECT OLD_TEXT FROM KVRRTOLD WHERE OLD_NUM = 7"), "M\xFC\x80x");
  EXPECT_EQ(RawUserVersion(m_dir / "old_ro.db"), 2);
}

// A commit that returns is on the disk; the log goes into the database file
// at the checkpoint, not at a save. An empty file is no database.
TEST_F(SqlText, SqliteCommitsSyncAndCheckpointsWaitForIdleTime) {
  if (kxt_OnPostgres()) {
    NewDatabase();
    EXPECT_EQ(sqlc_Checkpoint(), 0);  // the server's own business
    return;
  }
  const fs::path file = m_dir / "durable.db";
  ASSERT_EQ(sqlc_CreateDatabase(file.string()), 0);
  t_BackendError error;
  auto db = sqlite_OpenDatabase(file.string(), false, &error);
  ASSERT_NE(db, nullptr) << error.message;
  auto session = db->NewSession(&error);
  ASSERT_NE(session, nullptr) << error.message;
  const std::map<std::string, std::string> settings = {
      {"PRAGMA journal_mode", "wal"}, {"PRAGMA synchronous", "2"}, {"PRAGMA wal_autocheckpoint", "10000"}};
  for (const auto& [pragma, expected] : settings) {
    SCOPED_TRACE(pragma);
    auto st = session->Prepare(pragma);
    ASSERT_NE(st, nullptr);
    ASSERT_EQ(st->Step(), 1);
    t_SqlValue v = st->Value(0);
    EXPECT_EQ(v.kind == t_SqlValue::Int ? std::to_string(v.i) : std::string(v.bytes), expected);
  }
  session.reset();
  db.reset();

  ASSERT_EQ(Connect(file.string()), 0);
  Exec("CREATE TABLE KVRRTLOG ( LOG_ID INTEGER NOT NULL, LOG_TEXT VARCHAR(200), PRIMARY KEY (LOG_ID) )");
  const auto before = fs::file_size(file);
  for (int i = 0; i < 20; ++i)
    Exec("INSERT INTO KVRRTLOG VALUES (" + std::to_string(i) + ", '" + std::string(150, 'x') + "')");
  EXPECT_EQ(fs::file_size(file), before);  // the saves wrote the log only
  EXPECT_GT(fs::file_size(file.string() + "-wal"), 0u);
  EXPECT_EQ(sqlc_Checkpoint(), 0) << sqlc_GetStatus()->message;
  EXPECT_GT(fs::file_size(file), before);
}

TEST_F(SqlText, EmptyFileIsNoDatabase) {
  if (kxt_OnPostgres()) GTEST_SKIP() << "SQLite files only";
  const fs::path file = m_dir / "empty.db";
  std::ofstream(file).close();
  for (const std::string& location : {"sqlite:" + file.string(), "sqlite:" + file.string() + "?mode=ro"}) {
    SCOPED_TRACE(location);
    EXPECT_EQ(sqlc_Connect(location.c_str()), -SQLERR_CONNECT);
    EXPECT_NE(std::string(sqlc_GetStatus()->message).find("not a database"), std::string::npos);
    EXPECT_EQ(fs::file_size(file), 0u);
    EXPECT_FALSE(fs::exists(file.string() + "-wal"));
  }
}

// ---------------------------------------------------------------------------
// The keyword arrays of a PostgreSQL connection

std::map<std::string, std::string> Params(const std::string& conninfo, const char* dbname = nullptr,
                                          bool* ok = nullptr) {
  t_PgParams params;
  t_BackendError error;
  const bool accepted = pg_ConnectParams(conninfo, dbname, &params, &error);
  if (ok != nullptr) *ok = accepted;
  std::map<std::string, std::string> map;
  for (std::size_t i = 0; i < params.keys.size(); ++i) {
    EXPECT_TRUE(map.emplace(params.keys[i], params.values[i]).second) << "twice: " << params.keys[i];
  }
  EXPECT_EQ(params.keys.size(), params.values.size());
  return map;
}

TEST(PgConnectParams, ValuesStayValuesAndTheSessionsSettingsWin) {
  using Map = std::map<std::string, std::string>;
  const Map fixed = {{"client_encoding", "UTF8"}, {"application_name", "kx"}};
  auto with = [&](Map m) {
    m.insert(fixed.begin(), fixed.end());
    return m;
  };
  struct Case {
    const char* name;
    std::string conninfo;
    const char* dbname;
    Map expected;
  } cases[] = {
      {"plain", "host=kxserver port=5433 dbname=kunden user='kx app'", nullptr,
       with({{"host", "kxserver"}, {"port", "5433"}, {"dbname", "kunden"}, {"user", "kx app"}})},
      {"quotes and backslashes stay in their value", "host=kxserver dbname='x\\' password=\\'y' user='a\\\\b'",
       nullptr, with({{"host", "kxserver"}, {"dbname", "x' password='y"}, {"user", "a\\b"}})},
      {"a connection string as database name is a name", "host=h dbname='host=evil port=1'", nullptr,
       with({{"host", "h"}, {"dbname", "host=evil port=1"}})},
      {"the server's database replaces the named one", "host=h dbname=kunden", "postgres",
       with({{"host", "h"}, {"dbname", "postgres"}})},
      {"the encoding and name are the session's", "host=h client_encoding=WIN1252 application_name=x", nullptr,
       with({{"host", "h"}})},
      {"a value in the code page goes as UTF-8", "host=h dbname=K\xFCnden", nullptr,
       with({{"host", "h"}, {"dbname", "K\xC3\xBCnden"}})},
      {"a URI", "postgresql://kx@h:5433/kunden?sslmode=require", nullptr,
       with({{"host", "h"}, {"port", "5433"}, {"user", "kx"}, {"dbname", "kunden"}, {"sslmode", "require"}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool ok = false;
    EXPECT_EQ(Params(c.conninfo, c.dbname, &ok), c.expected);
    EXPECT_TRUE(ok);
  }
}

// An INI value with a control character would start a keyword of its own
// (libpq separates keywords at any white space): refused, with no arrays.
TEST(PgConnectParams, ControlCharactersAndPasswordsAreRefused) {
  struct Case {
    const char* name;
    std::string conninfo;
  } cases[] = {
      {"carriage return", "host=kxserver\rhostaddr=10.0.0.9 dbname=kunden"},
      {"line feed", "host=kxserver\nhostaddr=10.0.0.9 dbname=kunden"},
      {"vertical tab", "host=kxserver\vhostaddr=10.0.0.9 dbname=kunden"},
      {"form feed", "host=kxserver\fhostaddr=10.0.0.9 dbname=kunden"},
      {"inside quotes", "host=kxserver dbname='kun\nden'"},
      {"escape", "host=kxserver dbname=kun\x1B" "den"},
      {"delete", "host=kxserver dbname=kun\x7F" "den"},
      {"percent-encoded in a URI", "postgresql://h/kunden?application_name=a%0Ahost%3Devil"},
      {"a password", "host=kxserver dbname=kunden password=geheim"},
      {"a password in a URI", "postgresql://kx:geheim@h/kunden"},
      {"unreadable", "host='kxserver"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    t_PgParams params;
    t_BackendError error;
    EXPECT_FALSE(pg_ConnectParams(c.conninfo, nullptr, &params, &error));
    EXPECT_EQ(error.number, SQLERR_CONNECT);
    EXPECT_TRUE(params.keys.empty());
  }
  // Through the client: refused before any connection is tried.
  EXPECT_EQ(sqlc_Connect("postgresql:host=/nonexistent\vport=1 dbname=db"), -SQLERR_CONNECT);
  EXPECT_NE(std::string(sqlc_GetStatus()->message).find("control character"), std::string::npos);
}

// Mutated locations: whatever is accepted has no control character in a
// value, each keyword once, and no more keywords than the text names.
TEST(PgConnectParams, MutatedLocationsNeverGainAKeyword) {
  const std::string seeds[] = {"host=kxserver port=5433 dbname='x\\' y' user='kx app'",
                               "postgresql://kx@h:5433/kunden?sslmode=require&application_name=a"};
  const char alphabet[] = {'\r', '\n', '\v', '\f', '\t', ' ', '\'', '\\', '=', '%', '&', '?', 'a', '0', '\x80', '\xFC'};
  std::mt19937 random(1252);
  for (int round = 0; round < 4000; ++round) {
    std::string text = seeds[round % 2];
    const int edits = 1 + static_cast<int>(random() % 4);
    for (int e = 0; e < edits; ++e) {
      const std::size_t at = random() % (text.size() + 1);
      const char c = alphabet[random() % sizeof alphabet];
      if (random() % 2 == 0 || text.empty()) text.insert(at, 1, c);
      else text[at % text.size()] = c;
    }
    t_PgParams params;
    t_BackendError error;
    if (!pg_ConnectParams(text, nullptr, &params, &error)) continue;
    std::set<std::string> keys(params.keys.begin(), params.keys.end());
    EXPECT_EQ(keys.size(), params.keys.size()) << text;
    std::size_t named = 0;
    for (char c : text) named += c == '=' || c == '@' || c == ':' || c == '/' ? 1 : 0;
    EXPECT_LE(params.keys.size(), named + 2) << text;
    for (const std::string& value : params.values)
      for (char c : value) EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 || c == 0x7F) << text;
  }
}

// The strict decoder: random bytes are taken only when they are the UTF-8 of
// a Windows-1252 text, so that the text goes back to the very same bytes.
TEST(Utf8Boundary, RandomBytesDecodeOnlyWhenTheyRoundTrip) {
  std::mt19937 random(8859);
  const std::string every = cp1252_ToUtf8(EveryByte());
  int accepted = 0;
  for (int round = 0; round < 20000; ++round) {
    std::string bytes;
    const std::size_t from = random() % every.size();
    bytes = every.substr(from, 1 + random() % 12);
    if (random() % 2 == 0) bytes[random() % bytes.size()] = static_cast<char>(random() % 256);
    std::string out;
    if (!cp1252_FromUtf8(bytes, &out)) continue;
    ++accepted;
    EXPECT_EQ(cp1252_ToUtf8(out), bytes);
  }
  EXPECT_GT(accepted, 1000);
}

}  // namespace
