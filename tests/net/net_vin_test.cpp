#include "platform/net/net_loopserver.h"
#include "platform/net/net_vinanswer.h"
#include "platform/net/net_vinclient.h"

#include <pugixml.hpp>

#include <future>
#include <random>

#include <gtest/gtest.h>

namespace {

NetVinAnswer SampleAnswer() {
  NetVinAnswer a;
  a.vin = "WVWZZZ1JZXW000001";
  a.equipment = {{"123", "Klimaanlage", "Ausstattung \x80 \xE4\xF6\xFC", 1, -2, 3, "x", "y"},
                 {"", "", "", 0, 0, 0, "", ""}};
  NetVinVehicle v;
  v.kind = 1;
  v.maker = 10;
  v.mainType = 5;
  v.subType = 7;
  v.variant = 1;
  v.bz = 4825;
  v.kz = 0;
  v.bzp = 4826;
  v.keys = {{1, 10, 5, 7, ""}, {1, 10, 5, 8, "mig"}};
  a.vehicles = {v, NetVinVehicle{}};
  a.colours = {{"A", "LC9X", "SCHWARZ"}, {"pf1", "", "Stoff <grau> & \"hell\""}};
  return a;
}

void ExpectSame(const NetVinAnswer& x, const NetVinAnswer& y) {
  EXPECT_EQ(net_VinAnswerToXml(x), net_VinAnswerToXml(y));
  ASSERT_EQ(x.vehicles.size(), y.vehicles.size());
  ASSERT_EQ(x.equipment.size(), y.equipment.size());
  EXPECT_EQ(x.equipment[0].text3, y.equipment[0].text3);
}

TEST(NetVinAnswer, RoundTripKeepsWindows1252TextsAndNumbers) {
  const NetVinAnswer a = SampleAnswer();
  const std::string xml = net_VinAnswerToXml(a);
  EXPECT_EQ(0u, xml.find("<?xml"));
  EXPECT_NE(std::string::npos, xml.find("\xE2\x82\xAC"));  // the euro sign as UTF-8
  NetVinAnswer b;
  std::string error;
  ASSERT_TRUE(net_VinAnswerFromXml(xml, &b, &error)) << error;
  ExpectSame(a, b);
  EXPECT_EQ(-2, b.equipment[0].number2);
  EXPECT_EQ(4826, b.vehicles[0].bzp);
  EXPECT_EQ("mig", b.vehicles[0].keys[1].text);
}

TEST(NetVinAnswer, DamagedAnswersAreRefusedWhole) {
  struct Case { const char* name; std::string xml; } cases[] = {
      {"empty", ""},
      {"not xml", "SERVER.NOTFOUND.VIN"},
      {"other root", "<answer/>"},
      {"truncated", net_VinAnswerToXml(SampleAnswer()).substr(0, 200)},
      {"number missing", "<vinAnswer><vehicles><vehicle kind='1'/></vehicles></vinAnswer>"},
      {"kind out of range",
       "<vinAnswer><vehicles><vehicle kind='256' maker='1' mainType='1' subType='1' variant='1' bz='1' kz='1' "
       "bzp='1'/></vehicles></vinAnswer>"},
      {"16 bits exceeded",
       "<vinAnswer><equipment><av n1='40000' n2='0' n3='0'/></equipment></vinAnswer>"},
      {"number with text", "<vinAnswer><equipment><av n1='1x' n2='0' n3='0'/></equipment></vinAnswer>"},
      {"text too long",
       "<vinAnswer><colours><colour id='A' description='" + std::string(kNetVinMaxText + 1, 'x') +
           "'/></colours></vinAnswer>"},
  };
  for (const auto& c : cases) {
    NetVinAnswer a = SampleAnswer();
    std::string error;
    EXPECT_FALSE(net_VinAnswerFromXml(c.xml, &a, &error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
    EXPECT_TRUE(a.vehicles.empty() && a.equipment.empty() && a.vin.empty()) << c.name;
  }
  std::string many = "<vinAnswer><colours>";
  for (std::size_t i = 0; i <= kNetVinMaxEntries; ++i) many += "<colour/>";
  many += "</colours></vinAnswer>";
  NetVinAnswer a;
  EXPECT_FALSE(net_VinAnswerFromXml(many, &a, nullptr));
}

// Mutated answers (bytes flipped, cut, spliced) never crash the reader, and
// what it accepts writes back to an answer it reads the same.
TEST(NetVinAnswer, BoundedFuzzOfTheReader) {
  const std::string seed = net_VinAnswerToXml(SampleAnswer());
  std::mt19937 rng(17);
  for (int i = 0; i < 3000; ++i) {
    std::string s = seed;
    const int edits = 1 + static_cast<int>(rng() % 8);
    for (int e = 0; e < edits && !s.empty(); ++e) {
      const std::size_t at = rng() % s.size();
      switch (rng() % 4) {
        case 0: s[at] = static_cast<char>(rng()); break;
        case 1: s.erase(at, 1 + rng() % 16); break;
        case 2: s.insert(at, s.substr(rng() % s.size(), rng() % 32)); break;
        default: s.resize(at); break;
      }
    }
    NetVinAnswer a;
    if (net_VinAnswerFromXml(s, &a, nullptr)) {
      NetVinAnswer b;
      ASSERT_TRUE(net_VinAnswerFromXml(net_VinAnswerToXml(a), &b, nullptr)) << s;
      EXPECT_EQ(net_VinAnswerToXml(a), net_VinAnswerToXml(b));
    }
  }
}

// A stand-in that records the request and answers as the test says.
class VinClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(0, m_server.Start([this](const NetServedRequest& r) {
      m_seen.load_buffer(r.body.data(), r.body.size());
      if (m_stall) m_release.get_future().wait();
      return m_answer;
    }));
  }
  NetVinClient Client() {
    NetVinClient c(m_server.BaseUrl() + "/vin");
    NetVinHeaderFields f;
    f.userId = "U1";
    f.dealer = "1234567";
    f.caseRef = " ";
    f.product = "CVII";
    f.application = "UQ";
    NetVinFault fault;
    EXPECT_TRUE(c.CreateHeader(f, &m_header, &fault));
    c.SetEncodedPhrase("UEhSQVNF");
    return c;
  }
  NetVinFault QueryFault() {
    NetVinClient c = Client();
    const NetVinAnswer* answer = reinterpret_cast<const NetVinAnswer*>(1);
    NetVinFault fault;
    EXPECT_FALSE(c.QueryVIN(m_header, "VIN1", &answer, &fault));
    EXPECT_EQ(nullptr, answer);
    EXPECT_EQ(nullptr, c.GetResultText());
    return fault;
  }

  NetServedAnswer m_answer;
  pugi::xml_document m_seen;
  std::string m_header;
  bool m_stall = false;
  std::promise<void> m_release;
  NetLoopServer m_server;  // last: stops before the members its handler uses go
};

TEST_F(VinClientTest, QuerySendsHeaderPhraseAndVinAndReadsTheAnswer) {
  m_answer.body = net_VinAnswerToXml(SampleAnswer());
  NetVinClient c = Client();
  const NetVinAnswer* answer = nullptr;
  NetVinFault fault;
  ASSERT_TRUE(c.QueryVIN(m_header, "WVWZZZ1JZXW000001", &answer, &fault)) << fault.code << fault.text;
  ASSERT_NE(nullptr, answer);
  ExpectSame(SampleAnswer(), *answer);
  ASSERT_NE(nullptr, c.GetResultText());
  EXPECT_EQ(m_answer.body, *c.GetResultText());
  const pugi::xml_node req = m_seen.child("vinRequest");
  EXPECT_STREQ("query", req.attribute("operation").value());
  EXPECT_STREQ("1234567", req.child("header").attribute("dealer").value());
  EXPECT_STREQ("CVII", req.child("header").attribute("product").value());
  EXPECT_STREQ("UQ", req.child("header").attribute("application").value());
  EXPECT_STREQ("UEhSQVNF", req.child_value("phrase"));
  EXPECT_STREQ("WVWZZZ1JZXW000001", req.child_value("vin"));
}

TEST_F(VinClientTest, FaultsOfServiceAndTransfer) {
  struct Case { const char* name; int status; std::string body; std::size_t cut; const char* code; } cases[] = {
      {"service fault", 500, "<fault code='SERVER.NOTFOUND.VIN'>unbekannt</fault>", std::string::npos,
       "SERVER.NOTFOUND.VIN"},
      {"fault with 200", 200, "<fault code='SERVER.INVALID.VIN.LENGTH'/>", std::string::npos,
       "SERVER.INVALID.VIN.LENGTH"},
      {"status without fault", 503, "busy", std::string::npos, "CLIENT.HTTP.503"},
      {"malformed answer", 200, "<vinAnswer><vehicles>", std::string::npos, "CLIENT.ANSWER"},
      {"truncated answer", 200, net_VinAnswerToXml(SampleAnswer()), 100, "CLIENT.TRANSFER"},
  };
  for (const auto& c : cases) {
    m_answer = {};
    m_answer.status = c.status;
    m_answer.body = c.body;
    m_answer.cutAt = c.cut;
    EXPECT_EQ(c.code, QueryFault().code) << c.name;
  }
}

TEST_F(VinClientTest, ReceiveTimeOut) {
  m_stall = true;
  NetVinClient c = Client();
  c.SetReceiveTimeout(1);
  const NetVinAnswer* answer = nullptr;
  NetVinFault fault;
  EXPECT_FALSE(c.QueryVIN(m_header, "VIN1", &answer, &fault));
  m_release.set_value();
  EXPECT_EQ("CLIENT.TIMEOUT", fault.code);
}

TEST_F(VinClientTest, BlockedVehicleQuerySendsTenFields) {
  m_answer.body = "<blockedAnswer accepted='1'/>";
  NetVinClient c = Client();
  std::int16_t accepted = 0;
  NetVinFault fault;
  const std::array<std::string, 10> fields = {"Autohaus M\xFCller", "12345", "Ort", "Weg 1", "Kontakt 2",
                                              "0123", "a@b.de", "VIN1", "Kontakt 1", "SEPA"};
  ASSERT_TRUE(c.SendBlockedVehicleQuery(m_header, fields, &accepted, &fault)) << fault.code;
  EXPECT_EQ(1, accepted);
  std::vector<std::string> sent;
  for (pugi::xml_node f : m_seen.child("vinRequest").children("field")) sent.push_back(f.child_value());
  ASSERT_EQ(10u, sent.size());
  EXPECT_EQ("Autohaus M\xC3\xBCller", sent[0]);
  EXPECT_EQ("SEPA", sent[9]);
  m_answer.body = "<fault code='SERVER.FAILED.AUTHORISATION'/>";
  EXPECT_FALSE(c.SendBlockedVehicleQuery(m_header, fields, &accepted, &fault));
  EXPECT_EQ("SERVER.FAILED.AUTHORISATION", fault.code);
}

TEST(NetVinClient, PlainHttpToAnotherHostIsRefused) {
  NetVinClient c("http://192.0.2.7:56788/vin");
  std::string header;
  NetVinFault fault;
  ASSERT_TRUE(c.CreateHeader({}, &header, &fault));
  const NetVinAnswer* answer = nullptr;
  EXPECT_FALSE(c.QueryVIN(header, "VIN1", &answer, &fault));
  EXPECT_EQ("CLIENT.PLAINHTTP", fault.code);
}

}  // namespace
