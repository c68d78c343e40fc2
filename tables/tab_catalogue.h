// Every defined table, for the schema creation and the every-table test.
// The catalogue itself (tab_catalogue.cpp) is generated from tables/*.table.
#pragma once

#include <cstdint>

#include "base/ut_rc.h"

struct tab_Module;

// The twenty operations of one table with the record as void*: the generated
// sql_KVRRxxxx_ functions (or the hand-written ones) behind each entry.
struct tab_Ops {
  RC (*Read)(std::int32_t connection, void* record);
  RC (*Mem2VarKey)(void* record);
  RC (*Var2Mem)(void* record);
  RC (*Insert)(std::int32_t connection, void* record);
  RC (*Mem2Var)(void* record);
  RC (*Update)(std::int32_t connection, void* record);
  RC (*Delete)(std::int32_t connection, void* record);
  RC (*CRead)(std::int32_t connection, const char* clause, void* record);
  RC (*Var2MemBl1)(void* record);
  RC (*CReadU)(std::int32_t connection, const char* clause, void* record);
  RC (*Var2MemBl2)(void* record);
  RC (*CDeleteU)(std::int32_t connection);
  RC (*CUpdateU)(std::int32_t connection, const char* text);
  RC (*CDelete)(std::int32_t connection, const char* clause);
  RC (*CUpdate)(std::int32_t connection, const char* text);
  RC (*CInsert)(std::int32_t connection, const char* text);
  RC (*Lock)(std::int32_t connection, std::int16_t mode);
  RC (*Unlock)(std::int32_t connection);
  RC (*MakeTupel)(const void* record, char* buffer, std::int32_t size);
  RC (*Init)(void* record);
};

struct tab_Entry {
  tab_Module* module;
  const tab_Ops* ops;
};

// In table-name order.
extern const tab_Entry tab_Catalogue[];
extern const int tab_CatalogueCount;
