#include "mainwindow/kxhpt_menu.h"

#include <cstring>
#include <utility>
#include <vector>

#include "base/cv2_globals.h"
#include "base/in_ini.h"
#include "casestore/kxg_modes.h"
#include "casestore/kxg_users.h"
#include "mainwindow/kxhpt_mail.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_menu.h"
#include "store/sb_parm.h"

namespace {

// The position of item id in the menu, or -1.
int PosOf(const Menu* menu, std::uint16_t id) {
  for (std::uint16_t pos = 0; pos < menu->GetItemCount(); ++pos)
    if (menu->GetItemId(pos) == id) return pos;
  return -1;
}

void Remove(Menu* menu, std::uint16_t id) {
  if (menu == nullptr) return;
  const int pos = PosOf(menu, id);
  if (pos >= 0) menu->RemoveItemAt(static_cast<std::uint16_t>(pos));
}

std::string IniValue(const char* section, const char* key, const String& file) {
  std::string value;
  (void)IN_GetPrivateProfileString(section, key, value, file.GetStr());
  return value;
}

bool ExportPlusConfigured() {
  for (const char* key : {"1", "2", "3"})
    if (!IniValue(KXHPT_EXPORT_PLUS_SECTION, key, cv2_sTbwinIni).empty()) return true;
  return false;
}

}  // namespace

Menu* KXHPT_MenuOf(Menu* bar, std::uint16_t id) {
  if (bar == nullptr) return nullptr;
  if (PosOf(bar, id) >= 0) return bar;
  for (std::uint16_t pos = 0; pos < bar->GetItemCount(); ++pos) {
    const std::uint16_t item = bar->GetItemId(pos);
    if (item == 0) continue;
    if (Menu* found = KXHPT_MenuOf(bar->GetPopupMenu(item), id)) return found;
  }
  return nullptr;
}

void KXHPT_RemoveMenuItem(Menu* bar, std::uint16_t a) { Remove(bar, a); }

void KXHPT_RemovePopupItem(Menu* bar, std::uint16_t a, std::uint16_t b) {
  if (bar != nullptr) Remove(bar->GetPopupMenu(a), b);
}

void KXHPT_RemoveSubItem(Menu* bar, std::uint16_t a, std::uint16_t b, std::uint16_t c) {
  Menu* popup = bar != nullptr ? bar->GetPopupMenu(a) : nullptr;
  if (popup == nullptr) return;
  Menu* sub = popup->GetPopupMenu(b);
  Remove(sub != nullptr ? sub : popup, c);
}

void KXHPT_CleanSeparators(Menu* menu) {
  if (menu == nullptr) return;
  while (menu->GetItemCount() > 0 && menu->GetItemId(0) == 0) menu->RemoveItemAt(0);
  while (menu->GetItemCount() > 0 && menu->GetItemId(menu->GetItemCount() - 1) == 0)
    menu->RemoveItemAt(static_cast<std::uint16_t>(menu->GetItemCount() - 1));
  for (std::uint16_t pos = 1; pos < menu->GetItemCount();) {
    if (menu->GetItemId(pos) == 0 && menu->GetItemId(pos - 1) == 0) menu->RemoveItemAt(pos);
    else ++pos;
  }
  for (std::uint16_t pos = 0; pos < menu->GetItemCount(); ++pos)
    if (const std::uint16_t id = menu->GetItemId(pos)) KXHPT_CleanSeparators(menu->GetPopupMenu(id));
}

t_KxhptMenuLage KXHPT_MenuLage(std::int16_t optionsMode) {
  t_KxhptMenuLage lage;
  lage.country = cv2_szKdbCountry;
  lage.language = cv2_szKdbLanguage;
  lage.exportPlus = ExportPlusConfigured();
  lage.cdGermanOrFrench = std::strcmp(cv2_szCdbLanguage, "D  ") == 0 || std::strcmp(cv2_szCdbLanguage, "F  ") == 0;
  lage.optionsMode = optionsMode;
  lage.programMode = Kxg_GetModus();
  lage.leasingReturn = IniValue("P117", "Active", cv2_sIniFile).starts_with('1');
  lage.user = cv2_nCurrentUser;
  // The vehicle export's targets belong to a subsystem this program does not
  // hold yet: none of them can be active.
  lage.targetExchanges = false;
  lage.targetReport = false;
  lage.rightServerMode = Kxg_CheckRecht(8016, false, nullptr);
  {
    utc_ApplParameter par(cv2_lDbIdDisk, 0, ProgInfo.szAnwKurz, 0);
    String version;
    lage.systemVersion2 = par.Read(&version, "SYSTEM", "VERSION") && version.Std() == "2.0";
  }
  lage.branchRole = Kxg_GetFilialModus();
  return lage;
}

void KXHPT_InitMenuVariants(Menu* bar, const t_KxhptMenuLage& lage) {
  if (lage.country == "D  ") {
    KXHPT_RemovePopupItem(bar, KXHPT_POPUP_FILE, 152);
    KXHPT_RemoveSubItem(bar, KXHPT_POPUP_FILE, KXHPT_POPUP_EXPORT_PLUS, 294);
    if (!lage.exportPlus) KXHPT_RemovePopupItem(bar, KXHPT_POPUP_FILE, KXHPT_POPUP_EXPORT_PLUS);
  } else if (lage.language != "D  ") {
    KXHPT_RemoveSubItem(bar, KXHPT_POPUP_FILE, KXHPT_POPUP_EXPORT_PLUS, 294);
    if (!lage.exportPlus) KXHPT_RemovePopupItem(bar, KXHPT_POPUP_FILE, KXHPT_POPUP_EXPORT_PLUS);
  }
  KXHPT_RemoveSubItem(bar, KXHPT_POPUP_FILE, 349, 351);
  if (!lage.cdGermanOrFrench) KXHPT_RemovePopupItem(bar, KXHPT_POPUP_FILE, 349);
}

