// The template language as cases: template text in, printed lines out.
#include <gtest/gtest.h>

#include "tb_fixture.h"

namespace {

struct Case {
  const char* id;
  const char* text;
  const char* lines;
};

const Case kCases[] = {
    {"plain", "Hallo Welt", "Hallo Welt"},
    {"lines", "a\nb\r\nc", "a|b|c"},
    {"comment", "[* nichts *]x", "x"},
    {"continuation", "a[!1]@\nb", "a1b"},
    {"integer", "[!1+2]", "3"},
    {"precedence", "[!2+3*4]", "14"},
    {"parentheses", "[!(1+2)*3]", "9"},
    {"unary minus", "[!-3+1]", "-2"},
    {"concatenation", "[!\"12\"+3]", "123"},
    {"text minus", "[!\"12\"-3]", "9"},
    {"integer division", "[!7/2]", "3"},
    {"negative division", "[!-7/2]", "-3"},
    {"percent", "[!20%50]", "10"},
    {"percent truncated", "[!15%10]", "1"},
    {"units times plain", "[!2mm*3]", "60"},
    {"units same", "[!3mm+2mm]", "5"},
    {"units mixed", "[!5+3mm]", "35"},
    {"equal", "[!3==3]", "1"},
    {"not equal", "[!3!=3]", "0"},
    {"texts compare as texts", "[!\"10\"<\"9\"]", "1"},
    {"number against text", "[!10>\"9\"]", "1"},
    {"less equal", "[!2<=2]", "1"},
    {"greater equal", "[!2>=3]", "0"},
    {"and", "[!1&&0]", "0"},
    {"or", "[!1||0]", "1"},
    {"not", "[!!0]", "1"},
    {"alpha test", "[!istalpha \"abc\"][!istalpha \"a1\"]", "10"},
    {"digit test", "[!istziffer \"123\"]", "1"},
    {"blank test", "[!istleer \"  \"]", "1"},
    {"variable", "[:x=5][!$x]", "5"},
    {"variable as name", "[:x=\"abc\"][!x]", "abc"},
    {"unknown variable is empty", "a[!$nie]b", "ab"},
    {"keyword any case", "[.FeTt]x[.FAUS]", "x"},
    {"skip lines", "[#1 1]\nweg\nda", "da"},
    {"skip lines not taken", "[#1 0]\nhier\nda", "hier|da"},
    {"label loop", "[:i=0][.marke a][:i=$i+1][!$i][#a $i<3]", "123"},
    {"label case", "[.MARKE Oben][:i=$i+1][!$i][#oben $i<2]", "12"},
    {"page feed", "a[.neueseite]b", "a|--- page 2 ---|b"},
    {"new lines", "a[.nz 2]b", "a|b"},
    {"header", "[.kopf]Kopf[.kopfende]Text", "Kopf|Text"},
    {"header on each page", "[.kopf]K[.kopfende]a[.neueseite]b", "K|a|--- page 2 ---|K|b"},
    {"header from page 2", "[.kopf 2]K[.kopfende]a[.neueseite]b", "a|--- page 2 ---|K|b"},
    {"footer", "[.fuss]F[.fussende]a", "a|F"},
    {"header end with blanks", "[.kopf]K[ .kopfende]x", "K|x"},
    {"system variable page", "a\n[!$seite]", "a|1"},
    {"page in header", "[.kopf]S[!$seite][.kopfende]a[.neueseite]b", "S1|a|--- page 2 ---|S2|b"},
    {"format decimals", "[(,2)!1.5]", "1,50"},
    {"two formats last wins", "[(,3)(,1)!2]", "2,0"},
    {"field format pads", "[{6}:t=\"ab\"][!$t]x", "ab    x"},
    {"input default", "[?name:\"vorbelegt\"][!$name]", "vorbelegt"},
    {"declare protects", "[:p=1][.schuetzen p][!$p]", "1"},
    {"tab grid", "a~b", "a b"},
    {"position", "[.setze_xy 10,0]x", "x"},
    {"rectangle", "[.rechteck 0,0,10,10]t", "t"},
    {"line with style", "[.linie 0,0,10,0 gestrichelt]t", "t"},
    {"table", "[.tab 50,100]a~b~c\n[.endtab]d", "a b c|d"},
    {"fast include text", "[.text plain]", "P1|P2"},
    {"include", "a [.baustein inc]b", "a inner b"},
    {"include exists", "[!vorhanden inc][!vorhanden fehlt]", "10"},
    {"macro", "[:m=\"[!7]\"][.makro $m]", "7"},
};

class LanguageTest : public ::testing::TestWithParam<Case> {};

TEST_P(LanguageTest, PrintsLines) {
  TbFixture f;
  f.blocks[{"INC", ""}] = "inner ";
  f.blocks[{"PLAIN", ""}] = "P1\nP2";
  const Case& c = GetParam();
  const TbResult r = f.Run(c.text);
  EXPECT_EQ(r.rc, RC_OK) << c.id << (r.messages.empty() ? "" : ": " + r.messages[0].text);
  EXPECT_EQ(TbJoin(r.lines), c.lines) << c.id;
}

INSTANTIATE_TEST_SUITE_P(Cases, LanguageTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& i) { return "c" + std::to_string(i.index); });

}  // namespace
