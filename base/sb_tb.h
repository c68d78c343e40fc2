// The database list and the connection start-up: connection names of the
// customer and the reference database, the installation's database
// configuration, the phased open and close of both databases and the data
// release of the reference database.
//
// The installation's database configuration (our own files, INI format):
// - the main INI names the database folder: [TBWIN] TRANSBASE;
// - "dblist.ini" in that folder lists the databases: [databases] maps a
//   connection name (D__DISK, D__D__C1) to an entry section; the entry
//   section holds dbpath (the database's folder) and dbhost (the machine that
//   runs it). A section name with "DISK" is a customer database (type "1"),
//   else with "C1" a reference database ("3"), else type "2";
// - "dbconf.ini" in the folder of a reference database: [db] disk#, comp#,
//   volid, clu#, and [cluster_<i>] file for each of its read-only files.
// A relative dbpath counts from the database folder, a relative cluster file
// from the folder of its dbconf.ini.
// Where a database lies (IN_DbLocation): with a database host (command line
// "-C", TBWIN.INI [tcpip] ipadr or the main INI's [DATABASE] Host) the name
// is a PostgreSQL database on that server; the main INI's [DATABASE] section
// may give its Port and User and the database names CustomerDb and
// ReferenceDb (default: the connection name). The password never stands in an
// INI file: libpq takes it from the password file or the environment. Without
// a host, the customer database is the SQLite file "<name>.db" in its dbpath
// and the reference database is the first file its dbconf.ini names.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/ut_rc.h"
#include "platform/sql/sql_types.h"
#include "platform/tools/tl_link.h"
#include "platform/tools/tl_string.h"

// The data release of the reference database, read when it is opened.
struct t_CdRelease {
  std::int16_t nLnrCd;      // release number
  t_DateTime zp;            // time stamp
  std::int16_t nLnrTech;    // technical release number
  std::int16_t nLnrDaten;   // data release number
  std::int16_t nJahrCd;     // release year
  std::int16_t nMonatCd;    // release month
  std::int16_t nLnrImMon;   // number within the month
};
extern t_CdRelease cv2_CdRelease;

// Opens the flagged databases that are not open yet, the customer database
// first. The link receives a progress number as its argument (cast to a
// pointer) as each phase begins: 1 the customer database's entry is read,
// 2 it is opened, 3 the reference database's entry is read, 4 its file list
// (dbconf.ini) is checked, 6 it is opened. 0 or the first failure's code.
RC IN_InitTB(const Link& link, std::uint8_t disk, std::uint8_t cd);
// Closes the flagged databases that are open; an id becomes -1 only when its
// close succeeded. Always 0.
RC IN_ExitTB(std::uint8_t disk, std::uint8_t cd);
// Open one database each (called by IN_InitTB).
RC IN_InitDisk(const Link& link);
RC IN_InitCD1(const Link& link);

// Connection names: country code (blanks as "_") and "DISK"; reference
// country and language code and "C1". Non-zero bare = without "@host".
String IN_Name_DISK(std::int16_t bare);
String IN_Name_CD1(std::int16_t bare);

// Checks that the main INI names the database folder and makes it the
// process's current folder. 0, or RC_FAIL (box 16401/1 when *showBox is set).
RC IN_CheckKVRCV2_INI(const std::uint8_t* showBox);
// The path of "dblist.ini". 0, or RC_FAIL when the database folder is not
// named.
RC IN_GetDBList(std::string* path);
// A value of an INI file; empty when missing.
std::string ReadValueFromDblist(const String& section, const String& key, const String& file);

// One entry of the database list.
struct t_DbListEntry {
  std::string path;       // dbpath, absolute
  std::string host;       // dbhost
  std::string type;       // "1", "2" or "3"
  std::string kernelMin;  // [Multiplexing] Min of the entry's dbconf.ini
  std::string kernelMax;  // [Multiplexing] Max
};
// Looks the connection name up. 0 (entry complete), RC_FAIL (missing or
// incomplete; box 16401/20 for a customer name when showError is set and not
// "-aupd"), RC_NOROW (no database folder or no database list).
RC IN_ReadDBList(const char* name, t_DbListEntry* entry, bool showError);
// The read-only files that the dbconf.ini in dbPath names, highest cluster
// first, as absolute paths; the volume id when asked. 0, 200 (no clu#) or
// RC_FILEOPEN (203: disk#, comp# or volid missing).
RC IN_GetRomPath(const std::string& dbPath, std::vector<std::string>* files, std::string* volumeId);
// Opens a database by name after checking its list entry (names without
// "@"). The database id, or -1.
std::int32_t IN_SqlSecureOpen(String name, String user, String password);
// Deletes the list entry of the name. Always 0.
RC IN_DelDBList(const char* name);
// The same three with entry and exit traces.
RC IN_GetFDB(std::string* path);
RC IN_ReadFDB(const char* name, t_DbListEntry* entry, bool showError);
RC IN_DelFDB(const char* name);

// Where the client finds the database of a connection name: the location
// handed to the client for that name. Type and entry as IN_ReadDBList gives
// them (unused with a host in the name); romFile is the reference database's
// first read-only file.
std::string IN_DbLocation(const std::string& name, const t_DbListEntry& entry, const std::string& romFile);

// Seam: reading the release row of the reference database's release table
// for a condition ("WHERE XLCD_LKZ = ... AND XLCD_SPR = ..."): open the
// table's cursor, fetch the first row into *release, close the cursor.
// 0 with a row, RC_NOROW without, or the read's code. Wired by the table
// access of the release table; until then RC_NOTWIRED.
using IN_CdReleaseReader = RC (*)(std::int32_t dbId, const char* condition, t_CdRelease* release);
// Wires the reader in (null unwires it).
void IN_WireCdReleaseReader(IN_CdReleaseReader reader);
