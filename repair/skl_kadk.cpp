#include "repair/skl_kadk.h"

#include <cstring>

#include "base/sb_sql.h"
#include "casestore/gz_alloc.h"
#include "repair/skl_context.h"
#include "repair/skl_string.h"
#include "repair/skl_trace.h"
#include "tables/kvrrkadk.h"

namespace {

// The numbered blocks of the kind lists, one counter each.
constexpr std::int8_t kBlocks[35] = {2,  3,  4,  5,  10, 15, 17, 18, 19, 20, 21, 22, 23, 24, 25, 30, 35, 36,
                                     37, 38, 39, 40, 45, 46, 50, 55, 56, 60, 65, 70, 75, 80, 85, 90, 95};

const char* const kMacros[] = {
    "[.linie $X_ZWLINIE,$lese_y+1mm,$X_RRAND,$lese_y+1mm]",
    "[.linie $X_LRAND,$lese_y+1mm,$X_RRAND,$lese_y+1mm]",
    "[.unter]",
    "[.SETZE_XY $X_ENDS6]",
};

void Parens(char* text) {
  for (char* p = text; *p; ++p) {
    if (*p == '[') *p = '(';
    if (*p == ']') *p = ')';
  }
}

template <std::size_t N>
void SetText(char (&member)[N], std::int16_t& ind, const char* text) {
  std::strncpy(member, text, N - 1);
  member[N - 1] = '\0';
  ind = 0;
}

template <std::size_t N>
void SetNull(char (&member)[N], std::int16_t& ind) {
  member[0] = '\0';
  ind = -1;
}

bool Present(const char* text, std::int16_t ind) { return ind == 0 && text[0] != '\0'; }

// Line number of a kind-list row: the block's counter, counters set to 1 for
// the list's first row. Blocks 36 and 38 keep the writer's line.
RC NextLine(t_SklKadkList& list, t_KVRRKADK& row) {
  if (list.rows.empty())
    for (auto& c : list.counters) c = 1;
  if (row.KADK_BLOCK == 36 || row.KADK_BLOCK == 38) return RC_OK;
  for (std::size_t i = 0; i < sizeof kBlocks; ++i) {
    if (kBlocks[i] == row.KADK_BLOCK) {
      row.KADK_ZEILE = list.counters[i]++;
      return RC_OK;
    }
  }
  row.KADK_ZEILE = 0;
  return RC_PARAM;
}

// Turns the country's decimal sign into '.', or back (with Italian
// thousands points in the amount columns when `thousands`).
void ToPoint(char* text, char sign) {
  for (char* p = text; *p; ++p)
    if (*p == sign) *p = '.';
}

void Clean(t_KVRRKADK& r, unsigned flags, t_SklContext& c) {
  const char sign = c.set.decimalSign;
  const bool us = std::strncmp(r.KADK_KZ_ZEILE, "US", 2) == 0;
  if (r.KADK_FELD_5_ind == 0 && !us) ToPoint(r.KADK_FELD_5, sign);
  if (r.KADK_FELD_7_ind == 0) ToPoint(r.KADK_FELD_7, sign);
  if (r.KADK_FELD_9_ind == 0) ToPoint(r.KADK_FELD_9, sign);
  if ((flags & SKL_ZERO_FELD5) && r.KADK_FELD_6_ind != 0 && Present(r.KADK_FELD_5, r.KADK_FELD_5_ind) &&
      skl_TextValue(r.KADK_FELD_5) <= 0)
    SetNull(r.KADK_FELD_5, r.KADK_FELD_5_ind);
  if ((flags & SKL_ZERO_FELD7) && r.KADK_FELD_8_ind != 0 && Present(r.KADK_FELD_7, r.KADK_FELD_7_ind) &&
      skl_TextValue(r.KADK_FELD_7) == 0)
    SetNull(r.KADK_FELD_7, r.KADK_FELD_7_ind);
  if ((flags & SKL_ZERO_FELD9) && r.KADK_FELD_10_ind != 0 && Present(r.KADK_FELD_9, r.KADK_FELD_9_ind) &&
      std::strcmp(r.KADK_FELD_9, "?") != 0 && std::strncmp(r.KADK_KZ_ZEILE, "OZ", 2) != 0 &&
      skl_TextValue(r.KADK_FELD_9) == 0)
    SetNull(r.KADK_FELD_9, r.KADK_FELD_9_ind);
  const std::int8_t b = r.KADK_BLOCK;
  if (b != 10 && b != 15 && b != 17 && b != 18 && b != 19) {
    if (r.KADK_FELD_5_ind == 0 && !us) skl_TauschChar(r.KADK_FELD_5, sizeof r.KADK_FELD_5, '.', sign, false);
    if (r.KADK_FELD_7_ind == 0) skl_TauschChar(r.KADK_FELD_7, sizeof r.KADK_FELD_7, '.', sign, true);
    if (r.KADK_FELD_9_ind == 0) skl_TauschChar(r.KADK_FELD_9, sizeof r.KADK_FELD_9, '.', sign, true);
  }
  if (r.KADK_FELD_9_ind != 0 || r.KADK_FELD_9[0] == '\0') SetNull(r.KADK_FELD_10, r.KADK_FELD_10_ind);
  if (b == 30 || b == 35) {
    if (Present(r.KADK_FELD_5, r.KADK_FELD_5_ind)) ++c.numberColumnCount5;
    if (Present(r.KADK_FELD_7, r.KADK_FELD_7_ind)) ++c.numberColumnCount7;
  }
}

// Stores one row: into the case tree in list mode, else into the table.
RC StoreRow(t_SklContext& c, const t_KVRRKADK& row) {
  if (!c.listMode) {
    t_KVRRKADK copy = row;
    return sql_KVRRKADK_Insert(c.dbCase, &copy);
  }
  t_NdKVRRTab* node = gz_AZAppend(c.tree, GZ_KVRRKADK, nullptr);
  if (!node) return RC_NOMEM;
  return skl_CopyKadkDs(static_cast<t_KVRRKADK*>(node->pData), &row);
}

RC StoreAll(t_SklContext& c) {
  for (t_KVRRKADK& row : c.variables.rows) {
    if (row.KADK_KZ_TYP == 2) {
      if (!c.set.optiRows) continue;
      row.KADK_KZ_TYP = 0;
    }
    if (const RC rc = StoreRow(c, row); rc != RC_OK) return rc;
  }
  for (int kind = 0; kind < 3; ++kind) {
    if (kind == 1 && !c.set.optiRows) continue;
    for (const t_KVRRKADK& row : c.kinds[kind].rows)
      if (const RC rc = StoreRow(c, row); rc != RC_OK) return rc;
  }
  return RC_OK;
}

}  // namespace

