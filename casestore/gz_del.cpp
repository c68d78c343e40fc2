// Case delete.
#include "casestore/gz_del.h"

#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "base/sql_check.h"
#include "base/ut_trace.h"
#include "casestore/gz_alloc.h"
#include "casestore/gz_casetree.h"
#include "casestore/gz_seams.h"
#include "casestore/gz_snap.h"
#include "casestore/gz_sql.h"
#include "casestore/gz_util.h"
#include "platform/sql/sql_client.h"
#include "platform/sql/sql_quote.h"
#include "tables/kvrrkaan.h"
#include "tables/kvrrkaau.h"
#include "tables/kvrrkadr.h"
#include "tables/kvrrkais.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrktav.h"
#include "tables/kvrrktvi.h"
#include "tables/kvrrktvl.h"
#include "tables/kvrrktvv.h"
#include "tables/kvrrkvaa.h"
#include "tables/tab_module.h"
#include "users/cv2_user.h"

namespace {

constexpr std::int16_t kRightDeleteUsed = 8026;
constexpr std::int16_t kRightDeleteRepair = 4001;
constexpr char kBlankCase[] = "            ";


// "<column> = '<value>'" with the value quoted.
std::string Eq(const char* column, const std::string& value) {
  std::string s = std::string(column) + " = ";
  sql_AppendQuoted(s, value);
  return s;
}

RC Delete(std::int32_t connection, tab_Module& m, const std::string& clause) {
  return rc_NoRowIsOk(tab_CDelete(m, connection, clause.c_str()));
}

// Deletes the case's rows of each list's table.
RC DeleteLists(std::int32_t connection, const char* az, std::initializer_list<std::uint16_t> heads) {
  gz_SnapCaseWritten(az);
  for (std::uint16_t h : heads) {
    const gz_HeadInfo& info = gz_HeadOf(h);
    const RC rc = Delete(connection, *info.module, "WHERE " + Eq(info.azColumn, az));
    if (rc != RC_OK) return rc;
  }
  return RC_OK;
}

// The case's text blocks of one application (all of them without one), in
// every country and language: a fixed country would leave orphans elsewhere.
RC DeleteTexts(std::int32_t connection, const char* az, const char* app) {
  gz_SnapCaseWritten(az);
  std::string clause = "WHERE " + Eq("KTBA_AZ", az);
  if (app) clause += " AND " + Eq("KTBA_ANW_KURZ", app);
  return Delete(connection, *gz_HeadOf(GZ_KVRRKTBA).module, clause);
}

RC DeleteRegistration(std::int32_t connection, const char* az, const char* app) {
  gz_SnapCaseWritten(az);
  return Delete(connection, tab_KVRRKAAN, "WHERE " + Eq("KAAN_AZ", az) + " AND " + Eq("KAAN_ANW_KURZ", app));
}

bool MayDelete(std::int16_t userNo, std::int16_t force, std::int16_t right) {
  if (force) return true;
  const cv2_USER user(userNo, 1);
  return user.HasRight(right) != 0;
}

// True when the cursor read finds a row (closed at once); the read's
// failure other than "no row" in *rc.
bool Exists(std::int32_t connection, tab_Module& m, const std::string& clause, std::size_t recordSize, RC* rc) {
  std::vector<char> record(recordSize);
  (void)tab_Init(m, record.data());
  const RC read = tab_CRead(m, connection, clause.c_str(), record.data());
  (void)tab_CRead(m, connection, nullptr, nullptr);
  *rc = rc_NoRowIsOk(read);
  return read == RC_OK;
}

bool Registered(std::int32_t connection, const char* az, const char* app) {
  char azHost[13] = {}, appHost[5] = {}, out[5] = {};
  std::strncpy(azHost, az, 12);
  std::strncpy(appHost, app, 4);
  static std::int32_t cell = -1;
  const t_HostVar in[] = {{azHost, HT_CHAR, -12, 0, nullptr}, {appHost, HT_CHAR, -4, 0, nullptr}};
  const t_HostVar result[] = {{out, HT_CHAR, -4, 0, nullptr}};
  if (sql_UseDb(connection) != RC_OK) return false;
  (void)sqlc_SelectOne(&cell, "SELECT KAAN_ANW_KURZ FROM KVRRKAAN WHERE KAAN_AZ = %s AND KAAN_ANW_KURZ = %s ", 2, in,
                       1, result);
  return sql_CheckError() == RC_OK;
}

RC CountRegistrations(std::int32_t connection, const char* az, std::int32_t* count) {
  char azHost[13] = {};
  std::strncpy(azHost, az, 12);
  static std::int32_t cell = -1;
  const t_HostVar in[] = {{azHost, HT_CHAR, -12, 0, nullptr}};
  const t_HostVar out[] = {{count, HT_INTEGER, 0, 0, nullptr}};
  RC rc = sql_UseDb(connection);
  if (rc != RC_OK) return rc;
  (void)sqlc_SelectOne(&cell, "SELECT count ( * ) FROM KVRRKAAN WHERE KAAN_AZ = %s ", 1, in, 1, out);
  return sql_CheckError();
}

RC ReleaseLock(std::int32_t connection, const char* az) {
  char azHost[13] = {}, holder[7] = {};
  std::strncpy(azHost, az, 12);
  std::int32_t free = -1;
  static std::int32_t cell = -1;
  const t_HostVar in[] = {
      {&free, HT_INTEGER, 0, 0, nullptr}, {holder, HT_CHAR, -6, 0, nullptr}, {azHost, HT_CHAR, -12, 0, nullptr}};
  RC rc = sql_UseDb(connection);
  if (rc != RC_OK) return rc;
  (void)sqlc_Execute(&cell, "UPDATE KVRRKAKT SET KAKT_ZUG_SCHL = %s , KAKT_KB_KUE_ZUG = %s WHERE KAKT_AZ = %s ", 3,
                     in);
  return rc_NoRowIsOk(sql_CheckError());
}

RC Trace(const char* name, const char* az, RC rc) {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "%s Exit AZ=%s RC=%d", name, az ? az : "", static_cast<int>(rc));
  return rc;
}

}  // namespace

