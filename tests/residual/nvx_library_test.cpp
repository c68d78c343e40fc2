// libnvx.so loaded with dlopen and called through its C interface: good,
// edge and malformed records, the cells against an independent computation
// of the function model, and a stranger's library on the search path.
#include <dlfcn.h>

#include <cmath>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include "base/cv2_globals.h"
#include "platform/sql/sql_client.h"
#include "residual/nvx_api.h"
#include "tables/kvrrmbkf.h"
#include "tables/kvrrmbmk.h"
#include "tables/kvrrmbmp.h"
#include "tests/residual/nvx_fixture.h"
#include "valuation/kx_callnvxdll.h"

namespace {

const std::string kNvxPath = std::string(KX_NVX_DIR) + "/libnvx.so";

// The six exports of one loaded library.
struct Nvx {
  void* handle = nullptr;
  t_DllNvxInit init = nullptr;
  t_DllNvxDo run = nullptr;
  t_DllNvxFreeMem freeMem = nullptr;
  t_DllNvxExit exit = nullptr;
  t_DllNvxGetVersion version = nullptr;
  t_DllNvxSetTraceFile trace = nullptr;
};

Nvx& Library() {
  static Nvx nvx = [] {
    Nvx n;
    n.handle = dlopen(kNvxPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!n.handle) ADD_FAILURE() << dlerror();
    if (!n.handle) return n;
    n.init = reinterpret_cast<t_DllNvxInit>(dlsym(n.handle, "DllNvxInit"));
    n.run = reinterpret_cast<t_DllNvxDo>(dlsym(n.handle, "DllNvxDo"));
    n.freeMem = reinterpret_cast<t_DllNvxFreeMem>(dlsym(n.handle, "DllNvxFreeMem"));
    n.exit = reinterpret_cast<t_DllNvxExit>(dlsym(n.handle, "DllNvxExit"));
    n.version = reinterpret_cast<t_DllNvxGetVersion>(dlsym(n.handle, "DllNvxGetVersion"));
    n.trace = reinterpret_cast<t_DllNvxSetTraceFile>(dlsym(n.handle, "DllNvxSetTraceFile"));
    return n;
  }();
  return nvx;
}

t_NvxInit InitRecord(std::int32_t connection) {
  t_NvxInit r{};
  r.size = sizeof r;
  r.recordVersion = NVX_RECORD_VERSION;
  r.major = NVX_MAJOR;
  r.minor = NVX_MINOR;
  r.connection = connection;
  r.spare = "";
  return r;
}

// DM sale value with VAT, km, supplier curve.
t_NvxVorgabe Options(std::int16_t priceBasis = 2, std::int16_t vatMode = 2, char curve = 'A') {
  t_NvxVorgabe o{};
  o.size = sizeof o;
  o.recordVersion = NVX_RECORD_VERSION;
  o.resultUnit = 1;
  o.priceBasis = priceBasis;
  o.vatMode = vatMode;
  o.curve = curve;
  o.saMode = 2;
  o.mileageUnit = 1;
  return o;
}

struct Outcome {
  std::int16_t rc = -1;
  std::vector<t_NvxErgebnis> rows;
  t_NvxVorgabe options{};
};

Outcome Forecast(const std::string& text, std::vector<std::int16_t> lz, std::vector<std::int32_t> ll,
             t_NvxVorgabe options = Options(), std::int32_t batch = 1) {
  Nvx& n = Library();
  Outcome run;
  t_NvxErgebnis* block = nullptr;
  std::int32_t count = -7;
  // Arrays are always given; an empty one has the count 0.
  std::int16_t noLz = 0;
  std::int32_t noLl = 0;
  run.rc = n.run(nullptr, text.c_str(), static_cast<std::int32_t>(text.size()), &options,
                 lz.empty() ? &noLz : lz.data(), static_cast<std::int32_t>(lz.size()),
                 ll.empty() ? &noLl : ll.data(), static_cast<std::int32_t>(ll.size()), &block, &count, batch);
  if (run.rc == 0) {
    run.rows.assign(block, block + count);
    n.freeMem(block);
  } else {
    EXPECT_EQ(block, nullptr);
    EXPECT_EQ(count, -7);
  }
  run.options = options;
  return run;
}

double Round(double x, int n) {
  const double s = std::pow(10.0, n);
  return std::round(x * s) / s;
}

// The function model computed here from the reference rows, independent of
// the library: A x e^(B x months) in percent of the DM list price,
// corrected by the km-difference step next above the distance to the
// default mileage (else the one below) and by the sub type's extended
// mileage correction.
class Model {
 public:
  explicit Model(std::int32_t db) {
    EXPECT_EQ(sqlc_Begin(), 0);
    t_KVRRMBKF kf;
    EXPECT_EQ(sql_KVRRMBKF_Init(&kf), RC_OK);
    for (RC rc = sql_KVRRMBKF_CRead(db, "where MBKF_KMDST = 'A'", &kf); rc == RC_OK;
         rc = sql_KVRRMBKF_CRead(db, nullptr, &kf)) {
      const int index = kf.MBKF_JAHR * 12 + kf.MBKF_ZI - 1;  // key 10/0 is month 6
      vorgabe_[index - 9 + 6] = kf.MBKF_FWERT * 1000;
    }
    t_KVRRMBMK mk;
    EXPECT_EQ(sql_KVRRMBMK_Init(&mk), RC_OK);
    for (RC rc = sql_KVRRMBMK_CRead(db, "where MBMK_KMDST = 'A'", &mk); rc == RC_OK;
         rc = sql_KVRRMBMK_CRead(db, nullptr, &mk))
      stufen_[mk.MBMK_KMD] = mk.MBMK_LNR;
    t_KVRRMBMP mp;
    EXPECT_EQ(sql_KVRRMBMP_Init(&mp), RC_OK);
    for (RC rc = sql_KVRRMBMP_CRead(db, "where MBMP_KWK = 'A' and MBMP_KZ_VERWEND = 'G'", &mp); rc == RC_OK;
         rc = sql_KVRRMBMP_CRead(db, nullptr, &mp))
      werte_[mp.MBMP_LNR] = {double{mp.MBMP_KW_PR}, double{mp.MBMP_IND_MI_BE}};
    EXPECT_EQ(sqlc_Abort(), 0);
    EXPECT_EQ(vorgabe_.size(), 67u);
  }

