#include "casestore/c_base_list.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "kxg_testdb.h"

namespace {

// A list of 16-bit keys whose read adds the given entries (text length 4,
// extra 2 bytes) and then answers with a chosen code.
class ShortList : public c_KeyShort_Text {
 public:
  ShortList(std::vector<std::pair<std::int16_t, const char*>> rows, RC end = RC_NOROW)
      : c_KeyShort_Text(4, 2), m_rows(std::move(rows)), m_end(end) {}

 protected:
  RC SqlRead() override {
    for (const auto& r : m_rows) {
      const char extra[2] = {static_cast<char>('a' + r.first), 'x'};
      RC rc = Add(r.first, r.second, extra);
      if (rc != RC_OK) return rc;
    }
    return m_end;
  }

 private:
  std::vector<std::pair<std::int16_t, const char*>> m_rows;
  RC m_end;
};

class TextList : public c_KeyText_Text {
 public:
  TextList() : c_KeyText_Text(3, 30, 0) {}
  bool addInRead = true;

 protected:
  RC SqlRead() override {
    if (!addInRead) return RC_OK;
    RC rc = Add("RO", "Rot", nullptr);
    if (rc == RC_OK) rc = Add("BLAU", "Blau", nullptr);  // key cut to 3
    if (rc == RC_OK) rc = Add("GR", "Gr\xFCn", nullptr);
    return rc;
  }
};

class ListTest : public KxgDbTest {};

TEST_F(ListTest, TextFieldPaddingAndCut) {
  ShortList list({{1, "ABCD"}, {2, "ABCDE"}, {3, "AB"}});
  ASSERT_EQ(list.Load(), RC_OK);
  ASSERT_EQ(list.Count(), 3u);
  EXPECT_STREQ(list.GetTextPtr(std::int16_t{1}), "ABCD");  // exactly the declared length: no cut
  EXPECT_STREQ(list.GetTextPtr(std::int16_t{2}), "ABCD");  // cut, still terminated
  EXPECT_STREQ(list.GetTextPtr(std::int16_t{3}), "AB  ");  // padded
  EXPECT_EQ(list.GetText(3).Std(), "AB");
  EXPECT_EQ(list.GetTextByNumber("3").Std(), "AB");
  EXPECT_EQ(list.GetTextByNumber("x").Std(), "");
  EXPECT_EQ(list.GetKeyString("AB").Std(), "3");
  EXPECT_EQ(*static_cast<char*>(list.FindExtraByNumber("2", 1)), 'x');
  const char probe = 'a' + 2;
  EXPECT_EQ(list.GetKeyStringByExtra(&probe, 1, 0).Std(), "2");
  EXPECT_TRUE(list.HasKey(1));
  EXPECT_FALSE(list.HasKey(9));
}

TEST_F(ListTest, FindKeyPadsTheProbe) {
  ShortList list({{1, "AB"}, {2, "ABCD"}});
  ASSERT_EQ(list.Load(), RC_OK);
  std::int16_t* key = list.FindKey("AB");
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(*key, 1);
  EXPECT_EQ(list.FindKeyExact("AB"), nullptr);       // unpadded probe against a padded field
  EXPECT_NE(list.FindKeyExact("AB  "), nullptr);
  EXPECT_EQ(list.FindKey("ABCDE"), nullptr);         // longer than the field, though a text begins with it
  EXPECT_EQ(list.FindKey(nullptr), nullptr);
}

TEST_F(ListTest, CursorRuleAndFailedLookup) {
  ShortList list({{1, "A"}, {2, "B"}, {3, "C"}});
  ASSERT_EQ(list.Load(), RC_OK);
  EXPECT_NE(list.GetTextPtr(std::int16_t{2}), nullptr);
  void* k;
  char* t;
  ASSERT_TRUE(list.GetCurrent(&k, &t, nullptr));
  EXPECT_EQ(t[0], 'B');  // the found entry is current
  EXPECT_EQ(list.GetTextPtr(std::int16_t{7}), nullptr);
  EXPECT_FALSE(list.GetCurrent(&k, &t, nullptr));  // past the last entry
  EXPECT_EQ(k, nullptr);
  EXPECT_NE(list.GetTextPtr(std::int16_t{1}), nullptr);  // scans from the first again
}

TEST_F(ListTest, LoadTwiceDoublesAndDeleteAllEmpties) {
  ShortList list({{1, "A"}, {2, "B"}});
  EXPECT_EQ(list.GetState(), RC_FAIL);
  ASSERT_EQ(list.Load(), RC_OK);
  ASSERT_EQ(list.Load(), RC_OK);
  EXPECT_EQ(list.Count(), 4u);
  list.DeleteAll();
  EXPECT_EQ(list.Count(), 0u);
  EXPECT_EQ(list.GetState(), RC_OK);
}

TEST_F(ListTest, FailedReadKeepsEntriesAndBlocksUse) {
  ShortList list({{1, "A"}}, RC_DBERR);
  EXPECT_EQ(list.Load(), RC_DBERR);
  EXPECT_EQ(list.Count(), 1u);
  EXPECT_EQ(list.GetNextEntry(true), nullptr);
  std::int16_t key = 0;
  String text;
  EXPECT_FALSE(list.GetNextKey(&key, &text, nullptr, true));
  const char entry[8] = {};
  EXPECT_EQ(list.Insert(entry, -1), RC_DBERR);
}

TEST_F(ListTest, AddOutsideLoad) {
  ShortList shortList({});
  EXPECT_EQ(shortList.Add(std::int16_t{4}, "X", nullptr), RC_OK);  // makes the list usable
  EXPECT_EQ(shortList.GetState(), RC_OK);
  EXPECT_EQ(shortList.GetText(4).Std(), "X");
  EXPECT_EQ(shortList.Add(std::int16_t{5}, nullptr, nullptr), RC_FAIL);

  TextList textList;
  textList.addInRead = false;
  ASSERT_EQ(textList.Load(), RC_OK);
  EXPECT_EQ(textList.Add("XX", "Text", nullptr), RC_FAIL);  // no record buffer outside the read
  EXPECT_EQ(textList.Count(), 0u);
}

TEST_F(ListTest, TextKeys) {
  TextList list;
  ASSERT_EQ(list.GetState(), RC_FAIL);
  ASSERT_EQ(list.Load(), RC_OK);
  EXPECT_EQ(list.GetText("RO").Std(), "Rot");
  EXPECT_EQ(list.GetText("BLA").Std(), "Blau");
  EXPECT_EQ(list.GetText("BLAU").Std(), "");  // longer than the key
  EXPECT_EQ(list.GetKey("Gr\xFCn").Std(), "GR");
  String key, text;
  ASSERT_TRUE(list.GetNextStrings(&key, &text, nullptr, true));
  EXPECT_EQ(key.Std(), "RO");
  ASSERT_TRUE(list.GetNextStrings(&key, &text, nullptr, false));
  EXPECT_EQ(text.Std(), "Blau");
}

TEST_F(ListTest, RemoveOperations) {
  ShortList list({{1, "A"}, {2, "B"}, {3, "C"}});
  ASSERT_EQ(list.Load(), RC_OK);
  EXPECT_EQ(list.RemoveAt(7), RC_NOROW);
  EXPECT_EQ(list.RemoveAt(0), RC_OK);
  int foreign = 0;
  EXPECT_EQ(list.Remove(&foreign), RC_NOROW);
  EXPECT_EQ(list.Remove(nullptr), RC_NOROW);
  EXPECT_EQ(list.Remove(list.GetAt(0)), RC_OK);
  EXPECT_EQ(list.Count(), 1u);
  EXPECT_EQ(list.GetText(3).Std(), "C");
  EXPECT_EQ(list.RemoveCurrent(), RC_OK);
  EXPECT_EQ(list.RemoveCurrent(), RC_NOROW);
}

TEST_F(ListTest, OneCharacterKeys) {
  class CharList : public c_KeyShortChar_Text {
   public:
    CharList() : c_KeyShortChar_Text(20, 0) { (void)Load(false); }

   protected:
    RC SqlRead() override {
      (void)Add('\0', "Keine", nullptr);
      return Add('\3', "Festbetrag", nullptr);
    }
  } list;
  EXPECT_EQ(list.GetTextByNumber("3").Std(), "Festbetrag");
  EXPECT_EQ(list.GetKeyString("Keine").Std(), "0");
  ASSERT_NE(list.GetKeyValue("Festbetrag"), nullptr);
  EXPECT_EQ(*list.GetKeyValue("Festbetrag"), 3);
  EXPECT_EQ(list.FindKeyForText("Festbetrag"), '\3');
  EXPECT_EQ(list.FindTextForKey('\0').Std(), "Keine");
  std::int16_t key = -1;
  String text;
  ASSERT_TRUE(list.GetNextKey16(&key, &text, nullptr, true));
  EXPECT_EQ(key, 0);
}

}  // namespace