RC sql_AZDelKX(std::int32_t connection, const char* az, std::int16_t userNo, std::int16_t force) {
  if (!az) return RC_PARAM;
  if (!MayDelete(userNo, force, kRightDeleteUsed)) return Trace("sql_AZDelKX", az, RC_REFUSED);
  RC rc = DeleteLists(connection, az,
                      {GZ_KVRRKAFZ, GZ_KVRRKAAA, GZ_KVRRKAAB, GZ_KVRRKAAI, GZ_KVRRKAIB, GZ_KVRRKAIL, GZ_KVRRKAIV,
                       GZ_KVRRKAAS, GZ_KVRRKAEX, GZ_KVRRKAII, GZ_KVRRKAWF, GZ_KVRRKAVP, GZ_KVRRKASV, GZ_KVRRKASO,
                       GZ_KVRRKAPH, GZ_KVRRKARP, GZ_KVRRKAIA, GZ_KVRRKAIE, GZ_KVRRKALI, GZ_KVRRKARI, GZ_KVRRKARW});
  if (rc == RC_OK)
    rc = Delete(connection, *gz_HeadOf(GZ_KVRRKFFF).module,
                "WHERE " + Eq("KFFF_AZ_FZ_OBJ", az) + " AND KFFF_ANW_KURZ like 'UQ%' ");
  if (rc == RC_OK) rc = DeleteLists(connection, az, {GZ_KVRRKFAA, GZ_KVRRKFHA});
  if (rc == RC_OK) rc = DeleteTexts(connection, az, "UQ  ");
  if (rc == RC_OK) rc = DeleteRegistration(connection, az, "UQ  ");
  if (rc == RC_OK) rc = sql_AZDelMMA(connection, az);
  if (rc == RC_OK) rc = sql_AZDelMMB(connection, az);
  if (rc == RC_OK) rc = sql_AZDelMMG(connection, az);
  bool active = false;
  if (rc == RC_OK && gz_CallBranchExchangeActive(2, &active) == RC_OK && active) (void)sql_RegDelAZ(connection, az);
  return Trace("sql_AZDelKX", az, rc);
}

