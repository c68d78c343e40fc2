// The vehicles of a VIN answer in a list: one row per vehicle code (kind,
// make, main type, sub type, variant and production period), with a head
// text and an information text above it. The case dialog offers the
// vehicles of an answer that names several through it; the row chosen when
// OK closes the list is the vehicle the case takes.
#pragma once

#include <cstdint>

#include "platform/tools/tl_string.h"
#include "platform/ui/ui_dialog.h"
#include "toolkit/utc_list.h"

class FixedText;
class ListBox;

constexpr std::uint16_t VIN_LISTBOX_DIALOG_RES = 7383;

class ListboxInfoVin : public ModalDialog {
 public:
  enum : std::uint16_t { ID_OK = 10, ID_FRAME = 21, ID_HEAD = 22, ID_SECOND = 23, ID_INFO = 24, ID_LIST = 25, ID_HINT = 26 };

  // The title is the parent's with "(KKTINF01)" in place of its first
  // parenthesised part (appended when it has none). The hint line shows
  // only with a status bar.
  ListboxInfoVin(Window* parent, Window* statusBar);
  ~ListboxInfoVin() override;

  // The title made from a parent's title.
  static String TitleOf(const Window* parent);
  // The row of one vehicle code: " %02d %03d %03d %03d %04d %04d".
  static String RowText(std::uint8_t kind, std::int16_t make, std::int16_t mainType, std::int16_t subType,
                        std::int16_t variant, std::int16_t build);

  void SetHeadText(const String& text);
  void SetInfoText(const String& text);
  // The layout without an information text: the rows move up into its
  // place.
  void CompactLayout();
  void AddEntry(std::uint8_t kind, std::int16_t make, std::int16_t mainType, std::int16_t subType,
                std::int16_t variant, std::int16_t build);
  std::uint16_t GetEntryCount() const;
  // The selected row, -1 for none.
  std::int32_t GetSelectedEntry() const;
  void SelectEntry(std::uint16_t pos);
  Window* GetControl(std::uint16_t id) const { return m_controls.FindControl(id); }

 private:
  ListBox* List() const;
  void Move(std::uint16_t id, std::int32_t dy);

  utc_ControlList m_controls;
  Window* m_statusBar;
};
