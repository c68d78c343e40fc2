// Test helpers of the user functions: a fresh installation folder with a
// customer and a reference database (every defined table) on the backend of
// the test run (tests/pg/kxt_db.h), the database client's INI file, and
// rows written straight through the table modules.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include "base/ut_rc.h"
#include "tables/kvrrkbkb.h"

class UsersDbTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A user row with the stored password text as given (no hashing).
  void AddUserRow(std::int16_t userNo, const char* loginName, const char* shortName, const char* storedPassword,
                  const char* state = "A", std::int32_t ticket = -1, std::int16_t group = 0);
  t_KVRRKBKB ReadUser(std::int16_t userNo);
  // A case header row locked by the ticket (-1 = free).
  void AddCase(const char* caseNumber, std::int32_t ticket);
  // A rights-tree row.
  void AddTreeRight(std::int16_t right);
  // Rows of the data-release table: one makes a single-user installation.
  void AddWorkstation(std::int16_t station, std::int16_t platform);
  // Runs a statement / a single-integer query on the customer database.
  void Exec(const std::string& text);
  std::int32_t Count(const std::string& query);
  // Writes a key of the database client's INI file.
  void SetTbwin(const char* key, const char* value);

  std::filesystem::path m_dir;  // the installation folder (INI files)
  std::chrono::milliseconds m_waited{0};  // what the logon throttle waited
  std::string m_customer;       // database locations for sql_Open
  std::string m_reference;
};
