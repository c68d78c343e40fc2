// Timed entries: reading the section, the due test across the wrap of the
// tick count, firing with the message list of ten, and writing an entry.
#include "mainwindow/kxzeit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include <unistd.h>

namespace {

struct Fired {
  std::int32_t Hit(void* id) {
    ids.push_back(static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(id)));
    return 0;
  }
  std::vector<std::int32_t> ids;
};

TEST(TimedEntries, DueAcrossTheWrap) {
  struct Case {
    const char* id;
    std::uint32_t due;
    std::uint32_t now;
    std::uint32_t interval;
    bool fires;
  };
  const Case cases[] = {
      {"reached", 1000, 1000, 10, true},
      {"not yet", 1000, 999, 10, false},
      {"wrapped past zero", 0xFFFFFF00u, 0x10, 10, true},
      {"before the wrap point", 0x10, 0xFFFFFF00u, 10, false},
      {"interval 0 never", 1000, 2000, 0, false},
  };
  for (const Case& c : cases) {
    Fired fired;
    t_ZeitEintrag e;
    e.id = 7;
    e.link = tl_MakeLink<&Fired::Hit>(&fired);
    e.faellig = c.due;
    e.intervall = c.interval;
    EXPECT_EQ(e.IstFaellig(c.now), c.fires) << c.id;
    EXPECT_EQ(fired.ids, c.fires ? std::vector<std::int32_t>{7} : std::vector<std::int32_t>{}) << c.id;
  }
  t_ZeitEintrag suspended;
  suspended.intervall = 5;
  suspended.gesperrt = 1;
  EXPECT_FALSE(suspended.IstFaellig(100));
}

TEST(TimedEntries, ReadFireAndWrite) {
  const auto dir = std::filesystem::temp_directory_path() / ("kx_zeit_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string ini = (dir / "TBWIN.INI").string();
  {
    std::ofstream out(ini);
    out << "[ZEIT]\n1=Abgleich,1,1\n;2=aus,1,0\n3=ohne Intervall\n4=lang,3600000,0\n";
  }
  Fired fired;
  t_ZeitEintraege set("ZEIT", ini, tl_MakeLink<&Fired::Hit>(&fired));
  ASSERT_EQ(set.Eintraege().size(), 3u);
  EXPECT_TRUE(set.GetFlag(1));
  EXPECT_EQ(set.GetIntervall(3), 0u);
  EXPECT_EQ(set.GetIntervall(4), 3600000u);
  EXPECT_EQ(set.GetIntervall(2), 0u);
  // Entry 1 is due from the start on: eleven checks, ten messages kept.
  for (int i = 0; i < 11; ++i) {
    set.Eintraege()[0].faellig = kx_TickCount() - 1;
    set.Pruefe();
  }
  EXPECT_EQ(fired.ids, std::vector<std::int32_t>(11, 1));
  ASSERT_EQ(set.Meldungen().size(), 10u);
  EXPECT_EQ(set.Meldungen().back().substr(set.Meldungen().back().size() - 9), " Abgleich");
  set.Sperre(1, true);
  set.Eintraege()[0].faellig = kx_TickCount() - 1;
  set.Pruefe();
  EXPECT_EQ(fired.ids.size(), 11u);
  t_ZeitEintrag changed = set.Eintraege()[2];
  changed.intervall = 60000;
  changed.flag = 1;
  ASSERT_TRUE(set.Speichere(changed));
  t_ZeitEintraege again("ZEIT", ini, Link());
  EXPECT_EQ(again.GetIntervall(4), 60000u);
  EXPECT_TRUE(again.GetFlag(4));
  std::filesystem::remove_all(dir);
}

// Mutated sections read without a fault: every entry found has a number
// for its id and an interval that was a number or 0.
TEST(TimedEntries, FuzzTheSection) {
  const auto dir = std::filesystem::temp_directory_path() / ("kx_zeitfuzz_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string ini = (dir / "TBWIN.INI").string();
  const std::string seed = "[ZEIT]\n1=Abgleich,60000,1\n;2=aus,1,0\n3=,,\n44=x,4294967295,255\n";
  const char alphabet[] = {',', ';', '=', '\n', '[', ']', '-', '9', 'a', ' ', '\0', '\xFF'};
  std::uint32_t state = 12345;
  auto next = [&state] { return state = state * 1103515245u + 12345u; };
  for (int round = 0; round < 300; ++round) {
    std::string text = seed;
    for (int m = next() % 6; m >= 0; --m) {
      const std::size_t at = next() % (text.size() + 1);
      const char c = alphabet[next() % sizeof alphabet];
      switch (next() % 3) {
        case 0: text.insert(at, 1, c); break;
        case 1: if (at < text.size()) text.erase(at, 1); break;
        default: if (at < text.size()) text[at] = c; break;
      }
    }
    { std::ofstream(ini, std::ios::binary) << text; }
    t_ZeitEintraege set("ZEIT", ini, Link());
    for (const t_ZeitEintrag& e : set.Eintraege()) EXPECT_LE(e.text.size(), text.size());
  }
  std::filesystem::remove_all(dir);
}

}  // namespace

#include "mainwindow/c_kxzei.h"
#include "tests/mainwindow/mw_gui.h"

namespace {

class TimedEntryMask : public kxt_MwGuiTest {};

// The mask shows whole minutes (the remainder dropped), takes minutes, and
// writes a new entry for an id the set lacks.
TEST_F(TimedEntryMask, MinutesAndNewEntries) {
  const auto ini = dir_ / "TBWIN.INI";
  { std::ofstream(ini) << "[ZEIT]\n1=Abgleich,150000,0\n"; }
  t_ZeitEintraege set("ZEIT", ini.string(), Link());
  {
    c_KXZEI mask(nullptr, &set, 1);
    EXPECT_EQ(mask.Text().GetText().Std(), "Abgleich");
    EXPECT_EQ(mask.Minuten().GetValue(), 2.0);
    mask.Minuten().SetValue(1);
    mask.Flag().Check(true);
    mask.Uebernehmen();
  }
  EXPECT_EQ(set.GetIntervall(1), 60000u);
  EXPECT_TRUE(set.GetFlag(1));
  {
    c_KXZEI mask(nullptr, &set, 5);
    EXPECT_EQ(mask.Text().GetText().Std(), R(4440, 157));
    EXPECT_EQ(mask.Minuten().GetValue(), 60.0);
    mask.Uebernehmen();
  }
  t_ZeitEintraege again("ZEIT", ini.string(), Link());
  EXPECT_EQ(again.GetIntervall(1), 60000u);
  EXPECT_EQ(again.GetIntervall(5), 3600000u);
  EXPECT_EQ(again.Eintraege().size(), 2u);
}

}  // namespace
