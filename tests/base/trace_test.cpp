#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/ut_error.h"
#include "base/ut_trace.h"
#include "tests/base/trace_testutil.h"

namespace {

std::string Hex(const void* p) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%p", p);
  return buf;
}

// ---------------------------------------------------------------------------
// Trace writer

TEST(TraceWriter, NoTraceFileWritesAndDeletesNothing) {
  TraceFolder folder;
  std::FILE* fp = std::fopen(folder.TraceFile().c_str(), "w");
  ASSERT_NE(fp, nullptr);
  std::fclose(fp);
  ut_SetTraceFile(nullptr);
  ut_TracePrintf("a.cpp", 1, "text");
  ut_TracePrintf(nullptr, 0, nullptr);
  ut_SetTraceFile("");
  ut_TracePrintf("a.cpp", 1, "text");
  ut_TracePrintf(nullptr, 0, nullptr);
  EXPECT_TRUE(std::filesystem::exists(folder.TraceFile()));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Dir()),
                          std::filesystem::directory_iterator()),
            1);
  EXPECT_TRUE(TraceFolder::RawLines(folder.TraceFile()).empty());
}

TEST(TraceWriter, PrefixColumns) {
  struct Case {
    const char* file;
    unsigned line;
    const char* name;
    const char* lineText;
  };
  const Case cases[] = {
      {"abcdefghijklmn", 83, "abcdefghijkl", "0083"},  // 14 characters: cut to 12
      {"ab.cc", 7, "       ab.cc", "0007"},            // right-aligned
      {"C:\\KX\\SRC\\ut_tools.cpp", 12345, "ut_tools.cpp", "12345"},
      {"/work/main/base/x.cpp", 0, "       x.cpp", "0000"},
      {"C:\\mixed/dir\\y.cpp", 1, "       y.cpp", "0001"},
      {nullptr, 9, "            ", "0009"},  // null file: empty name
      {"dir\\", 2, "            ", "0002"},  // nothing after the separator
  };
  TraceFolder folder;
  for (const Case& c : cases) ut_TracePrintf(c.file, c.line, "Entry %d", 1);
  const std::vector<TraceLine> lines = folder.Lines();
  ASSERT_EQ(lines.size(), std::size(cases));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(lines[i].name, cases[i].name);
    EXPECT_EQ(lines[i].line, cases[i].lineText);
    EXPECT_EQ(lines[i].text, "Entry 1");
  }
}

TEST(TraceWriter, ExactPrefixLayout) {
  TraceFolder folder;
  ut_TracePrintf("C:\\src\\0123456789", 83, "Entry");
  const std::vector<std::string> raw = TraceFolder::RawLines(folder.TraceFile());
  ASSERT_EQ(raw.size(), 1u);
  // Two blanks, the base name, blank, 0083, blank, hh:mm:ss.mmm, colon, two blanks.
  EXPECT_EQ(raw[0].substr(0, 18), "  0123456789 0083 ");
  EXPECT_EQ(raw[0].size(), 18u + 12u + 3u + 5u);
  EXPECT_EQ(raw[0].substr(30), ":  Entry");
}

TEST(TraceWriter, DeletingCallRemovesTheFile) {
  TraceFolder folder;
  ut_TracePrintf("a.cpp", 1, "one");
  ASSERT_TRUE(std::filesystem::exists(folder.TraceFile()));
  ut_TracePrintf(nullptr, 0, nullptr);
  EXPECT_FALSE(std::filesystem::exists(folder.TraceFile()));
  ut_TracePrintf("a.cpp", 2, "two");
  EXPECT_EQ(folder.Lines().size(), 1u);
}

TEST(TraceWriter, UnopenableFileIsSilent) {
  TraceFolder folder;
  const std::string missing = (folder.Dir() / "no" / "such" / "trace.txt").string();
  ut_SetTraceFile(missing.c_str());
  ut_TracePrintf("a.cpp", 1, "lost");
  EXPECT_FALSE(std::filesystem::exists(missing));
}

// ---------------------------------------------------------------------------
// Function trace

void Inner(bool withMsg) {
  c_FnTrace trace("B::Run", "C:\\src\\b.cpp", 20);
  if (withMsg) trace.Msg("Die Where-Klausel: x");
}

TEST(FunctionTrace, NestedScopesIndentAndUnwind) {
  TraceFolder folder;
  ut_TraceWord = 1;
  {
    c_FnTrace outer("A::Run", "C:\\src\\a.cpp", 10);
    EXPECT_EQ(ut_TraceDepth(), 1);
    Inner(true);
    EXPECT_EQ(ut_TraceDepth(), 1);
  }
  EXPECT_EQ(ut_TraceDepth(), 0);
  const std::vector<TraceLine> lines = folder.Lines();
  ASSERT_EQ(lines.size(), 5u);
  const std::string expected[] = {"   >> A::Run", "      >> B::Run", "         Die Where-Klausel: x",
                                  "      << B::Run", "   << A::Run"};
  const char* expectedFile[] = {"       a.cpp", "       b.cpp", "       b.cpp", "       b.cpp",
                                "       a.cpp"};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].text, expected[i]) << i;
    EXPECT_EQ(lines[i].name, expectedFile[i]) << i;
  }
  EXPECT_EQ(lines[2].line, "0020");
}

