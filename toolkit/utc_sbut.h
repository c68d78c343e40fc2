// The column bar over a list box: one button per shown column, as wide as
// its column, and a closing button that fills the rest of the row. The bar
// keeps the column layout (order, widths in characters, shown or not) and
// the sort state (active column, its direction); the user changes them by
// clicking (sort), dragging a button edge (width) and the column dialog
// (right click). It tells its owner through link A (after every click on a
// column) and link B (after a drag and after the column dialog's OK); it
// never sorts anything itself.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/tools/tl_link.h"
#include "platform/tools/tl_list.h"
#include "platform/tools/tl_string.h"
#include "platform/ui/ui_button.h"

class utc_SortButtonBar;

struct t_SortBarColumn {
  std::uint16_t id = 0;
  String caption;
  std::uint16_t width = 0;       // characters
  std::uint16_t savedWidth = 0;  // the full width while the button is shown shortened
  bool up = true;                // sort direction: upward triangle
  bool shown = false;
  std::int16_t hidden = 0;       // pixels scrolled off to the left at the last layout
};

// A button of the bar; closing is the button after the last column.
class c_Button : public PushButton {
 public:
  c_Button(Window* parent, utc_SortButtonBar* bar, Window* owner, std::uint16_t columnId, bool closing);
  ~c_Button() override;
  void SetColumnText(const String& caption);
  const String& GetColumnText() const { return m_caption; }
  std::uint16_t GetColumnId() const { return m_columnId; }
  bool IsClosing() const { return m_closing; }
  // Within 7 pixels of the left edge (not of the first column button) or of
  // the right edge (not of the closing button) of button (this one by default).
  bool IsInResizeZone(const Point& pos, const c_Button* button = nullptr) const;
  bool IsResizing() const { return m_resizing; }
  std::int16_t GetDragStart() const { return m_dragStartX; }

  void MouseMove(const MouseEvent& event) override;
  void MouseButtonDown(const MouseEvent& event) override;
  void MouseButtonUp(const MouseEvent& event) override;
  void Paint(const Rect& rect) override;
  void GetFocus() override;
  void Click() override;

 private:
  friend class utc_SortButtonBar;
  utc_SortButtonBar* m_bar;
  Window* m_owner;
  std::uint16_t m_columnId;
  bool m_closing;
  bool m_resizing = false;
  std::int16_t m_dragStartX = 0;
  bool m_pressedLook = false;
  String m_caption;
};

class utc_SortButtonBar {
 public:
  utc_SortButtonBar(Window* parent, Window* owner);
  ~utc_SortButtonBar();
  utc_SortButtonBar(const utc_SortButtonBar&) = delete;
  utc_SortButtonBar& operator=(const utc_SortButtonBar&) = delete;

  // Takes the entry (made with new); pos -1 appends.
  void AddColumn(t_SortBarColumn* entry, std::int32_t pos = -1);
  t_SortBarColumn* FindColumn(std::uint16_t id) const;
  t_SortBarColumn* FirstColumn();
  t_SortBarColumn* NextColumn();
  // Deletes every column.
  void ClearColumns();
  void Build();
  void SetLinkA(const Link& link) { m_linkA = link; }
  void SetLinkB(const Link& link) { m_linkB = link; }
  void SetActive(std::uint16_t id) { m_active = id; }
  std::uint16_t GetActive() const { return m_active; }
  void SetPos(const Point& pos);
  void SetSize(const Size& size);
  void SetScrollOffset(std::int32_t pixels);
  void Show() { ShowButtons(true); }
  void Hide() { ShowButtons(false); }
  std::int32_t GetCharWidth() const { return m_charWidth; }
  Window* GetParent() const { return m_parent; }

  c_Button* FindButton(std::uint16_t id) const;
  c_Button* GetClosingButton() const { return m_closing.get(); }
  // The column buttons in order (shown columns only).
  std::uint32_t GetButtonCount() const { return static_cast<std::uint32_t>(m_buttons.size()); }
  c_Button* GetButton(std::uint32_t index) const { return m_buttons[index].get(); }
  bool HasButton(const c_Button* button) const;
  t_SortBarColumn* FindColumnOfButton(const c_Button* button) const;
  void Layout();
  void TakeWidths();
  std::int32_t OpenColumnDialog(void* arg);

 private:
  friend class c_Button;
  void BuildButtons();
  void DeleteButtons();
  void ShowButtons(bool show);

  Window* m_parent;
  Window* m_owner;
  std::unique_ptr<Window> m_barWindow;
  std::unique_ptr<PushButton> m_focusButton;
  List m_columns;
  std::vector<std::unique_ptr<c_Button>> m_buttons;
  std::unique_ptr<c_Button> m_closing;
  Link m_linkA;
  Link m_linkB;
  Point m_pos;
  Size m_size;
  std::int32_t m_charWidth = 7;
  std::uint16_t m_active = 0;
  std::int32_t m_scrollOffset = 0;
};
