#include "platform/ui/ui_spin.h"

#include <utility>

SpinField::SpinField(Window* parent, std::uint32_t style) : Edit(parent, style) {}
SpinField::SpinField(Window* parent, const ResId& id) : Edit(parent, id) {}

void SpinField::Up() { (void)m_upHdl.Call(this); }
void SpinField::Down() { (void)m_downHdl.Call(this); }
void SpinField::First() { (void)m_firstHdl.Call(this); }
void SpinField::Last() { (void)m_lastHdl.Call(this); }

Link SpinField::SetUpHdl(const Link& link) { return std::exchange(m_upHdl, link); }
Link SpinField::SetDownHdl(const Link& link) { return std::exchange(m_downHdl, link); }
Link SpinField::SetFirstHdl(const Link& link) { return std::exchange(m_firstHdl, link); }
Link SpinField::SetLastHdl(const Link& link) { return std::exchange(m_lastHdl, link); }

void SpinField::KeyInput(const KeyEvent& event) {
  const KeyCode& key = event.GetKeyCode();
  const std::uint16_t code = key.GetCode();
  if (key.GetModifier() == 0 && code == KEY_UP) return Up();
  if (key.GetModifier() == 0 && code == KEY_DOWN) return Down();
  if (key.IsMod1() && code == KEY_HOME) return First();
  if (key.IsMod1() && code == KEY_END) return Last();
  Edit::KeyInput(event);
}
