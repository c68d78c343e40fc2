// The demo installation of kx, and the part of the calling program that the
// main program expects in front of it:
//
//   kx_demo create <folder> <resource folder> <kx program>
//                  [<host> <port> <user> <customer db> <reference db>]
//       makes the installation in <folder> (rebuilt from scratch when the
//       folder holds a demo installation already; another non-empty folder
//       is refused): the program folder with the main INI file, the
//       resource library and a link to the program, the database client's
//       folder with TBWIN.INI and the database list, both SQLite databases
//       with every table, the rights, a user group, three users (DEMO and
//       VERKAUF may work with the program, GAST may not) and a small
//       made-up catalogue, and the installation's own key of the stored
//       dealer passwords (a file only its owner can read). The print
//       templates come from the "templates" folder beside the resource
//       folder. With a database server (the last five: a host
//       name or unix-socket folder, port, user and the two database names)
//       the two databases are made on that PostgreSQL server instead (they
//       must not exist; the password comes from the password file or
//       PGPASSWORD) and the main INI's [DATABASE] section names them, as a
//       shared installation does;
//   kx_demo logon <folder> [<login> <password>]
//       logs the user on (default DEMO) and prints the hand-over block that
//       kx reads from an inherited descriptor (KX_HANDOVER_FD) or from its
//       environment: user number, ticket, the logon's secret and the
//       database login (base/ut_init.h). It goes to standard output, never
//       onto a command line;
//   kx_demo logoff <folder> [<login>]
//       logs the user off again and frees its case locks;
//   kx_demo cases <folder> [<count>]
//       adds <count> made-up cases (default 300) to the installation.
//
// The workstation number lives in the folder's "win" sub-folder, which is
// kx's system folder: start kx with KX_WINDIR=<folder>/win.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <system_error>

#include "base/cv2_globals.h"
#include "base/in_ini.h"
#include "base/sb_sql.h"
#include "base/sb_tb.h"
#include "base/ut_error.h"
#include "demo/cat_generator.h"
#include "demo/demo_cases.h"
#include "demo/demo_data.h"
#include "demo/demo_layouts.h"
#include "demo/demo_templates.h"
#include "platform/os/os_registry.h"
#include "platform/os/os_safefile.h"
#include "platform/sql/sql_client.h"
#include "platform/tools/resstr.h"
#include "tables/kvrrkffb_password.h"
#include "tables/tab_schema.h"
#include "users/bv_logon.h"
#include "users/bv_openlogon.h"
#include "users/cv2_user.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kMarker = ".kx-demo";
constexpr const char* kResourceLibrary = "UQD__D__.DLL";
constexpr const char* kDbUser = "kx";
constexpr const char* kDbPassword = "demo";

// A database server for both databases (create's last five arguments).
struct Server {
  std::string host;
  std::string port;
  std::string user;
  std::string customerDb;
  std::string referenceDb;
};

struct Layout {
  explicit Layout(const fs::path& root) : root(fs::absolute(root)) {}
  fs::path root;
  fs::path WinDir() const { return root / "win"; }
  // The folder of the installation's country and language variant (Germany,
  // German), as installations are laid out: <root>/<country>/<language>.
  fs::path VariantDir() const { return root / "D" / "D"; }
  fs::path ProgramDir() const { return VariantDir() / "EXE.W95"; }
  fs::path Transbase() const { return root / "TRANSBAS"; }
  fs::path CustomerDb() const { return root / "DB" / "D__DISK.db"; }
  fs::path ReferenceDb() const { return root / "CD" / "D__D__C1.db"; }
  // The location of a database as the program finds it: on the server that
  // the main INI names, else the file.
  std::string Location(bool reference) const {
    cv2_sIniFile = (ProgramDir() / "KVRCV2.INI").string().c_str();
    std::string host;
    IN_GetPrivateProfileString("DATABASE", "Host", host, cv2_sIniFile.GetStr());
    if (host.empty()) return "sqlite:" + (reference ? ReferenceDb() : CustomerDb()).string();
    return IN_DbLocation((reference ? "D__D__C1@" : "D__DISK@") + host, t_DbListEntry{}, "");
  }
};

