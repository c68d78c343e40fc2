// Two small windows built in code:
//   QuickMessage  a modeless note sized to its text, optionally with a
//                 cancel button; the owner polls IsClosed while it works.
//   sbParInfo     a coloured label at the right edge of a window beside a
//                 target window, showing the business name and whether the
//                 program runs with "-par"; it collapses while the mouse
//                 pointer is over it, so that it never hides what is below.
#pragma once

#include <cstdint>

#include "platform/tools/tl_string.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_dialog.h"
#include "platform/ui/ui_fixed.h"
#include "platform/ui/ui_timer.h"

class utc_ControlList;

class QuickMessage : public ModelessDialog {
 public:
  QuickMessage(Window* parent, const String& text, bool withButton);
  ~QuickMessage() override;

  void ShowNow();
  bool Close() override;
  void ShowButton(bool withButton);
  void SetMessage(const String& text);
  bool IsClosed() const { return m_closed; }
  PushButton* GetCancelButton() { return &m_cancel; }
  FixedText* GetTextControl() { return &m_text; }

 private:
  void AutoSize();
  std::int32_t ButtonClick(Button*);

  bool m_closed = false;
  bool m_withButton = false;
  FixedText m_text;
  CancelButton m_cancel;
  OKButton m_ok;
};

constexpr std::int32_t PARINFO_WIDTH = 172;

class sbParInfo : public FixedText {
 public:
  sbParInfo(Window* parent, const ResId& id, std::uint16_t margin);
  ~sbParInfo() override;

  void Start(Window* target);
  void Paint(const Rect& rect) override;
  void Resize() override;
  // The layout for the current state; Resize runs it.
  void Layout();
  bool IsAway() const { return m_away; }
  bool HasPar() const { return m_par; }
  // One poll of the mouse pointer (the timer runs it every 100 ms).
  std::int32_t Poll(Timer*);
  // The poll's work for a pointer position in the parent's client area;
  // true when the state changed.
  bool UpdateAway(const Point& pointer);

 private:
  Window* m_parent;
  Window* m_target = nullptr;
  String m_text;
  bool m_par = false;
  bool m_away = true;
  Timer m_timer;
  std::uint16_t m_margin;
  bool m_layingOut = false;
};

// Creates the label from the parent's resource at resId, registers it in the
// control list as a fixed text and starts it beside target.
void sbParInfo_Create(Window* parent, Window* target, utc_ControlList* controls, sbParInfo** label,
                      std::uint16_t resId, std::uint16_t margin);
