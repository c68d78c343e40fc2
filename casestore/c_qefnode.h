// The used-vehicle program's gateway to the case store: loading one case
// (general part, used-vehicle part, its text blocks and on request its
// pictures) into a case tree under a lock mode, saving a loaded tree in one
// transaction, storing a new tree, and copying and freeing trees.
//
// Lock modes of a load: 0 read under a lock the caller holds; 1 lock and
// keep; 2 lock for the read only; 3 read and release the caller's lock.
// Whoever receives a tree frees it with Kxg_FreeAz and the mode used.
//
// A save runs in one transaction (the caller's, or one of level 3 of its
// own, committed only when every step gave 0): after a failure the database
// holds the case as it was before.
#pragma once

#include <cstdint>

#include "base/ut_rc.h"
#include "casestore/gz_casetree.h"

class String;
class Window;

class c_QEFNODE {
 public:
  explicit c_QEFNODE(t_NdKVRRKAKT* tree = nullptr);
  c_QEFNODE(const c_QEFNODE&) = delete;
  // Kxg_AzKopieZuweisen: a deep copy of the other holder's tree.
  c_QEFNODE& operator=(const c_QEFNODE& other);
  ~c_QEFNODE() = default;

  void Init(t_NdKVRRKAKT* tree);
  t_NdKVRRKAKT* GetTree() const { return m_pTree; }
  // Gives the tree up without freeing it.
  t_NdKVRRKAKT* Detach();
  // Frees the tree.
  void Release();
  std::int16_t GetResult() const { return m_nRc; }

  // Deep copy of a tree into `target`, whose rows and lists are freed first:
  // header row and every list with its sub-lists and blob blocks (a copy
  // owns blocks of its own). Result 3 without source or target.
  void Copy(const t_NdKVRRKAKT* source, t_NdKVRRKAKT* target);
  // A new memory-traced block with the same bytes; null (result 9) when none.
  void* KopiereBlock(const void* block, std::size_t size);

  static RC LadeAzFuerKx(Window* pParent, const char* szAzName, t_pNdKVRRKAKT* ppAz, std::int16_t laStatus,
                         bool bMitFehlerMeldungen, String* psFehler, std::int16_t nFlags, std::int32_t* pTaId,
                         bool bMeldungBeiKzD = true);
  static RC SpeichereAzFuerKx(t_pNdKVRRKAKT pAz, std::int32_t* pTaId = nullptr);
  static RC NeuesAzfuerKXspeichern(t_NdKVRRKAKT* pAz, std::int32_t* pTaId = nullptr);

 private:
  RC CopyChain(std::uint16_t head, const t_NdKVRRTab* source, t_NdKVRRTab** target);
  RC CopyRow(std::uint16_t head, const t_NdKVRRTab* source, t_NdKVRRTab* target);

  t_NdKVRRKAKT* m_pTree = nullptr;
  std::int16_t m_nRc = 10;
};

// Frees a tree loaded with lock mode `laStatus` (modes 2 and 3 release the
// lock first). A null tree does nothing.
void Kxg_FreeAz(t_NdKVRRKAKT* tree, std::int16_t laStatus);
// Removes `node` from the chain at `head`; true when it was found.
bool Kxg_AzAusKetteLoeschen(t_NdKVRRTab** head, t_NdKVRRTab* node);
// Removes the first registration of the application; true when one went.
bool Kxg_AzAnwendungEntfernen(t_NdKVRRKAKT* tree, std::int16_t app);
// Adds an initialised row to every empty single-row list of the general and
// used-vehicle parts, then gives every row the case number.
void Kxg_AzEinzelsaetzeErgaenzen(t_NdKVRRKAKT* tree);
// True when the case is marked "D" for a repeated import.
bool Kxg_AzMitKennzeichenD(const t_NdKVRRKAKT* tree);
// Sets the case's currency marker to the current currency mode.
RC Kxg_AzWaehrungAnpassen(t_NdKVRRKAKT* tree);
// Reads the picture links, pictures and picture list fields again.
RC Kxg_LeseFahrzeuglisten(t_NdKVRRKAKT* tree);
