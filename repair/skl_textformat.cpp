#include "repair/skl_textformat.h"

#include <cstring>
#include <vector>

#include "repair/skl_context.h"
#include "repair/skl_kadk.h"
#include "repair/skl_select.h"
#include "repair/skl_trace.h"
#include "tables/kvrrdatk.h"
#include "tables/kvrrkadk.h"

namespace {

const char* const kMacros[] = {"[.linie $X_ZWLINIE,$lese_y+1mm,$X_RRAND,$lese_y+1mm]",
                               "[.linie $X_LRAND,$lese_y+1mm,$X_RRAND,$lese_y+1mm]"};

bool Space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }
bool WordEnd(char c) { return c == '\0' || c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

void SetKind(t_KVRRKADK* row, const char* kind) {
  std::memcpy(row->KADK_KZ_ZEILE, kind, 2);
  row->KADK_KZ_ZEILE[2] = '\0';
}

void SetText(t_KVRRKADK* row, const std::string& text) {
  const std::size_t n = text.size() < sizeof row->KADK_FELD_4 - 1 ? text.size() : sizeof row->KADK_FELD_4 - 1;
  std::memcpy(row->KADK_FELD_4, text.data(), n);
  row->KADK_FELD_4[n] = '\0';
  row->KADK_FELD_4_ind = 0;
}

bool AnyColumn(const t_KVRRKADK& r) {
  const struct {
    const char* text;
    std::int16_t ind;
  } columns[] = {{r.KADK_FELD_1, r.KADK_FELD_1_ind}, {r.KADK_FELD_2, r.KADK_FELD_2_ind},
                 {r.KADK_FELD_3, r.KADK_FELD_3_ind}, {r.KADK_FELD_4, r.KADK_FELD_4_ind},
                 {r.KADK_FELD_5, r.KADK_FELD_5_ind}, {r.KADK_FELD_6, r.KADK_FELD_6_ind},
                 {r.KADK_FELD_7, r.KADK_FELD_7_ind}, {r.KADK_FELD_8, r.KADK_FELD_8_ind},
                 {r.KADK_FELD_9, r.KADK_FELD_9_ind}, {r.KADK_FELD_10, r.KADK_FELD_10_ind},
                 {r.KADK_FELD_11, r.KADK_FELD_11_ind}};
  for (const auto& c : columns)
    if (c.ind == 0 && c.text[0] != '\0') return true;
  return false;
}

RC Emit(t_KVRRKADK* row, const std::string& text, unsigned flags) {
  SetText(row, text);
  if (!AnyColumn(*row) && row->KADK_BLOCK != 17) return RC_OK;
  return skl_InsertDsInKadk(row, flags);
}

// The part word of the paint block's kind-3 texts that stands in the text
// as a whole word; its start, or npos.
RC FindPartWord(const std::string& text, std::string* word, std::size_t* at) {
  *at = std::string::npos;
  const t_SklContext& c = *g_pSklContext;
  const std::int16_t fza = c.fza;
  const std::int16_t kind = 3;
  t_KVRRDATK row;
  return skl_Select(c.dbRef, tab_KVRRDATK, "WHERE DATK_FZA = %s AND DATK_HST = 0 AND DATK_KZ_ART = %s ORDER BY DATK_LNR",
                    {skl_BindShort(&fza), skl_BindShort(&kind)}, &row, [&]() -> RC {
                      if (*at != std::string::npos) return RC_OK;
                      std::string w = row.DATK_TE_TEIL;
                      while (!w.empty() && Space(w.back())) w.pop_back();
                      if (w.empty()) return RC_OK;
                      const std::size_t found = text.find(w);
                      if (found == std::string::npos) return RC_OK;
                      std::size_t start = found;
                      while (start > 0 && !WordEnd(text[start - 1])) --start;
                      const std::size_t end = start + w.size();
                      if (text.compare(start, w.size(), w) != 0 || (end < text.size() && !WordEnd(text[end])))
                        return RC_OK;
                      *word = w;
                      *at = start;
                      return RC_OK;
                    });
}

const char* NextKind(const char* given, bool paragraphEnd) {
  static const char* const kRepeat[] = {"UB", "UW", "US", "UM", "LI"};
  for (const char* k : kRepeat)
    if (std::strncmp(given, k, 2) == 0) return k;
  if (std::strncmp(given, "HI", 2) == 0 || std::strncmp(given, "HN", 2) == 0) return paragraphEnd ? "H1" : "H0";
  return paragraphEnd ? "FZ" : "FB";
}

}  // namespace

