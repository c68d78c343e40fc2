// The text boundary between the program and its databases. Program texts are
// Windows-1252; both backends hold UTF-8, so that LIKE, LENGTH and SUBSTR
// count characters. Every text crossing the backend interface passes here:
// statement texts and text values on the way in, text values, column names
// and messages on the way out. Blobs cross unchanged. The five bytes that
// Windows-1252 leaves undefined travel as U+0081, U+008D, U+008F, U+0090 and
// U+009D, so that every byte string comes back as it was saved.
#pragma once

#include <memory>

#include "platform/sql/sql_backend.h"

// A database whose sessions and statements convert at the boundary. A text
// value read back that is no valid UTF-8, or holds a character outside
// Windows-1252, arrives as t_SqlValue::BadText (the client refuses it).
std::unique_ptr<c_SqlDatabase> sql_Utf8Database(std::unique_ptr<c_SqlDatabase> inner);
