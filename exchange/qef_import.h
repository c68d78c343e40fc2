// The import run of an exchange file: its case index, the chosen cases read
// one by one from their offsets and stored, each in one transaction, under
// the existing-case rule; and the clean-up of the file afterwards.
//
// Invariants:
// - A case is stored whole or not at all: an existing case that it replaces
//   is deleted (pictures included) and the new one written in the same
//   transaction, under the case's lock.
// - Results() holds one entry per case asked for: 0, or why it failed.
// - The clean-up writes the remaining cases into a new file beside the
//   exchange file and renames it over the old one: the file is never gone
//   while its cases are not yet somewhere else.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/ut_rc.h"
#include "casestore/gz_casetree.h"
#include "platform/sql/sql_types.h"
#include "platform/tools/tl_link.h"

class qef_Migration;
class qef_Progress;

struct qef_IndexEntry {
  std::string az;      // case number, trailing blanks removed
  long offset = -1;    // byte offset of the case's block
  bool imported = false;
  // What the case list of the import shows: the header's country, the
  // plate (empty without vehicle data), the last change and the file
  // reference (empty without a price row).
  std::string country;
  std::string plate;
  t_DateTime changed{};
  std::string fileRef;
};

// Answers of the existing-case choice.
enum qef_Existing : std::int16_t {
  QEF_EXIST_TRY = 0,        // the tree now carries the number to store under
  QEF_EXIST_OVERWRITE = 1,  // replace the stored case
  QEF_EXIST_STOP = 2,       // stop the run
  QEF_EXIST_SKIP = 63,      // leave this case
};

class qef_ImportRun {
 public:
  // choice 1: an existing case is overwritten without asking; 0: ask.
  qef_ImportRun(std::string file, std::int16_t choice, const Link& log);
  ~qef_ImportRun();

  // Asked when a case number exists or is not allowed (tree, number).
  void SetResolver(std::function<std::int16_t(t_NdKVRRKAKT*, const std::string&)> resolver) {
    m_resolver = std::move(resolver);
  }
  void SetProgress(qef_Progress* progress) { m_pProgress = progress; }
  // The existing-case choice (1 overwrite without asking, else ask the
  // resolver), as the user may change it between two imports.
  void SetChoice(std::int16_t choice) { m_nChoice = choice; }
  // Post-import link of the reader (the release migration of a case).
  void SetPostImport(const Link& link) { m_postImport = link; }

  // Reads the case index of the file under the file's lock. 0; 203 the
  // file cannot be opened; 9882 another holds its lock (nothing read); 3 no
  // case; or the reader's code.
  RC ReadIndex();
  const std::vector<qef_IndexEntry>& Index() const { return m_index; }

  // Imports the cases (by number) of the index. 0 when every case was
  // stored; else the first failure; Results() names every case.
  RC ImportCases(const std::vector<std::string>& cases);
  const std::vector<std::pair<std::string, RC>>& Results() const { return m_results; }

  // Rewrites the file without the imported cases and deletes their side
  // files; the whole file and its folder go when no case is left.
  RC RemoveImportedCases();
  // Deletes the file with the side files of all its cases.
  RC DeleteFileAndSideFiles();

 private:
  RC ImportOne(qef_IndexEntry& entry);
  RC Store(t_NdKVRRKAKT* tree, bool overwrite);
  void Log(const std::string& text) const;

  std::string m_sFile;
  std::int16_t m_nChoice;
  Link m_log;
  Link m_postImport;
  qef_Progress* m_pProgress = nullptr;
  std::function<std::int16_t(t_NdKVRRKAKT*, const std::string&)> m_resolver;
  std::vector<qef_IndexEntry> m_index;
  bool m_bIndexComplete = false;
  bool m_bStop = false;
  std::vector<std::pair<std::string, RC>> m_results;
  // One release-step migration for every case of the run.
  std::unique_ptr<qef_Migration> m_migration;
};
