// Writers of the generated files. Every file opens with a banner that names
// the generator and the definition it comes from.
#pragma once

#include <string>
#include <vector>

#include "tg_model.h"

namespace tg {

// kvrrxxxx.h: the row record t_KVRRxxxx with its size assertion and the
// twenty operations' declarations.
std::string EmitHeader(const Table& table);

// kvrrxxxx.cpp: the table description (columns, statements, CREATE TABLE
// texts), the module state and the operations not written by hand.
std::string EmitModule(const Table& table);

// tab_catalogue.cpp: every defined table, in name order.
std::string EmitCatalogue(const std::vector<Table>& tables);

// CREATE TABLE text in the program's SQL dialect (the database client
// translates it for its backend), with the key as PRIMARY KEY.
std::string CreateText(const Table& table);

}  // namespace tg
