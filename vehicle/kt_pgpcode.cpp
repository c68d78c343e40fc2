#include "vehicle/kt_pgpcode.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "base/ut_encode.h"
#include "base/ut_trace.h"
#include "platform/os/os_process.h"
#include "platform/tools/tl_cp1252.h"
#include "tables/kvrrxlai.h"

namespace fs = std::filesystem;

namespace {

// Writes data into a new file readable by this account only.
bool WritePrivate(const std::string& path, const std::string& data) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  const char* p = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    const ssize_t n = write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      close(fd);
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return close(fd) == 0;
}

bool ReadAll(const std::string& path, std::string* data) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  data->clear();
  char buf[8192];
  for (;;) {
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      close(fd);
      return false;
    }
    if (n == 0) break;
    data->append(buf, static_cast<std::size_t>(n));
  }
  close(fd);
  return true;
}

// The private work folder of one call, removed with everything in it. gpg
// starts its agent for the folder as its home; the agent is ended with it.
class WorkFolder {
 public:
  explicit WorkFolder(const std::string& parent) {
    std::string pattern = (fs::path(parent) / "kxgpg.XXXXXX").string();
    if (mkdtemp(pattern.data())) m_path = pattern;
  }
  ~WorkFolder() {
    if (m_path.empty()) return;
    OsChild child;
    if (fs::exists(fs::path(m_path) / "S.gpg-agent") &&
        os_StartProcess("gpgconf", {"--homedir", m_path, "--kill", "gpg-agent"}, m_path, &child) == 0) {
      int code = 0;
      if (os_WaitProcess(&child, 5000, &code) == ETIMEDOUT) {
        os_KillProcess(static_cast<std::uint32_t>(child.pid));
        os_WaitProcess(&child, -1, &code);
      }
    }
    std::error_code ec;
    fs::remove_all(m_path, ec);
  }
  const std::string& Path() const { return m_path; }

 private:
  std::string m_path;
};

}  // namespace

cPgpCode::cPgpCode(std::string tempFolder) : m_tempFolder(std::move(tempFolder)) {
  if (m_tempFolder.empty()) {
    std::error_code ec;
    m_tempFolder = fs::temp_directory_path(ec).string();
    if (ec) m_tempFolder = "/tmp";
  }
}

bool cPgpCode::EncryptString(const std::string& textIn, const std::string& phraseIn, std::string* base64) {
  base64->clear();
  m_error.clear();
  if (textIn.empty() || phraseIn.empty()) {
    m_error = "no text or no pass phrase";
    return false;
  }
  // UTF-8 is sized by the conversion itself: no character is dropped.
  const std::string text = m_utf8 ? cp1252_ToUtf8(textIn) : textIn;
  const std::string phrase = m_utf8 ? cp1252_ToUtf8(phraseIn) : phraseIn;

  const WorkFolder work(m_tempFolder);
  if (work.Path().empty()) {
    m_error = "no private work folder in " + m_tempFolder + ": " + std::strerror(errno);
    return false;
  }
  const std::string input = work.Path() + "/KVRGPGTX";
  const std::string output = work.Path() + "/KVRTMP.GPG";
  const std::string phraseFile = work.Path() + "/phrase";
  if (!WritePrivate(input, text) || !WritePrivate(phraseFile, phrase)) {
    m_error = "work files not written";
    return false;
  }
  const std::vector<std::string> args = {
      "--homedir", work.Path(), "--batch", "--yes", "--quiet", "--no-tty", "--no-options",
      "--pinentry-mode", "loopback", "--passphrase-file", phraseFile, "--passphrase-repeat", "0",
      "--no-symkey-cache", "--force-mdc", "--output", output, "--symmetric", input};
  OsChild child;
  const int started = os_StartProcess(m_program, args, work.Path(), &child);
  if (started != 0) {
    m_error = m_program + " not started: " + std::strerror(started);
    return false;
  }
  int exitCode = -1;
  int waited = os_WaitProcess(&child, m_timeoutMs, &exitCode);
  if (waited == ETIMEDOUT) {
    os_KillProcess(static_cast<std::uint32_t>(child.pid));
    os_WaitProcess(&child, -1, &exitCode);
    m_error = m_program + " did not end within " + std::to_string(m_timeoutMs) + " ms";
    return false;
  }
  if (waited != 0 || exitCode != 0) {
    m_error = m_program + " failed with exit code " + std::to_string(exitCode);
    return false;
  }
  std::string bytes;
  if (!ReadAll(output, &bytes) || bytes.empty()) {
    m_error = "no encrypted output";
    return false;
  }
  std::size_t length = 0;
  char* encoded = nullptr;
  if (!ut_Base64Encode(bytes.size(), &length, reinterpret_cast<const unsigned char*>(bytes.data()), &encoded,
                       false)) {
    m_error = "out of memory";
    return false;
  }
  base64->assign(encoded, length);
  ut_RemoveMallocBlock(encoded);
  return true;
}

bool ReadVinPwd(String* out) {
  if (ut_TraceWord) ut_TracePrintf("ktFZAusw", __LINE__, "ReadVinPwd()-Entry");
  bool found = false;
  std::int32_t ta = -1;
  if (sql_UseDb(cv2_lDbIdCd1) == RC_OK && sql_TaStartLevel(&ta, 1) == RC_OK) {
    t_KVRRXLAI row;
    (void)sql_KVRRXLAI_Init(&row);
    std::memcpy(row.XLAI_ANW_KURZ, "VIN ", 5);
    row.XLAI_LNR = 1;
    if (sql_KVRRXLAI_Read(cv2_lDbIdCd1, &row) == RC_OK) {
      if (row.XLAI_TEXT.buffer && row.XLAI_TEXT.length > 0) {
        *out = String(std::string(static_cast<const char*>(row.XLAI_TEXT.buffer),
                                  static_cast<std::size_t>(row.XLAI_TEXT.length)));
        found = true;
      }
      std::free(row.XLAI_TEXT.buffer);
    }
    (void)sql_TaAbort(ta);
  }
  if (ut_TraceWord) ut_TracePrintf("ktFZAusw", __LINE__, "ReadVinPwd()-Exit RC=%d", found ? 1 : 0);
  return found;
}

bool VinEncodePhrase(const std::string& text, String* out) {
  if (ut_TraceWord) ut_TracePrintf("ktFZAusw", __LINE__, "VinEncodePhrase()-Entry");
  bool done = false;
  String phrase;
  if (!text.empty() && ReadVinPwd(&phrase)) {
    cPgpCode pgp(cv2_sPathTmp.GetStr());
    pgp.SetUtf8(true);
    std::string encoded;
    if (pgp.EncryptString(text, phrase.GetStr(), &encoded)) {
      *out = String(encoded);
      done = true;
    } else if (ut_TraceWord) {
      ut_TracePrintf("ktFZAusw", __LINE__, "VinEncodePhrase: %s", pgp.LastError().c_str());
    }
  }
  if (ut_TraceWord) ut_TracePrintf("ktFZAusw", __LINE__, "VinEncodePhrase()-Exit");
  return done;
}
