#include "toolkit/c_kba.h"

#include <gtest/gtest.h>

namespace {

TEST(CKba, KeysAreNormalisedAndChecked) {
  struct Case {
    const char* text;
    bool hst;  // manufacturer key, else type key
    const char* value;
    bool valid;
  };
  const Case cases[] = {
      {" 7 ", true, "0007", true},  {"0", true, "0000", false},    {"", true, "0000", false},
      {"abcd", true, "ABCD", true}, {"12345", true, "12345", false}, {"a1", false, "0A1", true},
      {"wxyz", false, "WXYZ", false}, {"", false, "000", false},    {"\xE4" "b", false, "0\xC4" "B", true},
  };
  for (const Case& c : cases) {
    if (c.hst) {
      c_KBA_HST key(c.text);
      EXPECT_EQ(key.GetValue().Std(), c.value) << c.text;
      EXPECT_EQ(key.IsValid(), c.valid) << c.text;
    } else {
      c_KBA_TYP key(c.text);
      EXPECT_EQ(key.GetValue().Std(), c.value) << c.text;
      EXPECT_EQ(key.IsValid(), c.valid) << c.text;
    }
  }
}

TEST(CKba, LeadsOnlyWhenActiveAndValid) {
  c_Kba kba;
  EXPECT_EQ(kba.Keys().GetHst().GetValue().Std(), "0000");
  EXPECT_EQ(kba.Keys().GetTyp().GetValue().Std(), "000");
  EXPECT_FALSE(kba.IsValid());
  kba.Keys().SetHst("0603");
  kba.Keys().SetTyp("abc");
  kba.SetLeading(true);
  EXPECT_FALSE(kba.IsValid());
  EXPECT_FALSE(kba.IsLeading());
  kba.SetActive(true);
  EXPECT_TRUE(kba.IsLeading());
  kba.Keys().SetTyp("0");
  EXPECT_FALSE(kba.IsLeading());
}

}  // namespace
