// The made-up catalogue: every key that one table names exists in the table
// it points to, two runs write the same rows, both sizes build, and the
// published description agrees with the rows written.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/sb_sql.h"
#include "base/ut_error.h"
#include "demo/cat_equipment.h"
#include "demo/cat_generator.h"
#include "demo/cat_repair.h"
#include "demo/cat_vehicles.h"
#include "platform/sql/sql_client.h"
#include "tables/kvrrxgrc.h"
#include "tables/kvrrxgrh.h"
#include "tables/tab_catalogue.h"
#include "tables/tab_module.h"
#include "tests/pg/kxt_db.h"

namespace {

std::vector<std::string> Split(const std::string& list) {
  std::vector<std::string> parts;
  std::stringstream in(list);
  for (std::string part; std::getline(in, part, ',');) parts.push_back(part);
  return parts;
}

// Frees the blob buffer that a read put into the record.
void FreeBlob(const tab_Table& table, void* record) {
  if (table.blob < 0) return;
  const tab_Column& c = table.columns[table.blob];
  auto* bytes = static_cast<unsigned char*>(record);
  std::int16_t indicator = 0;
  if (c.indOffset >= 0) std::memcpy(&indicator, bytes + c.indOffset, sizeof indicator);
  if (indicator == -1) return;
  t_BlobValue blob;
  std::memcpy(&blob, bytes + c.offset, sizeof blob);
  if (blob.mode != BLOB_FILE) std::free(blob.buffer);
}

// A database with the reference schema, filled with the catalogue of one size.
class CatalogueDb {
 public:
  CatalogueDb(const char* prefix, CatSize size) {
    std::string error;
    opened_ = kxt_OpenTestDb(prefix, "cd.db", {"reference"}, &dir_, &location_, &db_, &error);
    EXPECT_TRUE(opened_) << error;
    if (opened_) generated_ = Generate(size);
  }
  ~CatalogueDb() { kxt_CloseTestDb(dir_, location_, {db_}); }
  bool Ready() const { return opened_ && generated_ == RC_OK; }
  RC Generate(CatSize size) {
    std::int32_t ta = -1;
    RC rc = sql_TaStartLevel(&ta, 3);
    if (rc == RC_OK) rc = demo_GenerateCatalogue(db_, size);
    if (rc == RC_OK) return sql_TaCommit(ta, nullptr);
    if (ta >= 0) (void)sql_TaAbort(ta);
    return rc;
  }

  std::int32_t Count(const std::string& query) {
    (void)sqlc_UseDb(db_);
    std::int32_t cell = -1;
    std::int32_t value = -1;
    const t_HostVar out{&value, HT_INTEGER, 0, 0, nullptr};
    EXPECT_EQ(sqlc_SelectOne(&cell, query.c_str(), 0, nullptr, 1, &out), 0)
        << query << ": " << sqlc_GetStatus()->message;
    return value;
  }

  // Every reference table as its rows in tuple form, sorted.
  std::map<std::string, std::vector<std::string>> Dump() {
    std::map<std::string, std::vector<std::string>> tables;
    std::vector<char> text(1 << 16);
    for (int i = 0; i < tab_CatalogueCount; ++i) {
      const tab_Entry& entry = tab_Catalogue[i];
      const tab_Table& table = *entry.module->table;
      if (std::strcmp(table.database, "reference") != 0) continue;
      std::vector<unsigned char> record(table.recordSize);
      std::vector<std::string>& rows = tables[table.name];
      for (RC rc = entry.ops->CRead(db_, "", record.data()); rc == RC_OK;
           rc = entry.ops->CRead(db_, nullptr, record.data())) {
        EXPECT_EQ(entry.ops->MakeTupel(record.data(), text.data(), static_cast<std::int32_t>(text.size())), RC_OK)
            << table.name;
        rows.emplace_back(text.data());
        FreeBlob(table, record.data());
      }
      (void)entry.ops->CRead(db_, nullptr, nullptr);
      std::sort(rows.begin(), rows.end());
    }
    return tables;
  }

  // The bytes of a rim picture as the picture table holds them.
  std::string Picture(const t_CatRimPicture& picture) {
    t_BlobValue blob{};
    RC rc;
    if (picture.table == "XGRH") {
      t_KVRRXGRH row;
      (void)sql_KVRRXGRH_Init(&row);
      row.XGRH_HST = picture.make;
      row.XGRH_GRA = picture.number;
      rc = sql_KVRRXGRH_Read(db_, &row);
      blob = row.XGRH_DATEN;
    } else {
      t_KVRRXGRC row;
      (void)sql_KVRRXGRC_Init(&row);
      row.XGRC_HST = picture.make;
      row.XGRC_GRA = picture.number;
      rc = sql_KVRRXGRC_Read(db_, &row);
      blob = row.XGRC_DATEN;
    }
    if (rc != RC_OK) return "read: " + std::to_string(rc);
    std::string bytes(static_cast<const char*>(blob.buffer), static_cast<std::size_t>(blob.length));
    std::free(blob.buffer);
    return bytes;
  }

