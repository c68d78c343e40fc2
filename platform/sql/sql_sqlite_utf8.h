// Texts of an SQLite database file as UTF-8. Files of older versions hold
// their texts as Windows-1252 bytes; bit 0 of the file's user_version marks a
// file whose texts are UTF-8. The other bits belong to other conversions of
// the open path and stay as they are.
#pragma once

#include <sqlite3.h>

#include <string>

constexpr int kSqliteUtf8TextsBit = 1;

// Whether the file's texts are UTF-8; an SQLite result code.
int sqlite_TextsAreUtf8(sqlite3* db, bool* utf8);
// Sets the mark on a new, empty database; an SQLite result code.
int sqlite_MarkTextsUtf8(sqlite3* db);
// Converts every text value of every table from Windows-1252 to UTF-8 and
// sets the mark, in one transaction, so that a failure leaves the file as it
// was; nothing to do when the mark is set already. Blobs stay as they are.
// An SQLite result code; the reason of a failure in *message.
int sqlite_ConvertTextsToUtf8(sqlite3* db, std::string* message);
