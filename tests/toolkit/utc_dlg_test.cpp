#include "toolkit/utc_dlg.h"

#include "platform/ui/ui_window.h"
#include "tests/toolkit/tk_fixture.h"

namespace {

using UtcDlg = TkGui;

TEST_F(UtcDlg, DefinitionBlocksAreCutOutOfTheHelpText) {
  struct Case {
    const char* id;
    const char* help;
    const char* helpAfter;
    const char* block;
  };
  const Case cases[] = {
      {"no block", "Nur Hilfe", "Nur Hilfe", ""},
      {"middle", "Vorher /* $CONTROL=NUMFIELD[DEC:2] */ nachher", "Vorher  nachher",
       "$CONTROL=NUMFIELD[DEC:2]"},
      {"lower case, blanks", "/* $control = numfield [ dec : 2 , min: -5 ] */", "", "$CONTROL=NUMFIELD[DEC:2,MIN:-5]"},
      {"no end", "Hilfe /* $CONTROL=GRID[RO]", "Hilfe /* $CONTROL=GRID[RO]", ""},
      {"end before start", "*/ Hilfe /* x", "*/ Hilfe /* x", ""},
      {"two blocks", "a/*x*/b/*y*/c", "ab/*y*/c", "X"},
      {"tab stays", "/*a\tb*/", "", "A\tB"},
      {"umlaut", "/*\xE4*/", "", "\xC4"},
  };
  for (const Case& c : cases) {
    Window w(nullptr);
    w.SetHelpText(c.help);
    String block("old");
    GetRemoveHelpAttributes(&w, block);
    EXPECT_EQ(w.GetHelpText().Std(), c.helpAfter) << c.id;
    EXPECT_EQ(block.Std(), c.block) << c.id;
  }
}

TEST_F(UtcDlg, AttributesOfTheAskedKind) {
  struct Case {
    const char* id;
    const char* kind;
    const char* block;
    const char* attributes;
  };
  const Case cases[] = {
      {"simple", "NUMFIELD", "$CONTROL=NUMFIELD[DEC:2]", "DEC:2"},
      {"second definition", "GRID", "$CONTROL=COMBOBOX[LIST:3]$CONTROL=GRID[$CX=4,RO]", "$CX=4,RO"},
      {"first of two", "COMBOBOX", "$CONTROL=COMBOBOX[LIST:3]$CONTROL=GRID[RO]", "LIST:3"},
      {"no such kind", "DATEFIELD", "$CONTROL=NUMFIELD[DEC:2]", ""},
      {"case-sensitive kind", "numfield", "$CONTROL=NUMFIELD[DEC:2]", ""},
      {"nested bracket ends at the first ]", "GRID", "$CONTROL=GRID[A[B]C]", "A[B"},
      {"no closing bracket", "GRID", "$CONTROL=GRID[RO", ""},
      {"no bracket", "GRID", "$CONTROL=GRID", ""},
      {"no equals", "GRID", "$CONTROLGRID[RO]", ""},
      {"text between definitions", "GRID", "XX$CONTROL=COMBOBOX[]YY$CONTROL=GRID[NOEDIT]", "NOEDIT"},
  };
  for (const Case& c : cases) {
    String attributes("old");
    GetAttributesForControl(c.kind, c.block, attributes);
    EXPECT_EQ(attributes.Std(), c.attributes) << c.id;
  }
}

TEST_F(UtcDlg, MissingArgumentsAreParameterErrors) {
  String block("old");
  ut_SetLastErrorText("");
  GetRemoveHelpAttributes(nullptr, block);
  EXPECT_TRUE(block.IsEmpty());
  EXPECT_NE(ut_GetLastErrorText().find("GetRemoveHelpAttributes"), std::string::npos);
  String attributes("old");
  GetAttributesForControl("GRID", "RO", attributes);
  EXPECT_TRUE(attributes.IsEmpty());
  EXPECT_NE(ut_GetLastErrorText().find("GetAttributesForControl"), std::string::npos);
}

}  // namespace