bool WriteFile(const fs::path& file, const std::string& text) {
  std::ofstream out(file);
  out << text;
  return static_cast<bool>(out);
}

int Fail(const std::string& text) {
  std::fprintf(stderr, "kx_demo: %s\n", text.c_str());
  return 1;
}

// Creates one database with the schema and the demo rows in one transaction.
int MakeDatabase(const std::string& location, const char* kind, const std::function<RC(std::int32_t)>& fill) {
  if (sqlc_CreateDatabase(location) != 0) return Fail(location + ": " + sqlc_GetStatus()->message);
  const std::int32_t db = sql_Open(location.c_str(), "", "");
  if (db < 0) return Fail(location + ": cannot be opened");
  std::int32_t taId = -1;
  RC rc = sql_TaStartLevel(&taId, 3);
  if (rc == RC_OK) rc = tab_CreateSchema(db, kind);
  if (rc == RC_OK) rc = fill(db);
  if (rc == RC_OK) {
    rc = sql_TaCommit(taId, "kx_demo");
  } else if (taId >= 0) {
    (void)sql_TaAbort(taId);
  }
  const std::string message = sqlc_GetStatus()->message;
  (void)sql_Close(db);
  if (rc != RC_OK) return Fail(location + ": result " + std::to_string(rc) + " " + message);
  return 0;
}

