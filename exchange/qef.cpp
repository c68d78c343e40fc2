// The entry points of the exchange class: export and import in both forms,
// the version check and fix-ups after a case import, loading a case for
// export and importing exchange text into the database.
#include "exchange/qef.h"

#include "exchange/qef_avmark.h"
#include "exchange/qef_fixups.h"
#include "exchange/qef_migration.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "base/ut_error.h"
#include "base/ut_trace.h"
#include "casestore/gz_alloc.h"
#include "casestore/gz_conv.h"
#include "casestore/gz_del.h"
#include "casestore/gz_ins.h"
#include "casestore/gz_mig.h"
#include "casestore/gz_read.h"
#include "casestore/gz_seams.h"
#include "casestore/gz_sql.h"
#include "casestore/gz_upd.h"
#include "exchange/qef_nachbereitung.h"
#include "exchange/qef_switches.h"
#include "exchange/qef_xml.h"
#include "casestore/gz_util.h"
#include "platform/sql/sql_types.h"
#include "tables/kvrrkaex.h"
#include "tables/kvrrkais.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrktav.h"
#include "tables/kvrrktba.h"
#include "tables/kvrrktvi.h"
#include "tables/kvrrktvv.h"
#include "users/sb_basedb.h"

namespace fs = std::filesystem;

namespace {

bool side_readOnly = true;

// The fix-ups after a case was read: picture rows without picture bytes go
// with their assignments and list fields, text blocks without text go; a
// case read from a file also loses the keys of an outside claims system,
// gets the split main types, reset report flags and, from another dealer,
// no seal level.
void PostImportFixups(t_NdKVRRKAKT* root, bool all) {
  // Without the installation's own master number no seal is taken away.
  std::string own;
  const bool knowOwn = all && gz_CallOwnMasterNumber(&own) == RC_OK && !own.empty();
  for (; root; root = reinterpret_cast<t_NdKVRRKAKT*>(root->pNext)) {
    qef_DropEmptyVehicleInfo(root);
    qef_DropEmptyTextBlocks(root);
    if (!all) continue;
    qef_DropDarvaKeys(root);
    qef_FixMainTypes(root);
    qef_ResetReportFlags(root);
    if (knowOwn) qef_ClearForeignSeal(root, own);
  }
}

// Export preparation of a case tree: collectively named equipment gets its
// mark text, changes of vehicle information are reset, and the equipment rows of the comparison vehicles hang under
// their vehicle, where the format carries them.
void ExportPrepare(t_NdKVRRKAKT* tree, const t_QefToken* table) {
  qef_MarkSpecialEquipment(tree, table);
  for (t_NdKVRRKAKT* t = tree; t; t = reinterpret_cast<t_NdKVRRKAKT*>(t->pNext)) {
    qef_ResetVehicleInfoChanges(t);
    qef_LowerDataVersion(t);
  }
  for (; tree; tree = reinterpret_cast<t_NdKVRRKAKT*>(tree->pNext))
    if (tree->pHeads[GZ_KVRRKAAA]) Az_KAAA_2_KAABKAAA(tree);
}

std::string Folder(const std::string& path) {
  const fs::path p = fs::absolute(fs::path(path));
  return p.parent_path().string();
}

}  // namespace

Qef_Klasse::Qef_Klasse(bool resetCounter) {
  if (resetCounter) {
    std::string code;
    (void)gz_NextBlobFileName(nullptr, &code, true, 1);
  }
}

Qef_Klasse::~Qef_Klasse() { qef_FreeTrees(m_pHeaders); }

RC Qef_Klasse::Migrate(t_NdKVRRKAKT* root) {
  if (!m_pMigration) {
    if (!m_ownMigration) m_ownMigration = std::make_unique<qef_Migration>(gz_GetDbVersionNumber(), cv2_szKdbCountry);
    m_pMigration = m_ownMigration.get();
  }
  for (t_NdKVRRKAKT* r = root; r; r = reinterpret_cast<t_NdKVRRKAKT*>(r->pNext)) {
    if (!r->pData) continue;
    const RC rc = m_pMigration->Run(r);
    if (rc != RC_OK) {
      Report("Fall " + std::string(r->pData->KAKT_AZ) + ": Datenstand " + std::to_string(r->pData->KAKT_LNR_AZ_UPD) +
             " kann nicht umgesetzt werden (" + std::to_string(rc) + ")");
      return rc;
    }
  }
  return RC_OK;
}

void Qef_Klasse::qef_SetBlobReadOnly(bool on) {
  side_readOnly = on;
  gz_SetSideFilesReadOnly(on);
}

