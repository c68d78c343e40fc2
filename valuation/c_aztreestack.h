// The edit stack of case trees: dialogs opened from one another edit the
// same case without touching their opener's tree until they end with OK.
// A dialog pushes the tree it received and works on the private copy that
// Top gives; when it ends it pops once, with apply on OK.
//
// What always holds:
// - The base refers to the outermost opener's tree (never owned) from the
//   first Push on an empty stack on; each level owns its tree, a copy made
//   by the stack.
// - A tree is never left half-written: a copy is made whole into a fresh
//   tree first (a failed copy is reported and changes nothing), and is put
//   in place by exchanging the two roots' contents, so the target keeps its
//   identity and every pointer to it stays valid.
#pragma once

#include <vector>

#include "base/ut_rc.h"
#include "casestore/gz_casetree.h"

// Exchanges the header rows and lists of two case trees.
void Kx_AzInhaltTauschen(t_NdKVRRKAKT* a, t_NdKVRRKAKT* b);
// A whole copy of the tree into *copy: 0, or the copy's failure (then
// *copy is null and nothing was kept).
RC Kx_AzKopieren(const t_NdKVRRKAKT* tree, t_NdKVRRKAKT** copy);

class c_AzTreeStack {
 public:
  c_AzTreeStack() = default;
  ~c_AzTreeStack();
  c_AzTreeStack(const c_AzTreeStack&) = delete;
  c_AzTreeStack& operator=(const c_AzTreeStack&) = delete;

  // Opens a level with a copy of the tree (the base is bound on an empty
  // stack). Nothing for a null tree (0); the copy's failure opens no level.
  RC Push(t_NdKVRRKAKT* tree);
  // The last level's tree, or the base's when no level is open.
  t_NdKVRRKAKT* Top() const;
  // Closes the last level; with apply its tree replaces the tree below it.
  // Returns the new Top.
  t_NdKVRRKAKT* Pop(bool apply);
  // The top level's tree into every lower level and the base: 0, or the
  // failure of a copy (then nothing changed).
  RC CommitAll();
  // The base's tree into every open level: 0, or a copy's failure (nothing
  // changed).
  RC ResetAll();
  std::size_t Depth() const { return m_aLevels.size(); }

 private:
  // Puts copies of `source` in place of each target, all or none.
  static RC CopyInto(const t_NdKVRRKAKT* source, const std::vector<t_NdKVRRKAKT*>& targets);

  std::vector<t_NdKVRRKAKT*> m_aLevels;
  t_NdKVRRKAKT* m_pBase = nullptr;
};

// The program's one stack.
c_AzTreeStack& kxg_GetAzTreeStack();
