// Windows and controls of the windowing layer: every dialog and control of
// the program derives from Window (through Control for controls).
//
// A window draws, handles keys, the mouse and the focus through its virtual
// handlers; each default does what the window's kind normally does, so a
// subclass overrides a handler, does its own work and calls the base handler
// when the event should still have its normal effect. Controls report focus
// changes through links; every link setter returns the link it replaces.
//
// Texts are Windows-1252. Positions and sizes are pixels relative to the
// parent window. Drawing operations work while Paint runs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/tools/tl_link.h"
#include "platform/tools/tl_string.h"
#include "platform/ui/ui_types.h"

struct ui_WindowImpl;
class ui_Hook;
struct ui_ControlRes;

class Window {
 public:
  // A plain child window (a self-drawn control), or a top-level one without parent.
  explicit Window(Window* parent);
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  Window* GetParent() const;

  void Show(bool visible = true);
  void Hide() { Show(false); }
  // True when the window and all its parents are shown.
  bool IsVisible() const;
  void Enable(bool enable = true);
  void Disable() { Enable(false); }
  // The window's own enabled flag (a disabled parent does not change it).
  bool IsEnabled() const;

  virtual void SetText(const String& text);
  virtual String GetText() const;
  void SetHelpText(const String& text);
  const String& GetHelpText() const;
  void SetHelpId(std::uint32_t id);
  std::uint32_t GetHelpId() const;
  // Balloon help: shown while the mouse rests on the window.
  void SetQuickHelpText(const String& text);
  String GetQuickHelpText() const;

  void SetPosPixel(const Point& pos);
  Point GetPosPixel() const;
  void SetSizePixel(const Size& size);
  Size GetSizePixel() const;
  void SetPosSizePixel(const Point& pos, const Size& size);
  // The size of the area inside the frame.
  Size GetOutputSizePixel() const;
  Point OutputToScreenPixel(const Point& pos) const;

  void GrabFocus();
  bool HasFocus() const;
  void ToTop();

  void SetFont(const Font& font);
  Font GetFont() const;
  void SetBackground(const Brush& brush);
  Brush GetBackground() const;
  // The colour the window shows at pos (window coordinates), as drawn now.
  Color GetPixel(const Point& pos) const;

  // Drawing state and drawing; used while Paint runs.
  void SetPen(const Pen& pen);
  const Pen& GetPen() const;
  void SetLineColor(Color color);
  void SetFillInBrush(const Brush& brush);
  const Brush& GetFillInBrush() const;
  void SetFillColor(Color color);
  // Text drawing colours; without them texts take the font's colour on no fill.
  void SetTextColor(Color color);
  void SetTextFillColor(Color color);
  // Saves and restores pen, fill and text colours.
  void Push();
  void Pop();
  void SetClipRegion(const Rect& rect);
  void SetClipRegion();  // no clipping
  void DrawText(const Point& pos, const String& text);
  // The text with the letter after "~" marked as the mnemonic ("~~" is a tilde).
  void DrawCtrlText(const Point& pos, const String& text);
  void DrawRect(const Rect& rect, std::uint32_t radiusX = 0, std::uint32_t radiusY = 0);
  void DrawLine(const Point& from, const Point& to);
  void Invert(const Rect& rect);
  std::int32_t GetTextWidth(const String& text) const;
  std::int32_t GetTextHeight() const;

  // The dotted focus frame around rect, drawn over the window until HideFocus.
  void ShowFocus(const Rect& rect);
  void HideFocus();
  // The mouse pointer's shape over the window.
  void SetPointer(PointerStyle style);
  PointerStyle GetPointer() const;
  // All mouse events go to this window until ReleaseMouse.
  void CaptureMouse();
  void ReleaseMouse();

  // Invalidate asks for a Paint soon; Update paints what is invalid now.
  void Invalidate();
  void Update();

  // Event handlers.
  virtual void Paint(const Rect& rect);
  virtual void KeyInput(const KeyEvent& event);
  virtual void MouseButtonDown(const MouseEvent& event);
  virtual void MouseButtonUp(const MouseEvent& event);
  virtual void MouseMove(const MouseEvent& event);
  virtual void MouseDoubleClick(const MouseEvent& event);
  virtual void GetFocus();
  virtual void LoseFocus();
  // The window changed its size or its position.
  virtual void Resize();
  virtual void Move();

  ui_WindowImpl* Impl() const { return m_impl.get(); }

 protected:
  // For the layer's own window kinds: hook is the Qt widget made for this
  // window (already a child of the parent's widget).
  Window(ui_Hook* hook, Window* parent);
  // Takes position, size, help text and the state styles of a control resource.
  void ApplyRes(const ui_ControlRes* res);

 private:
  std::unique_ptr<ui_WindowImpl> m_impl;
};

// A control: a window whose focus changes also go to its links.
class Control : public Window {
 public:
  explicit Control(Window* parent);
  Control(Window* parent, const ResId& id);
  ~Control() override;

  Link SetGetFocusHdl(const Link& link);
  const Link& GetGetFocusHdl() const { return m_getFocusHdl; }
  Link SetLoseFocusHdl(const Link& link);
  const Link& GetLoseFocusHdl() const { return m_loseFocusHdl; }

  // Call the get-focus and lose-focus links with this control.
  void GetFocus() override;
  void LoseFocus() override;

 protected:
  Control(ui_Hook* hook, Window* parent);

 private:
  Link m_getFocusHdl;
  Link m_loseFocusHdl;
};
