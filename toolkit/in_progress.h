// The progress dialog: a step text and a bar of blocks with the percentage,
// shown while a long operation runs on the event-loop thread. The owner sets
// text and value between the steps of its work and deletes the dialog when
// the work ends; the wait pointer is on while the dialog exists.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/ui/ui_dialog.h"
#include "platform/ui/ui_fixed.h"

class IN_ProgressIndicator : public Control {
 public:
  IN_ProgressIndicator(Window* parent, std::uint16_t controlId);
  ~IN_ProgressIndicator() override;
  // Stores the value and repaints at once, before the caller goes on.
  void SetValue(std::int16_t percent);
  std::int16_t GetValue() const { return m_percent; }
  void Paint(const Rect& rect) override;
  // Left edges of the blocks drawn for a width and percentage: 9 pixels
  // wide, 1 apart, each only when it fits wholly in the filled share.
  static std::vector<std::int32_t> BlockPositions(std::int32_t width, std::int16_t percent);

 private:
  std::int16_t m_percent = 0;
};

class IN_ProgressDialog : public ModelessDialog {
 public:
  // Shown, centred on the parent (centreOnParent and a parent) or else on
  // the screen, when the constructor returns.
  IN_ProgressDialog(Window* parent, bool centreOnParent);
  ~IN_ProgressDialog() override;
  void SetText(const String& text) override;
  String GetText() const override { return m_text.GetText(); }
  void SetValue(std::int16_t percent) { m_indicator.SetValue(percent); }
  void SetTextAndValue(const String& text, std::int16_t percent);
  void Center();
  IN_ProgressIndicator& GetIndicator() { return m_indicator; }

 private:
  FixedText m_text;
  IN_ProgressIndicator m_indicator;
  Window* m_centreWindow;
};

// Centring rule of the progress and wait dialogs: the position that centres
// size on the window at (pos, area), in signed 16-bit arithmetic.
Point in_CentrePosition(const Size& size, const Point& pos, const Size& area);
// Puts the window in the middle of `on`, or of the screen without one.
void in_CentreWindow(Window& window, Window* on);
