// The template font table in the parameter store.
#include "print/tb_fonts.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "base/cv2_globals.h"
#include "store/applparm.h"
#include "store/sb_parm.h"

namespace {

constexpr const char* kApp = "TV";
constexpr const char* kFont = "TV_Font";
constexpr const char* kComment = "TV_Font_Comment";

bool ReadEntry(utc_ApplParameter& p, std::int16_t number, TvFontEntry* e) {
  const std::string key = std::to_string(number);
  Font f;
  String c;
  if (!p.Read(&f, kFont, key.c_str(), utc_ApplParameter::READ_OWN_ONLY)) return false;
  if (!p.Read(&c, kComment, key.c_str(), utc_ApplParameter::READ_OWN_ONLY)) return false;
  e->number = number;
  e->font = f;
  e->protect = c.Len() > 0 && c.GetChar(0) == '1';
  e->comment = c.Len() > 0 ? c.Std().substr(1) : std::string();
  return true;
}

bool Exists(utc_ApplParameter& p, std::int16_t number) {
  Font f;
  return p.Read(&f, kFont, std::to_string(number).c_str(), utc_ApplParameter::READ_OWN_ONLY);
}

bool Remove(utc_ApplParameter& p, std::int16_t number) {
  const std::string key = std::to_string(number);
  return p.Delete(kFont, key.c_str(), 'F') && p.Delete(kComment, key.c_str(), 'S');
}

}  // namespace

RC TvLoadFonts(std::int32_t db, std::vector<TvFontEntry>* fonts) {
  if (db < 0 || fonts == nullptr) return RC_PARAM;
  utc_ApplParameter p(db, 0, kApp);
  std::vector<t_KtpaListEntry> rows;
  if (!p.List(kFont, nullptr, 'F', &rows)) return RC_FAIL;
  fonts->clear();
  for (const t_KtpaListEntry& row : rows) {
    TvFontEntry e;
    if (ReadEntry(p, static_cast<std::int16_t>(std::atoi(row.szSchluessel)), &e)) fonts->push_back(e);
  }
  std::sort(fonts->begin(), fonts->end(), [](const TvFontEntry& a, const TvFontEntry& b) { return a.number < b.number; });
  return RC_OK;
}

RC TvSaveFont(std::int32_t db, const TvFontEntry& entry, std::int16_t oldNumber,
              bool (*confirmReplace)(void* context, std::int16_t number), void* context) {
  if (db < 0 || entry.number < 1) return RC_PARAM;
  utc_ApplParameter p(db, 0, kApp);
  if (Exists(p, entry.number) && entry.number != oldNumber) {
    // A used number: a new font is refused; a moved font replaces the other
    // one only when the user says so.
    if (oldNumber == 0) return RC_DBCLASS1;
    if (confirmReplace == nullptr || !confirmReplace(context, entry.number)) return RC_TV_CANCEL;
  }
  if (oldNumber != 0 && !Remove(p, oldNumber)) return RC_FAIL;
  const std::string key = std::to_string(entry.number);
  String comment(entry.protect ? "1" : "0");
  comment.Append(entry.comment.c_str());
  if (!p.Write(entry.font, kFont, key.c_str()) || !p.Write(comment, kComment, key.c_str())) return RC_FAIL;
  return RC_OK;
}

RC TvDeleteFont(std::int32_t db, std::int16_t number, bool mayDeleteProtected) {
  if (db < 0 || number < 1) return RC_PARAM;
  utc_ApplParameter p(db, 0, kApp);
  TvFontEntry e;
  if (!ReadEntry(p, number, &e)) return RC_NOROW;
  if (e.protect && !mayDeleteProtected) return RC_TV_VARIABLE;
  return Remove(p, number) ? RC_OK : RC_FAIL;
}

bool tv_ReadTemplateFont(void*, std::int32_t number, TvFont* font) {
  if (cv2_lDbIdDisk < 0 || number < 1 || number > 32767) return false;
  utc_ApplParameter p(cv2_lDbIdDisk, 0, kApp);
  Font f;
  if (!p.Read(&f, kFont, std::to_string(number).c_str(), utc_ApplParameter::READ_OWN_ONLY)) return false;
  TvFont out;
  if (!f.name.IsEmpty()) out.font.face = f.name.Std();
  if (f.height > 0) out.font.size = f.height;
  out.font.bold = f.bold;
  out.font.italic = f.italic;
  *font = out;
  return true;
}
