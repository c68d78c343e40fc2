// The password-protected zip archives of the branch backup (libzip, AES-256
// encryption of every member).
#pragma once

#include <string>

#include "base/ut_rc.h"

// Creates the archive (replacing an existing one) with the file as its one
// member, named by the file's name. 0, or RC_FAIL (nothing left behind).
RC kvrzip_PackFile(const std::string& archive, const std::string& file, const std::string& password);
// Extracts the archive's first member into the folder under its own name
// (folders in the member name are dropped) and gives its path. The toolkit
// processes pending events while it runs. 0; RC_FAIL when the archive cannot
// be read, the password does not open it or the member cannot be written
// (no partial file is left).
RC kvrzip_UnpackFirst(const std::string& archive, const std::string& folder, const std::string& password,
                      std::string* extracted);
