#include "platform/report/rpt_job.h"

#include <gtest/gtest.h>

namespace {

class ReportJob : public ::testing::Test {
 protected:
  void SetUp() override { job_ = rpt_JobOpen(0); }
  void TearDown() override { (void)rpt_JobClose(job_); }
  std::int32_t job_ = -1;
};

TEST_F(ReportJob, HandlesAreUniqueAndClosedJobsRefuseEveryCall) {
  const std::int32_t second = rpt_JobOpen(11);
  ASSERT_GE(job_, 0);
  ASSERT_NE(second, job_);
  EXPECT_EQ(rpt_GetLanguage(second), 11);
  EXPECT_EQ(rpt_JobClose(second), 0);
  EXPECT_FALSE(rpt_IsJobOpen(second));
  EXPECT_EQ(rpt_JobClose(second), RPT_ERR_BADJOB);
  EXPECT_EQ(rpt_DefineVariable(second, "A", "1", RPT_TYPE_TEXT), RPT_ERR_BADJOB);
  EXPECT_EQ(rpt_SetOption(second, 1, 1), RPT_ERR_BADJOB);
  EXPECT_EQ(rpt_IsFieldUsed(second, "A"), RPT_ERR_BADJOB);
  EXPECT_FALSE(rpt_GetVariable(second, "A", nullptr));
  // A new job never reuses a closed job's handle.
  const std::int32_t third = rpt_JobOpen(0);
  EXPECT_NE(third, second);
  (void)rpt_JobClose(third);
}

TEST_F(ReportJob, VariablesAndFieldsKeepTextAndTypeApartAndRedefineInPlace) {
  EXPECT_EQ(rpt_DefineVariable(job_, "Name", "Alpha", RPT_TYPE_TEXT), 0);
  EXPECT_EQ(rpt_DefineField(job_, "Name", "2305813", RPT_TYPE_DATE | RPT_PLACE_BODY), 0);
  EXPECT_EQ(rpt_DefineVariable(job_, "Name", "Beta", RPT_TYPE_RTF), 0);
  rpt_Value v;
  ASSERT_TRUE(rpt_GetVariable(job_, "Name", &v));
  EXPECT_EQ(v.text, "Beta");
  EXPECT_EQ(v.type, RPT_TYPE_RTF);
  ASSERT_TRUE(rpt_GetField(job_, "Name", &v));
  EXPECT_EQ(v.text, "2305813");
  EXPECT_EQ(v.type, RPT_TYPE_DATE | RPT_PLACE_BODY);
  EXPECT_FALSE(rpt_GetVariable(job_, "name", &v)) << "names are compared exactly";
  EXPECT_EQ(rpt_DefineField(job_, "", "x", RPT_TYPE_TEXT), RPT_ERR_PARAM);

  EXPECT_EQ(rpt_ClearVariables(job_), 0);
  EXPECT_FALSE(rpt_GetVariable(job_, "Name", &v));
  EXPECT_TRUE(rpt_GetField(job_, "Name", &v)) << "clearing variables keeps the fields";
  EXPECT_EQ(rpt_ClearFields(job_), 0);
  EXPECT_FALSE(rpt_GetField(job_, "Name", &v));
}

TEST_F(ReportJob, OptionsAliasesTablesAndProjectNames) {
  std::int32_t value = -1;
  std::string text = "x";
  EXPECT_EQ(rpt_GetOption(job_, 47, &value), 0);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(rpt_GetOptionString(job_, 12, &text), 0);
  EXPECT_EQ(text, "");
  EXPECT_EQ(rpt_SetOption(job_, 47, 1), 0);
  EXPECT_EQ(rpt_GetOption(job_, 47, &value), 0);
  EXPECT_EQ(value, 1);
  EXPECT_EQ(rpt_SetOptionString(job_, RPT_OPTSTR_VARALIAS, "Firma=KVHE_FIRMA"), 0);
  EXPECT_EQ(rpt_SetOptionString(job_, RPT_OPTSTR_VARALIAS, "Ort=KVHE_ORT"), 0);
  EXPECT_EQ(rpt_GetAliases(job_), (std::vector<std::string>{"Firma=KVHE_FIRMA", "Ort=KVHE_ORT"}));

  EXPECT_EQ(rpt_AddTable(job_, "Positionen", "Positionen der Akte"), 0);
  EXPECT_EQ(rpt_AddTableRelation(job_, "Teile", "Positionen", "Positionen2Teile", "Positionen2Teile"), 0);
  ASSERT_EQ(rpt_GetTables(job_).size(), 1u);
  EXPECT_EQ(rpt_GetTables(job_)[0].name, "Positionen der Akte");
  ASSERT_EQ(rpt_GetRelations(job_).size(), 1u);
  EXPECT_EQ(rpt_GetRelations(job_)[0].parent, "Positionen");
  EXPECT_EQ(rpt_AddTable(job_, "", ""), 0);
  EXPECT_TRUE(rpt_GetTables(job_).empty());
  EXPECT_TRUE(rpt_GetRelations(job_).empty());

  EXPECT_EQ(rpt_IsVariableUsed(job_, "Seite"), 0) << "no project: nothing is used";
  EXPECT_EQ(rpt_SetProjectNames(job_, {"Seite", "Bild1"}), 0);
  EXPECT_EQ(rpt_IsVariableUsed(job_, "Seite"), 1);
  EXPECT_EQ(rpt_IsFieldUsed(job_, "Bild1"), 1);
  EXPECT_EQ(rpt_IsFieldUsed(job_, "Bild2"), 0);
  EXPECT_EQ(rpt_SetProjectNames(job_, {}), 0);
  EXPECT_EQ(rpt_IsVariableUsed(job_, "Seite"), 0);
}

}  // namespace