  // Empties every reference table (an empty one answers 100).
  RC Clear() {
    std::int32_t ta = -1;
    RC rc = sql_TaStartLevel(&ta, 3);
    for (int i = 0; rc == RC_OK && i < tab_CatalogueCount; ++i)
      if (std::strcmp(tab_Catalogue[i].module->table->database, "reference") == 0) {
        rc = tab_Catalogue[i].ops->CDelete(db_, "");
        rc = rc_NoRowIsOk(rc);
      }
    if (rc == RC_OK) return sql_TaCommit(ta, nullptr);
    if (ta >= 0) (void)sql_TaAbort(ta);
    return rc;
  }

 private:
  std::filesystem::path dir_;
  std::string location_;
  std::int32_t db_ = -1;
  bool opened_ = false;
  RC generated_ = RC_OK;
};

class Catalogue : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ut_QuietFlag = 1;
    db_ = new CatalogueDb("kx_cat", CatSize::Small);
  }
  static void TearDownTestSuite() {
    delete db_;
    db_ = nullptr;
    ut_QuietFlag = 0;
  }
  void SetUp() override { ASSERT_TRUE(db_->Ready()); }
  static CatalogueDb* db_;
};
CatalogueDb* Catalogue::db_ = nullptr;

// A link from columns of a child table to the key (or part of it) of a
// parent table; a child row with NULL in one of the columns names nothing,
// nor does a row outside the condition (a value that stands for "none").
struct t_Link {
  const char* child;
  const char* childColumns;
  const char* parent;
  const char* parentColumns;
  const char* condition = nullptr;
};
const t_Link kLinks[] = {
    // Kinds, makes and their settings.
    {"KVRRMSFA", "MSFA_FZA", "KVRRHHFA", "HHFA_FZA"},
    {"KVRRMSAA", "MSAA_FZA_MA", "KVRRMSFA", "MSFA_FZA_MA"},
    {"KVRRMSHF", "MSHF_FZA_MA", "KVRRMSFA", "MSFA_FZA_MA"},
    {"KVRRMSHF", "MSHF_HST", "KVRRHHST", "HHST_HST"},
    {"KVRRHHHF", "HHHF_FZA", "KVRRHHFA", "HHFA_FZA"},
    {"KVRRHHHF", "HHHF_HST", "KVRRHHST", "HHST_HST"},
    {"KVRRHHAV", "HHAV_FZA,HHAV_HST", "KVRRHHHF", "HHHF_FZA,HHHF_HST"},
    {"KVRRHHRS", "HHRS_FZA,HHRS_HST", "KVRRHHHF", "HHHF_FZA,HHHF_HST"},
    {"KVRRMKAG", "MKAG_HST_KUEHL", "KVRRMKHE", "MKHE_HST_KUEHL"},
    {"KVRRMKAG", "MKAG_ANTRIEB", "KVRRMSAT", "MSAT_ANTRIEB"},
    // The valuation catalogue.
    {"KVRRMSHT", "MSHT_FZA_MA,MSHT_HST", "KVRRMSHF", "MSHF_FZA_MA,MSHF_HST"},
    {"KVRRMSHT", "MSHT_KSTOFF_ART", "KVRRMSKA", "MSKA_KSTOFF_ART"},
    {"KVRRMSHT", "MSHT_FZA_MA_2,MSHT_HST", "KVRRMSHF", "MSHF_FZA_MA,MSHF_HST"},
    {"KVRRMSUT", "MSUT_FZA_MA,MSUT_HST,MSUT_HT_MA", "KVRRMSHT", "MSHT_FZA_MA,MSHT_HST,MSHT_HT_MA"},
    {"KVRRMSUT", "MSUT_FZA,MSUT_HST,MSUT_HT,MSUT_UT", "KVRRHTUT", "HTUT_FZA,HTUT_HST,HTUT_HT,HTUT_UT"},
    {"KVRRMSUT", "MSUT_FZA,MSUT_HST,MSUT_HT,MSUT_UT,MSUT_UTV", "KVRRHTUV",
     "HTUV_FZA,HTUV_HST,HTUV_HT,HTUV_UT,HTUV_UTV"},
    {"KVRRMSUT", "MSUT_FZA,MSUT_HST,MSUT_AV_MOTOR", "KVRRHHAV", "HHAV_FZA,HHAV_HST,HHAV_AV"},
    {"KVRRMSUT", "MSUT_FZA_MA,MSUT_AUFBAUA", "KVRRMSAA", "MSAA_FZA_MA,MSAA_AUFBAUA"},
    {"KVRRMSUT", "MSUT_ANTRIEB", "KVRRMSAT", "MSAT_ANTRIEB"},
    {"KVRRMSUT", "MSUT_KSTOFF_ART", "KVRRMSKA", "MSKA_KSTOFF_ART"},
    {"KVRRMDUB", "MDUB_FZA_MA,MDUB_HST,MDUB_HT_MA,MDUB_UT_REF_TX", "KVRRMSUT",
     "MSUT_FZA_MA,MSUT_HST,MSUT_HT_MA,MSUT_UT_REF_TX"},
    {"KVRRMDUV", "MDUV_FZA_MA,MDUV_HST,MDUV_HT_MA,MDUV_UT_REF_TX,MDUV_BJ", "KVRRMDUB",
     "MDUB_FZA_MA,MDUB_HST,MDUB_HT_MA,MDUB_UT_REF_TX,MDUB_BJ"},
    {"KVRRMDUV", "MDUV_FZA,MDUV_HST,MDUV_HT,MDUV_UT,MDUV_UTV", "KVRRHTUV",
     "HTUV_FZA,HTUV_HST,HTUV_HT,HTUV_UT,HTUV_UTV"},
    {"KVRRXMHG", "XMHG_FZA_MA,XMHG_HST", "KVRRMSHF", "MSHF_FZA_MA,MSHF_HST"},
    {"KVRRXMHZ", "XMHZ_FZA_MA,XMHZ_HST,XMHZ_HT_GRP_KX", "KVRRXMHG", "XMHG_FZA_MA,XMHG_HST,XMHG_HT_GRP_KX"},
    {"KVRRXMHZ", "XMHZ_FZA_MA,XMHZ_HST,XMHZ_HT_MA", "KVRRMSHT", "MSHT_FZA_MA,MSHT_HST,MSHT_HT_MA"},
    // Type approval.
    {"KVRRMDKB", "MDKB_FZA_MA,MDKB_HST,MDKB_HT_MA,MDKB_UT_REF_TX,MDKB_BJ", "KVRRMDUB",
     "MDUB_FZA_MA,MDUB_HST,MDUB_HT_MA,MDUB_UT_REF_TX,MDUB_BJ"},
    {"KVRRMDKB", "MDKB_KBA_HST_SC,MDKB_KBA_TYP_SC,MDKB_TYP_SCHL_E", "KVRRXKBA",
     "XKBA_HST_SCHL,XKBA_TYP_SCHL,XKBA_TYP_SCHL_E"},
    {"KVRRXKBA", "XKBA_KSTOFF_ART", "KVRRMSKA", "MSKA_KSTOFF_ART"},
    {"KVRRXKBA", "XKBA_ANTRIEB", "KVRRMSAT", "MSAT_ANTRIEB"},
    // The repair type tree and its equipment.
    {"KVRRHTHT", "HTHT_FZA,HTHT_HST", "KVRRHHHF", "HHHF_FZA,HHHF_HST"},
    {"KVRRHTUT", "HTUT_FZA,HTUT_HST,HTUT_HT", "KVRRHTHT", "HTHT_FZA,HTHT_HST,HTHT_HT"},
    {"KVRRHTUV", "HTUV_FZA,HTUV_HST,HTUV_HT,HTUV_UT", "KVRRHTUT", "HTUT_FZA,HTUT_HST,HTUT_HT,HTUT_UT"},
    {"KVRRHTUV", "HTUV_FZA,HTUV_HST,HTUV_AV_1", "KVRRHHAV", "HHAV_FZA,HHAV_HST,HHAV_AV"},
    {"KVRRHTUV", "HTUV_FZA,HTUV_HST,HTUV_AV_2", "KVRRHHAV", "HHAV_FZA,HHAV_HST,HHAV_AV"},
    {"KVRRHTAH", "HTAH_FZA,HTAH_HST,HTAH_HT", "KVRRHTHT", "HTHT_FZA,HTHT_HST,HTHT_HT"},
    {"KVRRHTAH", "HTAH_FZA,HTAH_HST,HTAH_AV", "KVRRHHAV", "HHAV_FZA,HHAV_HST,HHAV_AV"},
    {"KVRRHTBU", "HTBU_FZA,HTBU_HST,HTBU_HT,HTBU_UT", "KVRRHTUT", "HTUT_FZA,HTUT_HST,HTUT_HT,HTUT_UT"},
    {"KVRRHTBU", "HTBU_FZA,HTBU_HST,HTBU_AV", "KVRRHHAV", "HHAV_FZA,HHAV_HST,HHAV_AV"},
    {"KVRRHTBU", "HTBU_FZA,HTBU_HST,HTBU_HT,HTBU_AV", "KVRRHTAH", "HTAH_FZA,HTAH_HST,HTAH_HT,HTAH_AV"},
    // Valuation parameters that the catalogue names.
    {"KVRRMDUB", "MDUB_KWK", "KVRRMBMP", "MBMP_KWK"},
    {"KVRRMDUB", "MDUB_KMDST", "KVRRMBMK", "MBMK_KMDST"},
    {"KVRRMDUB", "MDUB_FZA_MA,MDUB_STZ", "KVRRMXSZ", "MXSZ_FZA_MA,MXSZ_STZ"},
    {"KVRRMDUB", "MDUB_MREI_LNR", "KVRRMREI", "MREI_LNR"},
    {"KVRRMRRF", "MRRF_MREI_LNR", "KVRRMREI", "MREI_LNR"},
    {"KVRRMRRF", "MRRF_FZA_MA", "KVRRMSFA", "MSFA_FZA_MA"},
    // A vehicle's standard tyre is offered for its kind.
    {"KVRRMDUB", "MDUB_FZA_MA,MDUB_MREI_LNR", "KVRRMRRF", "MRRF_FZA_MA,MRRF_MREI_LNR"},
    {"KVRRMDUB", "MDUB_FZA_MA,MDUB_ABWE_KL_SO", "KVRRMBAB", "MBAB_FZA_MA,MBAB_ABWE_KL_SO"},
    {"KVRRMSHT", "MSHT_EZU_KORR", "KVRRMBEK", "MBEK_EZU_KORR"},
    {"KVRRMSUT", "MSUT_EZU_KORR", "KVRRMBEK", "MBEK_EZU_KORR"},
    {"KVRRMSUT", "MSUT_ABWE_KL", "KVRRMBAA", "MBAA_ABWE_KL"},
    {"KVRRMBMP", "MBMP_KWK,MBMP_LNR", "KVRRMBMK", "MBMK_KMDST,MBMK_LNR", "c.MBMP_LNR <> 120"},
    {"KVRRMBWF", "MBWF_LNR_INTERV", "KVRRMXBI", "MXBI_LNR_INTERV", "c.MBWF_LNR_INTERV <> 99"},
    {"KVRRMBWF", "MBWF_FZA_MA", "KVRRMSFA", "MSFA_FZA_MA", "c.MBWF_FZA_MA <> 0"},
    {"KVRRMBIM", "MBIM_FZA_MA", "KVRRMSFA", "MSFA_FZA_MA"},
    {"KVRRMXPG", "MXPG_FZA_MA", "KVRRMSFA", "MSFA_FZA_MA"},
    {"KVRRMXPA", "MXPA_FZA_MA,MXPA_MXPG_LNR", "KVRRMXPG", "MXPG_FZA_MA,MXPG_LNR"},
    {"KVRRMXSZ", "MXSZ_FZA_MA", "KVRRMSFA", "MSFA_FZA_MA"},
    {"KVRRMBMH", "MBMH_FZA_MA,MBMH_STZ", "KVRRMXSZ", "MXSZ_FZA_MA,MXSZ_STZ"},
    {"KVRRXSKS", "XSKS_FZA_MA", "KVRRMSFA", "MSFA_FZA_MA"},
    {"KVRRRFKT", "RFKT_KBA_HST_SC,RFKT_KBA_TYP_SC,RFKT_TYP_SCHL_E", "KVRRXKBA",
     "XKBA_HST_SCHL,XKBA_TYP_SCHL,XKBA_TYP_SCHL_E"},
    {"KVRRRFIL", "RFIL_HST", "KVRRHHST", "HHST_HST"},
    // Links, variant equipment, groups and footnotes.
    {"KVRRHTLK", "HTLK_FZA,HTLK_HST,HTLK_HT,HTLK_UT,HTLK_BZ_VON,HTLK_AV,HTLK_LNR_BZ", "KVRRHTBU",
     "HTBU_FZA,HTBU_HST,HTBU_HT,HTBU_UT,HTBU_BZ_VON,HTBU_AV,HTBU_LNR_BZ"},
    {"KVRRHTLK", "HTLK_FZA,HTLK_HST,HTLK_BED_AV", "KVRRHHAV", "HHAV_FZA,HHAV_HST,HHAV_AV"},
    {"KVRRHTBU", "HTBU_FZA,HTBU_HST,HTBU_HT,HTBU_UT,HTBU_BZ_VON,HTBU_AV,HTBU_LNR_BZ", "KVRRHTLK",
     "HTLK_FZA,HTLK_HST,HTLK_HT,HTLK_UT,HTLK_BZ_VON,HTLK_AV,HTLK_LNR_BZ", "c.HTBU_KZ_AVL = '1'"},
    {"KVRRHTUA", "HTUA_FZA,HTUA_HST,HTUA_HT,HTUA_UT,HTUA_UTV", "KVRRHTUV",
     "HTUV_FZA,HTUV_HST,HTUV_HT,HTUV_UT,HTUV_UTV"},
    {"KVRRHTUA", "HTUA_FZA,HTUA_HST,HTUA_AV", "KVRRHHAV", "HHAV_FZA,HHAV_HST,HHAV_AV"},
    {"KVRRXMAZ", "XMAZ_AV_GRP_KX", "KVRRXMAG", "XMAG_AV_GRP_KX"},
    {"KVRRXMAZ", "XMAZ_FZA,XMAZ_HST,XMAZ_AV", "KVRRHHAV", "HHAV_FZA,HHAV_HST,HHAV_AV"},
    {"KVRRMSFN", "MSFN_FZA_MA,MSFN_HST", "KVRRMSHF", "MSHF_FZA_MA,MSHF_HST"},
    {"KVRRMSFN", "MSFN_FZA,MSFN_HST,MSFN_AV", "KVRRHHAV", "HHAV_FZA,HHAV_HST,HHAV_AV"},
    {"KVRRMSFG", "MSFG_FZA_MA,MSFG_HST,MSFG_FN_GRP", "KVRRMSFN", "MSFN_FZA_MA,MSFN_HST,MSFN_FN"},
    {"KVRRMSFG", "MSFG_FZA_MA,MSFG_HST,MSFG_FN_ENTH", "KVRRMSFN", "MSFN_FZA_MA,MSFN_HST,MSFN_FN"},
    {"KVRRMDUF", "MDUF_FZA_MA,MDUF_HST,MDUF_HT_MA,MDUF_UT_REF_TX,MDUF_BJ", "KVRRMDUB",
     "MDUB_FZA_MA,MDUB_HST,MDUB_HT_MA,MDUB_UT_REF_TX,MDUB_BJ"},
    {"KVRRMDUF", "MDUF_FZA_MA,MDUF_HST,MDUF_FN", "KVRRMSFN", "MSFN_FZA_MA,MSFN_HST,MSFN_FN"},
    // Rim pictures: a rim's picture is in the table that its main type's
    // archive flag names.
    {"KVRRDTHT", "DTHT_FZA,DTHT_HST,DTHT_HT", "KVRRHTHT", "HTHT_FZA,HTHT_HST,HTHT_HT"},
    {"KVRRDTAV", "DTAV_FZA,DTAV_HST,DTAV_HT", "KVRRDTHT", "DTHT_FZA,DTHT_HST,DTHT_HT"},
    {"KVRRDTAV", "DTAV_FZA,DTAV_HST,DTAV_AV", "KVRRHHAV", "HHAV_FZA,HHAV_HST,HHAV_AV"},
    {"KVRRDTAV", "DTAV_HST,DTAV_GRA", "KVRRXGRH", "XGRH_HST,XGRH_GRA",
     "EXISTS (SELECT 1 FROM KVRRDTHT t WHERE t.DTHT_FZA = c.DTAV_FZA AND t.DTHT_HST = c.DTAV_HST"
     " AND t.DTHT_HT = c.DTAV_HT AND t.DTHT_KZ_ARCHIV = 'J')"},
    {"KVRRDTAV", "DTAV_HST,DTAV_GRA", "KVRRXGRC", "XGRC_HST,XGRC_GRA",
     "EXISTS (SELECT 1 FROM KVRRDTHT t WHERE t.DTHT_FZA = c.DTAV_FZA AND t.DTHT_HST = c.DTAV_HST"
     " AND t.DTHT_HT = c.DTAV_HT AND t.DTHT_KZ_ARCHIV = 'N')"},
    {"KVRRXGRH", "XGRH_HST", "KVRRHHST", "HHST_HST"},
    {"KVRRXGRC", "XGRC_HST", "KVRRHHST", "HHST_HST"},
};