TEST(FunctionTrace, PercentSignsAreWrittenLiterally) {
  TraceFolder folder;
  ut_TraceWord = 1;
  {
    c_FnTrace trace("Rabatt%s::Calc%d", "p.cpp", 1);
    trace.Msg("100% von %s");
  }
  const std::vector<TraceLine> lines = folder.Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].text, "   >> Rabatt%s::Calc%d");
  EXPECT_EQ(lines[1].text, "      100% von %s");
  EXPECT_EQ(lines[2].text, "   << Rabatt%s::Calc%d");
}

TEST(FunctionTrace, WordZeroWritesNothingAndKeepsDepth) {
  TraceFolder folder;
  {
    c_FnTrace trace("A::Run", "a.cpp", 1);
    EXPECT_EQ(ut_TraceDepth(), 0);
    trace.Msg(nullptr);
    trace.Msg("");
  }
  EXPECT_EQ(ut_TraceDepth(), 0);
  EXPECT_TRUE(folder.Lines().empty());
}

TEST(FunctionTrace, TraceSwitchedOnInsideAScopeNeverGoesBelowZero) {
  TraceFolder folder;
  {
    c_FnTrace trace("A::Run", "a.cpp", 1);
    ut_TraceWord = 1;
  }
  EXPECT_EQ(ut_TraceDepth(), 0);
  const std::vector<TraceLine> lines = folder.Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "<< A::Run");
  // A following scope starts at depth 1 again.
  { c_FnTrace trace("C::Run", "c.cpp", 1); }
  EXPECT_EQ(folder.Lines().back().text, "   << C::Run");
}

// ---------------------------------------------------------------------------
// Memory trace

TEST(MemoryTrace, SizeZeroAllocatesOneByte) {
  TraceFolder folder;
  auto* block = static_cast<char*>(ut_AddMallocBlock(0, "m.cpp", 1));
  ASSERT_NE(block, nullptr);
  block[0] = 'x';  // the sanitizer catches a zero-byte block
  ut_RemoveMallocBlock(block);
}

TEST(MemoryTrace, VerboseLinesNameTheAllocatingPlace) {
  TraceFolder folder;
  ut_MemTraceInit();
  ut_MemTrace = 1;
  ut_MemTraceVerbose = 1;
  void* block = ut_AddMallocBlock(8, "C:\\src\\alloc.cpp", 11);
  void* moved = ut_ReallockBlock(block, 4000, "resize.cpp", 12);
  int* object = new int(5);
  ut_AddNewBlock(object, "obj.cpp", 13);
  delete static_cast<int*>(ut_RemoveNewBlock(object));
  ut_RemoveMallocBlock(moved);

  const std::vector<TraceLine> lines = folder.Lines();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0].text, "Malloc 8 Bytes at " + Hex(block));
  EXPECT_EQ(lines[0].name, "   alloc.cpp");
  EXPECT_EQ(lines[1].text, "ReAlloc 4000 Bytes from " + Hex(block) + " to " + Hex(moved));
  EXPECT_EQ(lines[1].name, "  resize.cpp");
  EXPECT_EQ(lines[2].text, "New " + Hex(object));
  EXPECT_EQ(lines[3].text, "Delete " + Hex(object));
  EXPECT_EQ(lines[3].name, "     obj.cpp");
  EXPECT_EQ(lines[3].line, "0013");
  // The release names the place of the last allocation or resize.
  EXPECT_EQ(lines[4].text, "Free " + Hex(moved));
  EXPECT_EQ(lines[4].name, "  resize.cpp");
  EXPECT_EQ(lines[4].line, "0012");
}

TEST(MemoryTrace, VerboseWithoutRecordsWritesNoReleaseLines) {
  TraceFolder folder;
  ut_MemTraceVerbose = 1;  // "-x" without "-m"
  void* block = ut_AddMallocBlock(3, "a.cpp", 1);
  block = ut_ReallockBlock(block, 6, "a.cpp", 2);
  int* object = new int(1);
  ut_AddNewBlock(object, "a.cpp", 3);
  delete static_cast<int*>(ut_RemoveNewBlock(object));
  ut_RemoveMallocBlock(block);
  std::vector<std::string> texts;
  for (const TraceLine& l : folder.Lines()) texts.push_back(l.text.substr(0, l.text.find(' ')));
  EXPECT_EQ(texts, (std::vector<std::string>{"Malloc", "ReAlloc", "New"}));
  EXPECT_TRUE(ut_GetLastErrorText().empty());
}

