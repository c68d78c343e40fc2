// The print preview dialog: pages of a print job drawn on demand by the
// caller's page link, with zoom steps (3/2 in, 2/3 out, between 1/16 and 16,
// starting from whole page at 128/243), actual size, whole page, a two-page
// view, page navigation, scrolling and up to four commands of the caller.
//
// Invariant: the busy count is above 0 exactly while the page link draws;
// every command is ignored meanwhile.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/tools/tl_link.h"
#include "platform/ui/ui_dialog.h"
#include "platform/ui/ui_preview.h"

class Accelerator;
class ScrollBar;
class PushButton;
class utc_ControlList;

// Tool box item ids.
constexpr std::uint16_t PREV_ZOOMIN = 1;
constexpr std::uint16_t PREV_ZOOMOUT = 2;
constexpr std::uint16_t PREV_ACTUAL = 3;
constexpr std::uint16_t PREV_WHOLE = 4;
constexpr std::uint16_t PREV_TWOPAGES = 5;
constexpr std::uint16_t PREV_PREVPAGE = 6;
constexpr std::uint16_t PREV_NEXTPAGE = 7;
constexpr std::uint16_t PREV_CLOSE = 8;
constexpr std::uint16_t PREV_COMMAND1 = 11;
constexpr std::uint16_t PREV_COMMAND2 = 12;
constexpr std::uint16_t PREV_COMMAND3 = 13;
constexpr std::uint16_t PREV_COMMAND4 = 17;

// The tool box: one button per item, one item per line.
class Prev_ToolBox : public Control {
 public:
  explicit Prev_ToolBox(Window* parent);
  ~Prev_ToolBox() override;
  void InsertItem(std::uint16_t id, const String& text);
  void RemoveItem(std::uint16_t id);
  void EnableItem(std::uint16_t id, bool enable);
  bool IsItemEnabled(std::uint16_t id) const;
  bool HasItem(std::uint16_t id) const;
  std::uint16_t GetItemCount() const { return static_cast<std::uint16_t>(m_items.size()); }
  std::uint16_t GetLineCount() const { return m_lines; }
  void SetLineCount(std::uint16_t lines) { m_lines = lines; }
  std::uint16_t GetCurItemId() const { return m_curId; }
  // Lays the items out, one per line of the given height.
  void Arrange(std::int32_t lineHeight);
  Link SetSelectHdl(const Link& link) { return std::exchange(m_selectHdl, link); }

 private:
  std::int32_t Clicked(PushButton* button);
  struct Item {
    std::uint16_t id;
    PushButton* button;
  };
  std::vector<Item> m_items;
  std::uint16_t m_lines = 0;
  std::uint16_t m_curId = 0;
  Link m_selectHdl;
};

class utc_PreviewDialog : public ModalDialog {
 public:
  utc_PreviewDialog(Window* parent, const std::vector<std::uint8_t>* jobSetup, const Link& helpLink,
                    Window* statusBar, Link* pageLink, Link* commandLink, bool item17);
  ~utc_PreviewDialog() override;

  // Runs a tool box command (items 1 to 8, 11, 12, 13, 17).
  void RunCommand(std::uint16_t item);
  // The accelerator's work: tool box codes when their item is enabled, 111 to 118 scroll.
  std::int32_t AccelHdl(Accelerator* accel);

  const Fraction& GetZoom() const { return m_zoom; }
  std::uint16_t GetCurPage() const { return m_curPage; }
  Prev_ToolBox* GetToolBox() const { return m_toolBox; }
  PrintPreviewWindow* GetPageWindow() const { return m_page.get(); }
  PrintPreviewWindow* GetSecondPageWindow() const { return m_page2.get(); }
  ScrollBar* GetHScrollBar() const { return m_hScroll; }
  ScrollBar* GetVScrollBar() const { return m_vScroll; }

  void Resize() override;

 private:
  std::int32_t SelectHdl(Prev_ToolBox* box);
  std::int32_t ScrollHdl(ScrollBar* bar);
  std::int32_t RequestPageHdl(PrintPreviewWindow* window);
  std::int32_t FocusHdl(utc_ControlList* list);
  void Zoom(bool in);
  void SetWholeOrActual(const Fraction& zoom);
  void TwoPages();
  void Navigate(int step);
  void Command(std::uint16_t item);
  std::unique_ptr<PrintPreviewWindow> MakePageWindow();
  void RebuildPageWindow();
  void CenterPageWindow();
  void UpdateScrollBars();
  void EnableItems(bool enable, std::initializer_list<std::uint16_t> ids);

  std::unique_ptr<utc_ControlList> m_controls;
  std::unique_ptr<Accelerator> m_accel;
  Link m_helpLink;
  Window* m_statusBar;
  Prev_ToolBox* m_toolBox = nullptr;
  Control* m_pageBox = nullptr;
  ScrollBar* m_hScroll = nullptr;
  ScrollBar* m_vScroll = nullptr;
  Size m_dialogSize;
  std::int32_t m_rightDistance = 0;
  std::int32_t m_bottomDistance = 0;
  bool m_selecting = false;
  bool m_item17;
  std::uint16_t m_curPage = 1;
  Fraction m_zoom;
  Point m_scrollOffset;
  Size m_pageArea;
  Link m_pageLink;
  Link m_commandLink;
  std::unique_ptr<PrintPreviewWindow> m_page;
  std::unique_ptr<PrintPreviewWindow> m_page2;
  const std::vector<std::uint8_t>* m_jobSetup;
  std::int16_t m_busy = 0;
};
