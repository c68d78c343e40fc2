#include "platform/ui/ui_res.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

const std::string kRes = std::string(KX_TEST_DATA) + "/res";

TEST(UiRes, LoadsDialogsMenusAcceleratorsFontsAndBrushes) {
  std::string error;
  ASSERT_TRUE(ui_LoadResources(kRes, &error)) << error;

  const ui_DialogRes* dialog = ui_FindDialogRes(100);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->title, "Kunde \xE4ndern");
  ASSERT_EQ(dialog->controls.size(), 10u);
  const ui_ControlRes* edit = dialog->Find(2);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->kind, ResKind::Edit);
  EXPECT_EQ(edit->help, "Name des Kunden /* $CONTROL = NUMFIELD [ DEC:2 ] */ Ende");
  EXPECT_EQ(dialog->Find(5)->style, RES_SORT);
  EXPECT_EQ(dialog->Find(7)->style, RES_HIDE);
  EXPECT_EQ(dialog->Find(99), nullptr);

  const ui_AccelRes* accel = ui_FindAccelRes(100);
  ASSERT_NE(accel, nullptr);
  ASSERT_EQ(accel->items.size(), 5u);
  EXPECT_EQ(accel->items[0].key, KeyCode(KEY_DOWN, 0));
  EXPECT_EQ(accel->items[3].key, KeyCode(KEY_TAB, KEY_SHIFT));
  EXPECT_EQ(accel->items[4].id, 11);
  EXPECT_EQ(accel->items[4].key, KeyCode(KEY_A + 5, KEY_MOD1));

  const ui_MenuRes* menu = ui_FindMenuRes(100);
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->items.size(), 2u);
  ASSERT_EQ(menu->items[0].items.size(), 3u);
  EXPECT_EQ(menu->items[0].text, "~Datei");
  EXPECT_EQ(menu->items[0].items[0].text, "~\xD6" "ffnen ...");
  EXPECT_EQ(menu->items[0].items[0].key, KeyCode(KEY_A + 14, KEY_MOD1));
  EXPECT_TRUE(menu->items[0].items[1].IsSeparator());
  EXPECT_EQ(menu->items[0].items[2].key.GetCode(), 0);
  EXPECT_EQ(menu->items[1].key, KeyCode(KEY_F1, 0));

  Font font;
  ASSERT_TRUE(ui_GetFontRes(20206, &font));
  EXPECT_EQ(font.name, "DejaVu Sans Mono");
  EXPECT_EQ(font.height, 10);
  EXPECT_TRUE(font.bold && font.italic);
  EXPECT_FALSE(ui_GetFontRes(20205, &font));
  Brush brush;
  ASSERT_TRUE(ui_GetBrushRes(20100, &brush));
  EXPECT_EQ(brush.color, (Color{0xFF, 0xFF, 0xE0}));
  ASSERT_TRUE(ui_GetBrushRes(20209, &brush));
  EXPECT_EQ(brush.style, BrushStyle::Null);
}

// Labels stand left of their fields, fields in one column, rows top-down,
// buttons in a row at the bottom; a placed control keeps its place.
TEST(UiRes, FormLayoutPlacesControlsWithoutPosition) {
  std::string error;
  ASSERT_TRUE(ui_LoadResources(kRes, &error)) << error;
  const ui_DialogRes* d = ui_FindDialogRes(100);
  ASSERT_NE(d, nullptr);
  for (const ui_ControlRes& c : d->controls) {
    EXPECT_TRUE(c.placed) << c.id;
    EXPECT_GT(c.size.width, 0) << c.id;
    EXPECT_LE(c.pos.x + c.size.width, d->size.width) << c.id;
    EXPECT_LE(c.pos.y + c.size.height, d->size.height) << c.id;
  }
  const ui_ControlRes* label = d->Find(1);
  const ui_ControlRes* field = d->Find(2);
  EXPECT_LT(label->pos.x + label->size.width, field->pos.x);
  EXPECT_EQ(d->Find(4)->pos.x, field->pos.x);
  EXPECT_GT(d->Find(4)->pos.y, field->pos.y + field->size.height - 1);
  EXPECT_GT(d->Find(5)->pos.y, d->Find(4)->pos.y);
  EXPECT_EQ(d->Find(7)->pos, (Point{300, 200}));
  // The rows start below the placed control; the buttons share the last row.
  EXPECT_GT(label->pos.y, 220);
  EXPECT_EQ(d->Find(21)->pos.y, d->Find(23)->pos.y);
  EXPECT_LT(d->Find(21)->pos.x, d->Find(22)->pos.x);
  EXPECT_GT(d->Find(21)->pos.y, d->Find(6)->pos.y + d->Find(6)->size.height);
}