TEST_F(Catalogue, EveryLinkResolves) {
  for (const t_Link& link : kLinks) {
    const std::vector<std::string> from = Split(link.childColumns);
    const std::vector<std::string> to = Split(link.parentColumns);
    ASSERT_EQ(from.size(), to.size()) << link.child << " " << link.childColumns;
    std::string named, match;
    for (std::size_t i = 0; i < from.size(); ++i) {
      named += (i ? " AND c." : "c.") + from[i] + " IS NOT NULL";
      match += (i ? " AND p." : "p.") + to[i] + " = c." + from[i];
    }
    if (link.condition != nullptr) named += std::string(" AND ") + link.condition;
    const std::string id = std::string(link.child) + "(" + link.childColumns + ") -> " + link.parent;
    EXPECT_GT(db_->Count("SELECT COUNT(*) FROM " + std::string(link.child) + " c WHERE " + named), 0)
        << id << ": no row names the parent";
    EXPECT_EQ(db_->Count("SELECT COUNT(*) FROM " + std::string(link.child) + " c WHERE " + named +
                         " AND NOT EXISTS (SELECT 1 FROM " + link.parent + " p WHERE " + match + ")"),
              0)
        << id;
  }
}

TEST_F(Catalogue, TwoRunsWriteTheSameRows) {
  const auto first = db_->Dump();
  ASSERT_EQ(first.at("KVRRMSUT").size(), demo_CatalogueDescription(CatSize::Small).subTypes.size());
  ASSERT_EQ(db_->Clear(), RC_OK);
  EXPECT_EQ(db_->Count("SELECT COUNT(*) FROM KVRRMSUT"), 0);
  ASSERT_EQ(db_->Generate(CatSize::Small), RC_OK);
  const auto second = db_->Dump();
  for (const auto& [table, rows] : first) {
    const auto& again = second.at(table);
    ASSERT_EQ(rows.size(), again.size()) << table;
    for (std::size_t i = 0; i < rows.size(); ++i) ASSERT_EQ(rows[i], again[i]) << table << " row " << i;
  }
}

