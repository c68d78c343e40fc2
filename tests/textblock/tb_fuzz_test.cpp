// A bounded fuzz run of the template scanner, parser and interpreter: mutated
// templates must end with a result, never with a crash, a hang or a leak
// (the test build runs under the sanitizers).
#include <gtest/gtest.h>

#include <random>

#include "tb_fixture.h"
#include "tests/pg/kxt_db.h"

namespace {

const char* const kSeeds[] = {
    "Hallo [!1+2] Welt",
    "[:i=0][.marke a][:i=$i+1][!$i][#a $i<3]",
    "[.kopf 2,4]K[!$seite][.kopfende][.fuss]F[.fussende]a[.neueseite]b",
    "[.tab 50,-100][.tabkopf]A~B[.tabkopfende][.tabfuss]S[.tabfussende]x~1,5\n[.endtab]",
    "[(-10,2,5,6)!3.5][{4,2}:t=\"ab\"][?1,n name:\"7\"][!$:1:2]",
    "[.rechteck 0,0,10mm,1cm gestrichelt linienfarbe 1,2,3 voll fuellfarbe 4,5,6][.linie 0,0,1,1]",
    "[#1 $x==\"a\"||$y!=2&&!istleer \"b\"]\nweg\n[.zeilenblock 3]a\nb\nc",
    "[.baustein inc][.text inc][!vorhanden .stamm inc][.makro $m][.schrift 2][.fett]x[.faus]",
    "[* Kommentar *]a~b~~c@\nd[.setze_xy ,5][:lrand=25][!$lrand][:schrhoehe=4]",
    "[.tabulator 20,-40,60]a~b~c[.nz 2][.neustart][.schacht 1][.duplex][.simplex]",
};

const char* const kPieces[] = {"[", "]", "(", ")", "{", "}", "\"", "$", "#", "?", "!", ":", "=", ",", "@\n",
                               "~", "\n", "[*", "*]", ".kopf", ".kopfende", ".tab", ".endtab", ".marke a",
                               "#a 1", ".baustein inc", ".makro $m", "99999999999", "1.5e", "-", "%", "/0"};

TEST(TextBlockFuzz, MutatedTemplatesEndWithAResult) {
  // No database is touched: one run serves both backends.
  if (kxt_OnPostgres()) GTEST_SKIP();
  TbFixture f;
  f.blocks[{"INC", ""}] = "[.baustein inc]x";
  std::mt19937 rng(20261217);
  int runs = 0;
  for (int round = 0; round < 200; ++round) {
    for (const char* seed : kSeeds) {
      std::string t = seed;
      const int edits = 1 + static_cast<int>(rng() % 4);
      for (int e = 0; e < edits; ++e) {
        const std::size_t at = t.empty() ? 0 : rng() % (t.size() + 1);
        switch (rng() % 4) {
          case 0: t.insert(at, kPieces[rng() % (sizeof kPieces / sizeof *kPieces)]); break;
          case 1: if (at < t.size()) t.erase(at, 1 + rng() % 3); break;
          case 2: if (at < t.size()) t[at] = static_cast<char>(rng() % 256); break;
          default: t.insert(at, t.substr(rng() % (t.size() + 1), rng() % 12)); break;
        }
      }
      f.answerOk = (rng() % 2) == 0;
      const TbResult r = f.Run(t);
      (void)r;
      const TbResult c = f.Check(t);
      (void)c;
      ++runs;
    }
  }
  EXPECT_EQ(runs, 2000);
}

}  // namespace
