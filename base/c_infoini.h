// The information file of the data medium that brings the reference data:
// release, database files of the medium and free text lines, read once at
// start. While it is read, the source paths of the database files in the
// database client's configuration (cv2_sTbwinIni, [TBCV2] rfileNNN_source)
// are moved to the folders of the medium that the file names. The file (up to
// 32,767 database files and as many text lines) is read into memory once.
//
// Paths on the medium are rooted at the medium: a drive ("E:\") when the
// configured path has one, else the mount point of the file system that holds
// the configured path.
#pragma once

#include <cstdint>
#include <string>

#include "platform/os/os_ini.h"
#include "platform/tools/tl_datetime.h"
#include "platform/tools/tl_list.h"
#include "platform/tools/tl_string.h"

// One database file of the medium.
struct t_InfoRomFile {
  std::int16_t nIndex = 0;   // position in the information file, from 0
  std::int16_t nFileNr = 0;  // file number
  std::int32_t lSize = 0;    // size in bytes
  DateTime dtStamp;          // time stamp; empty when missing or malformed
  String sFileName;          // path relative to the medium
  std::int16_t nNumber = 0;  // further number
};

// Full path of the information file ("info_" with country and language,
// under the root of the medium named by [TBCV2] CDROMPATH of cv2_sTbwinIni);
// empty when CDROMPATH is missing or has no root. The flag changes nothing.
void GetInfoIniPath(std::string& target, bool flag);

class c_InfoIni {
 public:
  // Reads the file when a path is given.
  explicit c_InfoIni(const char* path);
  virtual ~c_InfoIni();
  c_InfoIni(const c_InfoIni&) = delete;
  c_InfoIni& operator=(const c_InfoIni&) = delete;

  const String& GetSystem() const { return m_sSystem; }
  const String& GetName() const { return m_sName; }
  const String& GetCountry() const { return m_sCountry; }
  const String& GetLanguage() const { return m_sLanguage; }
  const String& GetMediaType() const { return m_sMediaType; }
  std::int32_t GetCdNr() const { return m_lCdNr; }
  std::int32_t GetYear() const { return m_lYear; }
  std::int32_t GetMonth() const { return m_lMonth; }
  std::int32_t GetTechNr() const { return m_lTechNr; }
  std::int32_t GetDataNr() const { return m_lDataNr; }
  std::int16_t GetFileCount() const { return m_nFileCount; }
  std::int16_t GetTextCount() const { return m_nTextCount; }
  const String& GetPath() const { return m_sPath; }
  // True when every key of [CD_INFO] was found.
  bool IsValid() const { return m_bValid; }

  // Database files by index; out of range: null, file number -1, size 0, an
  // empty time stamp, an empty name, number 0.
  const t_InfoRomFile* GetFile(std::uint32_t index) const;
  std::int16_t GetFileNr(std::uint32_t index) const;
  std::int32_t GetFileSize(std::uint32_t index) const;
  DateTime GetFileDateTime(std::uint32_t index) const;
  String GetFileName(std::uint32_t index) const;
  std::int16_t GetFileNumber(std::uint32_t index) const;
  // Text line by index (from 0); empty when out of range.
  String GetText(std::uint32_t index) const;
  // Any key of any section of the file; empty when missing.
  String GetValue(const char* section, const char* key) const;

 private:
  bool ReadData();
  bool ReadText(const char* section, const char* key, String& target) const;
  bool ReadNumber(const char* section, const char* key, std::int32_t& target) const;
  void MoveSourcePath(const OsIniSnapshot& tbwin, const t_InfoRomFile& file) const;
  void TraceContents() const;

  OsIniSnapshot m_values;  // the whole file, read once

  String m_sSystem, m_sName, m_sCountry, m_sLanguage, m_sMediaType;
  std::int32_t m_lCdNr = 0, m_lYear = 0, m_lMonth = 0, m_lTechNr = 0, m_lDataNr = 0;
  std::int16_t m_nFileCount = 0;
  std::int16_t m_nTextCount = 0;
  PtrList<t_InfoRomFile> m_files{16, 16, 16};
  PtrList<String> m_texts{16, 16, 16};
  bool m_bValid = false;
  String m_sPath;
};

// The root of the medium that holds a configured path, ending in a
// separator: "E:\" for a path with a drive, the mount point followed by "/"
// for an absolute path; empty for any other text.
String IN_MediumRoot(const String& path);

// Parses one database-file entry "nr | size | DD.MM.YYYY HH:MM:SS | name | nr"
// (see the information file's format) into file; the index is not touched.
void IN_ParseInfoRomFile(const String& entry, t_InfoRomFile& file);
