// Self-drawn controls: the flat coloured button utc_Button (the tab riders
// of the tab cards derive from it), the tab-shaped push button rideButton,
// and the group box solidGroup with a three-dimensional frame.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/tools/tl_link.h"
#include "platform/ui/ui_accel.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_fixed.h"

// A flat button in its face colour. The letter after the first single "~"
// of the text is its mnemonic: Alt and the letter always click it, the
// letter alone while it has the focus. Without a click link it neither
// inverts nor clicks.
class utc_Button : public Control {
 public:
  utc_Button(Window* parent, std::uint32_t style);
  utc_Button(Window* parent, const ResId& id);
  ~utc_Button() override;

  void SetText(const String& text) override;
  String GetText() const override { return m_text; }
  Link ChangeClickHdl(const Link& link);
  Link ChangeRightClickHdl(const Link& link);
  const Link& GetClickHdl() const { return m_clickHdl; }
  char GetMnemonic() const { return m_mnemonic; }
  Accelerator* GetAccel() const { return m_accel.get(); }
  void SetColor(Color color) { m_color = color; }
  const Rect& GetTextRect() const { return m_textRect; }

  void MouseMove(const MouseEvent& event) override;
  void MouseButtonDown(const MouseEvent& event) override;
  void MouseButtonUp(const MouseEvent& event) override;
  void KeyInput(const KeyEvent& event) override;
  void Paint(const Rect& rect) override;
  void Resize() override;

 private:
  void Init();
  std::int32_t OwnGetFocus(void* arg);
  std::int32_t OwnLoseFocus(void* arg);
  std::int32_t AccelSelect(Accelerator* accel);

  Link m_clickHdl;
  Color m_color;
  String m_text;
  char m_mnemonic = 0;
  bool m_captured = false;
  bool m_drawnPressed = false;
  std::unique_ptr<Accelerator> m_accel;
  Link m_prevGetFocus;
  Link m_prevLoseFocus;
  Rect m_textRect;
  Rect m_buttonRect;
  Link m_rightClickHdl;
};

// A push button drawn as a tab rider; shows its help text as a balloon
// while the pointer is over it.
class rideButton : public PushButton {
 public:
  rideButton(Window* parent, const ResId& id);
  void SetSelected(bool selected) { m_selected = selected; }
  bool IsSelected() const { return m_selected; }
  void MouseMove(const MouseEvent& event) override;
  void Paint(const Rect& rect) override;

 private:
  bool m_selected = false;
  bool m_balloon = true;
};

// A group box with a light left edge and dark right and bottom edges.
class solidGroup : public GroupBox {
 public:
  solidGroup(Window* parent, const ResId& id);
  void Paint(const Rect& rect) override;
};