RC sql_AZDelFI(std::int32_t connection, const char* az, std::int16_t userNo, std::int16_t force) {
  if (!az) return RC_PARAM;
  if (!MayDelete(userNo, force, kRightDeleteRepair)) return Trace("sql_AZDelFI", az, RC_REFUSED);
  const char* country = cv2_szKdbCountry[0] ? cv2_szKdbCountry : "D  ";
  const char* language = cv2_szKdbLanguage[0] ? cv2_szKdbLanguage : "D  ";
  RC rc = RC_OK;
  if (sql_AZCountDokumente(connection, az, country, language) > 0) {
    if (ut_Trace(1))
      ut_TracePrintf(__FILE__, __LINE__,
                     "sql_AZDelFI Hinweis: Das Aktenzeichen: %s darf nicht gel\xF6scht werden, da noch AP- oder "
                     "FA-Nachrichten existieren. (KAIS_KZ_VORGABE wird auf 3 gesetzt.)",
                     az);
    t_KVRRKAIS row;
    (void)sql_KVRRKAIS_Init(&row);
    std::strncpy(row.KAIS_AZ, az, 12);
    rc = sql_KVRRKAIS_Read(connection, &row);
    if (rc == RC_OK) {
      std::strcpy(row.KAIS_KZ_VORGABE, "3");
      rc = sql_KVRRKAIS_Update(connection, &row);
    }
    return Trace("sql_AZDelFI", az, rc);
  }
  rc = DeleteLists(connection, az,
                   {GZ_KVRRKADA, GZ_KVRRKADK, GZ_KVRRKADV, GZ_KVRRKAFA, GZ_KVRRKAFE, GZ_KVRRKAFL, GZ_KVRRKAIS,
                    GZ_KVRRKALZ, GZ_KVRRKAEX});
  if (rc == RC_OK) rc = DeleteTexts(connection, az, "FI  ");
  if (rc == RC_OK) rc = DeleteRegistration(connection, az, "FI  ");
  return Trace("sql_AZDelFI", az, rc);
}

RC sql_AZDelFU(std::int32_t connection, const char* az) {
  if (!az) return RC_PARAM;
  RC rc = RC_OK;
  const std::string clause = "WHERE (" + Eq("KAAU_AZ", az) + ") AND (( KAAU_ST_PRUEF = 'P' ) OR ( KAAU_ST_PRUEF = 'F' ))";
  if (Exists(connection, tab_KVRRKAAU, clause, sizeof(t_KVRRKAAU), &rc)) return Trace("sql_AZDelFU", az, RC_FAIL);
  if (rc == RC_OK)
    rc = DeleteLists(connection, az,
                     {GZ_KVRRKAAU, GZ_KVRRKAPB, GZ_KVRRKAPD, GZ_KVRRKAPG, GZ_KVRRKAPM, GZ_KVRRKAPU, GZ_KVRRKAPE});
  if (rc == RC_OK) rc = DeleteTexts(connection, az, "AU  ");
  if (rc == RC_OK) rc = DeleteRegistration(connection, az, "AU  ");
  return Trace("sql_AZDelFU", az, rc);
}

RC sql_AZDelAllgem(std::int32_t connection, const char* az) {
  if (!az) return RC_PARAM;
  RC rc = DeleteTexts(connection, az, nullptr);
  if (rc == RC_OK) rc = DeleteLists(connection, az, {GZ_KVRRKAAN, GZ_KVRRKAAV, GZ_KVRRKAFH, GZ_KVRRKAF2, GZ_KVRRKAHA});
  if (rc == RC_OK) rc = Delete(connection, tab_KVRRKAKT, "WHERE " + Eq("KAKT_AZ", az));
  if (rc == RC_OK) rc = Delete(connection, tab_KVRRKADR, "WHERE " + Eq("KADR_AZ", az));
  if (rc == RC_OK)
    rc = DeleteLists(connection, az, {GZ_KVRRKANA, GZ_KVRRKAVE, GZ_KVRRKAWH, GZ_KVRRKABE, GZ_KVRRKAAL, GZ_KVRRKARE});
  return Trace("sql_AZDelAllgem", az, rc);
}

RC sql_AZDelMMA(std::int32_t connection, const char* az) { return DeleteRegistration(connection, az, "MMA "); }
RC sql_AZDelMMB(std::int32_t connection, const char* az) { return DeleteRegistration(connection, az, "MMB "); }
RC sql_AZDelMMG(std::int32_t connection, const char* az) { return DeleteRegistration(connection, az, "MMG "); }

