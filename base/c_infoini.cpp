#include "base/c_infoini.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>

#include "base/cv2_globals.h"
#include "base/cv2_ostrstream.h"
#include "base/in_ini.h"
#include "base/in_paths.h"
#include "base/ut_trace.h"
#include "platform/os/os_volume.h"

namespace {

constexpr const char* kSecInfo = "CD_INFO";
constexpr const char* kSecFiles = "CD_ROMFILES";
constexpr const char* kSecMedia = "MEDIA_INFO";
constexpr const char* kSecTbcv2 = "TBCV2";
constexpr std::size_t kStampLen = 19;  // DD.MM.YYYY HH:MM:SS

String Trimmed(const String& text) {
  String out(text);
  out.EraseLeadingChars(' ').EraseTrailingChars(' ');
  return out;
}

// Digits of text at [pos, pos + len) as a number; -1 when one is no digit.
int DigitsAt(const String& text, xub_StrLen pos, xub_StrLen len) {
  int value = 0;
  for (xub_StrLen i = pos; i < pos + len; ++i) {
    const char c = text.GetChar(i);
    if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

// "DD.MM.YYYY HH:MM:SS" at its fixed positions; an empty date-time when the
// field is too short or a position holds no digits.
DateTime ParseStamp(const String& field) {
  if (field.Len() < kStampLen) return DateTime();
  const int day = DigitsAt(field, 0, 2), month = DigitsAt(field, 3, 2), year = DigitsAt(field, 6, 4);
  const int hour = DigitsAt(field, 11, 2), minute = DigitsAt(field, 14, 2), second = DigitsAt(field, 17, 2);
  if (day < 0 || month < 0 || year < 0 || hour < 0 || minute < 0 || second < 0) return DateTime();
  return DateTime(Date(static_cast<std::uint16_t>(day), static_cast<std::uint16_t>(month),
                       static_cast<std::uint16_t>(year)),
                  Time(static_cast<std::uint16_t>(hour), static_cast<std::uint16_t>(minute),
                       static_cast<std::uint16_t>(second)));
}

// The folder part of a medium-relative file name ("DATA\DB1.ROM" -> "DATA").
String FolderPart(const String& fileName) {
  xub_StrLen end = STRING_NOTFOUND;
  for (xub_StrLen i = 0; i < fileName.Len(); ++i) {
    if (fileName.GetChar(i) == '\\' || fileName.GetChar(i) == '/') end = i;
  }
  return end == STRING_NOTFOUND ? String() : fileName.Copy(0, end);
}

// name below root, in the root's manner of separators.
String OnMedium(const String& root, const String& name) {
  String below(name);
  if (root.GetChar(root.Len() - 1) == '/') below.SearchAndReplaceAll('\\', '/');
  return root + below;
}

// Holds the trace word at 0 while it lives.
class QuietTrace {
 public:
  QuietTrace() : m_saved(ut_TraceWord) { ut_TraceWord = 0; }
  ~QuietTrace() { ut_TraceWord = m_saved; }
  QuietTrace(const QuietTrace&) = delete;
  QuietTrace& operator=(const QuietTrace&) = delete;
  std::int16_t Saved() const { return m_saved; }

 private:
  std::int16_t m_saved;
};

// The file an INI name denotes, as the program's INI reads find it: a name
// without a folder in the program folder when it is there, else in the
// system folder.
std::string IniFilePath(const char* name) {
  if (name == nullptr || name[0] == '/') return name != nullptr ? name : "";
  std::string inProgramFolder = cv2_sPathExe.Std();
  if (!inProgramFolder.empty() && inProgramFolder.back() != '/') inProgramFolder += '/';
  inProgramFolder += name;
  return ::access(inProgramFolder.c_str(), R_OK) == 0 ? inProgramFolder : os_IniPath(name);
}

}  // namespace

String IN_MediumRoot(const String& path) {
  if (path.Len() >= 3 && std::isalpha(static_cast<unsigned char>(path.GetChar(0))) &&
      path.GetChar(1) == ':' && (path.GetChar(2) == '\\' || path.GetChar(2) == '/')) {
    return path.Copy(0, 3);
  }
  if (path.GetChar(0) != '/') return String();
  const std::string mount = os_VolumeRoot(path.Std());
  if (mount.empty()) return String();
  return mount == "/" ? String("/") : String(mount + "/");
}

void IN_ParseInfoRomFile(const String& entry, t_InfoRomFile& file) {
  String rest(entry);
  for (int field = 0; field < 4; ++field) {
    const xub_StrLen bar = rest.Search('|');
    if (bar == STRING_NOTFOUND) break;
    const String value = Trimmed(rest.Copy(0, bar));
    rest.Erase(0, bar + 1);
    switch (field) {
      case 0:
        file.nFileNr = static_cast<std::int16_t>(value.ToInt32());
        break;
      case 1:
        file.lSize = value.ToInt32();
        break;
      case 2:
        file.dtStamp = ParseStamp(value);
        break;
      default:
        file.sFileName = value;
        break;
    }
  }
  file.nNumber = static_cast<std::int16_t>(Trimmed(rest).ToInt32());
}

void GetInfoIniPath(std::string& target, bool /*flag*/) {
  std::string name;
  IN_GetCountryInfoIniName(name);
  std::string value;
  const bool found = IN_GetPrivateProfileString(kSecTbcv2, "CDROMPATH", value, cv2_sTbwinIni.GetStr()) > 0;
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "CDROMPATH= %s", value.c_str());
  const String root = found ? IN_MediumRoot(String(value)) : String();
  target = root.IsEmpty() ? std::string() : OnMedium(root, String(name)).Std();
}

c_InfoIni::c_InfoIni(const char* path) {
  if (path != nullptr && path[0] != '\0') {
    m_sPath = path;
    m_bValid = ReadData();
  }
}

c_InfoIni::~c_InfoIni() {
  while (m_files.Count() > 0) {
    delete static_cast<t_InfoRomFile*>(ut_RemoveNewBlock(m_files.Remove(m_files.Count() - 1)));
  }
  while (m_texts.Count() > 0) {
    delete static_cast<String*>(ut_RemoveNewBlock(m_texts.Remove(m_texts.Count() - 1)));
  }
}

bool c_InfoIni::ReadText(const char* section, const char* key, String& target) const {
  const std::string* value = m_values.Find(section, key);
  if (value == nullptr || value->empty()) return false;
  target = *value;
  return true;
}

bool c_InfoIni::ReadNumber(const char* section, const char* key, std::int32_t& target) const {
  String text;
  if (!ReadText(section, key, text)) return false;
  target = text.ToInt32();
  return true;
}

void c_InfoIni::MoveSourcePath(const OsIniSnapshot& tbwin, const t_InfoRomFile& file) const {
  char key[32];
  std::snprintf(key, sizeof key, "rfile%03d_source", file.nIndex);
  const std::string* source = tbwin.Find(kSecTbcv2, key);
  if (source == nullptr || source->empty()) return;
  const String root = IN_MediumRoot(String(*source));
  if (root.IsEmpty()) return;  // no medium to move it on
  const String moved = OnMedium(root, FolderPart(file.sFileName));
  // A path already moved is not written again: the next start-up from the
  // same medium rewrites nothing.
  if (moved.Std() != *source) IN_WritePrivateProfileString(kSecTbcv2, key, moved.GetStr(), cv2_sTbwinIni.GetStr());
}

bool c_InfoIni::ReadData() {
  QuietTrace quiet;
  // Both files are read once; only a source path that moves is written.
  (void)m_values.Load(IniFilePath(m_sPath.GetStr()));
  OsIniSnapshot tbwin;
  (void)tbwin.Load(IniFilePath(cv2_sTbwinIni.GetStr()));
  bool valid = true;
  valid &= ReadText(kSecInfo, "System", m_sSystem);
  valid &= ReadText(kSecInfo, "Name", m_sName);
  valid &= ReadText(kSecInfo, "Land", m_sCountry);
  valid &= ReadText(kSecInfo, "Sprache", m_sLanguage);
  valid &= ReadNumber(kSecInfo, "CdNr", m_lCdNr);
  valid &= ReadNumber(kSecInfo, "Jahr", m_lYear);
  valid &= ReadNumber(kSecInfo, "Monat", m_lMonth);
  valid &= ReadNumber(kSecInfo, "TechNr", m_lTechNr);
  valid &= ReadNumber(kSecInfo, "DatenNr", m_lDataNr);

  // At most 32,767 entries, so that the count stays a 16-bit number.
  for (std::int32_t i = 0; i < INT16_MAX; ++i) {
    String entry;
    if (!ReadText(kSecFiles, std::to_string(i).c_str(), entry)) break;
    auto* file = ut_New(new t_InfoRomFile, __FILE__, __LINE__);
    file->nIndex = static_cast<std::int16_t>(i);
    IN_ParseInfoRomFile(entry, *file);
    m_files.Insert(file);
    MoveSourcePath(tbwin, *file);
  }
  m_nFileCount = static_cast<std::int16_t>(m_files.Count());

  for (std::int32_t i = 1; i <= INT16_MAX; ++i) {
    String text;
    if (!ReadText(kSecMedia, std::to_string(i).c_str(), text)) break;
    m_texts.Insert(ut_New(new String(text), __FILE__, __LINE__));
  }
  m_nTextCount = static_cast<std::int16_t>(m_texts.Count());

  m_sMediaType = "CD";
  ReadText(kSecMedia, "Typ", m_sMediaType);

  if (quiet.Saved() != 0) {
    ut_TraceWord = quiet.Saved();
    TraceContents();
  }
  return valid;
}

void c_InfoIni::TraceContents() const {
  cv2Ostrstream out;
  out << "c_InfoIni::ReadData\n";
  out << "   " << m_sPath.Std() << " | " << m_sName.Std() << " | " << m_sCountry.Std() << "-"
      << m_sLanguage.Std() << " | " << m_lMonth << "/" << m_lYear << " | " << m_lTechNr << " | "
      << "DatenNr: " << m_lDataNr << "\n";
  for (std::uint32_t i = 0; i < m_files.Count(); ++i) {
    const t_InfoRomFile& f = *m_files.GetObject(i);
    char line[64];
    std::snprintf(line, sizeof line, "   %d | %10d | %02d-%02d-%04d %02d:%02d:%02d | ", f.nFileNr, f.lSize,
                  f.dtStamp.GetDay(), f.dtStamp.GetMonth(), f.dtStamp.GetYear(), f.dtStamp.GetHour(),
                  f.dtStamp.GetMin(), f.dtStamp.GetSec());
    out << line << f.sFileName.Std() << "\n";
  }
  for (std::uint32_t i = 0; i < m_texts.Count(); ++i) out << "   " << m_texts.GetObject(i)->Std() << "\n";
  std::string text = out.str();
  text.pop_back();  // the trace line ends the last line
  ut_TracePrintf(__FILE__, __LINE__, "%s", text.c_str());
}

const t_InfoRomFile* c_InfoIni::GetFile(std::uint32_t index) const {
  return index < m_files.Count() ? m_files.GetObject(index) : nullptr;
}

std::int16_t c_InfoIni::GetFileNr(std::uint32_t index) const {
  const t_InfoRomFile* f = GetFile(index);
  return f ? f->nFileNr : -1;
}

std::int32_t c_InfoIni::GetFileSize(std::uint32_t index) const {
  const t_InfoRomFile* f = GetFile(index);
  return f ? f->lSize : 0;
}

DateTime c_InfoIni::GetFileDateTime(std::uint32_t index) const {
  const t_InfoRomFile* f = GetFile(index);
  return f ? f->dtStamp : DateTime();
}

String c_InfoIni::GetFileName(std::uint32_t index) const {
  const t_InfoRomFile* f = GetFile(index);
  return f ? f->sFileName : String();
}

std::int16_t c_InfoIni::GetFileNumber(std::uint32_t index) const {
  const t_InfoRomFile* f = GetFile(index);
  return f ? f->nNumber : 0;
}

String c_InfoIni::GetText(std::uint32_t index) const {
  return index < m_texts.Count() ? *m_texts.GetObject(index) : String();
}

String c_InfoIni::GetValue(const char* section, const char* key) const {
  String value;
  ReadText(section, key, value);
  return value;
}