  double ListPriceDm() const { return Round(20000 * 1.95583, 2); }

  // Percent of the list price after the curve and both corrections. The
  // curve is the option record's letter: 'A' the supplier's curve, 'B' the
  // upper and 'C' the lower one.
  double Percent(int months, int annual, char curve) const {
    const double a = Round(kKoeffA * 1.95583, 2) / ListPriceDm() * 100;
    double b = kKoeffB;
    if (curve != 'A') {
      const double a72 = a * std::exp(72 * b);
      const double shift = 4 - a72 / 25;
      const double target = curve == 'C' ? a72 - shift : std::min(a72 + shift, a);
      b = std::log(target / a) / 72;
    }
    double pct = a * std::exp(b * months);
    const long total = static_cast<long>(months) * annual / 12;
    const long diff = total - vorgabe_.at(months);
    if (diff != 0) {
      const long d = std::labs(diff);
      const auto above = stufen_.lower_bound(d);  // exact or next above
      int lnr = -1;
      if (above != stufen_.end()) lnr = above->second;
      else if (!stufen_.empty()) lnr = stufen_.rbegin()->second;
      if (lnr >= 0) {
        const auto [p, q] = werte_.at(lnr);
        pct *= diff > 0 ? (100 - p) / 100 : (p * q + 100) / 100;
      }
    }
    const double km = std::round(months * (annual / 12.0));
    if (km > kExtStart) {
      const double upper = kExtMax / kExtRate * 100000 + kExtStart;
      pct *= km <= upper ? 1 - kExtRate / 100 * (km - kExtStart) / 100000 : 1 - kExtMax / 100;
    }
    return pct;
  }

