// The layout manager: the queries (KVRRKDAB) of the program and their print
// layouts (KVRRKDAL), a layout's name and description, the user group that
// may print it, and the designer for a new or stored layout, copy, delete,
// import and export. Layout files go through the layout store.
//
// The administrator-only queries (items 58, 59, 60 of list 4977) and their
// layouts show only to a user who holds the layout-administration right.
// User-group changes reach the table only through OK; a description is
// stored as soon as the user confirms it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/ut_rc.h"
#include "platform/ui/ui_dialog.h"
#include "toolkit/utc_list.h"

class MultiListBox;
class utc_ComboBox;

// The user right that shows the administrator-only queries.
constexpr std::int16_t LL_RIGHT_LAYOUT_ADMIN = 10010;
// User groups of a layout (KDAL_ZRECHT): sales and purchase, management; 0 all.
constexpr std::int16_t LL_RECHT_VKEK = 10001;
constexpr std::int16_t LL_RECHT_GL = 10002;

class c_LLLVE01 : public ModalDialog {
 public:
  // `extra`: a condition on KVRRKDAL joined into the layout list's query
  // (the program's own text, never the user's).
  c_LLLVE01(Window* parent, std::string extra, std::string country = "D  ", std::string language = "D  ");
  ~c_LLLVE01() override;

  RC Show_KDAB_Data();
  RC Show_KDAL_Data();
  void Show_Layout_Data();
  void Fill_KDAL_RIGHT_List();
  bool CheckLayoutName();
  bool GetListBoxData(std::string* query, std::string* layout, bool deselect);
  RC SaveBeschreibung();
  void CheckAndSaveBeschr();
  RC SaveRights();

  std::int32_t OkHdl(Window*);
  std::int32_t CancelHdl(Window*);
  std::int32_t NewHdl(Window*);
  std::int32_t EditHdl(Window*);
  std::int32_t DeleteHdl(Window*);
  std::int32_t CopyHdl(Window*);
  std::int32_t ImportHdl(Window*);
  std::int32_t ExportHdl(Window*);
  std::int32_t RightHdl(Window* radio);
  std::int32_t LayoutLstSelectHdl(void*);
  std::int32_t CoCloseUpHdl(utc_ComboBox*);

  utc_ControlList& Controls() { return m_controls; }
  MultiListBox* LayoutListe() const { return m_list; }
  utc_ComboBox* Abfragen() const { return m_query; }
  const std::string& ShownQuery() const { return m_sQuery; }
  const std::string& ShownLayout() const { return m_sLayout; }
  bool IsNewMode() const { return m_bNew; }

 private:
  struct t_Recht {
    std::string name;
    std::int16_t gelesen;
    std::int16_t jetzt;
  };
  bool IsAdmin() const;
  bool Sichtbar(const std::string& query, bool layoutList) const;
  static std::int32_t ProjektTyp(const std::string& query);
  void Zeile(const std::string& query, const std::string& layout);
  RC LiesLayouts(const std::string& query);
  void EnableAll();
  void Enable(std::initializer_list<std::uint16_t> ids, bool on);
  void LeaveNewMode();
  void ErsteZeile();
  t_Recht* Aktuell();

  utc_ControlList m_controls;
  MultiListBox* m_list = nullptr;
  utc_ComboBox* m_query = nullptr;
  std::string m_sExtra;
  std::string m_sCountry;
  std::string m_sLanguage;
  bool m_bNew = false;
  std::string m_sBeschrGespeichert;
  std::string m_sQuery;
  std::string m_sLayout;
  std::vector<t_Recht> m_rechte;
  std::ptrdiff_t m_nAktuell = -1;
};
