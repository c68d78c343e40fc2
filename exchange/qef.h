// Qef_Klasse: the one object through which the program writes and reads the
// case exchange format, in its file form (TAB-indented, LF, side files for
// blobs) and its memory form (CR LF, blobs in line).
//
// A caller creates one object per job, gives it its settings and calls the
// entry points; each builds the state table of the token table it is given,
// runs the writer or the reader and frees the state table again. Trees that
// the reader makes belong to the caller (qef_FreeTrees).
//
// Invariants:
// - The running checksum covers every field written (or read) since the
//   start of the current entry call: an exchange text made by one export
//   call verifies in one import call.
// - A text is untrusted: the reader accepts a case only when its root END
//   carries the checksum of what was read; a value longer than its field, a
//   table block where the format has none, a text that ends inside a case,
//   and a side file outside the exchange file's folder are refused with
//   their result, and nothing of such a case reaches the database.
// - A case read with the fix-ups is migrated to the database's data version
//   before anyone gets it; a case whose migration could not run is refused.
// - qef_ImportTextToDb stores each case in one transaction: a case that
//   replaces a stored one replaces it whole, pictures included, or leaves it
//   as it was. Every failed case is kept in FailedCases().
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/ut_rc.h"
#include "casestore/gz_casetree.h"
#include "exchange/qef_token.h"
#include "platform/tools/tl_link.h"

class qef_Migration;

// The progress window of a file import, as the reader uses it.
class qef_Progress {
 public:
  virtual ~qef_Progress() = default;
  virtual void SetPercent(std::int16_t percent) = 0;
  virtual void SetTextPercent(const std::string& text, std::int16_t percent) = 0;
  // Whether the window has repainted since the last change.
  virtual bool IsRepainted() = 0;
  virtual bool IsCancelled() = 0;
};

// Frees reader trees: the root and every root chained behind it.
void qef_FreeTrees(t_NdKVRRKAKT* root);

// One case tree as memory-form text with the full case table, and back: a
// private copy of a case kept outside the case tables (the earlier
// residual-value forecasts). The reading side checks the text's version and
// runs the import fix-ups like any exchange text; it gives exactly one tree
// (freed with qef_FreeTrees) or a failure and no tree.
RC qef_CaseToMemText(const t_NdKVRRKAKT* tree, std::string* text);
RC qef_MemTextToCase(const std::string& text, t_NdKVRRKAKT** tree);
// The list head `index` of a node (the root's 60 or a KVRRKAAB row's one).
t_NdKVRRTab** qef_Head(void* node, std::int32_t index);

// The text upper-cased in ASCII (token names compare without case).
std::string qef_Upper(const char* text);
// CRC-32 (reflected, polynomial 0xEDB88320) of a text.
std::uint32_t qef_Crc32(const char* text, std::size_t length);
// The field sum of a text: blanks trimmed unless it starts with a quote, cut
// to `cut` characters when cut > 0, line ends stored as 0x9F/0xAE; then the
// CRC (crc = true) or the additive sum.
std::uint32_t qef_FieldSum(const std::string& text, std::size_t cut, bool crc);

// Reads case `az` of the customer database with everything an export
// carries (pictures, text blocks, customers) into a new tree at *root, in a
// read transaction of its own; lock 1: the caller's ticket must hold the
// case. Free the tree with gz_AZDelAZMemNode(tree, 0).
RC qef_LoadCaseForExport(const char* az, t_pNdKVRRKAKT* root, const Link& message, bool lock);

class Qef_Klasse {
 public:
  // resetCounter: the side-file counter starts again at 1.
  explicit Qef_Klasse(bool resetCounter = false);
  ~Qef_Klasse();
  Qef_Klasse(const Qef_Klasse&) = delete;
  Qef_Klasse& operator=(const Qef_Klasse&) = delete;

  // The release-step migration the reader runs on every case it reads with
  // its fix-ups (one for a whole import, so that each conversion table is
  // read once); without one the reader makes its own at its first case.
  void SetMigration(qef_Migration* migration) { m_pMigration = migration; }

  // 0 plain memory form; 1 in-line blobs in Base64.
  void SetMemMode(std::int16_t mode) { m_nMemMode = mode; }
  // Side files written read-only (the default) or writable.
  static void qef_SetBlobReadOnly(bool on);
  static bool qef_IsBlobReadOnly();

