// Control definition blocks: a control's help text may carry one block
// "/* ... */" holding definitions "$CONTROL=<kind>[<attributes>]". The
// program's controls cut the block out of their help text when they are
// built and read the attributes of their own kind.
#pragma once

#include "platform/tools/tl_string.h"

class Window;

// Splits a help text into the text without its first complete block and
// the block's inner text, blanks removed and upper-cased; without a block
// the text stays whole and the block is empty.
void SplitHelpText(const String& help, String* text, String* block);

// Cuts the first complete block out of the control's help text and gives its
// inner text, blanks removed and upper-cased; an empty block when there is
// none (the help text then stays as it is).
void GetRemoveHelpAttributes(Window* control, String& block);

// The attributes (blanks removed) of the first definition of kind (upper
// case) in block; empty when there is none. A block without "$CONTROL" is a
// parameter error.
void GetAttributesForControl(const String& kind, const String& block, String& attributes);
