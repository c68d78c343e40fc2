// Text blocks in the case exchange format: export appends blocks (each with
// its template text in a side file) to an exchange file; import stores the
// blocks of such a file for the importing user.
//
// Import rules: a file whose checksum does not match its lines is refused
// whole (nothing is stored); every imported block belongs to the importing
// user: his number and short name as creator, his user group, private
// sharing and an ordinary block - whatever the file says.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/ut_rc.h"

struct TvBlockKey {
  std::string name, caseNo, country = "D", language = "D";
};

// Appends the blocks to the file; a block that cannot be read is skipped
// (and logged). 0, 100 without any block, or the writer's code.
RC TvExportBlocks(std::int32_t db, const std::vector<TvBlockKey>& blocks, const std::string& file,
                  std::vector<std::string>* log);

// The names of the blocks of a file (without texts); 0, or the reader's code.
RC TvListImportFile(const std::string& file, std::vector<TvBlockKey>* blocks);

// What to do with a block whose key exists: 0 store under *newName, 2 stop
// the import, 18 skip the block.
using TvRenameAsk = int (*)(void* context, const std::string& name, std::string* newName);

// Imports the blocks of the file named in `only` (all when empty).
// 0 when the file was read (blocks that failed are in the log), 9876 when
// its checksum does not match, 19 when the user stopped, or the reader's code.
RC TvImportBlocks(std::int32_t db, const std::string& file, const std::vector<std::string>& only,
                  std::int16_t user, const std::string& userShort, TvRenameAsk ask, void* context,
                  std::vector<std::string>* log);
