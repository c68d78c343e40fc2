// Trimming a loaded case's pictures for an export target: the picture
// assignments (KVRRKTAV), the stored pictures (KVRRKTVI) and the picture
// links (KVRRKTVL) of the tree. Only the tree in memory changes.
//
// A removal is reported in the caller's message list (when both the list
// and a printf format with three %s are given: picture name or "?", case
// number, reason text 4400/109 to 4400/112); removals happen either way.
#pragma once

#include <cstdint>

struct t_NdKVRRKAKT;
struct t_NdKVRRTab;
class c_StringList;

// Removes the assignment; when it was its picture's only one, also the
// picture and its links. True when the node was in the assignment list.
bool Kxg_BildZuordnungLoeschen(t_NdKVRRKAKT* tree, t_NdKVRRTab* assignment);
// Kxg_BildZuordnungLoeschen for every assignment of the picture number.
void Kxg_BildZuordnungenLoeschen(t_NdKVRRKAKT* tree, std::int32_t picture);
// Assignments of other applications than "UQ  ".
void Kxg_BilderFremderAnwendungEntfernen(t_NdKVRRKAKT* tree, c_StringList* messages, const char* format);
// Pictures larger than the limit in bytes.
void Kxg_BilderUeberGroesseEntfernen(t_NdKVRRKAKT* tree, std::int32_t limit, c_StringList* messages,
                                     const char* format);
// Pictures beyond the first `maximum`.
void Kxg_BilderUeberAnzahlEntfernen(t_NdKVRRKAKT* tree, std::int32_t maximum, c_StringList* messages,
                                    const char* format);
// Pictures whose format is not 3.
void Kxg_BilderFalschesFormatEntfernen(t_NdKVRRKAKT* tree, c_StringList* messages, const char* format);
// The main picture ("H" link) first, further pictures ("N") next, the
// picture list in link order. Rows move between nodes; nodes stay.
void Kxg_BilderSortieren(t_NdKVRRKAKT* tree);
