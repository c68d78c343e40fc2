#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/os/os_ini.h"

namespace fs = std::filesystem;

namespace {

// A file read once answers every key as a lookup of its own does.
TEST(IniSnapshot, AnswersAsASingleLookup) {
  const fs::path file = fs::temp_directory_path() / ("kx_snap_" + std::to_string(getpid()) + ".ini");
  std::ofstream(file) << "; comment\r\n[Main]\r\nKey = first \r\nkey=second\r\nQuoted=\"a b\"\r\nEmpty=\r\n"
                         "NoValue\r\n[other]\r\nx=1\r\n[MAIN]\r\nLate=never\r\n[\xE4rger]\r\n\xFC=umlaut\r\n";
  OsIniSnapshot snapshot;
  ASSERT_EQ(snapshot.Load(file.string()), 0);
  struct Case {
    const char* section;
    const char* key;
  } cases[] = {{"Main", "Key"},    {"MAIN", "KEY"},  {"main", "Quoted"}, {"Main", "Empty"},
               {"Main", "NoValue"}, {"Main", "Late"}, {"Other", "X"},     {"Other", "y"},
               {"missing", "x"},   {"\xC4RGER", "\xDC"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.key);
    std::string looked;
    const bool found = os_IniLookup(file.string(), c.section, c.key, &looked) == 0;
    const std::string* value = snapshot.Find(c.section, c.key);
    ASSERT_EQ(value != nullptr, found);
    if (found) EXPECT_EQ(*value, looked);
  }
  EXPECT_EQ(*snapshot.Find("main", "key"), "first");
  EXPECT_EQ(snapshot.Find(nullptr, "key"), nullptr);
  fs::remove(file);
  EXPECT_EQ(snapshot.Load(file.string()), ENOENT);
  EXPECT_EQ(snapshot.Find("Main", "Key"), nullptr);
}

}  // namespace
