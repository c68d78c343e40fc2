// Scroll bars. The range runs from min to max; the thumb covers the visible
// size, so the thumb position runs from min to max - visible size. Scroll
// runs for every move the user makes, EndScroll when the move is over.
#pragma once

#include "platform/ui/ui_window.h"

enum class ScrollType { DontKnow, LineUp, LineDown, PageUp, PageDown, Drag, Set };

class ScrollBar : public Control {
 public:
  explicit ScrollBar(Window* parent, bool vertical);
  // The kind of the resource (HSCROLLBAR or VSCROLLBAR) gives the direction.
  ScrollBar(Window* parent, const ResId& id);
  ~ScrollBar() override;

  void SetRange(std::int32_t min, std::int32_t max);
  std::int32_t GetRangeMin() const { return m_min; }
  std::int32_t GetRangeMax() const { return m_max; }
  void SetThumbPos(std::int32_t pos);
  std::int32_t GetThumbPos() const;
  void SetVisibleSize(std::int32_t size);
  std::int32_t GetVisibleSize() const { return m_visible; }
  void SetLineSize(std::int32_t size);
  void SetPageSize(std::int32_t size);
  ScrollType GetType() const { return m_type; }

  Link SetScrollHdl(const Link& link);
  Link SetEndScrollHdl(const Link& link);
  virtual void Scroll();
  virtual void EndScroll();

 private:
  void ApplyRange();
  Link m_scrollHdl;
  Link m_endScrollHdl;
  std::int32_t m_min = 0;
  std::int32_t m_max = 100;
  std::int32_t m_visible = 0;
  ScrollType m_type = ScrollType::DontKnow;
};