void skl_MaskBrackets(char* text) {
  if (!text) return;
  for (const char* m : kMacros)
    if (std::strstr(text, m)) return;
  Parens(text);
}

RC skl_InsertTbVarInKadk(const char* name, const char* value, std::int16_t indicator, const char* suffix,
                         std::int8_t block) {
  t_SklContext* c = g_pSklContext;
  if (!c || !name || !value || !suffix || std::strlen(name) + std::strlen(suffix) > 17)
    return skl_LogErr(RC_PARAM, "skl_InsertTbVarInKadk", __LINE__);
  // A variable written again takes the new value in its place: a print
  // looking a name up must find one defined value.
  const std::string full = std::string(name) + suffix;
  for (t_KVRRKADK& held : c->variables.rows) {
    if (held.KADK_BLOCK != block || held.KADK_FELD_3_ind != 0 || full != held.KADK_FELD_3) continue;
    held.KADK_FELD_4[0] = '\0';
    held.KADK_FELD_4_ind = -1;
    if (*value && (indicator == SKL_VALUE_COLUMN || indicator == SKL_VALUE_GIVEN)) {
      SetText(held.KADK_FELD_4, held.KADK_FELD_4_ind, value);
      skl_MaskBrackets(held.KADK_FELD_4);
    }
    return RC_OK;
  }
  if (c->variables.rows.size() >= SKL_KADK_MAX) return skl_LogErr(RC_FAIL, "skl_InsertTbVarInKadk", __LINE__);
  t_KVRRKADK row;
  (void)sql_KVRRKADK_Init(&row);
  std::memcpy(row.KADK_AZ, c->az, sizeof row.KADK_AZ - 1);
  const bool compare = std::strcmp(name, "VGL_PROZ1") == 0 || std::strcmp(name, "DIFF_TXT_TEIL") == 0 ||
                       std::strcmp(name, "VGL_PROZ2") == 0 || std::strcmp(name, "DIFF_TXT_OPTI") == 0;
  row.KADK_KZ_TYP = (std::strcmp(suffix, "_O") == 0 || compare) ? 2 : 0;
  row.KADK_BLOCK = block;
  if (c->variables.rows.empty()) c->varCounter99 = c->varCounter98 = 1;
  if (block == 99) row.KADK_ZEILE = c->varCounter99++;
  else if (block == 98) row.KADK_ZEILE = c->varCounter98++;
  SetText(row.KADK_FELD_3, row.KADK_FELD_3_ind, full.c_str());
  if (*value && (indicator == SKL_VALUE_COLUMN || indicator == SKL_VALUE_GIVEN)) {
    SetText(row.KADK_FELD_4, row.KADK_FELD_4_ind, value);
    skl_MaskBrackets(row.KADK_FELD_4);
  }
  c->variables.rows.push_back(row);
  if (c->variables.rows.size() >= SKL_KADK_MAX) return skl_LogErr(RC_FAIL, "skl_InsertTbVarInKadk", __LINE__);
  return RC_OK;
}