RC skl_TextFormatUndInsKalk(std::string text, const char* word, const char* lineKind, int width, unsigned flags,
                            t_KVRRKADK* row, int indent) {
  if (!row) return skl_LogErr(RC_PARAM, "skl_TextFormatUndInsKalk", __LINE__);
  if (lineKind && *lineKind) SetKind(row, lineKind);
  while (text.size() > 1 && Space(text.back())) text.pop_back();
  if (text.empty()) return skl_LogErr(skl_InsertDsInKadk(row, flags), "skl_TextFormatUndInsKalk", __LINE__);
  for (const char* m : kMacros) {
    if (text != m) continue;
    SetText(row, text);
    return skl_LogErr(skl_InsertDsInKadk(row, flags), "skl_TextFormatUndInsKalk", __LINE__);
  }
  if (width > 200) width = 200;
  if (width < 3) width = 3;
  const bool pointMethod = g_pSklContext && g_pSklContext->kalkArt == 'P';
  // The flush-right word of the paint block.
  std::string flush;
  std::size_t flushAt = std::string::npos;
  if (row->KADK_BLOCK == 35 && !pointMethod) {
    if (word) {
      flush = word;
      if (!flush.empty() && flush.size() <= 30) flushAt = text.find(flush);
    } else if (g_pSklContext) {
      if (const RC rc = FindPartWord(text, &flush, &flushAt); rc != RC_OK)
        return skl_LogErr(rc, "skl_TextFormatUndInsKalk", __LINE__);
    }
  }
  if (width == 40 && text.compare(0, 2, "  ") == 0) width = 42;
  const bool block80Repeat = row->KADK_BLOCK == 80 && row->KADK_FELD_2_ind == 0;
  const std::size_t length = text.size();
  std::size_t start = 0;
  bool first = true;
  bool forceFb = false;
  RC rc = RC_OK;
  while (start < length && rc == RC_OK) {
    const bool hanging = indent == 1 && !first;
    const std::size_t rowWidth = static_cast<std::size_t>(hanging ? width - 2 : width);
    std::size_t i = start;
    if (!(first && indent == 1))
      while (i < length && text[i] == ' ') ++i;
    std::string out;
    std::vector<std::size_t> source;  // text index of every placed character
    bool paragraphEnd = false, writtenBreak = false, full = false, wordDone = false;
    while (i < length) {
      const char ch = text[i];
      if (ch == '\n') {
        ++i;
        paragraphEnd = true;
        break;
      }
      if (ch == '\\' && i + 1 < length && text[i + 1] == 'n') {
        i += 2;
        if (out.empty()) continue;
        writtenBreak = true;
        break;
      }
      if (ch == '\r') {  // a carriage return is never placed
        ++i;
        continue;
      }
      if (i == flushAt) {
        wordDone = true;
        i += flush.size();
        if (out.size() + flush.size() <= rowWidth) {
          out += std::string(rowWidth - out.size() - flush.size(), ' ') + flush;
          break;
        }
        // The word does not fit behind the text: the text, then the word
        // alone on a row of its own.
        if ((rc = Emit(row, (hanging ? "  " : "") + out, flags)) != RC_OK) break;
        (void)skl_InitKadkFelder(row, 1);
        SetKind(row, "FB");
        out = std::string(rowWidth - (flush.size() < rowWidth ? flush.size() : rowWidth), ' ') + flush;
        forceFb = true;
        break;
      }
      if (pointMethod && row->KADK_BLOCK == 35 && ch == ' ' && !out.empty() && out.back() == ' ') {
        ++i;
        continue;
      }
      if (out.size() == rowWidth) {
        full = true;
        break;
      }
      // A tab takes a blank's place: nothing of the text is lost.
      out += ch == '\t' ? ' ' : ch;
      source.push_back(i);
      ++i;
    }
    if (rc != RC_OK) break;
    if (full && !wordDone && !writtenBreak && i < length && !Space(text[i]) &&
        !(text[i] == '\\' && i + 1 < length && text[i + 1] == 'n')) {
      const std::size_t blank = out.rfind(' ');
      if (blank != std::string::npos && blank > 0) {
        i = source[blank] + 1;
        out.resize(blank);
      }
    }
    if ((rc = Emit(row, (hanging ? "  " : "") + out, flags)) != RC_OK) break;
    if (!block80Repeat) (void)skl_InitKadkFelder(row, 1);
    if (lineKind && *lineKind) SetKind(row, forceFb ? "FB" : NextKind(lineKind, paragraphEnd));
    forceFb = false;
    start = i;
    first = false;
  }
  return skl_LogErr(rc, "skl_TextFormatUndInsKalk", __LINE__);
}
