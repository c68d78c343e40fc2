// The information dialog of the main program: working mode, program
// version and build, the installation's country and language, the release
// of the reference data, the user groups and the start-up text. A typed
// word on its shortcut table runs a scrolling text.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/ui_accel.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_dialog.h"
#include "platform/ui/ui_fixed.h"

// Resource numbers of the dialog and of its shortcut table.
constexpr std::uint16_t DLG_ABOUT = 4340;
constexpr std::uint16_t ACC_ABOUT = 4042;

class AboutDialog : public ModalDialog {
 public:
  explicit AboutDialog(Window* parent);
  ~AboutDialog() override;
  bool Close() override { return ModalDialog::Close(); }

  // One item of the shortcut table: 1 when handled, else 0.
  std::int32_t AccelHdl(Accelerator* accel);
  std::int32_t Item(std::uint16_t item);

  FixedText& Line(std::uint16_t id);
  const std::string& Word() const { return m_word; }
  // The number of scrolling steps of the last scrolling text.
  std::size_t ScrollSteps() const { return m_scrollSteps; }

 private:
  std::int32_t Ok(void*);
  void Scroll();

  PushButton m_ok;
  FixedText m_title;
  FixedText m_mode;
  FixedText m_version;
  FixedText m_data;
  FixedText m_country;
  FixedText m_group;
  FixedText m_startup;
  FixedText m_scroll;
  FixedText m_text75;
  FixedText m_text76;
  std::unique_ptr<Accelerator> m_accel;
  std::string m_word;
  std::size_t m_scrollSteps = 0;
  bool m_busy = false;
};