bool Qef_Klasse::qef_IsBlobReadOnly() { return side_readOnly; }

RC Qef_Klasse::qef_Export(const Link& message, t_NdKVRRKAKT* tree, t_QefToken* table, std::FILE* file,
                          const char* sidePath, bool sideMode) {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "Qef_Klasse::qef_Export Entry");
  if (qef_IsCaseTable(table)) ExportPrepare(tree, table);
  gz_SetSideFilesReadOnly(side_readOnly);
  m_message = message;
  m_ulCrc = 0;
  m_ulAdd = 0;
  m_bSideMode = sideMode;
  RC rc = RC_OK;
  if (file) {
    m_sSidePath = sidePath ? fs::absolute(sidePath).string() : std::string();
    t_QefAutomat automat;
    rc = qef_BuildAutomat(table, &automat);
    if (rc == RC_OK && ut_TraceWord != 0) (void)qef_DumpAutomat(automat, Folder(m_sSidePath));
    if (rc == RC_OK) rc = tree ? qef_WriteFile(file, automat, 0, reinterpret_cast<t_NdKVRRTab*>(tree), 0) : RC_PARAM;
    m_sSidePath.clear();
  }
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "Qef_Klasse::qef_Export Exit RC: %d", static_cast<int>(rc));
  return rc;
}

RC Qef_Klasse::VersionCheck(const t_NdKVRRKAKT* root, const t_QefToken* table) const {
  if (!qef_IsCaseTable(table) || !root || !root->pData) return RC_OK;
  const std::int16_t version = gz_GetDbVersionNumber();
  if (version == 0) return rc_From(RC_QEF_NOVERSION);
  if (root->pData->KAKT_LNR_AZ_UPD > version) return rc_From(RC_QEF_NEWER);
  return RC_OK;
}

RC Qef_Klasse::qef_Import(const Link& message, t_pNdKVRRKAKT* root, t_QefToken* table, std::FILE* file,
                          std::int16_t* count, bool continueOnError, bool reportCounter, qef_Progress* progress,
                          std::int32_t size, const Link& postImport, bool skipVersionCheck,
                          const std::string& fileName, bool skipFixups) {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "Qef_Klasse::qef_Import Entry");
  m_bSkipVersionCheck = skipVersionCheck;
  m_sFileName = fileName;
  m_message = message;
  m_bContinueOnError = continueOnError;
  m_bReportCounter = reportCounter;
  m_pProgress = progress;
  m_lSize = size;
  m_ulCrc = 0;
  m_ulAdd = 0;
  if (!file || !root || !count) {
    UT_PARAMETER_ERROR("Qef_Klasse::qef_Import");
    return RC_SIDEWRITE;
  }
  t_QefAutomat automat;
  if (qef_BuildAutomat(table, &automat) != RC_OK) {
    UT_PARAMETER_ERROR("Qef_Klasse::qef_Import");
    return RC_FAIL;
  }
  // Side files are read from the exchange file's folder and nowhere else.
  gz_SetSideFileFolder(fileName.empty() ? std::string() : Folder(fileName));
  if (ut_TraceWord != 0) (void)qef_DumpAutomat(automat, fileName.empty() ? std::string() : Folder(fileName));
  qef_ResetNodes(*root);
  RC rc = qef_ReadFile(file, automat, root, count, 100);
  gz_SetSideFileFolder(std::string());
  // A wrong checksum stays the result: the version check does not hide it.
  if (rc == RC_OK && !skipVersionCheck) rc = VersionCheck(*root, table);
  if (rc == RC_OK && !skipFixups && qef_IsCaseTable(table)) {
    PostImportFixups(*root, true);
    rc = Migrate(*root);
  }
  if (rc == RC_OK && !skipFixups && qef_IsCaseTable(table)) {
    for (t_NdKVRRKAKT* r = *root; r; r = reinterpret_cast<t_NdKVRRKAKT*>(r->pNext))
      (void)qef_NachbereiteAzNachImport(rc, r, m_bBlobProblem ? 1 : 0, message);
    if (postImport.IsSet()) rc = rc_From(static_cast<unsigned>(postImport.Call(*root)));
  }
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "Qef_Klasse::qef_Import Exit RC: %d", static_cast<int>(rc));
  return rc;
}