  bool Valid(int months, int annual) const {
    return stufen_.rbegin()->first + vorgabe_.at(months) >= annual * (months / 12.0);
  }

 private:
  std::map<int, long> vorgabe_;
  std::map<long, int> stufen_;
  std::map<int, std::pair<double, double>> werte_;
};

class NvxLibraryTest : public NvxDbTest {
 protected:
  void SetUp() override {
    NvxDbTest::SetUp();
    ASSERT_NE(Library().handle, nullptr);
    const t_NvxInit init = InitRecord(db_);
    ASSERT_EQ(Library().init(&init), 0);
  }
  void TearDown() override {
    if (Library().exit) Library().exit();
    NvxDbTest::TearDown();
  }
};

TEST_F(NvxLibraryTest, BatchCellsFollowTheFunctionModel) {
  const Model model(db_);
  const std::vector<std::int16_t> lz = {12, 24, 48};
  const std::vector<std::int32_t> ll = {15000, 25000, 30000, 50000};
  for (char curve : {'A', 'B', 'C'}) {
    SCOPED_TRACE(curve);
    const Outcome run = Forecast(nvxt_CaseText({}), lz, ll, Options(2, 2, curve));
    ASSERT_EQ(run.rc, 0);
    ASSERT_EQ(run.rows.size(), 12u);
    std::size_t i = 0;
    for (std::int32_t annual : ll) {
      for (std::int16_t months : lz) {
        SCOPED_TRACE(testing::Message() << months << " months, " << annual << " km");
        const t_NvxErgebnis& row = run.rows[i++];
        EXPECT_EQ(row.months, months);
        EXPECT_EQ(row.mileage, annual);
        if (!model.Valid(months, annual)) {
          EXPECT_EQ(row.dm, 0);
          EXPECT_EQ(row.totalKm, 0);
          continue;
        }
        const double dm = model.ListPriceDm() / 100 * model.Percent(months, annual, curve);
        EXPECT_NEAR(row.dm, dm, 1e-6);
        EXPECT_NEAR(row.euro, Round(dm / 1.95583, 2), 1e-6);
        EXPECT_NEAR(row.percent, Round(100 / model.ListPriceDm() * dm, 1), 1e-9);
        EXPECT_EQ(row.totalKm, months * annual / 12);
      }
    }
  }
}

TEST_F(NvxLibraryTest, WithoutVatAndDealerPurchaseTheMarginComesOff) {
  AddValueFactors();
  const Outcome sale = Forecast(nvxt_CaseText({}), {24}, {15000}, Options(2, 2));
  const Outcome purchase = Forecast(nvxt_CaseText({}), {24}, {15000}, Options(1, 2));
  const Outcome net = Forecast(nvxt_CaseText({}), {24}, {15000}, Options(2, 1));
  ASSERT_EQ(sale.rc, 0);
  ASSERT_EQ(purchase.rc, 0);
  ASSERT_EQ(net.rc, 0);
  const double v = sale.rows[0].dm;
  // The factors work in EUR: 400 x 90 / 180 fixed, and 2 % of the sale
  // value in EUR (at least 150), back in DM.
  const double euro = Round(v / 1.95583, 2);
  const double margin = Round((200 + std::max(euro * 0.02, 150.0)) * 1.95583, 2);
  EXPECT_NEAR(purchase.rows[0].dm, v - margin, 1e-6);
  EXPECT_NEAR(net.rows[0].dm, v / (1 + kVat / 100), 1e-6);
  // Value and price basis are divided alike: the percent stays.
  EXPECT_EQ(net.rows[0].percent, sale.rows[0].percent);
}

TEST_F(NvxLibraryTest, SpecialEquipmentIsValuedOnTop) {
  t_TestCase c;
  // R: loses value like the vehicle; T2: the depreciation table (10 %
  // discount on the new price); Z items take no discount; an invalid kind
  // is dropped.
  c.equipment = {{"KAAV_KZ_AV_ART\t\"X\"", "KAAV_KZ_ABWERT\t\"R\"", "KAAV_AV_NP\t1000.000000"},
                 {"KAAV_KZ_AV_ART\t\"X\"", "KAAV_KZ_ABWERT\t\"2\"", "KAAV_AV_NP\t500.000000"},
                 {"KAAV_KZ_AV_ART\t\"Q\"", "KAAV_KZ_ABWERT\t\"2\"", "KAAV_AV_NP\t9999.000000"}};
  t_NvxVorgabe per = Options();
  per.saMode = 2;  // per item
  const Outcome plain = Forecast(nvxt_CaseText({}), {24}, {15000});
  const Outcome with = Forecast(nvxt_CaseText(c), {24}, {15000}, per);
  ASSERT_EQ(plain.rc, 0);
  ASSERT_EQ(with.rc, 0);
  const Model model(db_);
  const double pct = model.Percent(24, 15000, 'A');
  const double r = Round(1000 * 1.95583, 2) / 100 * pct;
  // Class T2 after 24 months: 80 - 18 x 0.8 percent (the generator's curve).
  const double t = Round(500 * 1.95583, 2) * 0.9 / 100 * (80 - 18 * 0.8);
  EXPECT_NEAR(with.rows[0].dm, plain.rows[0].dm + r + t, 1e-6);
  const double basis = model.ListPriceDm() + Round(1000 * 1.95583, 2) + Round(500 * 1.95583, 2);
  EXPECT_NEAR(with.rows[0].percent, Round(100 / basis * with.rows[0].dm, 1), 1e-9);
}

TEST_F(NvxLibraryTest, EveryAcceptedRequestIsComputedOrRefused) {
  // Durations beyond the default mileages, a list price of 0: defined rows
  // of 0, never an index error or a division by 0.
  const Outcome late = Forecast(nvxt_CaseText({}), {72, 73, 84}, {15000});
  ASSERT_EQ(late.rc, 0);
  ASSERT_EQ(late.rows.size(), 3u);
  EXPECT_GT(late.rows[0].dm, 0);
  EXPECT_EQ(late.rows[1].dm, 0);
  EXPECT_EQ(late.rows[2].dm, 0);
  t_TestCase free;
  free.listPrice = "0";
  const Outcome zero = Forecast(nvxt_CaseText(free), {12}, {15000}, Options(2, 2, 'B'));
  ASSERT_EQ(zero.rc, 0);
  EXPECT_EQ(zero.rows[0].dm, 0);
  EXPECT_EQ(zero.rows[0].percent, 0);
  // No build year (a mandatory token) or no currency: the vehicle cannot be
  // built.
  t_TestCase noYear;
  noYear.withBuildYear = false;
  EXPECT_EQ(Forecast(nvxt_CaseText(noYear), {12}, {15000}).rc, 3);
  t_TestCase noCurrency;
  noCurrency.withCurrency = false;
  const Outcome refused = Forecast(nvxt_CaseText(noCurrency), {12}, {15000});
  EXPECT_EQ(refused.rc, 3);
  EXPECT_EQ(refused.options.resultUnit, 0);  // the failure form of the options
  EXPECT_EQ(refused.options.date.range, 0x461u);
}

TEST_F(NvxLibraryTest, MalformedRequestsAreRefused) {
  struct Case {
    const char* id;
    std::vector<std::int16_t> lz;
    std::vector<std::int32_t> ll;
    t_NvxVorgabe options;
    std::int32_t batch;
    std::int16_t rc;
  };
  t_NvxVorgabe badCurve = Options();
  badCurve.curve = 'D';
  t_NvxVorgabe badUnit = Options();
  badUnit.resultUnit = 5;
  t_NvxVorgabe small = Options();
  small.size = 30;
  t_NvxVorgabe otherVersion = Options();
  otherVersion.recordVersion = NVX_RECORD_VERSION + 1;
  const std::vector<Case> cases = {
      {"no durations", {}, {15000}, Options(), 1, 18},
      {"5 months", {5}, {15000}, Options(), 1, 134},
      {"85 months", {85}, {15000}, Options(), 1, 134},
      {"a duration 0 counted", {12, 0}, {15000}, Options(), 1, 10},
      {"a mileage 0 counted", {12}, {15000, 0}, Options(), 1, 10},
      {"eleven durations", std::vector<std::int16_t>(11, 12), {15000}, Options(), 1, 134},
      {"curve D", {12}, {15000}, badCurve, 1, 131},
      {"result unit 5", {12}, {15000}, badUnit, 1, 131},
      {"record of 30 bytes", {12}, {15000}, small, 1, 119},
      {"record of another version", {12}, {15000}, otherVersion, 1, 119},
      {"dialog with durations only", {12, 24}, {}, Options(), 0, 134},
      {"batch flag 7", {12}, {15000}, Options(), 7, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(Forecast(nvxt_CaseText({}), c.lz, c.ll, c.options, c.batch).rc, c.rc);
  }
  // Three durations and two mileages: six rows, by mileage, then duration.
  const Outcome six = Forecast(nvxt_CaseText({}), {12, 24, 36}, {10000, 20000});
  ASSERT_EQ(six.rc, 0);
  ASSERT_EQ(six.rows.size(), 6u);
  EXPECT_EQ(six.rows[1].months, 24);
  EXPECT_EQ(six.rows[1].mileage, 10000);
  EXPECT_EQ(six.rows[3].months, 12);
  EXPECT_EQ(six.rows[3].mileage, 20000);
  // The settings come back in the option record's codes.
  EXPECT_EQ(six.options.resultUnit, 1);
  EXPECT_EQ(six.options.priceBasis, 2);
  EXPECT_EQ(six.options.curve, 'A');
}

TEST_F(NvxLibraryTest, MutatedCaseTextsNeverBreakTheRun) {
  const std::string base = nvxt_CaseText({.equipment = {{"KAAV_KZ_AV_ART\t\"C\"", "KAAV_KZ_ABWERT\t\"T\"",
                                                          "KAAV_AV_NP\t2.5", "KAAV_KZ_PREIS\t\" p \""}}});
  std::mt19937 random(4711);
  for (int i = 0; i < 600; ++i) {
    std::string text = base;
    const int edits = 1 + static_cast<int>(random() % 8);
    for (int e = 0; e < edits && !text.empty(); ++e) {
      const std::size_t at = random() % text.size();
      switch (random() % 4) {
        case 0: text[at] = static_cast<char>(random() % 256); break;
        case 1: text.erase(at, 1 + random() % 20); break;
        case 2: text.insert(at, 1, "\n\t\"-9e99"[random() % 8]); break;
        default: text.insert(at, text.substr(random() % text.size(), random() % 40)); break;
      }
    }
    const Outcome run = Forecast(text, {6, 24, 84}, {1, 999999999});
    ASSERT_TRUE(run.rc == 0 || run.rc == 3) << run.rc;
  }
}

TEST(NvxInterface, StartStopAndVersion) {
  Nvx& n = Library();
  ASSERT_NE(n.handle, nullptr);
  // Before the start: refused, nothing written.
  t_NvxVorgabe o = Options();
  t_NvxErgebnis* rows = nullptr;
  std::int32_t count = -1;
  const std::string text = nvxt_CaseText({});
  const std::int16_t lz[] = {12};
  const std::int32_t ll[] = {15000};
  EXPECT_EQ(n.run(nullptr, text.c_str(), static_cast<std::int32_t>(text.size()), &o, lz, 1, ll, 1, &rows, &count, 1),
            3);
  EXPECT_EQ(rows, nullptr);
  EXPECT_EQ(count, -1);

  EXPECT_EQ(n.init(nullptr), 10);
  t_NvxInit bad = InitRecord(0);
  bad.minor = 3;
  EXPECT_EQ(n.init(&bad), 119);
  bad = InitRecord(0);
  bad.size = 24;
  EXPECT_EQ(n.init(&bad), 119);
  bad = InitRecord(-1);
  EXPECT_EQ(n.init(&bad), 10);
  // Without reference data (no connection to read from) it starts with 3;
  // a second start is refused until the exit.
  const t_NvxInit good = InitRecord(999);
  EXPECT_EQ(n.init(&good), 3);
  EXPECT_EQ(n.init(&good), 150);
  n.exit();
  EXPECT_EQ(n.init(&good), 3);
  n.exit();

  char small[10];
  n.version(small, sizeof small);
  EXPECT_STREQ(small, "Version: ");
  char full[80];
  n.version(full, sizeof full);
  EXPECT_STREQ(full, "Version: 56.2, Build 1046\n");
  n.freeMem(nullptr);
}

TEST_F(NvxLibraryTest, RunLogCountsEveryObjectBack) {
  const std::string log = (dir_ / "nvx.log").string();
  Library().trace(log.c_str());
  ASSERT_EQ(Forecast(nvxt_CaseText({}), {12, 24}, {15000}).rc, 0);
  Library().trace(nullptr);
  std::ifstream in(log);
  std::stringstream all;
  all << in.rdbuf();
  const std::string text = all.str();
  EXPECT_NE(text.find("Trace eingeschaltet!"), std::string::npos);
  EXPECT_NE(text.find("libnvx : "), std::string::npos);
  // The row block is the one object still alive at the end of the run.
  EXPECT_NE(text.find("EOF: Memory Allocation Report: Speicherkontrollz\xE4hler: 1"), std::string::npos) << text;
}

TEST_F(NvxDbTest, BindingLoadsOnlyTheInstallationsLibrary) {
  // The environment is hostile: a stranger's libnvx.so on the search path.
  if (void* planted = dlopen("libnvx.so", RTLD_NOW | RTLD_LOCAL)) {
    auto version = reinterpret_cast<t_DllNvxGetVersion>(dlsym(planted, "DllNvxGetVersion"));
    char text[16] = {};
    version(text, sizeof text);
    EXPECT_STREQ(text, "PLANTED");
    dlclose(planted);
  }
  {
    c_KX_CallNvxDll own("");  // the test program's folder holds no libnvx.so
    EXPECT_FALSE(own.Geladen());
    EXPECT_EQ(own.GetVersion(), "V. --.--.--");
    c_KX_Nvx_Vorgabe options;
    std::string error;
    EXPECT_EQ(own.Do(nvxt_CaseText({}), options, nullptr, 1, &error), RC_FAIL);
    EXPECT_EQ(error, "libnvx.so not loaded.");
  }
  EXPECT_FALSE(c_KX_CallNvxDll("residual").Geladen());

  cv2_lDbIdCd1 = db_;
  c_KX_CallNvxDll nvx(KX_NVX_DIR);
  ASSERT_TRUE(nvx.Geladen());
  EXPECT_EQ(nvx.InitErgebnis(), 0);
  EXPECT_EQ(nvx.GetVersion(), "Version: 56.2, Build 1046\n");
  c_KX_Nvx_Vorgabe options;
  options.Laufzeiten() = {24, 0, 12};
  options.Laufleistungen() = {20000};
  options.Optionen().curve = 'Z';
  std::vector<t_NvxErgebnis> rows;
  ASSERT_EQ(nvx.Do(nvxt_CaseText({}), options, &rows, 1, nullptr), RC_OK);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].months, 24);
  EXPECT_EQ(rows[1].months, 12);
  EXPECT_GT(rows[1].dm, rows[0].dm);
  EXPECT_EQ(options.Optionen().curve, 'A');
}

}  // namespace
