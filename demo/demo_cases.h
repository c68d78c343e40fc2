// Made-up cases for the demo installation and the benchmarks: spread over
// the statuses, the makes and types of the demo catalogue, keepers, dates
// and branches, so that the case list, its filter and its sort show
// something real. Deterministic: the same count gives the same cases.
#pragma once

#include <cstdint>

#include "base/ut_rc.h"

// Cases the demo installation gets when it is created.
constexpr std::int32_t kDemoCaseCount = 300;

// Adds `count` cases, numbered from "D0000001", to the open customer
// database in the caller's transaction; the first failure's result (a
// case number that exists already is a duplicate key).
RC demo_FillCases(std::int32_t db, std::int32_t count);

// The case number of the n-th made-up case (from 1).
void demo_CaseNumber(std::int32_t n, char (&az)[13]);