  // Writes the tree (and every root chained behind it) in the file form to
  // `file`; side files go beside `sidePath` (sideMode: into the folder named
  // after the exchange file). 0, or 10, 9, 201, 3, 9870, a converter's code.
  RC qef_Export(const Link& message, t_NdKVRRKAKT* tree, t_QefToken* table, std::FILE* file, const char* sidePath,
                bool sideMode);
  // Reads up to *count cases of the file into *root. 0 and *count read; 3
  // no case or a bad token table; 2 cancelled; 9876 a checksum; 9850/9851
  // the version check; or the reader's code. `fileName` is the exchange
  // file's path: its side files are read from its folder only.
  RC qef_Import(const Link& message, t_pNdKVRRKAKT* root, t_QefToken* table, std::FILE* file, std::int16_t* count,
                bool continueOnError, bool reportCounter, qef_Progress* progress, std::int32_t size,
                const Link& postImport, bool skipVersionCheck, const std::string& fileName, bool skipFixups);
  // Reads cases of memory-form text from byte `start` on.
  RC qef_MemImport(t_pNdKVRRKAKT* root, t_QefToken* table, const char* text, std::int32_t length,
                   std::int16_t* count, bool continueOnError, std::int32_t start, const Link& postImport,
                   bool skipVersionCheck, bool skipFixups);
  // The tree as memory-form text in a new buffer (freed with delete[]).
  RC qef_MemExport(char** text, t_NdKVRRKAKT* tree, t_QefToken* table, std::int32_t* length);
  // One case of the database as memory-form text; 18 without a case number.
  RC MemExport(char** text, const char* az, std::int32_t* length, bool lock);
  // Exchange text out of a text that is XML (it begins with "<"):
  // *isXml and the converted text; 0 also for a text that is not XML.
  static RC PrepareMemText(const char* text, std::int32_t length, std::string* converted, bool* isXml);
  // The case headers of a text, each root with the position of its START.
  RC qef_ReadCaseHeaders(const char* text, std::int32_t length);
  t_NdKVRRKAKT* HeaderTree() const { return m_pHeaders; }
  // Imports every case of the text (or its XML form) into the customer
  // database. 0 when every
  // case was stored, else the first failure (FailedCases lists them all).
  RC qef_ImportTextToDb(const char* text, std::int32_t length, bool overwrite, bool singleCase);
  const std::vector<std::pair<std::string, RC>>& FailedCases() const { return m_failed; }

  // The state table of a token table. 0, 10, 110, 111, 112, 113.
  RC qef_BuildAutomat(t_QefToken* table, t_QefAutomat* automat);
  static std::int32_t qef_FindToken(const char* name, const t_QefAutomat& automat);
  static std::int32_t qef_FindEnd(const t_QefAutomat& automat, std::int32_t start);
  // The node into which the next block of START row `start` is read.
  static t_NdKVRRTab* qef_GetNode(const t_QefAutomat& automat, std::int32_t start, t_NdKVRRTab** list);
  static void qef_ResetNodes(t_NdKVRRKAKT* tree);
  // AUTOMAT.TXT in `folder`.
  static RC qef_DumpAutomat(const t_QefAutomat& automat, const std::string& folder);

  RC qef_WriteFile(std::FILE* file, const t_QefAutomat& automat, std::int32_t start, t_NdKVRRTab* first,
                   int depth);
  RC qef_WriteMem(std::string* out, const t_QefAutomat& automat, std::int32_t start, t_NdKVRRTab* first);
  // mode 100 for every caller: unknown lines are skipped.
  RC qef_ReadFile(std::FILE* file, t_QefAutomat& automat, t_pNdKVRRKAKT* root, std::int16_t* count,
                  std::int16_t mode);
  RC qef_ParseFile(std::FILE* file, t_QefAutomat& automat, t_pNdKVRRKAKT* root, std::int16_t mode);

  // Archives: x.zip of x.qef, its side-file folder and its companions.
  RC qef_Zip(const std::string& path, bool deleteSources, bool withCompanions, const char* password);
  // Unpacks into the archive's folder; entries that would land outside it,
  // absolute names and links are refused (nothing unpacked).
  RC qef_Unzip(const std::string& archive, bool deleteArchive, const char* password);
  RC qef_DeleteQefFileandBlobs(const std::string& path, bool withCompanions);

  const std::string& FailedField() const { return m_sFailedField; }
  const std::string& CaseNumber() const { return m_sCaseNumber; }
  bool BlobProblem() const { return m_bBlobProblem; }
  std::uint32_t CrcSum() const { return m_ulCrc; }

 private:
  RC ReadBlocks(std::FILE* file, t_QefAutomat& automat, t_pNdKVRRKAKT* root, std::int16_t* count, bool memory);
  RC Parse(std::FILE* file, t_QefAutomat& automat, t_pNdKVRRKAKT* root, bool memory);
  RC ReadValue(std::FILE* file, const t_QefToken& row, void* record, const std::string& value, bool memory);
  RC WriteNodes(std::FILE* file, std::string* out, const t_QefAutomat& automat, std::int32_t start,
                t_NdKVRRTab* first, int depth);
  void BuildStates(t_QefAutomat& automat, t_QefStates& states, std::int16_t parent, std::int16_t state);
  void Report(const std::string& text) const;
  RC VersionCheck(const t_NdKVRRKAKT* root, const t_QefToken* table) const;
  RC StoreCase(t_NdKVRRKAKT* tree, const std::string& az);
  // Brings every case of the chain to the database's data version; the
  // first failure.
  RC Migrate(t_NdKVRRKAKT* root);

  std::int16_t m_nStateCounter = 0;
  std::int32_t m_nRowCounter = 0;
  std::string m_sSidePath;
  Link m_message;
  bool m_bContinueOnError = false;
  std::uint32_t m_ulAdd = 0;
  std::uint32_t m_ulCrc = 0;
  bool m_bReportCounter = false;
  std::string m_sFileName;
  qef_Progress* m_pProgress = nullptr;
  std::int32_t m_lSize = 0;
  bool m_bSideMode = false;
  std::int16_t m_nMemMode = 0;
  bool m_bOverwrite = false;
  t_NdKVRRKAKT* m_pHeaders = nullptr;
  std::string m_sFailedField;
  std::string m_sCaseNumber;
  bool m_bSkipVersionCheck = false;
  bool m_bBlobProblem = false;
  std::vector<std::pair<std::string, RC>> m_failed;
  qef_Migration* m_pMigration = nullptr;
  std::unique_ptr<qef_Migration> m_ownMigration;
};
