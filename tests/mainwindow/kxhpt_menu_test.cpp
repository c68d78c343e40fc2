// The main window's menu bar as the installation offers it: the removals by
// country, language, working mode, user, rights and branch role on the
// shipped menu, the export-plus entries and the cleaning of separators.
#include "mainwindow/kxhpt_menu.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/cv2_globals.h"
#include "mainwindow/kxhpt.h"
#include "mw_gui.h"
#include "platform/ui/ui_menu.h"

namespace {

using MenuTrim = kxt_MwGuiTest;

bool Has(Menu* bar, std::uint16_t id) { return KXHPT_MenuOf(bar, id) != nullptr; }

std::vector<std::uint16_t> Items(const Menu* menu) {
  std::vector<std::uint16_t> ids;
  for (std::uint16_t pos = 0; pos < menu->GetItemCount(); ++pos) ids.push_back(menu->GetItemId(pos));
  return ids;
}

TEST_F(MenuTrim, TheInstallationDecidesWhichItemsStay) {
  struct Case {
    const char* id;
    void (*change)(t_KxhptMenuLage&);
    std::set<std::uint16_t> present;
    std::set<std::uint16_t> absent;
  } cases[] = {
      {"German, no export plus", [](t_KxhptMenuLage&) {}, {20, 53, 117, 104}, {152, 293, 294, 351, 115, 145, 336, 45}},
      {"German with export plus", [](t_KxhptMenuLage& l) { l.exportPlus = true; }, {293}, {294, 152}},
      {"other country, French", [](t_KxhptMenuLage& l) { l.country = "CH "; l.language = "F  "; }, {152}, {293, 294}},
      {"other country, German", [](t_KxhptMenuLage& l) { l.country = "CH "; }, {152, 293, 294}, {}},
      {"reference data in English", [](t_KxhptMenuLage& l) { l.cdGermanOrFrench = false; }, {}, {349}},
      {"no branches", [](t_KxhptMenuLage&) {}, {}, {159, 185, 181}},
      {"branch", [](t_KxhptMenuLage& l) { l.branchRole = 1; }, {159, 160, 161, 185, 181}, {331, 332, 333, 334, 223}},
      {"branch server",
       [](t_KxhptMenuLage& l) {
         l.branchRole = 2;
         l.systemVersion2 = true;
       },
       {159, 223, 181},
       {331, 332, 333, 334, 160, 161, 171, 173, 222, 185}},
      {"appraisal mode", [](t_KxhptMenuLage& l) { l.optionsMode = l.programMode = 2; }, {189, 59, 335, 353, 355}, {356}},
      {"appraisal mode with leasing return",
       [](t_KxhptMenuLage& l) {
         l.optionsMode = l.programMode = 2;
         l.leasingReturn = true;
       },
       {356, 357},
       {}},
      {"dealer mode", [](t_KxhptMenuLage&) {}, {}, {189, 59, 335, 353, 355, 356, 357, 318, 319, 320, 290, 315, 154, 323}},
      {"administrator", [](t_KxhptMenuLage& l) { l.user = 32767; }, {318, 319}, {}},
      {"options in mode 3", [](t_KxhptMenuLage& l) { l.optionsMode = 3; }, {318, 319, 320, 290, 315, 154}, {348}},
      {"right to the server mode", [](t_KxhptMenuLage& l) { l.rightServerMode = true; }, {143}, {}},
      {"without it", [](t_KxhptMenuLage&) {}, {57}, {143}},
      {"state byte", [](t_KxhptMenuLage& l) { l.stateByte = true; }, {70}, {69}},
  };
  for (const Case& c : cases) {
    Menu bar{ResId(KXHPT_MENU)};
    ASSERT_TRUE(Has(&bar, KXHPT_POPUP_FILE)) << "the shipped menu";
    t_KxhptMenuLage lage;
    c.change(lage);
    KXHPT_InitMenuVariants(&bar, lage);
    KXHPT_InitMenu(&bar, lage);
    for (std::uint16_t id : c.present) EXPECT_TRUE(Has(&bar, id)) << c.id << ": " << id;
    for (std::uint16_t id : c.absent) EXPECT_FALSE(Has(&bar, id)) << c.id << ": " << id;
  }
}

TEST_F(MenuTrim, SeparatorsStayOnlyBetweenGroups) {
  Menu menu;
  menu.InsertSeparator();
  menu.InsertItem(1, String("a"));
  menu.InsertSeparator();
  menu.InsertSeparator();
  menu.InsertItem(2, String("b"));
  menu.InsertSeparator();
  auto sub = std::make_unique<Menu>();
  sub->InsertSeparator();
  sub->InsertItem(4, String("c"));
  menu.InsertItem(3, String("sub"));
  menu.SetPopupMenu(3, std::move(sub));
  menu.InsertSeparator();
  KXHPT_CleanSeparators(&menu);
  EXPECT_EQ(Items(&menu), (std::vector<std::uint16_t>{1, 0, 2, 0, 3}));
  EXPECT_EQ(Items(menu.GetPopupMenu(3)), (std::vector<std::uint16_t>{4}));
  // Removing an item that is not there, or from a popup that is not there,
  // leaves the menu as it was.
  KXHPT_RemovePopupItem(&menu, 3, 99);
  KXHPT_RemoveSubItem(&menu, 3, 98, 4);
  KXHPT_RemoveSubItem(&menu, 77, 98, 4);
  EXPECT_TRUE(menu.GetPopupMenu(3)->GetItemCount() == 0);
  EXPECT_EQ(Items(&menu), (std::vector<std::uint16_t>{1, 0, 2, 0, 3}));
}

TEST_F(MenuTrim, ExportPlusEntriesComeFirstInTheirSubMenu) {
  const std::filesystem::path ini = dir_ / "TBWIN.INI";
  std::ofstream(ini) << "[CV2_UQ_QEF_EXPORT_PLUS]\n1=An den Partner;sender /p\n3=Archiv;sender /a\n";
  const String saved = cv2_sTbwinIni;
  cv2_sTbwinIni = String(ini.string());
  Menu bar{ResId(KXHPT_MENU)};
  t_KxhptMenuLage lage = KXHPT_MenuLage(1);
  EXPECT_TRUE(lage.exportPlus);
  lage.country = "CH ";
  KXHPT_InitMenuVariants(&bar, lage);
  KXHPT_FillExportPlusMenu(&bar);
  Menu* sub = bar.GetPopupMenu(KXHPT_POPUP_FILE)->GetPopupMenu(KXHPT_POPUP_EXPORT_PLUS);
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(Items(sub), (std::vector<std::uint16_t>{287, 289, 0, 294}));
  EXPECT_EQ(sub->GetItemText(287).Std(), "An den Partner");
  cv2_sTbwinIni = saved;
}

}  // namespace
