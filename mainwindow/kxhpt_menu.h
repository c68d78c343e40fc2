// The main window's menu bar adapted once to the installation: items are
// removed by country and language, the export-plus entries, the working
// mode, the user and the rights, and the multi-branch role; the export-plus
// entries of the INI file are put into their sub-menu; separators left at
// the ends of a popup or doubled are removed.
//
// What the trimming reads is gathered in one record (KXHPT_MenuLage), so
// that the rules are a function of it alone.
#pragma once

#include <cstdint>
#include <string>

class Menu;

// The popups of the menu bar that the rules name.
enum KxhptPopup : std::uint16_t {
  KXHPT_POPUP_FILE = 20,
  KXHPT_POPUP_MASTER = 53,       // sub-menu of the file popup
  KXHPT_POPUP_SETTINGS = 58,
  KXHPT_POPUP_HELP = 68,
  KXHPT_POPUP_EXTRAS = 104,      // ends with the recently used cases
  KXHPT_POPUP_EXCHANGES = 107,
  KXHPT_POPUP_LIST = 117,
  KXHPT_POPUP_BRANCHES = 159,
  KXHPT_POPUP_APPRAISAL = 189,
  KXHPT_POPUP_EXPORT_PLUS = 293,  // sub-menu of the file popup
};

// What the menu trimming depends on.
struct t_KxhptMenuLage {
  std::string country = "D  ";      // the customer database's country and language
  std::string language = "D  ";
  bool exportPlus = false;          // an export-plus entry is configured
  bool cdGermanOrFrench = true;     // the reference database's language
  std::int16_t optionsMode = 1;     // working mode of the case-list options
  std::int16_t programMode = 1;     // the program's working mode
  bool leasingReturn = false;       // the leasing-return feature switch
  std::int16_t user = 0;            // the logged-on user's number
  bool targetExchanges = false;     // export target of the vehicle exchanges active
  bool targetReport = false;        // export target of the vehicle report active
  bool rightServerMode = false;     // right 8016
  bool systemVersion2 = false;      // the stored system version is "2.0"
  bool stateByte = false;           // the application object's state byte
  std::uint8_t branchRole = 0;      // 0 none, 1 branch, 2 branch server
  bool exchangeServer = false;      // this station is the exchange's multi-branch server
};

// The record for the running program and the options' working mode.
t_KxhptMenuLage KXHPT_MenuLage(std::int16_t optionsMode);

// The removals by country, language and the export-plus entries.
void KXHPT_InitMenuVariants(Menu* bar, const t_KxhptMenuLage& lage);
// The removals by working mode, user, rights, export targets and branch role.
void KXHPT_InitMenu(Menu* bar, const t_KxhptMenuLage& lage);
// The configured export-plus entries (287 to 289) at the top of their
// sub-menu, followed by a separator.
void KXHPT_FillExportPlusMenu(Menu* bar);
// Separators at either end of a menu and doubled ones are removed, in every
// sub-menu too.
void KXHPT_CleanSeparators(Menu* menu);

// Removes item a of the bar; item b of popup a; item c of sub-menu b of
// popup a (of popup a itself when it has no sub-menu b). Missing items and
// popups are left alone.
void KXHPT_RemoveMenuItem(Menu* bar, std::uint16_t a);
void KXHPT_RemovePopupItem(Menu* bar, std::uint16_t a, std::uint16_t b);
void KXHPT_RemoveSubItem(Menu* bar, std::uint16_t a, std::uint16_t b, std::uint16_t c);

// The menu, the bar's or one of its sub-menus at any depth, that holds item
// id; null when none does.
Menu* KXHPT_MenuOf(Menu* bar, std::uint16_t id);