// What tests of other subsystems look up in the description is in the rows.
TEST_F(Catalogue, DescriptionAgreesWithTheRows) {
  const t_CatDescription& cat = demo_CatalogueDescription(CatSize::Small);
  std::size_t variants = 0, fitments = 0;
  for (const t_CatSubType& sub : cat.subTypes) {
    variants += sub.variants.size();
    fitments += sub.fitments.size();
  }
  EXPECT_EQ(db_->Count("SELECT COUNT(*) FROM KVRRHHST"), static_cast<std::int32_t>(cat.makes.size()));
  EXPECT_EQ(db_->Count("SELECT COUNT(*) FROM KVRRMSHT"), static_cast<std::int32_t>(cat.mainTypes.size()));
  EXPECT_EQ(db_->Count("SELECT COUNT(*) FROM KVRRMSUT"), static_cast<std::int32_t>(cat.subTypes.size()));
  EXPECT_EQ(db_->Count("SELECT COUNT(*) FROM KVRRXKBA"), static_cast<std::int32_t>(cat.subTypes.size()));
  EXPECT_EQ(db_->Count("SELECT COUNT(*) FROM KVRRMDUB"), static_cast<std::int32_t>(cat.valuationBases));
  EXPECT_EQ(db_->Count("SELECT COUNT(*) FROM KVRRHTUV"), static_cast<std::int32_t>(variants));
  // The repair world adds the equipment of its own vehicle kind.
  EXPECT_EQ(db_->Count("SELECT COUNT(*) FROM KVRRHTBU WHERE HTBU_FZA <> " + std::to_string(kDemoRepairKind)),
            static_cast<std::int32_t>(fitments));

  // One sub-type of each make and kind, found by what the description says.
  std::set<std::pair<int, int>> seen;
  for (const t_CatSubType& sub : cat.subTypes) {
    if (!seen.insert({sub.make, sub.kind}).second) continue;
    const std::string id = sub.subName;
    const std::string key =
        " WHERE MSUT_FZA_MA = " + std::to_string(sub.kind) + " AND MSUT_HST = " + std::to_string(sub.make) +
        " AND MSUT_HT_MA = " + std::to_string(sub.mainType) + " AND MSUT_UT_REF_TX = " + std::to_string(sub.subType);
    EXPECT_EQ(db_->Count("SELECT COUNT(*) FROM KVRRMSUT" + key + " AND MSUT_BENN = '" + sub.subName +
                         "' AND MSUT_BJ_VON = " + std::to_string(3000 - sub.firstYear) +
                         " AND MSUT_BJ_BIS = " + std::to_string(3000 - sub.lastYear)),
              1)
        << id;
    EXPECT_EQ(db_->Count("SELECT COUNT(*) FROM KVRRMDKB WHERE MDKB_KBA_HST_SC = '" + sub.kbaMaker +
                         "' AND MDKB_KBA_TYP_SC = '" + sub.kbaType + "' AND MDKB_HST = " + std::to_string(sub.make)),
              sub.lastYear - sub.firstYear + 1)
        << id;
    const t_CatVariant& last = sub.variants.back();
    const std::string& e = last.eCode;
    ASSERT_EQ(e.size(), 15u) << id;
    EXPECT_EQ(db_->Count("SELECT COUNT(*) FROM KVRRHTUV WHERE HTUV_FZA = " + e.substr(0, 2) +
                         " AND HTUV_HST = " + e.substr(2, 3) + " AND HTUV_HT = " + e.substr(5, 3) +
                         " AND HTUV_UT = " + e.substr(8, 3) + " AND HTUV_UTV = " + e.substr(11, 4) +
                         " AND HTUV_BZ_VON = " + std::to_string(last.periodFrom)),
              1)
        << id << " " << e;
    EXPECT_EQ(db_->Count("SELECT COUNT(*) FROM KVRRMDUB WHERE MDUB_FZA_MA = " + std::to_string(sub.kind) +
                         " AND MDUB_HST = " + std::to_string(sub.make) + " AND MDUB_HT_MA = " +
                         std::to_string(sub.mainType) + " AND MDUB_UT_REF_TX = " + std::to_string(sub.subType) +
                         " AND MDUB_BJ = " + std::to_string(3000 - sub.firstYear) +
                         " AND MDUB_NEUPREIS_1 = " + std::to_string(demo_CatNewPrice(sub, sub.firstYear))),
              1)
        << id;
  }
  EXPECT_GE(seen.size(), 6u);

  // The rows at the edges of the selection, as the description marks them.
  std::int32_t unlisted = 0, hidden = 0, second = 0;
  for (const t_CatSubType& sub : cat.subTypes) {
    unlisted += sub.listed ? 0 : 1;
    hidden += sub.hiddenYear != 0 ? 1 : 0;
  }
  for (const t_CatMainType& main : cat.mainTypes) second += main.secondKind != 0 ? 1 : 0;
  EXPECT_EQ(unlisted, 1);
  EXPECT_EQ(hidden, 1);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(db_->Count("SELECT COUNT(*) FROM KVRRMSUT WHERE MSUT_BJ_VON IS NULL"), unlisted);
  EXPECT_EQ(db_->Count("SELECT COUNT(*) FROM KVRRMDUB WHERE MDUB_KZ_BEWERT = 'N'"), hidden);
  EXPECT_EQ(db_->Count("SELECT COUNT(*) FROM KVRRMSHT WHERE MSHT_FZA_MA_2 IS NOT NULL AND MSHT_HT_MA_2 IS NOT NULL"),
            second);
}

