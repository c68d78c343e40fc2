// What the case store knows to be stored: for the lists of a tree, the bytes
// of their rows as they were read whole from the database or written to it,
// so that a save over the stored case writes only the lists that differ.
//
// Invariants:
// - A list's record says "the case's rows of this table in the database are
//   these rows, in this order", and holds only together with what it was
//   taken under: the case number, the header's stored change stamp
//   (KAKT_ZP_LAE; every save moves it) and this process's write count of the
//   case (every write of the case store moves it, so that two trees of one
//   case, or a save within the stamp's millisecond, are told apart).
// - A list is left unwritten only inside a save session (gz_SnapSaveBegin ..
//   gz_SnapSaveEnd) whose stored stamp and write count are those of the
//   record, and whose current rows equal the recorded bytes exactly: any
//   change of a row through any path, a node added, removed or moved, or a
//   blob changed, shows as different bytes and the list is written.
// - A record is taken only where the list holds every stored row of the
//   case: a whole-case list read (not a filtered or appending one), a
//   single row found by a key that is the case number alone, or a write.
//   Anything else leaves the list without a record: it is written.
// - A failed save forgets every record of the tree (its transaction is
//   aborted); a successful one keeps the records of the lists it wrote or
//   left and drops the others.
// - Records are dropped when the tree is freed (gz_AZDelAZMemNode).
#pragma once

#include <cstdint>

#include "casestore/gz_casetree.h"
#include "platform/sql/sql_types.h"

// List `head` of the tree now holds exactly the case's stored rows (read
// whole by the case clause), under the header stamp the tree holds.
void gz_SnapRecord(const t_NdKVRRKAKT* root, std::uint16_t head);
// The stored rows of list `head` are not known.
void gz_SnapForget(const t_NdKVRRKAKT* root, std::uint16_t head);
// Every record of the tree (it is freed).
void gz_SnapDrop(const t_NdKVRRKAKT* root);
// The case store wrote rows of case `az` (any tree, any part).
void gz_SnapCaseWritten(const char* az);

// Opens a save session of the tree: `stored` the header's change stamp as
// stored now, null when it could not be read (nothing is then left
// unwritten). Counts as a write of the case.
void gz_SnapSaveBegin(const t_NdKVRRKAKT* root, const t_DateTime* stored);
// True when list `head` needs no write in the open save session; it then
// counts as saved in it (gz_SnapSaved).
bool gz_SnapKeep(const t_NdKVRRKAKT* root, std::uint16_t head);
// List `head` was written (or found unchanged) in the open save session:
// its rows as they stand now are what the save leaves stored. Outside a
// session the list's record is forgotten.
void gz_SnapSaved(const t_NdKVRRKAKT* root, std::uint16_t head);
// Ends the save session: with `ok` and the header stamp that the save left
// stored, the lists saved in it keep their records; otherwise every record
// of the tree is forgotten.
void gz_SnapSaveEnd(const t_NdKVRRKAKT* root, bool ok, const t_DateTime* stored);
