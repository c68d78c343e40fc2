// The template font table: the fonts behind the font numbers of templates,
// kept in the parameter store for user 0 and application "TV" (group
// "TV_Font" the font, group "TV_Font_Comment" the protected flag as a digit
// followed by the comment), keyed by the number in decimal.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/ut_rc.h"
#include "platform/ui/ui_types.h"
#include "print/tb_run.h"

struct TvFontEntry {
  std::int16_t number = 0;  // 0: a new font not saved yet
  bool protect = false;
  std::string comment;
  Font font;
};

// Every font whose two rows can be read, by number.
RC TvLoadFonts(std::int32_t db, std::vector<TvFontEntry>* fonts);

// Saves the entry under its number. oldNumber 0: a new font, refused with 103
// (box 85) when the number is used. A stored font saved under another number
// moves there; when that number belongs to another stored font, it is
// replaced only when confirmReplace answers yes, else nothing changes and the
// result is 14086.
RC TvSaveFont(std::int32_t db, const TvFontEntry& entry, std::int16_t oldNumber,
              bool (*confirmReplace)(void* context, std::int16_t number), void* context);

// Deletes font n; a protected font only when mayDeleteProtected.
RC TvDeleteFont(std::int32_t db, std::int16_t number, bool mayDeleteProtected);

// The font reader of template runs over the customer database.
bool tv_ReadTemplateFont(void* context, std::int32_t number, TvFont* font);