TEST(MemoryTrace, BadArgumentsAreParameterErrors) {
  TraceFolder folder;
  ut_TraceWord = 1;
  int dummy = 0;
  struct Case {
    const char* function;
    bool (*call)(int*);
  };
  const Case cases[] = {
      {"ut_AddMallocBlock", [](int*) { return ut_AddMallocBlock(4, nullptr, 1) == nullptr; }},
      {"ut_RemoveMallocBlock", [](int*) { ut_RemoveMallocBlock(nullptr); return true; }},
      {"ut_ReallockBlock", [](int*) { return ut_ReallockBlock(nullptr, 4, "a.cpp", 1) == nullptr; }},
      {"ut_ReallockBlock", [](int* p) { return ut_ReallockBlock(p, 4, nullptr, 1) == nullptr; }},
      {"ut_AddNewBlock", [](int*) { return ut_AddNewBlock(nullptr, "a.cpp", 1) == nullptr; }},
      {"ut_AddNewBlock", [](int* p) { return ut_AddNewBlock(p, nullptr, 1) == p; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.function);
    const std::size_t before = folder.Lines().size();
    EXPECT_TRUE(c.call(&dummy));
    const std::vector<TraceLine> lines = folder.Lines();
    ASSERT_EQ(lines.size(), before + 1);
    EXPECT_EQ(lines.back().name, "    ut_trace");
    EXPECT_EQ(lines.back().text.rfind(std::string(c.function) + " ut_ParameterError in Line ", 0), 0u);
  }
  // A null object to withdraw is no error.
  EXPECT_EQ(ut_RemoveNewBlock(nullptr), nullptr);
  EXPECT_EQ(folder.Lines().size(), std::size(cases));
}

TEST(MemoryTrace, BlockFromBeforeTheTraceIsReportedAndStillFreed) {
  TraceFolder folder;
  ut_TraceWord = 1;
  void* early = ut_AddMallocBlock(16, "a.cpp", 1);
  void* early2 = ut_AddMallocBlock(16, "a.cpp", 2);
  ut_MemTraceInit();
  ut_MemTrace = 1;
  ut_RemoveMallocBlock(early);  // leak checker: must really be freed
  ASSERT_EQ(folder.Lines().size(), 1u);
  EXPECT_NE(folder.Lines()[0].text.find("ut_RemoveMallocBlock ut_ParameterError"), std::string::npos);

  // A resize of an unknown block is reported and then recorded.
  void* moved = ut_ReallockBlock(early2, 32, "b.cpp", 7);
  ASSERT_EQ(folder.Lines().size(), 2u);
  EXPECT_NE(folder.Lines()[1].text.find("ut_ReallockBlock ut_ParameterError"), std::string::npos);
  ut_SetMemReportFolder(folder.Dir().c_str());
  ut_MemTraceReport();
  EXPECT_EQ(TraceFolder::RawLines(folder.Dir() / "KX_MEM.TXT"),
            std::vector<std::string>{"b.cpp 7 at " + Hex(moved)});
  ut_RemoveMallocBlock(moved);
}

TEST(MemoryTrace, ReportListsWhatIsLeftMallocBlocksFirst) {
  TraceFolder folder;
  ut_SetMemReportFolder(folder.Dir().c_str());
  ut_MemTraceInit();
  ut_MemTrace = 1;
  int* object = new int(3);
  ut_AddNewBlock(object, "C:\\src\\obj.cpp", 40);
  void* a = ut_AddMallocBlock(1, "C:\\src\\a.cpp", 1);
  void* b = ut_AddMallocBlock(2, "C:\\src\\b.cpp", 2);
  void* c = ut_AddMallocBlock(3, "C:\\src\\c.cpp", 65535);
  ut_RemoveMallocBlock(b);
  ut_OutOfMemory = 1;  // no new records while the heap is exhausted
  void* d = ut_AddMallocBlock(4, "d.cpp", 4);
  ut_OutOfMemory = 0;

  ut_MemTraceReport();
  EXPECT_EQ(TraceFolder::RawLines(folder.Dir() / "KX_MEM.TXT"),
            (std::vector<std::string>{"C:\\src\\a.cpp 1 at " + Hex(a), "C:\\src\\c.cpp 65535 at " + Hex(c),
                                      "C:\\src\\obj.cpp 40 at " + Hex(object)}));
  // After the report nothing is recorded any more: no errors on release.
  ut_RemoveMallocBlock(a);
  ut_RemoveMallocBlock(c);
  ut_RemoveMallocBlock(d);
  delete static_cast<int*>(ut_RemoveNewBlock(object));
  EXPECT_TRUE(ut_GetLastErrorText().empty());
}

TEST(MemoryTrace, ReportGoesToTheTraceFolderWithoutATemporaryFolder) {
  TraceFolder folder;
  ut_MemTraceInit();
  ut_MemTrace = 1;
  void* a = ut_AddMallocBlock(1, "a.cpp", 1);
  ut_RemoveMallocBlock(a);
  ut_MemTraceReport();
  const std::filesystem::path report = folder.Dir() / "KX_MEM.TXT";
  ASSERT_TRUE(std::filesystem::exists(report));
  EXPECT_EQ(std::filesystem::file_size(report), 0u);  // everything was freed
}

TEST(MemoryTrace, NoReportWithoutTheFlag) {
  TraceFolder folder;
  ut_SetMemReportFolder(folder.Dir().c_str());
  ut_MemTraceInit();
  ut_MemTraceReport();
  EXPECT_FALSE(std::filesystem::exists(folder.Dir() / "KX_MEM.TXT"));
}

}  // namespace
