// Message boxes: a title, a message and the buttons of a style word
// (BOX_OK ... BOX_RETRY_CANCEL of ui_box.h, plus presentation bits); Execute
// runs the box modally and returns the answer of the pressed button.
#pragma once

#include <cstdint>

#include "platform/tools/tl_string.h"
#include "platform/ui/ui_box.h"

class Window;

class MessBox {
 public:
  MessBox(Window* parent, std::uint16_t style, const String& title, const String& message);
  virtual ~MessBox();
  MessBox(const MessBox&) = delete;
  MessBox& operator=(const MessBox&) = delete;

  std::int16_t Execute();
  void SetMessText(const String& message) { m_message = message; }
  const String& GetMessText() const { return m_message; }
  // The title.
  void SetText(const String& title) { m_title = title; }
  const String& GetText() const { return m_title; }
  std::uint16_t GetStyle() const { return m_style; }

 protected:
  MessBox(BoxKind kind, Window* parent, std::uint16_t style, const String& message);

 private:
  BoxKind m_kind = BoxKind::Info;
  Window* m_parent;
  std::uint16_t m_style;
  String m_title;
  String m_message;
};

// Boxes of one kind each; the title is the application's name.
class InfoBox : public MessBox {
 public:
  InfoBox(Window* parent, const String& message) : MessBox(BoxKind::Info, parent, BOX_OK, message) {}
  InfoBox(Window* parent, std::uint16_t style, const String& message) : MessBox(BoxKind::Info, parent, style, message) {}
};

class ErrorBox : public MessBox {
 public:
  ErrorBox(Window* parent, std::uint16_t style, const String& message) : MessBox(BoxKind::Error, parent, style, message) {}
};

class WarningBox : public MessBox {
 public:
  WarningBox(Window* parent, std::uint16_t style, const String& message)
      : MessBox(BoxKind::Warning, parent, style, message) {}
};

class QueryBox : public MessBox {
 public:
  QueryBox(Window* parent, std::uint16_t style, const String& message) : MessBox(BoxKind::Query, parent, style, message) {}
};
