// Records of the stored rows of a tree's lists (see gz_snap.h).
#include "casestore/gz_snap.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>

#include "casestore/gz_alloc.h"
#include "tables/kvrrkakt.h"
#include "tables/tab_module.h"

namespace {

struct Record {
  bool valid = false;
  bool pending = false;  // saved in the open session; stamp and count follow at its end
  std::string az;
  t_DateTime stamp{};
  std::uint64_t writes = 0;
  std::string bytes;
};

struct Tree {
  Record lists[GZ_HEADS];
  bool saving = false;
  bool stampKnown = false;
  t_DateTime stored{};
  std::uint64_t writesBefore = 0;
};

std::unordered_map<const t_NdKVRRKAKT*, Tree>& Trees() {
  static std::unordered_map<const t_NdKVRRKAKT*, Tree> trees;
  return trees;
}

std::unordered_map<std::string, std::uint64_t>& Writes() {
  static std::unordered_map<std::string, std::uint64_t> writes;
  return writes;
}

std::string CaseOf(const char* az) { return std::string(az, strnlen(az, 12)); }

std::uint64_t WritesOf(const std::string& az) {
  const auto it = Writes().find(az);
  return it == Writes().end() ? 0 : it->second;
}

bool SameStamp(const t_DateTime& a, const t_DateTime& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Hands every piece of the list's bytes to `piece` (pointer, size): per node
// a tag, then the row and, for a blob table, the blob's length and bytes.
// False when a blob's value is not in memory (it cannot be compared).
template <class Piece>
bool EachPiece(std::uint16_t head, const t_NdKVRRTab* first, Piece&& piece) {
  static const char kNoRow = 'N', kRow = 'R';
  const gz_HeadInfo& info = gz_HeadOf(head);
  const tab_Table& t = *info.module->table;
  for (const t_NdKVRRTab* n = first; n; n = n->pNext) {
    if (!n->pData) {
      if (!piece(&kNoRow, 1)) return false;
      continue;
    }
    if (!piece(&kRow, 1) || !piece(n->pData, info.recordSize)) return false;
    if (t.blob < 0) continue;
    t_BlobValue v;
    std::memcpy(&v, static_cast<const char*>(n->pData) + t.columns[t.blob].offset, sizeof v);
    if (v.mode != BLOB_MEMORY) return false;
    const std::int32_t length = v.buffer && v.length > 0 ? v.length : 0;
    if (!piece(&length, sizeof length) || (length > 0 && !piece(v.buffer, static_cast<std::size_t>(length))))
      return false;
  }
  return true;
}

// A table whose writes stamp the rows with the time (its stored rows then
// differ from the tree's): such a list is always written, so that its stamps
// keep telling when the case was saved last.
bool Stamped(std::uint16_t head) {
  const tab_Table& t = *gz_HeadOf(head).module->table;
  for (int i = 0; i < t.columnCount; ++i)
    if (t.columns[i].flags & (TAB_STAMP_INS | TAB_STAMP_UPD)) return true;
  return false;
}

// A list's bytes are kept as runs: a count of zero bytes (whole 8-byte
// words), a count of other bytes and those bytes. Records are mostly zeros
// (wide text columns hold short texts), so a record of hundreds of
// kilobytes keeps a few hundred bytes, and taking and comparing it touches
// no new memory.
std::uint64_t WordAt(const char* p) {
  std::uint64_t w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

void AppendCount(std::string& out, std::size_t n) {
  const std::uint64_t v = n;
  out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// True when the 64 bytes at `p` are all zero.
bool ZeroBlock(const char* p) {
  std::uint64_t any = 0;
  for (int k = 0; k < 8; ++k) any |= WordAt(p + 8 * k);
  return any == 0;
}

const char kZeros[4096] = {};

// True when the `n` bytes at `p` are all zero.
bool AllZero(const char* p, std::size_t n) {
  for (std::size_t done = 0; done < n; done += sizeof kZeros)
    if (std::memcmp(p + done, kZeros, std::min(sizeof kZeros, n - done)) != 0) return false;
  return true;
}

void Encode(std::string& out, const char* p, std::size_t n) {
  std::size_t i = 0;
  while (i < n) {
    std::size_t z = i;
    // Long zero stretches (the unused rest of a wide text column) are passed
    // a page at a time by the library's vectorised compare.
    while (n - z >= sizeof kZeros && std::memcmp(p + z, kZeros, sizeof kZeros) == 0) z += sizeof kZeros;
    while (n - z >= 64 && ZeroBlock(p + z)) z += 64;
    while (n - z >= 8 && WordAt(p + z) == 0) z += 8;
    std::size_t l = z;
    while (l < n && !(n - l >= 8 && WordAt(p + l) == 0)) l += n - l >= 8 ? 8 : n - l;
    AppendCount(out, z - i);
    AppendCount(out, l - z);
    out.append(p + z, l - z);
    i = l;
  }
}

// True when the piece `p` of `n` bytes equals the runs at `*at` of `runs`
// (moved past them).
bool SameRuns(const std::string& runs, std::size_t* at, const char* p, std::size_t n) {
  std::size_t i = 0;
  while (i < n) {
    std::uint64_t zeros, other;
    if (runs.size() - *at < 2 * sizeof(std::uint64_t)) return false;
    std::memcpy(&zeros, runs.data() + *at, sizeof zeros);
    std::memcpy(&other, runs.data() + *at + sizeof zeros, sizeof other);
    *at += 2 * sizeof(std::uint64_t);
    if (zeros > n - i || other > n - i - zeros || runs.size() - *at < other) return false;
    if (!AllZero(p + i, zeros)) return false;
    i += zeros;
    if (std::memcmp(runs.data() + *at, p + i, other) != 0) return false;
    *at += other;
    i += other;
    if (zeros == 0 && other == 0) return false;
  }
  return true;
}

// Takes the list's bytes into `r`; invalid when they cannot be taken.
void Take(Record& r, const t_NdKVRRKAKT* root, std::uint16_t head) {
  r.bytes.clear();
  r.valid = !Stamped(head) && EachPiece(head, root->pHeads[head], [&](const void* p, std::size_t size) {
    Encode(r.bytes, static_cast<const char*>(p), size);
    return true;
  });
  r.az = CaseOf(root->pData->KAKT_AZ);
  if (!r.valid) r.bytes.clear();
}

bool SameBytes(const Record& r, const t_NdKVRRKAKT* root, std::uint16_t head) {
  std::size_t at = 0;
  const bool same = EachPiece(head, root->pHeads[head], [&](const void* p, std::size_t size) {
    return SameRuns(r.bytes, &at, static_cast<const char*>(p), size);
  });
  return same && at == r.bytes.size();
}

bool Usable(const t_NdKVRRKAKT* root, std::uint16_t head) { return root && root->pData && head < GZ_HEADS; }

}  // namespace

void gz_SnapRecord(const t_NdKVRRKAKT* root, std::uint16_t head) {
  if (!Usable(root, head)) return;
  Record& r = Trees()[root].lists[head];
  Take(r, root, head);
  r.pending = false;
  std::memcpy(&r.stamp, &root->pData->KAKT_ZP_LAE, sizeof r.stamp);
  r.writes = WritesOf(r.az);
}

void gz_SnapForget(const t_NdKVRRKAKT* root, std::uint16_t head) {
  if (!root || head >= GZ_HEADS) return;
  const auto it = Trees().find(root);
  if (it == Trees().end()) return;
  Record& r = it->second.lists[head];
  r.valid = false;
  r.pending = false;
  r.bytes.clear();
}

void gz_SnapDrop(const t_NdKVRRKAKT* root) { Trees().erase(root); }

void gz_SnapCaseWritten(const char* az) {
  if (az) ++Writes()[CaseOf(az)];
}

void gz_SnapSaveBegin(const t_NdKVRRKAKT* root, const t_DateTime* stored) {
  if (!root || !root->pData) return;
  Tree& tree = Trees()[root];
  const std::string az = CaseOf(root->pData->KAKT_AZ);
  tree.saving = true;
  tree.stampKnown = stored != nullptr;
  if (stored) std::memcpy(&tree.stored, stored, sizeof tree.stored);
  tree.writesBefore = WritesOf(az);
  ++Writes()[az];
  for (Record& r : tree.lists) r.pending = false;
}

bool gz_SnapKeep(const t_NdKVRRKAKT* root, std::uint16_t head) {
  if (!Usable(root, head)) return false;
  const auto it = Trees().find(root);
  if (it == Trees().end()) return false;
  Tree& tree = it->second;
  Record& r = tree.lists[head];
  if (!tree.saving || !r.valid || r.az != CaseOf(root->pData->KAKT_AZ)) return false;
  // Written earlier in this save (a list that two parts write), or stored
  // under the stamp and write count that still hold.
  const bool stored =
      r.pending || (tree.stampKnown && SameStamp(r.stamp, tree.stored) && r.writes == tree.writesBefore);
  if (!stored || !SameBytes(r, root, head)) return false;
  r.pending = true;
  return true;
}

void gz_SnapSaved(const t_NdKVRRKAKT* root, std::uint16_t head) {
  if (!Usable(root, head)) return;
  const auto it = Trees().find(root);
  if (it == Trees().end() || !it->second.saving) return gz_SnapForget(root, head);
  Record& r = it->second.lists[head];
  Take(r, root, head);
  r.pending = r.valid;
}

void gz_SnapSaveEnd(const t_NdKVRRKAKT* root, bool ok, const t_DateTime* stored) {
  const auto it = Trees().find(root);
  if (it == Trees().end()) return;
  if (!ok || !stored || !root->pData) {
    Trees().erase(it);
    return;
  }
  Tree& tree = it->second;
  tree.saving = false;
  const std::uint64_t writes = WritesOf(CaseOf(root->pData->KAKT_AZ));
  for (Record& r : tree.lists) {
    if (!r.pending) {
      r.valid = false;
      r.bytes.clear();
      continue;
    }
    r.pending = false;
    std::memcpy(&r.stamp, stored, sizeof r.stamp);
    r.writes = writes;
  }
}