RC Qef_Klasse::qef_MemImport(t_pNdKVRRKAKT* root, t_QefToken* table, const char* text, std::int32_t length,
                             std::int16_t* count, bool continueOnError, std::int32_t start, const Link& postImport,
                             bool skipVersionCheck, bool skipFixups) {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "Qef_Klasse::qef_MemImport Entry");
  m_bSkipVersionCheck = skipVersionCheck;
  m_bContinueOnError = continueOnError;
  m_sFileName.clear();
  m_pProgress = nullptr;
  m_ulCrc = 0;
  m_ulAdd = 0;
  if (!text || length <= 0 || !root || !count || start < 0 || start >= length) {
    UT_PARAMETER_ERROR("Qef_Klasse::qef_MemImport");
    return RC_SIDEWRITE;
  }
  std::FILE* stream = fmemopen(const_cast<char*>(text + start), static_cast<std::size_t>(length - start), "rb");
  if (!stream) return RC_FAIL;
  t_QefAutomat automat;
  RC rc = qef_BuildAutomat(table, &automat) == RC_OK ? RC_OK : RC_NOMEM;
  if (rc == RC_OK) {
    qef_ResetNodes(*root);
    rc = ReadBlocks(stream, automat, root, count, true);
    // Positions of the blocks count from the start of the whole text.
    for (t_NdKVRRKAKT* r = *root; r && rc == RC_OK; r = reinterpret_cast<t_NdKVRRKAKT*>(r->pNext))
      r->lFilePos += start;
  }
  std::fclose(stream);
  if (rc == RC_OK && !skipVersionCheck) rc = VersionCheck(*root, table);
  if (rc == RC_OK && !skipFixups && qef_IsCaseTable(table)) {
    PostImportFixups(*root, false);
    rc = Migrate(*root);
  }
  if (rc == RC_OK && !skipFixups && qef_IsCaseTable(table)) {
    for (t_NdKVRRKAKT* r = *root; r; r = reinterpret_cast<t_NdKVRRKAKT*>(r->pNext))
      (void)qef_NachbereiteAzNachImport(rc, r, m_bBlobProblem ? 1 : 0, Link());
    if (postImport.IsSet()) rc = rc_From(static_cast<unsigned>(postImport.Call(*root)));
  }
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "Qef_Klasse::qef_MemImport Exit RC: %d", static_cast<int>(rc));
  return rc;
}

RC Qef_Klasse::qef_MemExport(char** text, t_NdKVRRKAKT* tree, t_QefToken* table, std::int32_t* length) {
  if (!text || !length) return RC_PARAM;
  *text = nullptr;
  *length = 0;
  if (qef_IsCaseTable(table)) ExportPrepare(tree, table);
  m_ulCrc = 0;
  t_QefAutomat automat;
  RC rc = qef_BuildAutomat(table, &automat);
  std::string out;
  if (rc == RC_OK) rc = tree ? qef_WriteMem(&out, automat, 0, reinterpret_cast<t_NdKVRRTab*>(tree)) : RC_PARAM;
  if (rc == RC_OK) {
    *text = new char[out.size() + 1];
    std::memcpy(*text, out.data(), out.size());
    (*text)[out.size()] = 0;
    *length = static_cast<std::int32_t>(out.size());
  }
  return rc;
}

RC Qef_Klasse::MemExport(char** text, const char* az, std::int32_t* length, bool lock) {
  if (!az || !*az) return RC_NOVALUE;
  const std::int32_t db = cv2_lDbIdDisk;
  if (lock) {
    const RC locked = sql_AZLock(db, cv2_nCurrentUser, cv2_lCurrentTicket, az);
    if (locked != RC_OK) return locked;
  }
  t_NdKVRRKAKT* tree = nullptr;
  RC rc = qef_LoadCaseForExport(az, &tree, m_message, lock);
  if (rc == RC_OK) rc = qef_MemExport(text, tree, qefTokCase(), length);
  if (rc != RC_OK && text && *text) {
    delete[] *text;
    *text = nullptr;
  }
  if (lock) (void)sql_AZUnlock(db, cv2_nCurrentUser, cv2_lCurrentTicket, az);
  gz_AZDelAZMemNode(tree, 0);
  return rc;
}

RC Qef_Klasse::qef_ReadCaseHeaders(const char* text, std::int32_t length) {
  if (!text || length <= 0) return RC_OK;
  qef_FreeTrees(m_pHeaders);
  m_pHeaders = nullptr;
  std::int16_t count = 9999;
  return qef_MemImport(&m_pHeaders, qefTokCaseHeader(), text, length, &count, true, 0, Link(), true, true);
}

