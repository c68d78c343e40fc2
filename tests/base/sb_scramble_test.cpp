#include "base/sb_scramble.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

class Scramble : public ::testing::Test {
 protected:
  void TearDown() override { EXPECT_EQ(sb_SetScrambleKey(SB_SCRAMBLE_KEY_DEFAULT), RC_OK); }
};

std::string Scrambled(std::string text) {
  sb_Scramble(text, 1);
  return text;
}

std::string Unscrambled(std::string text) {
  sb_Scramble(text, 0);
  return text;
}

TEST_F(Scramble, LettersAndLengths) {
  // The empty text is one block of key bytes: the key in letter pairs.
  EXPECT_EQ(Scrambled(""), "GLKDBPFMOIAHJENC");
  EXPECT_EQ(Scrambled("1234567").size(), 16u);
  EXPECT_EQ(Scrambled("12345678").size(), 32u);
  EXPECT_EQ(Scrambled(std::string(23, 'x')).size(), 48u);
  for (char c : Scrambled("Passwort \xFC\xE4!")) EXPECT_TRUE(c >= 'A' && c <= 'P') << c;
}

TEST_F(Scramble, RoundTrips) {
  const std::string texts[] = {"", "a", "1234567", "12345678", "db=kx;user=admin;pw=s\xE9" "cret", std::string(100, '\xFF')};
  for (const std::string& t : texts) EXPECT_EQ(Unscrambled(Scrambled(t)), t) << t;
}

TEST_F(Scramble, KeyIsASetting) {
  std::string withDefault = Scrambled("geheim");
  EXPECT_EQ(sb_SetScrambleKey("0011223344556677"), RC_OK);
  EXPECT_NE(Scrambled("geheim"), withDefault);
  EXPECT_EQ(Unscrambled(Scrambled("geheim")), "geheim");
  // A bad key text keeps the key set before.
  EXPECT_EQ(sb_SetScrambleKey("00112233445566"), RC_FAIL);
  EXPECT_EQ(sb_SetScrambleKey("001122334455667G"), RC_FAIL);
  EXPECT_EQ(sb_SetScrambleKey("001122334455667788"), RC_FAIL);
  EXPECT_EQ(Unscrambled(Scrambled("geheim")), "geheim");
  EXPECT_EQ(sb_SetScrambleKey(SB_SCRAMBLE_KEY_DEFAULT), RC_OK);
  EXPECT_EQ(Scrambled("geheim"), withDefault);
}

TEST_F(Scramble, LetterPairs) {
  const unsigned char bytes[] = {0x00, 0xFF, 0x5A};
  std::string text = "junk";
  sb_LetterPairEncode(bytes, 3, text);
  EXPECT_EQ(text, "AAPPFK");
  std::vector<unsigned char> back;
  sb_LetterPairDecode(text + "B", back);  // an odd last letter is ignored
  EXPECT_EQ(back, std::vector<unsigned char>(bytes, bytes + 3));
}

// A stamped text as another program made it at the given tick count.
std::string StampedAt(std::uint32_t tick, const std::string& text) {
  char stamp[9];
  std::snprintf(stamp, sizeof stamp, "%08x", static_cast<unsigned>(tick));
  return Scrambled(stamp + text);
}

TEST_F(Scramble, StampedRoundTrip) {
  std::string text = "pw=geheim";
  sb_ScrambleStamped(text);
  EXPECT_EQ(text.size(), 48u);  // 8 stamp digits + 9 characters + terminator
  std::string copy = text;
  sb_Unscramble(text, 1, 30000);
  EXPECT_EQ(text, "pw=geheim");
  sb_Unscramble(copy, 0, 30000);
  EXPECT_EQ(copy, "pw=geheim");
}

TEST_F(Scramble, AgeCheck) {
  std::uint32_t now = sb_TickCount();
  std::string old = StampedAt(now - 40000, "alt");
  std::string fresh = StampedAt(now - 10000, "neu");
  std::string unchecked = old;
  sb_Unscramble(old, 0, 30000);
  sb_Unscramble(fresh, 0, 30000);
  sb_Unscramble(unchecked, 1, 30000);
  EXPECT_EQ(old, "");
  EXPECT_EQ(fresh, "neu");
  EXPECT_EQ(unchecked, "alt");

  std::string shortText = Scrambled("1234567");
  sb_Unscramble(shortText, 1, 30000);
  EXPECT_EQ(shortText, "");
}

TEST_F(Scramble, AgeAcrossTheWrap) {
  EXPECT_FALSE(sb_StampExpired("fffffff0", 0x00000010, 30000));
  EXPECT_FALSE(sb_StampExpired("ffffd8f0", 0x00000000, 10000));  // exactly the limit
  EXPECT_TRUE(sb_StampExpired("ffff0000", 0x00008000, 30000));
  EXPECT_TRUE(sb_StampExpired("0000zz00", 0x00000100, 30000));   // no number: too old
  EXPECT_TRUE(sb_StampExpired("123", 0x00000100, 30000));
}

class Crc : public ::testing::Test {
 protected:
  std::filesystem::path Write(const std::string& name, const std::string& bytes) {
    auto path = std::filesystem::temp_directory_path() / ("kx_crc_" + std::to_string(getpid()) + name);
    std::ofstream(path, std::ios::binary) << bytes;
    m_files.push_back(path);
    return path;
  }
  void TearDown() override {
    for (auto& p : m_files) std::filesystem::remove(p);
  }
  std::vector<std::filesystem::path> m_files;
};

TEST_F(Crc, KnownFiles) {
  EXPECT_EQ(IN_CRCFile(Write("check", "123456789")), "CBF43926");
  EXPECT_EQ(IN_CRCFile(Write("small", "a")), "E8B7BE43");
  EXPECT_EQ(IN_CRCFile(Write("empty", "")), "0");
  EXPECT_EQ(IN_CRCFile("/nonexistent/kx/file"), "0");
}

TEST_F(Crc, LargerThanOneBlock) {
  // 200,000 bytes span four read blocks.
  std::string bytes(200000, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31 % 251);
  EXPECT_EQ(IN_CRCFile(Write("large", bytes)), "FE45EF84");
}

TEST_F(Crc, LockedByAWriter) {
  auto path = Write("locked", "123456789");
  int fd = open(path.c_str(), O_RDWR);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(flock(fd, LOCK_EX), 0);
  EXPECT_EQ(IN_CRCFile(path), "0");
  close(fd);
  EXPECT_EQ(IN_CRCFile(path), "CBF43926");
}

}  // namespace