TEST_F(Catalogue, OlderVehiclesAreWorthLessButCostLessNew) {
  const std::string pairs =
      "SELECT COUNT(*) FROM KVRRMDUB a, KVRRMDUB b WHERE a.MDUB_FZA_MA = b.MDUB_FZA_MA AND a.MDUB_HST = b.MDUB_HST"
      " AND a.MDUB_HT_MA = b.MDUB_HT_MA AND a.MDUB_UT_REF_TX = b.MDUB_UT_REF_TX AND a.MDUB_BJ = b.MDUB_BJ + 1";
  ASSERT_GT(db_->Count(pairs), 0);
  EXPECT_EQ(db_->Count(pairs + " AND a.MDUB_VKPREIS >= b.MDUB_VKPREIS"), 0) << "base value rises with age";
  EXPECT_EQ(db_->Count(pairs + " AND a.MDUB_NEUPREIS_1 > b.MDUB_NEUPREIS_1"), 0) << "older list price higher";
}

// The VINs published per sub-type: valid, matching their sub-type's pattern
// and no other.
TEST(CatalogueDescription, VinsMatchTheirPatternOnly) {
  for (const CatSize size : {CatSize::Small, CatSize::Large}) {
    const t_CatDescription& cat = demo_CatalogueDescription(size);
    std::set<std::string> patterns;
    for (const t_CatSubType& sub : cat.subTypes) {
      const std::string& vin = sub.sampleVin;
      ASSERT_EQ(vin.size(), 17u) << sub.subName;
      ASSERT_EQ(sub.vinPattern.size(), 17u) << sub.subName;
      EXPECT_EQ(demo_CatVinCheckDigit(vin), vin[8]) << vin;
      for (std::size_t i = 0; i < 17; ++i) {
        if (sub.vinPattern[i] == '?') continue;
        EXPECT_EQ(vin[i], sub.vinPattern[i]) << vin << " " << sub.vinPattern;
      }
      EXPECT_TRUE(patterns.insert(sub.vinPattern).second) << "pattern twice: " << sub.vinPattern;
    }
  }
}

