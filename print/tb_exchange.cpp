// Text-block export and import over the case exchange format.
#include "print/tb_exchange.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "base/cv2_globals.h"
#include "base/ut_trace.h"
#include "casestore/gz_alloc.h"
#include "casestore/gz_casetree.h"
#include "exchange/qef.h"
#include "exchange/qef_token.h"
#include "print/tb_sql.h"
#include "tables/kvrrktba.h"

namespace {

// The token table of one text block as a top-level node: the block's rows
// of the case table, made a root.
t_QefToken* BlockTokens() {
  static std::vector<t_QefToken> rows = [] {
    std::vector<t_QefToken> out;
    const t_QefToken* t = qefTokCase();
    bool in = false;
    for (; t->nType != QEF_TABLE_END; ++t) {
      if (t->nType == QEF_START && std::strcmp(t->pszName, "KVRRKTBA-START") == 0) in = true;
      if (!in) continue;
      t_QefToken row = *t;
      if (row.nType == QEF_START) {
        row.nRep = 1;
        row.nOffset = 0;
        row.nNodeLen = static_cast<std::int32_t>(sizeof(t_NdKVRRKAKT));
      }
      out.push_back(row);
      if (t->nType == QEF_END && std::strcmp(t->pszName, "KVRRKTBA-END") == 0) break;
    }
    t_QefToken last{};
    last.nType = QEF_TABLE_END;
    last.pszName = "";
    out.push_back(last);
    return out;
  }();
  return rows.data();
}

std::int32_t LogLine(void* object, void* arg) {
  auto* log = static_cast<std::vector<std::string>*>(object);
  if (log != nullptr && arg != nullptr) log->emplace_back(static_cast<const char*>(arg));
  return 0;
}

std::string Trim(const char* field) {
  std::string s(field);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

void Put(char* field, std::size_t size, const std::string& value) {
  std::memset(field, 0, size);
  std::memcpy(field, value.data(), std::min(value.size(), size - 1));
}

// Frees the chain with the texts the reader allocated for its rows.
void FreeRoots(t_NdKVRRKAKT* roots) {
  for (t_NdKVRRKAKT* n = roots; n != nullptr; n = reinterpret_cast<t_NdKVRRKAKT*>(n->pNext)) {
    if (n->pData == nullptr) continue;
    auto* row = reinterpret_cast<t_KVRRKTBA*>(n->pData);
    t_BlobValue v;
    std::memcpy(&v, &row->KTBA_TE, sizeof v);
    if (v.mode == BLOB_MEMORY && v.buffer != nullptr) ut_RemoveMallocBlock(v.buffer);
    v.buffer = nullptr;
    std::memcpy(&row->KTBA_TE, &v, sizeof v);
  }
  gz_AZDelAZMemNode(roots, 1);
}

// Reads every block of the file into a chain of roots.
RC ReadFile(const std::string& file, t_NdKVRRKAKT** roots, std::vector<std::string>* log) {
  std::FILE* f = std::fopen(file.c_str(), "r");
  if (f == nullptr) return RC_FAIL;
  std::int16_t count = 9999;
  Qef_Klasse q(true);
  const RC rc = q.qef_Import(Link(log, LogLine), roots, BlockTokens(), f, &count, false, false, nullptr, 0, Link(),
                             true, file, true);
  std::fclose(f);
  return rc;
}

}  // namespace

RC TvExportBlocks(std::int32_t db, const std::vector<TvBlockKey>& blocks, const std::string& file,
                  std::vector<std::string>* log) {
  if (db < 0 || file.empty()) return RC_PARAM;
  if (blocks.empty()) return RC_NOROW;
  std::FILE* f = std::fopen(file.c_str(), "a");
  if (f == nullptr) return RC_FAIL;
  RC result = RC_OK;
  Qef_Klasse q(true);
  for (const TvBlockKey& k : blocks) {
    t_KVRRKTBA row;
    if (sql_TvGetTB(db, k.name, k.caseNo, k.country, k.language, &row) != RC_OK) {
      if (log) log->push_back("Textbaustein " + k.name + " nicht gelesen");
      continue;
    }
    t_NdKVRRKAKT node{};
    node.pData = reinterpret_cast<t_KVRRKAKT*>(&row);
    const RC rc = q.qef_Export(Link(log, LogLine), &node, BlockTokens(), f, file.c_str(), true);
    tb_FreeText(&row);
    if (log) log->push_back("Textbaustein " + k.name + (rc == RC_OK ? " exportiert" : " nicht exportiert"));
    if (rc != RC_OK && result == RC_OK) result = rc;
  }
  std::fclose(f);
  return result;
}

RC TvListImportFile(const std::string& file, std::vector<TvBlockKey>* blocks) {
  t_NdKVRRKAKT* roots = nullptr;
  const RC rc = ReadFile(file, &roots, nullptr);
  blocks->clear();
  for (t_NdKVRRKAKT* n = roots; n != nullptr; n = reinterpret_cast<t_NdKVRRKAKT*>(n->pNext)) {
    if (n->pData == nullptr) continue;
    const auto* row = reinterpret_cast<const t_KVRRKTBA*>(n->pData);
    blocks->push_back({Trim(row->KTBA_NAME), Trim(row->KTBA_AZ), Trim(row->KTBA_LKZ), Trim(row->KTBA_SPR)});
  }
  FreeRoots(roots);
  return rc;
}

RC TvImportBlocks(std::int32_t db, const std::string& file, const std::vector<std::string>& only,
                  std::int16_t user, const std::string& userShort, TvRenameAsk ask, void* context,
                  std::vector<std::string>* log) {
  if (db < 0 || file.empty()) return RC_PARAM;
  t_NdKVRRKAKT* roots = nullptr;
  RC rc = ReadFile(file, &roots, log);
  if (rc == RC_QEF_CHECKSUM && log) log->push_back("Die Prüfsumme der Datei stimmt nicht: nichts importiert");
  for (t_NdKVRRKAKT* n = roots; rc == RC_OK && n != nullptr; n = reinterpret_cast<t_NdKVRRKAKT*>(n->pNext)) {
    if (n->pData == nullptr) continue;
    auto* row = reinterpret_cast<t_KVRRKTBA*>(n->pData);
    std::string name = Trim(row->KTBA_NAME);
    if (!only.empty() && std::find(only.begin(), only.end(), name) == only.end()) continue;
    // The block is the importing user's, in his group, private.
    row->KTBA_BENU_ERST = user;
    Put(row->KTBA_KB_KUE_ERS, sizeof row->KTBA_KB_KUE_ERS, userShort);
    row->KTBA_BENU_GRP = cv2_nCurrentUserGroup;
    Put(row->KTBA_FREI, sizeof row->KTBA_FREI, "P");
    Put(row->KTBA_EXT, sizeof row->KTBA_EXT, "B");
    for (;;) {
      Put(row->KTBA_NAME, sizeof row->KTBA_NAME, name);
      const RC stored = sql_TvAddTB(db, row);
      if (stored == RC_OK) {
        if (log) log->push_back("Textbaustein " + name + " importiert");
        break;
      }
      if (stored != RC_DBCLASS1 || ask == nullptr) {
        if (log) log->push_back("Textbaustein " + name + " nicht importiert (" + std::to_string(stored) + ")");
        break;
      }
      std::string newName;
      const int answer = ask(context, name, &newName);
      if (answer == 2) {
        rc = RC_TV_STOPPED;
        break;
      }
      if (answer != 0) {
        if (log) log->push_back("Textbaustein " + name + " übersprungen");
        break;
      }
      for (char& c : newName) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      name = newName.substr(0, 20);
    }
  }
  FreeRoots(roots);
  return rc;
}
