// A spin field: an edit whose value the user steps up and down. The arrow
// keys Up and Down (and, with Ctrl, Home and End for the first and last
// value) call the virtual Up, Down, First and Last, which call their links
// with the field.
#pragma once

#include "platform/tools/tl_link.h"
#include "platform/ui/ui_edit.h"

class SpinField : public Edit {
 public:
  explicit SpinField(Window* parent, std::uint32_t style = 0);
  SpinField(Window* parent, const ResId& id);

  virtual void Up();
  virtual void Down();
  virtual void First();
  virtual void Last();
  Link SetUpHdl(const Link& link);
  Link SetDownHdl(const Link& link);
  Link SetFirstHdl(const Link& link);
  Link SetLastHdl(const Link& link);

  void KeyInput(const KeyEvent& event) override;

 private:
  Link m_upHdl;
  Link m_downHdl;
  Link m_firstHdl;
  Link m_lastHdl;
};