int Create(const fs::path& folder, const fs::path& resources, const fs::path& program, const Server* server) {
  const Layout at(folder);
  std::error_code ec;
  if (fs::exists(at.root, ec) && !fs::is_empty(at.root, ec)) {
    if (!fs::exists(at.root / kMarker, ec)) return Fail(at.root.string() + " is not empty and holds no demo installation");
    fs::remove_all(at.root, ec);
    if (ec) return Fail(at.root.string() + ": " + ec.message());
  }
  for (const fs::path& dir : {at.WinDir(), at.ProgramDir(), at.VariantDir() / "HELP.W95", at.VariantDir() / "TMP",
                              at.VariantDir() / "XFER", at.VariantDir() / "BILDER", at.root / "SCRIPTS", at.Transbase(),
                              at.CustomerDb().parent_path(), at.ReferenceDb().parent_path()}) {
    fs::create_directories(dir, ec);
    if (ec) return Fail(dir.string() + ": " + ec.message());
  }
  // The temporary folder is looked for as "tmp" beside the program folder.
  fs::create_directory_symlink("TMP", at.VariantDir() / "tmp", ec);
  fs::create_directory_symlink(fs::absolute(resources), at.ProgramDir() / kResourceLibrary, ec);
  if (ec) return Fail("resource library: " + ec.message());
  fs::create_symlink(fs::absolute(program), at.ProgramDir() / "kx", ec);
  if (ec) return Fail("program: " + ec.message());
  // The residual-value library beside the program: kx loads it from its
  // own folder only.
  fs::create_symlink(KX_NVX_LIBRARY, at.ProgramDir() / "libnvx.so", ec);
  if (ec) return Fail("libnvx.so: " + ec.message());

  std::string mainIni = "[TBWIN]\nTRANSBASE=" + at.Transbase().string() + "\n";
  if (server != nullptr)
    mainIni += "[DATABASE]\nHost=" + server->host + "\nPort=" + server->port + "\nUser=" + server->user +
               "\nCustomerDb=" + server->customerDb + "\nReferenceDb=" + server->referenceDb + "\n";
  bool ok = WriteFile(at.ProgramDir() / "KVRCV2.INI", mainIni);
  ok = ok && WriteFile(at.Transbase() / "TBWIN.INI", "[TBCV2]\nLOCK_LOGIN=0\nBetrieb=Demo\n[CV2_CD]\n1=1|1|DEMO|1|D|D\n");
  ok = ok && WriteFile(at.Transbase() / "dblist.ini",
                       "[databases]\nD__DISK=D__DISK\nD__D__C1=D__D__C1\n"
                       "[D__DISK]\ndbpath=../DB\ndbhost=localhost\n"
                       "[D__D__C1]\ndbpath=../CD\ndbhost=localhost\n");
  ok = ok && WriteFile(at.ReferenceDb().parent_path() / "dbconf.ini",
                       "[db]\ndisk#=1\ncomp#=0\nvolid=KXDEMO\nclu#=1\n[cluster_0]\nfile=D__D__C1.db\n");
  if (!ok) return Fail("the configuration files cannot be written");
  if (kvrrkffb_MakeKeyFile((at.ProgramDir() / KFFB_KEY_FILE).c_str()) != RC_OK)
    return Fail("the key of the stored passwords cannot be made");
  ::setenv("KX_WINDIR", at.WinDir().c_str(), 1);
  if (os_RegSetValue(OsRegRoot::ClassesRoot, "CorvaneII\\WorkStationId", nullptr, std::to_string(kDemoStation)) != 0)
    return Fail("the workstation number cannot be written");

  // The print templates are the resources' own: the folder beside the
  // resource library's.
  fs::path resourceDir = fs::absolute(resources).lexically_normal();
  if (resourceDir.filename().empty()) resourceDir = resourceDir.parent_path();
  const std::string templates = (resourceDir.parent_path() / "templates").string();
  std::string missing;
  std::string unread;
  if (!res_LoadResourceLibrary(resourceDir.string(), &unread)) return Fail("the resource library cannot be read: " + unread);
  const std::string layouts = (resourceDir.parent_path() / "layouts").string();
  const auto customer = [&](std::int32_t db) {
    RC rc = demo_FillCustomer(db);
    if (rc == RC_OK) rc = demo_FillTemplates(db, templates, &missing);
    if (rc == RC_OK) rc = demo_FillEvaluationLists(db, layouts, &missing);
    return rc;
  };
  if (MakeDatabase(at.Location(false), "customer", customer) != 0) {
    if (!missing.empty()) Fail("the print template " + missing + " cannot be read");
    return 1;
  }
  if (MakeDatabase(at.Location(true), "reference",
                   [](std::int32_t db) { return demo_GenerateCatalogue(db, CatSize::Small); }) != 0)
    return 1;
  // The installation's index file names the data versions that were
  // installed, as the maintenance tool tests them: the customer database's
  // version and the reference data's technical update number.
  if (!WriteFile(at.ProgramDir() / "INX.DAT", "[" + at.root.string() + "/KUNDE]\nDB-Version=1\n[" + at.root.string() +
                                                   "/DATEN]\nUpdate-LNr_Tech=1\n"))
    return Fail("the index file cannot be written");
  if (!WriteFile(at.root / kMarker, "kx demo installation\n")) return Fail("the marker cannot be written");
  std::printf("kx_demo: demo installation in %s\n", at.root.c_str());
  return 0;
}

// Opens the customer database of the installation as the current one.
int OpenCustomer(const Layout& at) {
  ::setenv("KX_WINDIR", at.WinDir().c_str(), 1);
  cv2_sTbwinIni = (at.Transbase() / "TBWIN.INI").string();
  const std::string location = at.Location(false);
  cv2_lDbIdDisk = sql_Open(location.c_str(), "", "");
  if (cv2_lDbIdDisk < 0) return Fail(location + ": cannot be opened");
  return 0;
}

int Logon(const fs::path& folder, const char* login, const char* password) {
  const Layout at(folder);
  if (OpenCustomer(at) != 0) return 1;
  std::int32_t taId = -1;
  RC rc = sql_TaStartLevel(&taId, 3);
  std::int32_t ticket = -1;
  t_KVRRKBKB row;
  (void)sql_KVRRKBKB_Init(&row);
  if (rc == RC_OK) rc = BvlLogonUser(&ticket, &row, login, password, nullptr);
  std::string secret;
  if (rc == RC_OK) rc = bv_OpenLogon(row.KBKB_BENU, &secret);
  if (rc == RC_OK) rc = sql_TaCommit(taId, "kx_demo logon");
  else if (taId >= 0) (void)sql_TaAbort(taId);
  (void)sql_Close(cv2_lDbIdDisk);
  if (rc == RC_NOUSER || rc == RC_BADPWD) return Fail(std::string("logon of ") + login + " refused: unknown user or wrong password");
  if (rc != RC_OK) return Fail(std::string("logon of ") + login + " refused, result " + std::to_string(rc));
  std::printf("KX_USER=%d\nKX_TICKET=%ld\nKX_LOGON=%s\nKX_DB_USER=%s\nKX_DB_PASSWORD=%s\n", row.KBKB_BENU,
              static_cast<long>(ticket), secret.c_str(), kDbUser, kDbPassword);
  return 0;
}