TEST(CatalogueDescription, VinCheckDigit) {
  const struct {
    const char* vin;
    char digit;
  } cases[] = {
      {"1M8GDM9AXKP042788", 'X'},                              // the usual worked example
      {"11111111111111111", '1'}, {"KXA01010?A0001011", '?'},  // a character no VIN holds
      {"KXA0101I0A0001011", '?'}, {"KXA01010A000101", '?'},    // too short
  };
  for (const auto& c : cases) EXPECT_EQ(demo_CatVinCheckDigit(c.vin), c.digit) << c.vin;
}

TEST(CatalogueDescription, BuildPeriodCodes) {
  const struct {
    int year, month, day;
    std::int16_t code;
  } cases[] = {
      {2005, 3, 1, 4230}, {2005, 3, 15, 4234}, {2005, 12, 1, 4320}, {1997, 12, 1, 3360},
      {1998, 1, 1, 3370}, {1998, 1, 30, 3379}, {1998, 1, 28, 3379}, {1998, 1, 27, 3378},
  };
  for (const auto& c : cases)
    EXPECT_EQ(demo_CatPeriod(c.year, c.month, c.day), c.code) << c.year << "-" << c.month << "-" << c.day;
}

// The large size writes the same rows in greater number: one backend is
// enough (the small size runs on both).
// Checks a PNG with zlib: every chunk's CRC, and the image data inflating to
// the announced grey-scale rows. False for anything broken.
bool IsGreyPng(const std::string& png, std::string* why) {
  if (png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return *why = "signature", false;
  std::size_t at = 8;
  std::uint32_t width = 0, height = 0;
  std::string data;
  bool end = false;
  const auto get32 = [&](std::size_t pos) {
    const auto* b = reinterpret_cast<const unsigned char*>(png.data()) + pos;
    return std::uint32_t{b[0]} << 24 | std::uint32_t{b[1]} << 16 | std::uint32_t{b[2]} << 8 | b[3];
  };
  while (!end) {
    if (at + 12 > png.size()) return *why = "chunk cut off at " + std::to_string(at), false;
    const std::uint32_t length = get32(at);
    if (at + 12 + length > png.size()) return *why = "chunk data cut off", false;
    const std::string type = png.substr(at + 4, 4);
    const auto* body = reinterpret_cast<const Bytef*>(png.data() + at + 4);
    if (crc32(0, body, length + 4) != get32(at + 8 + length)) return *why = "CRC of " + type, false;
    if (type == "IHDR") {
      width = get32(at + 8);
      height = get32(at + 12);
      if (png[at + 16] != 8 || png[at + 17] != 0) return *why = "not 8-bit grey", false;
    } else if (type == "IDAT") {
      data += png.substr(at + 8, length);
    } else if (type == "IEND") {
      end = true;
    }
    at += 12 + length;
  }
  std::string rows(static_cast<std::size_t>(height) * (width + 1) + 1, '\0');
  uLongf size = rows.size();
  if (uncompress(reinterpret_cast<Bytef*>(rows.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
                 data.size()) != Z_OK)
    return *why = "image data", false;
  if (width == 0 || size != static_cast<uLongf>(height) * (width + 1)) return *why = "image size", false;
  return true;
}

// The rim pictures in the database are the planned bytes: PNGs that zlib
// reads, except the one flagged malformed.
TEST_F(Catalogue, RimPicturesAreValidPngsButTheFlaggedOne) {
  const t_CatDescription& cat = demo_CatalogueDescription(CatSize::Small);
  const auto dump = db_->Dump();
  std::size_t malformed = 0;
  for (const t_CatRimPicture& picture : cat.rimPictures) {
    const std::string bytes = demo_CatRimPictureBytes(picture);
    std::string why;
    EXPECT_EQ(IsGreyPng(bytes, &why), picture.valid)
        << picture.make << " " << picture.table << " " << picture.number << ": " << why;
    malformed += picture.valid ? 0 : 1;
    EXPECT_EQ(db_->Picture(picture), bytes) << picture.make << " " << picture.table << " " << picture.number;
  }
  EXPECT_EQ(malformed, 1u);
  EXPECT_EQ(dump.at("KVRRXGRH").size() + dump.at("KVRRXGRC").size(), cat.rimPictures.size());
}

TEST(CatalogueSizes, TheLargeCatalogueBuilds) {
  if (kxt_OnPostgres()) GTEST_SKIP() << "the large catalogue is checked on SQLite";
  ut_QuietFlag = 1;
  const t_CatDescription& cat = demo_CatalogueDescription(CatSize::Large);
  EXPECT_GE(cat.subTypes.size(), 2000u);
  CatalogueDb db("kx_catl", CatSize::Large);
  ASSERT_TRUE(db.Ready());
  EXPECT_EQ(db.Count("SELECT COUNT(*) FROM KVRRMSUT"), static_cast<std::int32_t>(cat.subTypes.size()));
  EXPECT_EQ(db.Count("SELECT COUNT(*) FROM KVRRMDUB"), static_cast<std::int32_t>(cat.valuationBases));
  ut_QuietFlag = 0;
}

}  // namespace
