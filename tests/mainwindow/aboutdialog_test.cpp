// The information dialog: its lines filled from the installation, the
// layout without user groups, and the typed word of its shortcut table.
#include "mainwindow/aboutdialog.h"

#include <gtest/gtest.h>

#include "casestore/kxg_modes.h"
#include "tests/mainwindow/mw_gui.h"

namespace {

class About : public kxt_MwGuiTest {};

TEST_F(About, LinesAndLayout) {
  Kxg_SetModus(1);
  std::strcpy(cv2_szCdbCountry, "D  ");
  std::strcpy(cv2_szCdbLanguage, "D  ");
  AboutDialog d(nullptr);
  d.Show();
  EXPECT_EQ(d.Line(69).GetText().Std(), "Arbeitsweise: " + R(4440, 72));
  EXPECT_EQ(d.Line(79).GetText().Std(), "Land D  , Sprache D  ");
  // No parameter of the data version: 0.
  EXPECT_EQ(d.Line(72).GetText().Std().rfind("Daten D  /D  , Stand 0, Freigabe ", 0), 0u) << d.Line(72).GetText().Std();
  // Without user groups the group line is hidden and the others keep their places.
  EXPECT_FALSE(d.Line(80).IsVisible());
  EXPECT_TRUE(d.Line(79).IsVisible());
  EXPECT_EQ(d.Line(79).GetPosPixel().y, 88);
  EXPECT_EQ(d.Line(72).GetPosPixel().y, 110);
  EXPECT_EQ(d.Line(73).GetText().Std(), R(19405, 36));
}

TEST_F(About, TypedWord) {
  struct Case {
    const char* id;
    std::vector<std::uint16_t> items;
    const char* word;
  };
  const Case cases[] = {
      {"in order", {40, 41, 42}, "ALB"},
      {"E left out", {40, 42}, ""},
      {"started again", {40, 41, 40}, "T"},
      {"B too early", {40, 41, 43}, ""},
  };
  for (const Case& c : cases) {
    AboutDialog d(nullptr);
    for (std::uint16_t item : c.items) EXPECT_EQ(d.Item(item), 1) << c.id;
    EXPECT_EQ(d.Word(), c.word) << c.id;
    EXPECT_EQ(d.ScrollSteps(), 0u) << c.id;
    EXPECT_EQ(d.Item(7), 0) << c.id;
  }
}

}  // namespace