RC sql_AZDelVI(std::int32_t connection, const char* az, const char* app) {
  if (!az || !app) return RC_PARAM;
  std::vector<std::pair<std::string, std::int32_t>> pictures;
  t_KVRRKTVI row;
  (void)sql_KVRRKTVI_Init(&row);
  std::string clause = ", KVRRKTAV where KTAV_KVR_STAMM=KTVI_KVR_STAMM and KTAV_KTVI_LNR=KTVI_LNR and ";
  clause += Eq("KTAV_AZ", az);
  for (RC read = sql_KVRRKTVI_CRead(connection, clause.c_str(), &row); read == RC_OK;
       read = sql_KVRRKTVI_CRead(connection, nullptr, &row))
    pictures.emplace_back(row.KTVI_KVR_STAMM, row.KTVI_LNR);
  RC rc = rc_NoRowIsOk(sql_KVRRKTVI_CRead(connection, nullptr, nullptr));
  for (const auto& p : pictures) {
    if (rc != RC_OK) break;
    rc = sql_AZDelPic(az, p.first.c_str(), p.second, app);
  }
  return Trace("sql_AZDelVI", az, rc);
}

RC sql_AZDelPic(const char* az, const char* masterNumber, std::int32_t pictureNo, const char* app) {
  if (!az || !masterNumber) return RC_PARAM;
  gz_SnapCaseWritten(az);
  gz_SnapCaseWritten(kBlankCase);
  const std::int32_t db = cv2_lDbIdDisk;
  const std::string appCode = app ? app : "    ";
  const std::string picture = Eq("KTAV_KVR_STAMM", masterNumber) + " and KTAV_KTVI_LNR=" + std::to_string(pictureNo);
  RC rc = Delete(db, tab_KVRRKTAV, "where " + Eq("KTAV_AZ", az) + " and " + Eq("KTAV_ANW_KURZ", appCode) + " and " +
                                       picture);
  if (rc == RC_OK)
    rc = Delete(db, tab_KVRRKTVL,
                "where " + Eq("KTVL_AZ", az) + " and " + Eq("KTVL_KVR_STAMM", masterNumber) +
                    " and KTVL_KTVI_LNR=" + std::to_string(pictureNo));
  if (rc == RC_OK && !Exists(db, tab_KVRRKTAV, "where " + picture, sizeof(t_KVRRKTAV), &rc) && rc == RC_OK) {
    const std::string no = std::to_string(pictureNo);
    rc = Delete(db, tab_KVRRKTVI, "where " + Eq("KTVI_KVR_STAMM", masterNumber) + " and KTVI_LNR=" + no);
    if (rc == RC_OK)
      rc = Delete(db, tab_KVRRKTVV, "where " + Eq("KTVV_KVR_STAMM", masterNumber) + " and KTVV_KTVI_LNR=" + no);
    if (rc == RC_OK)
      rc = Delete(db, tab_KVRRKTVL, "where " + Eq("KTVL_KVR_STAMM", masterNumber) + " and KTVL_KTVI_LNR=" + no);
  }
  if (rc == RC_OK && !Exists(db, tab_KVRRKAAN, "where " + Eq("KAAN_AZ", az), sizeof(t_KVRRKAAN), &rc) &&
      rc == RC_OK) {
    // The case is gone: its named assignments move to the blank case number.
    t_KVRRKTAV row;
    (void)sql_KVRRKTAV_Init(&row);
    RC walk = sql_KVRRKTAV_CReadU(db, ("where " + Eq("KTAV_AZ", az)).c_str(), &row);
    while (walk == RC_OK) {
      std::string code(row.KTAV_ANW_KURZ);
      if (code.find_first_not_of(' ') == std::string::npos) {
        walk = sql_KVRRKTAV_CDeleteU(db);
      } else {
        t_KVRRKTAV blank = row;
        std::memset(blank.KTAV_AZ, 0, sizeof blank.KTAV_AZ);
        std::memcpy(blank.KTAV_AZ, kBlankCase, 12);
        const RC found = sql_KVRRKTAV_Read(db, &blank);
        if (found == RC_NOROW) walk = sql_KVRRKTAV_CUpdateU(db, ("KTAV_AZ=" + sql_Quote(kBlankCase)).c_str());
        else if (found == RC_OK) walk = sql_KVRRKTAV_CDeleteU(db);
        else walk = found;
      }
      if (walk == RC_OK) walk = sql_KVRRKTAV_CReadU(db, nullptr, &row);
    }
    (void)sql_KVRRKTAV_CReadU(db, nullptr, nullptr);
    rc = rc_NoRowIsOk(walk);
  }
  return Trace("sql_AZDelPic", az, rc);
}

