#include "vin_fixture.h"

#include <cstdlib>

#include "base/ut_encode.h"
#include "base/ut_trace.h"
#include "platform/os/os_process.h"

std::string vin_GpgDecrypt(const std::filesystem::path& dir, const std::string& base64, const std::string& phraseUtf8) {
  std::size_t length = 0;
  unsigned char* bytes = nullptr;
  if (!ut_Base64Decode(base64.size(), &length, base64.data(), &bytes)) return "<failed>";
  const std::filesystem::path home = dir / "gpghome";
  std::filesystem::create_directories(home);
  std::filesystem::permissions(home, std::filesystem::perms::owner_all);
  std::ofstream(dir / "in.gpg", std::ios::binary).write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(length));
  ut_RemoveMallocBlock(bytes);
  std::ofstream(dir / "pw") << phraseUtf8;
  OsChild child;
  if (os_StartProcess("gpg", {"--homedir", home.string(), "--batch", "--quiet", "--pinentry-mode", "loopback",
                              "--passphrase-file", (dir / "pw").string(), "--output", (dir / "out").string(),
                              "--decrypt", (dir / "in.gpg").string()},
                      dir.string(), &child) != 0)
    return "<failed>";
  int code = -1;
  if (os_WaitProcess(&child, 20000, &code) != 0 || code != 0) return "<failed>";
  OsChild kill;
  if (os_StartProcess("gpgconf", {"--homedir", home.string(), "--kill", "gpg-agent"}, dir.string(), &kill) == 0)
    (void)os_WaitProcess(&kill, 5000, &code);
  std::ifstream in(dir / "out", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
