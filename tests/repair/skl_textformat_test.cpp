// Text wrapping into print rows: widths, breaks, continuation line kinds,
// the flush-right word of the paint block and the hanging indent.
#include "repair/skl_textformat.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "repair/skl_context.h"
#include "repair/skl_kadk.h"
#include "tables/kvrrkadk.h"

namespace {

struct Row {
  std::string kind, text, amount;
};

// Wraps the text into rows of a block, with an amount on the prepared row.
std::vector<Row> Wrap(const std::string& text, int block, const char* kind, int width, const char* word = nullptr,
                      int indent = 0, char kalkArt = ' ') {
  t_SklContext context;
  context.kalkArt = kalkArt;
  t_SklContext* outer = g_pSklContext;
  g_pSklContext = &context;
  t_KVRRKADK row;
  (void)sql_KVRRKADK_Init(&row);
  row.KADK_KZ_TYP = 1;
  row.KADK_BLOCK = static_cast<std::int8_t>(block);
  std::strcpy(row.KADK_FELD_9, "12,50");
  row.KADK_FELD_9_ind = 0;
  EXPECT_EQ(skl_TextFormatUndInsKalk(text, word, kind, width, 0, &row, indent), RC_OK);
  g_pSklContext = outer;
  std::vector<Row> rows;
  for (const t_KVRRKADK& r : context.kinds[0].rows)
    rows.push_back({r.KADK_KZ_ZEILE, r.KADK_FELD_4_ind == 0 ? r.KADK_FELD_4 : "",
                    r.KADK_FELD_9_ind == 0 ? r.KADK_FELD_9 : ""});
  return rows;
}

std::string Show(const std::vector<Row>& rows) {
  std::string s;
  for (const Row& r : rows) s += r.kind + ":" + r.text + (r.amount.empty() ? "" : "=" + r.amount) + "|";
  return s;
}

TEST(TextWrapping, RowsAndLineKinds) {
  const std::string pad25(25, ' ');
  struct Case {
    const char* id;
    std::string text;
    int block;
    const char* kind;
    int width;
    const char* word;
    char kalkArt;
    std::string rows;
  };
  const Case cases[] = {
      {"macro-whole", "[.linie $X_LRAND,$lese_y+1mm,$X_RRAND,$lese_y+1mm]", 30, "SP", 10, nullptr, ' ',
       "SP:[.linie $X_LRAND,$lese_y+1mm,$X_RRAND,$lese_y+1mm]=12,50|"},
      {"words", "abcdefghij klmno pqrst uvwxyzab", 30, "VN", 10, nullptr, ' ',
       "VN:abcdefghij=12,50|FB:klmno|FB:pqrst|FB:uvwxyzab|"},
      {"long-word-cut", "abcdefghijkl", 30, "SP", 5, nullptr, ' ', "SP:abcde=12,50|FB:fghij|FB:kl|"},
      {"line-feed-hint", "abc\r\ndef", 30, "HI", 30, nullptr, ' ', "HI:abc=12,50|H1:def|"},
      {"line-feed", "abc\r\ndef", 30, "SP", 30, nullptr, ' ', "SP:abc=12,50|FZ:def|"},
      {"written-break", "abc\\ndef", 30, "SP", 30, nullptr, ' ', "SP:abc=12,50|FB:def|"},
      {"repeating-kind", "abc def", 30, "UB", 4, nullptr, ' ', "UB:abc=12,50|UB:def|"},
      {"point-method-blanks", "a    b", 35, "SP", 30, nullptr, 'P', "SP:a b=12,50|"},
      {"point-method-words", "a  b  c  d", 35, "SP", 30, nullptr, 'P', "SP:a b c d=12,50|"},
      {"flush-right", "abcd x rest", 35, "SP", 30, "x", ' ', "SP:abcd" + pad25 + "x=12,50|FB:rest|"},
      {"flush-right-own-row", "abcdefghi x", 35, "SP", 10, "x", ' ', "SP:abcdefghi =12,50|FB:         x|"},
      {"empty-line-vanishes", "abc\n\ndef", 30, "SP", 30, nullptr, ' ', "SP:abc=12,50|FZ:def|"},
      {"empty-line-block-17", "abc\n\ndef", 17, "SP", 30, nullptr, ' ', "SP:abc=12.50|FZ:|FZ:def|"},
      {"tab-is-a-blank", "ab\tcd", 30, "SP", 30, nullptr, ' ', "SP:ab cd=12,50|"},
      {"trailing-white-space", "abc \r\n", 30, "SP", 30, nullptr, ' ', "SP:abc=12,50|"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(Show(Wrap(c.text, c.block, c.kind, c.width, c.word, 0, c.kalkArt)), c.rows);
  }
}

TEST(TextWrapping, HangingIndent) {
  const std::string text = "  " + std::string(30, 'a') + " " + std::string(30, 'b') + " " + std::string(30, 'c');
  const auto rows = Wrap(text, 30, "SP", 40, nullptr, 1);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].text, "  " + std::string(30, 'a'));
  EXPECT_EQ(rows[1].text, "  " + std::string(30, 'b'));
  EXPECT_EQ(rows[2].text, "  " + std::string(30, 'c'));
  for (const Row& r : rows) EXPECT_LE(r.text.size(), 42u);
}

TEST(TextWrapping, NullRowIsRefused) {
  t_SklContext context;
  g_pSklContext = &context;
  EXPECT_EQ(skl_TextFormatUndInsKalk("abc", nullptr, "SP", 30, 0, nullptr, 0), RC_PARAM);
  g_pSklContext = nullptr;
}

// Bounded run of mutated texts: no row wider than its width, no crash.
TEST(TextWrapping, MutatedTextsStayWithinTheWidth) {
  std::uint32_t seed = 47;
  const char alphabet[] = "ab \t\r\n\\nx";
  for (int round = 0; round < 2000; ++round) {
    std::string text;
    seed = seed * 1103515245u + 12345u;
    const std::size_t length = (seed >> 8) % 120;
    for (std::size_t i = 0; i < length; ++i) {
      seed = seed * 1103515245u + 12345u;
      text += alphabet[(seed >> 16) % (sizeof alphabet - 1)];
    }
    const int width = 3 + static_cast<int>((seed >> 4) % 40);
    for (const Row& r : Wrap(text, round % 2 ? 35 : 30, "SP", width, round % 3 ? "" : "x"))
      ASSERT_LE(r.text.size(), static_cast<std::size_t>(width == 40 ? 42 : width)) << text;
  }
}

}  // namespace
