#include "vehicle/kt_pgpcode.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/tools/tl_cp1252.h"
#include "vin_fixture.h"

namespace fs = std::filesystem;

namespace {

class PgpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = fs::temp_directory_path() / ("kx_pgp_" + std::to_string(getpid()));
    fs::remove_all(m_dir);
    fs::create_directories(m_dir / "tmp");
  }
  void TearDown() override { fs::remove_all(m_dir); }
  std::string Script(const char* name, const char* body) {
    const fs::path p = m_dir / name;
    std::ofstream(p) << "#!/bin/sh\n" << body << "\n";
    fs::permissions(p, fs::perms::owner_all);
    return p.string();
  }
  fs::path m_dir;
};

TEST_F(PgpTest, EncryptedTextDecryptsWithGpgAndNoCharacterIsLost) {
  // Every character of the text takes more than one UTF-8 byte: a buffer of
  // twice the length would lose the last ones.
  const std::string text = "\x80\x80\x80\x80 \xE4\xF6\xFC\xDF dealer:user:VIN";
  cPgpCode pgp((m_dir / "tmp").string());
  pgp.SetUtf8(true);
  std::string base64;
  ASSERT_TRUE(pgp.EncryptString(text, kVinPassPhrase, &base64)) << pgp.LastError();
  EXPECT_EQ(std::string::npos, base64.find_first_of("\r\n"));
  EXPECT_EQ(cp1252_ToUtf8(text), vin_GpgDecrypt(m_dir, base64, cp1252_ToUtf8(kVinPassPhrase)));
  EXPECT_EQ("<failed>", vin_GpgDecrypt(m_dir, base64, "wrong"));
  // Nothing of the call is left in the temporary folder.
  EXPECT_TRUE(fs::is_empty(m_dir / "tmp"));
}

TEST_F(PgpTest, FailuresGiveNoResult) {
  struct Case { const char* name; std::string program; std::string text; std::string phrase; const char* error; };
  const Case cases[] = {
      {"empty text", "gpg", "", "pw", "no text"},
      {"empty pass phrase", "gpg", "t", "", "no text"},
      {"missing program", (m_dir / "nogpg").string(), "t", "pw", "not started"},
      {"exit code", Script("fails", "exit 2"), "t", "pw", "exit code 2"},
      {"no output", Script("silent", "exit 0"), "t", "pw", "no encrypted output"},
      {"hangs", Script("hangs", "exec sleep 30"), "t", "pw", "did not end"},
  };
  for (const Case& c : cases) {
    cPgpCode pgp((m_dir / "tmp").string());
    pgp.SetExecutable(c.program);
    pgp.SetTimeoutMs(300);
    std::string base64 = "x";
    EXPECT_FALSE(pgp.EncryptString(c.text, c.phrase, &base64)) << c.name;
    EXPECT_TRUE(base64.empty()) << c.name;
    EXPECT_NE(std::string::npos, pgp.LastError().find(c.error)) << c.name << ": " << pgp.LastError();
    EXPECT_TRUE(fs::is_empty(m_dir / "tmp")) << c.name;
  }
}

class VinPhraseTest : public VinDbTest {};

TEST_F(VinPhraseTest, PhraseIsEncryptedUnderThePassPhraseOfTheReferenceData) {
  String pw;
  ASSERT_TRUE(ReadVinPwd(&pw));
  EXPECT_STREQ(kVinPassPhrase, pw.GetStr());
  String out;
  ASSERT_TRUE(VinEncodePhrase("1234567:SVC-USER-7:WVW", &out));
  EXPECT_EQ("1234567:SVC-USER-7:WVW", vin_GpgDecrypt(m_dir, out.GetStr(), cp1252_ToUtf8(kVinPassPhrase)));
  EXPECT_FALSE(VinEncodePhrase("", &out));
}

TEST_F(VinPhraseTest, NoPassPhraseNoPhrase) {
  RemovePassPhrase();
  String out("unchanged");
  EXPECT_FALSE(VinEncodePhrase("a:b", &out));
  EXPECT_STREQ("unchanged", out.GetStr());
}

}  // namespace