int Logoff(const fs::path& folder, const char* login) {
  const Layout at(folder);
  if (OpenCustomer(at) != 0) return 1;
  const cv2_USER user(login, 0);
  std::int32_t ticket = user.GetTicket();
  std::int16_t userNo = user.GetUserNo();
  std::int32_t taId = -1;
  RC rc = RC_OK;
  // Also a built-in user, whose open logons end.
  if (userNo >= 0) {
    rc = sql_TaStartLevel(&taId, 3);
    if (rc == RC_OK) rc = BvlLogoffUser(&ticket, &userNo);
    if (rc == RC_OK) rc = sql_TaCommit(taId, "kx_demo logoff");
    else if (taId >= 0) (void)sql_TaAbort(taId);
  }
  (void)sql_Close(cv2_lDbIdDisk);
  if (rc != RC_OK) return Fail(std::string("logoff of ") + login + " failed, result " + std::to_string(rc));
  return 0;
}

int Cases(const fs::path& folder, const char* countText) {
  char* end = nullptr;
  const long count = countText == nullptr ? kDemoCaseCount : std::strtol(countText, &end, 10);
  if (countText != nullptr && (*end != 0 || count < 1 || count > 9999999))
    return Fail(std::string("the count of cases must be a number from 1 to 9999999: ") + countText);
  const Layout at(folder);
  if (OpenCustomer(at) != 0) return 1;
  std::int32_t taId = -1;
  RC rc = sql_TaStartLevel(&taId, 3);
  if (rc == RC_OK) rc = demo_FillCases(cv2_lDbIdDisk, static_cast<std::int32_t>(count));
  if (rc == RC_OK) rc = sql_TaCommit(taId, "kx_demo cases");
  else if (taId >= 0) (void)sql_TaAbort(taId);
  (void)sql_Close(cv2_lDbIdDisk);
  if (rc != RC_OK) return Fail("the cases cannot be added, result " + std::to_string(rc));
  std::printf("kx_demo: %ld cases added\n", count);
  return 0;
}

int Usage() {
  std::fprintf(stderr,
               "usage: kx_demo create <folder> <resource folder> <kx program>\n"
               "                      [<host> <port> <user> <customer db> <reference db>]\n"
               "       kx_demo logon <folder> [<login> <password>]\n"
               "       kx_demo logoff <folder> [<login>]\n"
               "       kx_demo cases <folder> [<count>]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  os_PrivateFilesFromNowOn();
  ut_QuietFlag = 1;  // errors go to standard error, not into boxes
  if (argc < 3) return Usage();
  const std::string command = argv[1];
  if (command == "create" && argc == 5) return Create(argv[2], argv[3], argv[4], nullptr);
  if (command == "create" && argc == 10) {
    const Server server{argv[5], argv[6], argv[7], argv[8], argv[9]};
    return Create(argv[2], argv[3], argv[4], &server);
  }
  if (command == "logon" && (argc == 3 || argc == 5))
    return Logon(argv[2], argc == 5 ? argv[3] : kDemoUsers[0].login, argc == 5 ? argv[4] : kDemoUsers[0].password);
  if (command == "logoff" && (argc == 3 || argc == 4)) return Logoff(argv[2], argc == 4 ? argv[3] : kDemoUsers[0].login);
  if (command == "cases" && (argc == 3 || argc == 4)) return Cases(argv[2], argc == 4 ? argv[3] : nullptr);
  return Usage();
}