RC sql_RegDelAZ(std::int32_t connection, const char* az) {
  if (!az) return RC_PARAM;
  std::string master;
  RC rc = gz_CallOwnMasterNumber(&master);
  if (rc != RC_OK) return rc;
  t_KVRRKVAA row;
  (void)sql_KVRRKVAA_Init(&row);
  std::strncpy(row.KVAA_AZ, az, 12);
  std::strcpy(row.KVAA_KZ_AEA, "L");
  std::strncpy(row.KVAA_KVR_STAMM, master.c_str(), 10);
  t_DateTime now;
  sqlt_DtNow(now, DT_RANGE_YYMS);
  std::memcpy(&row.KVAA_ZP_AEA, &now, sizeof now);
  rc = sql_KVRRKVAA_Insert(connection, &row);
  if (rc == RC_DBCLASS1) rc = sql_KVRRKVAA_Update(connection, &row);
  return rc;
}

RC sql_AZDel(std::int32_t connection, std::int16_t userNo, std::int32_t ticket, std::int16_t kind, const char* az,
             std::int16_t force, std::int16_t keepLock, std::int16_t withPictures) {
  static const char kFn[] = "sql_AZDel";
  if (ut_TraceWord != 0)
    ut_TracePrintf(__FILE__, __LINE__, "%s-Entry MyId=%d MyTicket=%ld AZ=%s", kFn, userNo, static_cast<long>(ticket),
                   az ? az : "");
  if (!az) return RC_PARAM;
  RC rc = sql_AZCheckLock(connection, userNo, ticket, az);
  const char* app = kind == 1 ? "CM  " : kind == 8 ? "UQ  " : kind == 3 ? "AU  " : kind == 2 ? "FI  " : "CM  ";
  bool refused = false;
  if (rc == RC_OK && (kind == 1 || kind == 8) && Registered(connection, az, app)) {
    rc = sql_AZDelKX(connection, az, userNo, force);
    if (rc == RC_REFUSED) {
      refused = true;
      rc = RC_OK;
    } else if (rc == RC_OK && withPictures == 1) {
      rc = sql_AZDelVI(connection, az, "UQ  ");
    }
  }
  if (rc == RC_OK && (kind == 1 || kind == 3) && Registered(connection, az, app)) rc = sql_AZDelFU(connection, az);
  if (rc == RC_OK && (kind == 1 || kind == 2) && Registered(connection, az, app)) {
    const RC fi = sql_AZDelFI(connection, az, userNo, force);
    if (fi == RC_REFUSED) refused = true;
    else rc = fi;
    if (rc == RC_OK && fi == RC_OK && withPictures == 1) rc = sql_AZDelVI(connection, az, "FI  ");
  }
  if (rc == RC_OK) {
    std::int32_t registrations = 0;
    rc = CountRegistrations(connection, az, &registrations);
    if (rc == RC_OK && registrations == 1) {
      rc = sql_AZDelAllgem(connection, az);
      if (rc == RC_OK && withPictures == 1) rc = sql_AZDelVI(connection, az, "    ");
    } else if (rc == RC_OK && !keepLock) {
      rc = ReleaseLock(connection, az);
    }
  }
  // A refused part was not deleted: no log record tells otherwise.
  if (rc == RC_OK && !refused) (void)GemazLog(4, 20500, 2, az, app, az);
  if (rc == RC_OK && refused) rc = RC_REFUSED;
  if (ut_TraceWord != 0) ut_TracePrintf(__FILE__, __LINE__, "%s-Exit  RC=%d", kFn, static_cast<int>(rc));
  return rc;
}
