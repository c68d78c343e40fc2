// The layout store: moves a print layout between its row of KVRRKDAL (the
// layout's files packed into the blob KDAL_DATEN as a zip archive of
// "LAYOUT.<ext>" entries, or a plain project file) and work files that the
// report engine opens.
//
// Invariants: every store has a work folder of its own, made private
// (mkdtemp, mode 0700) by the constructor and removed whole by the
// destructor, so stores of several runs or workstations never touch each
// other's files and the process's current folder is never changed. The
// store's work files are the base name with the kind's three extensions.
// Unpacking takes only flat entries of the expected names: an archive with
// an absolute path, a "..", a folder or a symbolic link among its entries is
// refused whole and leaves no work file. Every failed write or copy is
// reported by its result, never as success.
//
// Results: 0; RC_CANCEL (2) names missing, no project file to write, an
// archive that cannot be unpacked or is refused; RC_FAIL (3) packing or a
// missing archive for a copy; RC_NOMEM (9) no work folder; the table
// module's codes (RC_NOROW and the database errors).
#pragma once

#include <cstdint>
#include <string>
#include <sys/stat.h>

#include "base/ut_rc.h"
#include "platform/tools/tl_string.h"
#include "tables/kvrrkdal.h"

struct t_KVRRKBKB;

class c_LL_IO {
 public:
  // Kind: the engine project type (1 label, 3 card, otherwise list).
  explicit c_LL_IO(std::int32_t kind);
  virtual ~c_LL_IO();
  c_LL_IO(const c_LL_IO&) = delete;
  c_LL_IO& operator=(const c_LL_IO&) = delete;

  // False when the work folder could not be made (every operation then
  // answers RC_NOMEM).
  bool IsReady() const { return !m_workDir.empty(); }
  // The project file: its name, its full path (what the engine opens).
  String GetMainFileName() const { return String(m_base + m_ext[0]); }
  String GetMainFilePath() const { return String(m_workDir + "/" + m_base + m_ext[0]); }
  String GetBaseName() const { return String(m_base); }
  const std::string& GetWorkDir() const { return m_workDir; }
  // The extensions of the kind: project file, printer settings, sketch.
  const std::string& GetExtension(int which) const { return m_ext[which]; }

  RC ReadLayoutBlob(const String& query, const String& layout, const char* country, const char* language);
  RC WriteLayoutBlob(const String& query, const String& layout, const char* description, const char* country,
                     const char* language);
  // The change test around a designer run.
  void MarkLayoutTime();
  bool IsLayoutChanged() const;
  RC Copy(const String& query, const String& layout, const String& newLayout);
  RC Delete(const String& query, const String& layout);
  // Removes the work files: the base name's (empty pattern) or the pattern's
  // with any extension, and the archive file.
  void DeleteWorkFiles(const String& pattern);
  // Packs the present work files into the archive file as "LAYOUT.<ext>".
  RC ZipLayoutFiles();
  // The row as the last read found it.
  const t_KVRRKDAL& GetRecord() const { return m_record; }

 private:
  RC Unpack();
  std::string Path(const std::string& name) const { return m_workDir + "/" + name; }

  t_KVRRKDAL m_record{};
  std::int32_t m_kind;
  std::string m_workDir;
  std::string m_base;
  std::string m_ext[3];
  std::string m_archive;
  struct stat m_marked {};
  bool m_existed = false;
  bool m_plain = false;  // the project was a plain blob: a designer run always writes it back as an archive
};

// The short name of the user (KBKB_KB_KUERZEL), "" when it cannot be read;
// with no transaction given one of level 1 is begun and aborted.
String GetUserShortName(std::int16_t user, const std::int32_t* ta);
// The user's row in a read transaction of its own; the read's result.
RC GetUserRecord(std::int16_t user, t_KVRRKBKB* record);
