#include "demo/demo_templates.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "demo/demo_util.h"
#include "tables/kvrrktba.h"

namespace {

// The template files and the text blocks the printouts name them by.
const struct {
  const char* file;
  const char* block;
} kTemplates[] = {
    {"pgfb.tv", " PGFB"},  // the valuation protocol
    {"gfb.tv", " GFB"},    // the valuation sheet
};

bool ReadFile(const std::string& path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  text->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// One common text block holding `text` (the record owns a copy until the
// insert is done).
RC InsertBlock(std::int32_t db, const char* name, const std::string& text) {
  t_KVRRKTBA row;
  DEMO_TRY(sql_KVRRKTBA_Init(&row));
  demo_Text(row.KTBA_LKZ, "D  ");
  demo_Text(row.KTBA_SPR, "D  ");
  demo_Text(row.KTBA_NAME, name);
  demo_Text(row.KTBA_FREI, "J");
  demo_Text(row.KTBA_TYP, "T");
  demo_Text(row.KTBA_EXT, "N");
  demo_Text(row.KTBA_SYN, "J");
  demo_Text(row.KTBA_KB_KUE_ERS, "DEMO");
  row.KTBA_BENU_GRP = 0;
  t_BlobValue blob{};
  blob.mode = BLOB_MEMORY;
  blob.length = static_cast<std::int32_t>(text.size());
  blob.pieces = 1;
  blob.buffer = std::malloc(text.size() + 1);
  if (blob.buffer == nullptr) return RC_NOMEM;
  std::memcpy(blob.buffer, text.c_str(), text.size() + 1);
  std::memcpy(&row.KTBA_TE, &blob, sizeof blob);
  const RC rc = sql_KVRRKTBA_Insert(db, &row);
  std::free(blob.buffer);
  return rc;
}

}  // namespace

RC demo_FillTemplates(std::int32_t db, const std::string& folder, std::string* missing) {
  for (const auto& t : kTemplates) {
    const std::string path = folder + "/" + t.file;
    std::string text;
    if (!ReadFile(path, &text)) {
      if (missing != nullptr) *missing = path;
      return RC_FAIL;
    }
    DEMO_TRY(InsertBlock(db, t.block, text));
  }
  return RC_OK;
}