RC qef_LoadCaseForExport(const char* az, t_pNdKVRRKAKT* root, const Link& message, bool lock) {
  auto report = [&message](const std::string& t) {
    if (message.IsSet()) (void)message.Call(const_cast<char*>(t.c_str()));
  };
  if (!az || !root || *root) return RC_PARAM;
  RC rc = sql_AZAllocStruct(root, GZ_PARTS_ALL, 1);
  if (rc != RC_OK) {
    report(std::string("Kein Speicher f\xFCr Fall ") + az);
    return rc;
  }
  std::snprintf((*root)->pData->KAKT_AZ, sizeof((*root)->pData->KAKT_AZ), "%s", az);
  (void)sql_AZMigrate(*root, nullptr);
  const std::int32_t db = cv2_lDbIdDisk;
  std::int32_t ta = -1;
  rc = sql_UseDb(db);
  if (rc == RC_OK) rc = sql_TaStartLevel(&ta, 1);
  if (rc != RC_OK) {
    report(std::string("Fall ") + az + " nicht lesbar");
    return rc;
  }
  rc = sql_AZRead(db, cv2_nCurrentUser, cv2_lCurrentTicket, *root, lock ? 1 : 0);
  if (rc == RC_OK) rc = rc_NoRowIsOk(sql_KVRRKBKI_ListRead(db, *root));
  if (rc == RC_OK) rc = rc_NoRowIsOk(sql_KVRRKBKU_ListRead(db, *root));
  if (rc == RC_OK) rc = rc_NoRowIsOk(sql_KVRRKTAV_ListRead(db, *root));
  if (rc == RC_OK) rc = rc_NoRowIsOk(sql_KVRRKTVI_ListRead(db, *root));
  if (rc == RC_OK) rc = rc_NoRowIsOk(sql_KVRRKTVV_ListRead(db, *root));
  if (rc == RC_OK) rc = rc_NoRowIsOk(sql_KVRRKTVL_ListRead(db, *root));
  for (const char* kind : {"G", "V", "D", "A"})
    if (rc == RC_OK) rc = rc_NoRowIsOk(sql_KVRRKTBA_ListRead(db, *root, kind, nullptr));
  const t_NdKVRRTab* is = (*root)->pHeads[GZ_KVRRKAIS];
  const auto* kais = is ? static_cast<const t_KVRRKAIS*>(is->pData) : nullptr;
  if (rc == RC_OK && kais && (kais->KAIS_STATUS_YQ == 4 || kais->KAIS_STATUS_YQ == 5)) {
    rc = rc_NoRowIsOk(sql_KVRRKTBA_ListRead(db, *root, "B", nullptr));
    if (rc == RC_OK) rc = rc_NoRowIsOk(gz_ReadKADK(db, *root));
  }
  if (rc != RC_OK) report(std::string("Fall ") + az + " nicht lesbar");
  (void)sql_TaAbort(ta);
  return rc;
}

RC Qef_Klasse::StoreCase(t_NdKVRRKAKT* tree, const std::string& az) {
  const std::int32_t db = cv2_lDbIdDisk;
  std::int32_t ta = -1;
  RC rc = sql_UseDb(db);
  if (rc == RC_OK) rc = sql_TaStartLevel(&ta, 3);
  if (rc != RC_OK) return rc;
  rc = sql_AZInsertExtended(tree, db);
  if (rc == RC_OK) {
    rc = sql_TaCommit(ta, "Qef_Klasse::qef_ImportTextToDb");
    (void)sql_AZUnlock(db, cv2_nCurrentUser, cv2_lCurrentTicket, az.c_str());
    return rc;
  }
  (void)sql_TaAbort(ta);
  if (rc != RC_DBCLASS1 || !m_bOverwrite) return rc;
  // The case exists: replace it under its lock in one transaction, its
  // pictures included, or leave it as it was.
  rc = sql_AZLock(db, cv2_nCurrentUser, cv2_lCurrentTicket, az.c_str());
  if (rc != RC_OK) return rc;
  rc = sql_TaStartLevel(&ta, 3);
  if (rc == RC_OK) {
    for (std::int16_t app : {GZ_APP_GENERAL, GZ_APP_REPAIR, GZ_APP_EMISSION, GZ_APP_USED})
      if (rc == RC_OK) rc = sql_AZDelVI(db, az.c_str(), gz_AnwKurz(app));
    if (rc == RC_OK) rc = sql_AZDelVI(db, az.c_str(), "    ");
    if (rc == RC_OK) rc = sql_AZUpdateExtended(tree, db);
    if (rc == RC_OK) rc = sql_TaCommit(ta, "Qef_Klasse::qef_ImportTextToDb");
    else (void)sql_TaAbort(ta);
  }
  (void)sql_AZUnlock(db, cv2_nCurrentUser, cv2_lCurrentTicket, az.c_str());
  return rc;
}