RC skl_InsertDsInKadk(t_KVRRKADK* row, unsigned flags) {
  t_SklContext* c = g_pSklContext;
  if (!c || !row) return skl_LogErr(RC_PARAM, "skl_InsertDsInKadk", __LINE__);
  if (row->KADK_FELD_4_ind == 0) skl_MaskBrackets(row->KADK_FELD_4);
  if (row->KADK_FELD_3_ind == 0) Parens(row->KADK_FELD_3);
  if (row->KADK_KZ_TYP < 1 || row->KADK_KZ_TYP > 3) return skl_LogErr(RC_FAIL, "skl_InsertDsInKadk", __LINE__);
  t_SklKadkList& list = c->kinds[row->KADK_KZ_TYP - 1];
  if (list.rows.size() >= SKL_KADK_MAX) return skl_LogErr(RC_FAIL, "skl_InsertDsInKadk", __LINE__);
  t_KVRRKADK copy;
  (void)skl_CopyKadkDs(&copy, row);
  if (const RC rc = NextLine(list, copy); rc != RC_OK) return skl_LogErr(rc, "skl_InsertDsInKadk", __LINE__);
  Clean(copy, flags, *c);
  list.rows.push_back(copy);
  if (list.rows.size() >= SKL_KADK_MAX) return skl_LogErr(RC_FAIL, "skl_InsertDsInKadk", __LINE__);
  return RC_OK;
}

RC skl_InsertKadkInDb() {
  t_SklContext* c = g_pSklContext;
  if (!c) return skl_LogErr(RC_PARAM, "skl_InsertKadkInDb", __LINE__);
  if (c->listMode) return skl_LogErr(StoreAll(*c), "skl_InsertKadkInDb", __LINE__);
  std::int32_t ta = -1;
  RC rc = sql_TaStartLevel(&ta, 3);
  if (rc == RC_OK) rc = sql_KVRRKADK_Lock(c->dbCase, 2);
  if (rc == RC_OK) rc = StoreAll(*c);
  if (rc == RC_OK) rc = sql_TaCommit(ta, "skl_InsertKadkInDb");
  else if (ta >= 0) (void)sql_TaAbort(ta);
  return skl_LogErr(rc, "skl_InsertKadkInDb", __LINE__);
}

RC skl_CopyKadkDs(t_KVRRKADK* target, const t_KVRRKADK* source) {
  if (!target || !source) return RC_PARAM;
  t_KVRRKADK t;
  (void)sql_KVRRKADK_Init(&t);
  std::memcpy(t.KADK_AZ, source->KADK_AZ, sizeof t.KADK_AZ);
  t.KADK_KZ_TYP = source->KADK_KZ_TYP;
  t.KADK_BLOCK = source->KADK_BLOCK;
  t.KADK_ZEILE = source->KADK_ZEILE;
  std::memcpy(t.KADK_KZ_ZEILE, source->KADK_KZ_ZEILE, sizeof t.KADK_KZ_ZEILE);
#define SKL_COPY(col)                                     \
  if (source->col##_ind == 0) {                           \
    std::memcpy(t.col, source->col, sizeof t.col);        \
    t.col[sizeof t.col - 1] = '\0';                       \
    t.col##_ind = 0;                                      \
  }
  SKL_COPY(KADK_FELD_2) SKL_COPY(KADK_FELD_6) SKL_COPY(KADK_FELD_8) SKL_COPY(KADK_FELD_10)
  SKL_COPY(KADK_FELD_1) SKL_COPY(KADK_FELD_3) SKL_COPY(KADK_FELD_4) SKL_COPY(KADK_FELD_5)
  SKL_COPY(KADK_FELD_7) SKL_COPY(KADK_FELD_9) SKL_COPY(KADK_FELD_11) SKL_COPY(KADK_KZ_ARBA_D)
  SKL_COPY(KADK_RC_KUERZEL) SKL_COPY(KADK_ZUS_INFO)
#undef SKL_COPY
  *target = t;
  return RC_OK;
}

RC skl_InitKadkFelder(t_KVRRKADK* row, int mode) {
  if (!row) return RC_PARAM;
  t_KVRRKADK t;
  (void)sql_KVRRKADK_Init(&t);
  std::memcpy(t.KADK_AZ, row->KADK_AZ, sizeof t.KADK_AZ);
  t.KADK_KZ_TYP = row->KADK_KZ_TYP;
  t.KADK_BLOCK = row->KADK_BLOCK;
  t.KADK_ZEILE = row->KADK_ZEILE;
  t.KADK_KZ_ZEILE[0] = '\0';
  if (mode != 1) {
    std::memcpy(t.KADK_FELD_4, row->KADK_FELD_4, sizeof t.KADK_FELD_4);
    t.KADK_FELD_4_ind = row->KADK_FELD_4_ind;
  }
  *row = t;
  return RC_OK;
}