void KXHPT_InitMenu(Menu* bar, const t_KxhptMenuLage& lage) {
  constexpr std::uint16_t F = KXHPT_POPUP_FILE;
  constexpr std::uint16_t M = KXHPT_POPUP_MASTER;
  KXHPT_RemovePopupItem(bar, KXHPT_POPUP_SETTINGS, 115);
  KXHPT_RemovePopupItem(bar, KXHPT_POPUP_SETTINGS, 145);
  if (lage.optionsMode != 2) {
    KXHPT_RemoveSubItem(bar, F, M, 59);
    KXHPT_RemoveMenuItem(bar, KXHPT_POPUP_APPRAISAL);
  }
  if (lage.programMode != 2) {
    KXHPT_RemoveSubItem(bar, F, M, 353);
    KXHPT_RemoveSubItem(bar, F, M, 335);
    KXHPT_RemoveSubItem(bar, F, 356, 357);
    KXHPT_RemovePopupItem(bar, F, 356);
    KXHPT_RemoveSubItem(bar, F, M, 355);
  } else if (!lage.leasingReturn) {
    KXHPT_RemoveSubItem(bar, F, 356, 357);
    KXHPT_RemovePopupItem(bar, F, 356);
  }
  if (lage.optionsMode == 3) {
    KXHPT_RemoveSubItem(bar, F, M, 348);
  } else {
    if (lage.user != 32767) {
      KXHPT_RemovePopupItem(bar, KXHPT_POPUP_EXCHANGES, 318);
      KXHPT_RemovePopupItem(bar, KXHPT_POPUP_EXCHANGES, 319);
    }
    if (lage.targetExchanges) {
      Menu* file = bar != nullptr ? bar->GetPopupMenu(F) : nullptr;
      if ((lage.optionsMode == 1 || lage.optionsMode == 2) && file != nullptr)
        file->SetItemText(320, String(res_String(4440, 60)));
    } else {
      KXHPT_RemovePopupItem(bar, F, 320);
    }
    KXHPT_RemovePopupItem(bar, F, 290);
    KXHPT_RemoveSubItem(bar, F, M, 315);
    KXHPT_RemovePopupItem(bar, F, 154);
  }
  KXHPT_RemoveSubItem(bar, F, M, 45);
  if (!lage.rightServerMode) KXHPT_RemovePopupItem(bar, KXHPT_POPUP_EXTRAS, 143);
  if (!lage.systemVersion2) KXHPT_RemovePopupItem(bar, KXHPT_POPUP_BRANCHES, 223);
  KXHPT_RemovePopupItem(bar, KXHPT_POPUP_LIST, 336);
  if (lage.stateByte) KXHPT_RemovePopupItem(bar, KXHPT_POPUP_HELP, 69);
  switch (lage.branchRole) {
    case 1:
      if (lage.exchangeServer) {
        for (std::uint16_t item : {160, 161}) KXHPT_RemovePopupItem(bar, KXHPT_POPUP_BRANCHES, item);
      } else {
        for (std::uint16_t item : {332, 333, 334, 331}) KXHPT_RemovePopupItem(bar, KXHPT_POPUP_BRANCHES, item);
      }
      break;
    case 2:
      for (std::uint16_t item : {331, 332, 333, 334, 160, 161, 171, 173, 222})
        KXHPT_RemovePopupItem(bar, KXHPT_POPUP_BRANCHES, item);
      KXHPT_RemovePopupItem(bar, KXHPT_POPUP_LIST, 185);
      break;
    default:
      KXHPT_RemoveMenuItem(bar, KXHPT_POPUP_BRANCHES);
      KXHPT_RemovePopupItem(bar, KXHPT_POPUP_LIST, 185);
      KXHPT_RemovePopupItem(bar, KXHPT_POPUP_SETTINGS, 181);
      break;
  }
  if (!lage.targetReport) KXHPT_RemovePopupItem(bar, F, 323);
}

void KXHPT_FillExportPlusMenu(Menu* bar) {
  Menu* file = bar != nullptr ? bar->GetPopupMenu(KXHPT_POPUP_FILE) : nullptr;
  Menu* sub = file != nullptr ? file->GetPopupMenu(KXHPT_POPUP_EXPORT_PLUS) : nullptr;
  if (sub == nullptr) return;
  std::vector<std::pair<std::uint16_t, String>> entries;
  for (int key = 1; key <= 3; ++key) {
    const std::string value = IniValue(KXHPT_EXPORT_PLUS_SECTION, std::to_string(key).c_str(), cv2_sTbwinIni);
    if (!value.empty())
      entries.emplace_back(static_cast<std::uint16_t>(286 + key), String(value.substr(0, value.find(';'))));
  }
  if (entries.empty()) return;
  // The entries go first; the sub-menu's own items follow after a separator.
  std::vector<std::pair<std::uint16_t, String>> own;
  for (std::uint16_t pos = 0; pos < sub->GetItemCount(); ++pos)
    own.emplace_back(sub->GetItemId(pos), sub->GetItemId(pos) != 0 ? sub->GetItemText(sub->GetItemId(pos)) : String());
  while (sub->GetItemCount() > 0) sub->RemoveItemAt(0);
  for (const auto& [id, text] : entries) sub->InsertItem(id, text);
  sub->InsertSeparator();
  for (const auto& [id, text] : own) {
    if (id == 0) sub->InsertSeparator();
    else sub->InsertItem(id, text);
  }
}