RC Qef_Klasse::PrepareMemText(const char* text, std::int32_t length, std::string* converted, bool* isXml) {
  *isXml = false;
  std::int32_t i = 0;
  while (i < length && (text[i] == ' ' || text[i] == '\r' || text[i] == '\n' || text[i] == '\t')) ++i;
  if (i >= length || text[i] != '<') return RC_OK;
  *isXml = true;
  c_QefXML xml;
  xml.SetXmlText(std::string(text, static_cast<std::size_t>(length)));
  RC rc = xml.SetTransferMode(23);
  if (rc == RC_OK) rc = xml.Transfer();
  if (rc == RC_OK) *converted = xml.GetQefText();
  return rc;
}

RC Qef_Klasse::qef_ImportTextToDb(const char* text, std::int32_t length, bool overwrite, bool singleCase) {
  m_failed.clear();
  if (!text || length <= 0) return RC_PARAM;
  // An XML text is read in its exchange-text form; a failed conversion is
  // the result, nothing is imported.
  std::string converted;
  bool isXml = false;
  const RC prepared = PrepareMemText(text, length, &converted, &isXml);
  if (prepared != RC_OK) return prepared;
  if (isXml) {
    text = converted.data();
    length = static_cast<std::int32_t>(converted.size());
  }
  m_bOverwrite = overwrite;
  std::vector<std::int32_t> starts;
  if (singleCase) {
    starts.push_back(0);
  } else {
    RC rc = qef_ReadCaseHeaders(text, length);
    if (rc != RC_OK) return rc;
    for (t_NdKVRRKAKT* h = m_pHeaders; h; h = reinterpret_cast<t_NdKVRRKAKT*>(h->pNext))
      if (h->lFilePos >= 0) starts.push_back(h->lFilePos);
  }
  RC first = RC_OK;
  for (std::int32_t start : starts) {
    t_NdKVRRKAKT* tree = nullptr;
    RC rc = sql_AZAllocStruct(&tree, GZ_PARTS_ALL, 1);
    if (rc == RC_OK) {
      gz_AZDelList(tree, GZ_KVRRKAAN, 1);
      m_bBlobProblem = false;
      std::int16_t count = 1;
      rc = qef_MemImport(&tree, qefTokCase(), text, length, &count, false, start, Link(), false, false);
    }
    std::string az = tree && tree->pData ? tree->pData->KAKT_AZ : m_sCaseNumber;
    az.erase(az.find_last_not_of(' ') + 1);
    if (rc == RC_OK) rc = sql_AZCheckName(az.c_str());
    t_DateTime memo{};
    const bool remember = rc == RC_OK && qef_SettleCreationTime(tree, &memo);
    if (rc == RC_OK) rc = StoreCase(tree, az);
    if (rc == RC_OK && remember) (void)qef_SaveCreationMemo(az.c_str(), memo);
    qef_PurgeCreationMemos();
    if (rc != RC_OK) {
      m_failed.emplace_back(az, rc);
      if (first == RC_OK) first = rc;
    }
    qef_FreeTrees(tree);
  }
  return first;
}

RC qef_CaseToMemText(const t_NdKVRRKAKT* tree, std::string* text) {
  if (tree == nullptr || text == nullptr) return RC_PARAM;
  Qef_Klasse q;
  char* buffer = nullptr;
  std::int32_t length = 0;
  // The writer only reads the tree.
  const RC rc = q.qef_MemExport(&buffer, const_cast<t_NdKVRRKAKT*>(tree), qefTokCase(), &length);
  if (rc == RC_OK) text->assign(buffer, static_cast<std::size_t>(length));
  delete[] buffer;
  return rc;
}

RC qef_MemTextToCase(const std::string& text, t_NdKVRRKAKT** tree) {
  if (tree == nullptr) return RC_PARAM;
  *tree = nullptr;
  if (text.empty()) return RC_NOROW;
  Qef_Klasse q;
  std::int16_t count = 1;
  t_NdKVRRKAKT* read = nullptr;
  RC rc = q.qef_MemImport(&read, qefTokCase(), text.data(), static_cast<std::int32_t>(text.size()), &count, false, 0,
                          Link(), false, false);
  if (rc == RC_OK && read == nullptr) rc = RC_NOROW;
  if (rc != RC_OK) {
    qef_FreeTrees(read);
    return rc;
  }
  *tree = read;
  return RC_OK;
}
