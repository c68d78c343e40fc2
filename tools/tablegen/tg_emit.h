// Writers of the generated files. Every file opens with a banner that names
// the generator and the definition it comes from.
#pragma once

#include <string>
#include <vector>

#include "tg_model.h"

namespace tg {

// kvrrxxxx.h: the row record t_KVRRxxxx with its size assertion and the
// twenty operations' declarations.
// nvx: the residual-value library's copy: everything in namespace nvx, the
// database argument named session, errors reported through the library's
// own checks (tab_ReportNvx), no entry for the catalogue.
std::string EmitHeader(const Table& table, bool nvx = false);

// kvrrxxxx.cpp: the table description (columns, statements, CREATE TABLE
// texts), the module state and the operations not written by hand.
std::string EmitModule(const Table& table, bool nvx = false);

// tab_catalogue.cpp: every defined table, in name order.
std::string EmitCatalogue(const std::vector<Table>& tables);

// CREATE TABLE text in the program's SQL dialect (the database client
// translates it for its backend), with the key as PRIMARY KEY.
std::string CreateText(const Table& table);

}  // namespace tg
