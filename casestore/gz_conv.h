// Converters between one column of a case row and the text of its value in
// the case exchange file, the two text forms of blobs (side files and the
// inline form), and the naming of side files.
//
// Contract of every column converter (source, target, size, direction,
// stream):
// - direction 1 reads: source is the value text (const char*, null when the
//   line has none), target the column in the row (size bytes);
// - direction 2 writes: source is the column, target a std::string that
//   receives the value text;
// - results: 0 converted; 18 no value (nothing written, the column left as
//   it was); 9 no memory; 10 a bad DATETIME or BITS text; 95 a side file not readable;
//   201 a side file not written; 9870 no free side-file name.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "base/ut_rc.h"

using gz_Converter = RC (*)(const void* source, void* target, int size, std::int16_t direction, std::FILE* stream);

RC gz_ConvString(const void* source, void* target, int size, std::int16_t direction, std::FILE* stream);
RC gz_ConvChar(const void* source, void* target, int size, std::int16_t direction, std::FILE* stream);
RC gz_ConvDateTime(const void* source, void* target, int size, std::int16_t direction, std::FILE* stream);
RC gz_ConvNumeric(const void* source, void* target, int size, std::int16_t direction, std::FILE* stream);
RC gz_ConvShort(const void* source, void* target, int size, std::int16_t direction, std::FILE* stream);
RC gz_ConvLong(const void* source, void* target, int size, std::int16_t direction, std::FILE* stream);
RC gz_ConvByte(const void* source, void* target, int size, std::int16_t direction, std::FILE* stream);
RC gz_ConvBits(const void* source, void* target, int size, std::int16_t direction, std::FILE* stream);
// File form. Reading: digits only = an inline blob of that length read from
// the stream; any other value names a side file. Writing: the target holds
// on entry the path of the exchange file (a leading byte 0xB0: side files go
// to a folder of their own) and receives the side file's path.
RC gz_ConvBlob(const void* source, void* target, int size, std::int16_t direction, std::FILE* stream);

// Side files are read only from this folder (and its subfolders); set by the
// exchange format's reader to the exchange file's folder. Empty: only
// relative names without "..".
void gz_SetSideFileFolder(const std::string& folder);
// The exchange format's read-only setting: side files written read-only.
void gz_SetSideFilesReadOnly(bool readOnly);

// Memory form of a blob. Reading: `text` the value text (null: 18), `length`
// the number of its line; the blob (a t_BlobValue) is filled from the stream,
// plain or "Content-Transfer-Encoding: base64". Writing: the blob's text into
// `out` ("%ld\n", the bytes or the Base64 lines, "\n").
RC gz_WriteBlobRead(const char* text, void* blob, std::int32_t length, std::FILE* stream);
RC gz_WriteBlobWrite(const void* blob, std::string* out, bool base64);

// Line ends inside values: direction 1 stored bytes (0xAE, 0x9F) to CR and
// LF, else the reverse. 18 for no or an empty text.
RC gz_ConvLineEnds(char* text, std::int16_t direction);
// The next free side-file name: the path's extension becomes the code of the
// counter, advanced past codes whose files exist. With `set` the counter
// becomes `start` (1 when outside 1..39999). 0 or 9870.
RC gz_NextBlobFileName(std::string* path, std::string* code, bool set, std::int32_t start);
// Three base-36 digits of n (CV2, CVZ and QEF are never given out).
std::string gz_BlobFileCode(std::int32_t n);
