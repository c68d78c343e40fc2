#include "platform/ui/ui_box.h"

#include <gtest/gtest.h>

// Without a GUI every box answers with its safe choice, so a headless run
// never waits for a click and never confirms anything by itself.
TEST(UiBoxHeadless, AnswersWithTheSafeChoice) {
  struct Case { const char* id; std::uint16_t style; std::int16_t answer; };
  const Case cases[] = {
      {"ok", BOX_OK, BOXRET_OK},
      {"ok-cancel", BOX_OK_CANCEL, BOXRET_CANCEL},
      {"yes-no", BOX_YES_NO, BOXRET_NO},
      {"yes-no-cancel", BOX_YES_NO_CANCEL, BOXRET_CANCEL},
      {"retry-cancel", BOX_RETRY_CANCEL, BOXRET_CANCEL},
  };
  ASSERT_FALSE(ui_HasGui());
  for (const Case& c : cases) {
    EXPECT_EQ(ui_ShowBox(BoxKind::Query, c.style, "Titel", "Text"), c.answer) << c.id;
  }
}