// Rows that would reach below the button row of a dialog of given height go
// on in a further column; the dialog grows in width to hold it.
TEST(UiRes, FormLayoutWrapsALongFormIntoColumns) {
  std::string error;
  ASSERT_TRUE(ui_LoadResources(kRes, &error)) << error;
  const ui_DialogRes* d = ui_FindDialogRes(101);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->size.height, 200);
  const ui_ControlRes* ok = d->Find(21);
  for (const ui_ControlRes& c : d->controls) {
    EXPECT_LE(c.pos.x + c.size.width, d->size.width) << c.id;
    EXPECT_LE(c.pos.y + c.size.height, d->size.height) << c.id;
    if (c.id < 21) EXPECT_LT(c.pos.y + c.size.height, ok->pos.y) << c.id;
  }
  const ui_ControlRes* last = d->Find(16);
  EXPECT_GT(last->pos.x, d->Find(2)->pos.x + d->Find(2)->size.width);  // in the second column
  EXPECT_GT(d->size.width, 400);
}

// A bad file stops the load with its name and line, and keeps what was loaded.
TEST(UiRes, BadLinesAreReportedWithFileAndLine) {
  struct Case {
    const char* id;
    const char* file;
    const char* text;
    const char* where;
  };
  const Case cases[] = {
      {"unknown kind", "dialogs/5.dlg", "CONTROL 1 SLIDER\n", "5.dlg:1"},
      {"id 0", "dialogs/5.dlg", "TITLE x\nCONTROL 0 EDIT\n", "5.dlg:2"},
      {"twice", "dialogs/5.dlg", "CONTROL 1 EDIT\nCONTROL 1 EDIT\n", "5.dlg:2"},
      {"bad pos", "dialogs/5.dlg", "CONTROL 1 EDIT\nPOS 1\n", "5.dlg:2"},
      {"pos no size", "dialogs/5.dlg", "CONTROL 1 EDIT\nPOS 1 2\n", "5.dlg"},
      {"style", "dialogs/5.dlg", "CONTROL 1 EDIT\nSTYLE BLINK\n", "5.dlg:2"},
      {"not utf8", "dialogs/5.dlg", "TITLE \xE4\n", "5.dlg:1"},
      {"file name", "dialogs/abc.dlg", "TITLE x\n", "abc.dlg"},
      {"accel key", "accelerators/5.acc", "1 DOWN\n2 HYPER+X\n", "5.acc:2"},
      {"menu end", "menus/5.menu", "POPUP 1 Datei\nITEM 2 - x\n", "5.menu"},
      {"menu stray end", "menus/5.menu", "END\n", "5.menu:1"},
      {"font", "fonts.txt", "20204 9 Q Sans\n", "fonts.txt:1"},
      {"brush", "brushes.txt", "20100 #12345G\n", "brushes.txt:1"},
  };
  std::string error;
  ASSERT_TRUE(ui_LoadResources(kRes, &error)) << error;
  for (const Case& c : cases) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "kx_ui_res_test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / std::filesystem::path(c.file).parent_path());
    std::ofstream(dir / c.file) << c.text;
    EXPECT_FALSE(ui_LoadResources(dir.string(), &error)) << c.id;
    EXPECT_NE(error.find(c.where), std::string::npos) << c.id << ": " << error;
    EXPECT_NE(ui_FindDialogRes(100), nullptr) << c.id;
    std::filesystem::remove_all(dir);
  }
}

TEST(UiRes, KeyNames) {
  struct Case {
    const char* text;
    bool ok;
    KeyCode key;
  };
  const Case cases[] = {
      {"RETURN", true, KeyCode(KEY_RETURN, 0)},
      {"SHIFT+CTRL+Z", true, KeyCode(KEY_A + 25, KEY_SHIFT | KEY_MOD1)},
      {"F12", true, KeyCode(KEY_F1 + 11, 0)},
      {"7", true, KeyCode(KEY_0 + 7, 0)},
      {"F13", false, KeyCode()},
      {"CTRL+", false, KeyCode()},
      {"return", false, KeyCode()},
  };
  for (const Case& c : cases) {
    KeyCode key;
    EXPECT_EQ(ui_ParseKeyCode(String(c.text), &key), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(key, c.key) << c.text;
    }
  }
}

}  // namespace

namespace {

TEST(UiRes, TheProgramsResourceLibraryLoads) {
  std::string error;
  ASSERT_TRUE(ui_LoadResources(std::string(KX_SOURCE_DIR) + "/resources/kx_de", &error)) << error;
  EXPECT_NE(ui_FindDialogRes(16334), nullptr);
  EXPECT_NE(ui_FindDialogRes(16338), nullptr);
  Brush brush;
  for (std::uint16_t id : {20100, 20101, 20209, 20210, 20211, 21100}) EXPECT_TRUE(ui_GetBrushRes(id, &brush)) << id;
  Font font;
  for (std::uint16_t id : {20204, 20205, 20206, 20207, 20208, 20212}) EXPECT_TRUE(ui_GetFontRes(id, &font)) << id;
}

}  // namespace
