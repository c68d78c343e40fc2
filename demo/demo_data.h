// The rows of the demo installation: data made up for the demo, not a
// supplier's.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/ut_rc.h"

// The demo users: login name, password, user number, whether they may work
// with the program (right 8000).
struct t_DemoUser {
  const char* login;
  const char* password;
  std::int16_t userNo;
  bool mayWork;
};
extern const t_DemoUser kDemoUsers[3];

// Workstation and platform of the demo installation.
constexpr std::int16_t kDemoStation = 1;
constexpr std::int16_t kDemoPlatform = 1;

// Fill the open customer and reference databases (each in the caller's
// transaction); the first failure's result.
RC demo_FillCustomer(std::int32_t db);
RC demo_FillReference(std::int32_t db);

// The made-up vehicle types of the catalogue as the demo cases name them.
struct t_DemoTypeRef {
  std::int16_t make;
  const char* makeName;
  const char* mainName;
  const char* subName;
  double price;
};
std::size_t demo_TypeCount();
// Type i of the catalogue (taken modulo the count).
t_DemoTypeRef demo_Type(std::size_t i);
