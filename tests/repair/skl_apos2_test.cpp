// The labour-time client against its stand-in on a loopback port: the
// request names only the chosen work items (checked with xmllint), the
// answer's times land in the chosen results, and a faulty answer is refused
// without touching them.
#include "repair/skl_apos2.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "base/ut_trace.h"
#include "demo/labour_standin.h"
#include "platform/net/net_loopserver.h"

namespace {

t_SklApos2Fahrzeug Vehicle() { return {"de-DE", "V", "2021", "AB1", "CDE", "MQ2"}; }

t_SklApos2Arbeit Item(std::int16_t oiid, bool calculate, int selected, std::vector<const char*> ids) {
  t_SklApos2Arbeit a;
  a.oiid = oiid;
  a.calculate = calculate;
  a.selected = selected;
  a.bookingId = static_cast<std::int16_t>(oiid * 2);
  for (const char* id : ids) {
    t_SklApos2Lo lo;
    lo.apos2Id = id;
    a.results.push_back(lo);
  }
  return a;
}

std::vector<t_SklApos2Arbeit> Items() {
  return {Item(1, true, 1, {"X1", "A2B3C"}), Item(2, false, 0, {"NOTASKED"}), Item(3, true, 0, {"ZZ9"}),
          Item(4, true, -1, {"NOCHOICE"})};
}

std::string Shell(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[256];
    while (fgets(buffer, sizeof buffer, p)) out += buffer;
    if (pclose(p) != 0) out += "<failed>";
  }
  return out;
}

TEST(LabourTimeService, RequestNamesOnlyTheChosenItemsAndTheAnswerLandsInTheirResults) {
  NetLoopServer server;
  ASSERT_EQ(demo_StartLabourStandin(server), 0);
  std::vector<t_SklApos2Arbeit> items = Items();
  std::string error, folder;
  const std::int16_t trace = ut_TraceWord;
  ut_TraceWord = static_cast<std::int16_t>(ut_TraceWord | 8);
  const RC rc = skl_Calculate(Vehicle(), &items, skl_HttpLabourTransport(server.BaseUrl() + "/calculate"), &error,
                              &folder);
  ut_TraceWord = trace;
  ASSERT_EQ(rc, RC_OK) << error;
  EXPECT_EQ(items[0].results[1].timeUnits[0], 50);
  EXPECT_EQ(items[0].results[1].bookingId, 101);
  EXPECT_EQ(items[0].results[0].timeUnits[0], 0);
  EXPECT_EQ(items[2].results[0].timeUnits[0], 30);
  EXPECT_EQ(items[2].results[0].wsc, 7);
  EXPECT_EQ(items[1].results[0].timeUnits[0], 0);

  // The request file of the private trace folder: well-formed, with the two
  // chosen items and their chosen work identifiers only.
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(std::filesystem::status(folder).permissions() & std::filesystem::perms::others_all,
            std::filesystem::perms::none);
  const std::string file = folder + "/Apos2_Calculate_Anfrage.xml";
  EXPECT_EQ(Shell("xmllint --noout '" + file + "' 2>&1"), "");
  const auto count = [&](const char* xpath) {
    return Shell(std::string("xmllint --xpath 'count(") + xpath + ")' '" + file + "'");
  };
  EXPECT_EQ(count("//ORDER_ITEM"), "2\n");
  EXPECT_EQ(count("//ORDER_ITEM[@OIID=\"1\"]/APOS2_LO/APOS2_ID[.=\"A2B3C\"]"), "1\n");
  EXPECT_EQ(count("//ORDER_ITEM[@OIID=\"3\"]/APOS2_LO/APOS2_ID[.=\"ZZ9\"]"), "1\n");
  EXPECT_EQ(count("//APOS2_ID[.=\"NOTASKED\" or .=\"NOCHOICE\" or .=\"X1\"]"), "0\n");
  std::filesystem::remove_all(folder);
}

TEST(LabourTimeService, FaultyAnswersAreRefusedAndChangeNothing) {
  const struct {
    const char* id;
    LabourStandinFault fault;
  } cases[] = {{"extra-item", LabourStandinFault::ExtraItem},
               {"exception", LabourStandinFault::Exception},
               {"not-xml", LabourStandinFault::NotXml}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    NetLoopServer server;
    ASSERT_EQ(demo_StartLabourStandin(server, c.fault), 0);
    std::vector<t_SklApos2Arbeit> items = Items();
    std::string error;
    EXPECT_EQ(skl_Calculate(Vehicle(), &items, skl_HttpLabourTransport(server.BaseUrl()), &error), RC_FAIL);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(items[0].results[1].timeUnits[0], 0);
    EXPECT_EQ(items[2].results[0].timeUnits[0], 0);
  }
}

TEST(LabourTimeService, MissingVehicleDataOrAnUnreachableServiceFail) {
  std::vector<t_SklApos2Arbeit> items = Items();
  std::string error;
  t_SklApos2Fahrzeug noEngine = Vehicle();
  noEngine.engineCode.clear();
  EXPECT_EQ(skl_Calculate(noEngine, &items, skl_HttpLabourTransport("http://127.0.0.1:9"), &error), RC_PARAM);
  EXPECT_EQ(skl_Calculate(Vehicle(), &items, skl_HttpLabourTransport("http://127.0.0.1:9"), &error), RC_FAIL);
  EXPECT_NE(error.find("skl_Calculate"), std::string::npos);
  // Plain HTTP goes only to loopback.
  EXPECT_EQ(skl_Calculate(Vehicle(), &items, skl_HttpLabourTransport("http://192.0.2.1/x"), &error), RC_FAIL);
}

}  // namespace

namespace {

TEST(LabourTimeService, MutatedAnswersNeverBreakTheReader) {
  std::vector<t_SklApos2Arbeit> base = Items();
  const std::string request = skl_CalculateRequest(Vehicle(), base);
  const std::string valid = demo_LabourAnswer(request, LabourStandinFault::None);
  std::uint32_t seed = 12345;
  const auto next = [&seed]() {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  for (int run = 0; run < 3000; ++run) {
    std::string answer = valid;
    const int edits = 1 + static_cast<int>(next() % 8);
    for (int e = 0; e < edits && !answer.empty(); ++e) {
      const std::size_t at = next() % answer.size();
      switch (next() % 3) {
        case 0: answer[at] = static_cast<char>(next() & 0xFF); break;
        case 1: answer.erase(at, 1 + next() % 5); break;
        default: answer.insert(at, answer.substr(next() % answer.size(), next() % 20)); break;
      }
    }
    std::vector<t_SklApos2Arbeit> items = base;
    std::string error;
    const RC rc = skl_Calculate(
        Vehicle(), &items,
        [&answer](const std::string&, std::string* out, std::string*) -> RC {
          *out = answer;
          return RC_OK;
        },
        &error);
    ASSERT_TRUE(rc == RC_OK || rc == RC_FAIL) << answer;
  }
}

}  // namespace
