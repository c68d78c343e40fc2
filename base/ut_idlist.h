// Two lists of busy numbers kept in one INI file, so that several program
// instances see which numbers another one uses: section "DUPD", keys "DUPD"
// and "KALK", each a comma-separated list of decimal numbers ("12,7,3") of at
// most 16,384 characters. A missing file reads as empty lists and is never
// created.
#pragma once

#include <cstdint>

// Sets the path of the busy-number file (ignored when null or empty).
void ut_IdListSetFile(const char* path);

// True when the number is in the DUPD list, or, for the kind "DUPD", in the
// KALK list.
bool ut_IdListContains(const char* kind, std::int16_t number);

// Appends the number to the DUPD list (kind "DUPD") or the KALK list (any
// other kind) and writes the list back: true when written; false when the
// number is in that list already (another instance holds it). Reading,
// testing and writing happen under one lock shared by every instance.
bool ut_IdListAdd(const char* kind, std::int16_t number);

// Removes the number from the list of its kind when it is there and writes
// the list back under the same lock: true when written.
bool ut_IdListRemove(const char* kind, std::int16_t number);
