// Fixed texts and group boxes: controls that show a text and take no input.
#pragma once

#include "platform/ui/ui_window.h"

class FixedText : public Control {
 public:
  // style: RES_LEFT, RES_CENTER or RES_RIGHT alignment.
  explicit FixedText(Window* parent, std::uint32_t style = 0);
  FixedText(Window* parent, const ResId& id);
  void SetText(const String& text) override;
  String GetText() const override;
};

// A frame with a title drawn behind the controls placed on it.
class GroupBox : public Control {
 public:
  explicit GroupBox(Window* parent, std::uint32_t style = 0);
  GroupBox(Window* parent, const ResId& id);
  void SetText(const String& text) override;
  String GetText() const override;
};
