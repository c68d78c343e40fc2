// The case handle of the identification and valuation dialog: holds one case
// while the user works on it.
//
// What always holds:
// - Modes: 0 new case (stored by insert), 1 and 3 existing case (loaded under
//   the case lock, stored by update), 2 logical copy of an existing case
//   (stored by insert), 4 loaded or handed over, stored by insert.
// - The handle owns its tree unless it is borrowed (the caller's tree, given
//   without the copy flag); a borrowed tree is neither freed nor written
//   unless WriteDb is forced.
// - m_bLocked is 1 while this handle must release the case lock: the load
//   of modes 1, 3 and 4 takes it (LadeAzFuerKx), LockAz takes it after the
//   first save of a new case, UnlockMyAz and therefore every successful
//   WriteDb give it back; a failed save keeps it for the next try.
// - WriteDb writes the whole tree in one level-3 transaction. The result it
//   returns and keeps is the commit's too: a save whose commit fails is
//   reported as failed and the transaction is ended, so the dialog keeps
//   its case as changed and may save again.
#pragma once

#include <cstdint>

#include "base/ut_rc.h"
#include "casestore/gz_casetree.h"
#include "platform/tools/tl_string.h"

class IN_ProgressDialog;

class c_Az {
 public:
  // Modes of a handle.
  enum : std::uint32_t { MODE_NEW = 0, MODE_OPEN = 1, MODE_COPY = 2, MODE_OPEN3 = 3, MODE_STORE_AS_NEW = 4 };

  // Opens, creates, copies or takes over a case (see the modes above): with
  // a given tree and the copy flag the handle works on its own copy of it;
  // without the flag it borrows the tree. The outcome is GetResult().
  c_Az(IN_ProgressDialog* window, std::uint32_t mode, String azName, t_NdKVRRKAKT* givenTree,
       std::uint8_t copyFlag);
  // Unless borrowed: releases the current user's lock on the tree's case and
  // frees the tree.
  ~c_Az();
  c_Az(const c_Az&) = delete;
  c_Az& operator=(const c_Az&) = delete;

  // Writes the tree in one transaction (update for modes 1 and 3, insert for
  // 0, 2 and 4), then releases the lock when that succeeded. A borrowed tree
  // only with force.
  // 0, or the failing step's code (start, write or commit).
  RC WriteDb(std::uint8_t force);
  // What the dialog stores with the case in the save's transaction (after
  // the tree, before the commit): called with the context, the case number
  // and the transaction; a result other than 0 fails the save.
  using t_SaveWith = RC (*)(void* context, const char* az, std::int32_t* taId);
  void SetSaveWith(t_SaveWith fn, void* context) {
    m_saveWith = fn;
    m_saveWithContext = context;
  }
  // Takes the case lock for the logged-on user: 0, or 123 when another
  // ticket holds it.
  RC LockAz();
  // Releases the lock this handle holds: 0 (also when it holds none), 123
  // another ticket holds it, 124 not locked, or a database code.
  RC UnlockMyAz();

  void SetAzMan(std::uint8_t flag);
  bool IsMarked() const;
  bool HasUqPart() const;
  // Number := name; KAKT_AZ := its first 12 characters.
  void SetAzName(const String& name);
  // Upper case by the program's language settings, blanks trimmed.
  static String& FormatAzName(String& text);
  // 0 or 14 (RC_BADAZ).
  RC CheckAzName() const;
  // Whether the number is taken by a case in the database. 0 with *taken
  // from the read (not found: false); a failed start or read is returned as
  // its code and *taken is left true, so that a caller that ignores the
  // code still does not reuse a number it could not check.
  RC IsVergeben(bool* taken) const;

  static bool IsCv1Migrate(const t_NdKVRRKAKT* tree);
  bool IsCv1Migrate() const { return IsCv1Migrate(m_pTree); }
  static void DelCv1MigrationFlags(t_NdKVRRKAKT* tree);
  void DelCv1MigrationFlags() { DelCv1MigrationFlags(m_pTree); }

  // The handle's tree becomes a copy of `tree` (which stays the caller's).
  void TakeOverCopy(const t_NdKVRRKAKT* tree, std::uint32_t mode);
  // Refreshes number and flags from the handle's tree.
  void TakeOverTree();
  // Whether KVRRKTAV holds a row of the case (in the given transaction, or
  // one of its own for -1).
  bool HasKtavRow(std::int32_t taId) const;
  // Inserts the picture and vehicle-list rows a copy still owes, once.
  void UpdateKtavAfterCopy(std::int32_t taId);
  void ReadStatusAtLoad();

  std::uint32_t GetMode() const { return m_nMode; }
  void SetMode(std::uint32_t mode) { m_nMode = mode; }
  t_NdKVRRKAKT* GetAz() const { return m_pTree; }
  RC GetResult() const { return m_nRc; }
  bool GetAzMan() const { return m_bManual != 0; }
  bool IsBorrowed() const { return m_bBorrowed != 0; }
  bool IsLoaded() const { return m_bLoaded != 0; }
  bool IsLocked() const { return m_bLocked != 0; }
  bool GetValued() const { return m_bValued != 0; }
  void SetValued(bool valued) { m_bValued = valued ? 1 : 0; }
  bool GetListsPending() const { return m_bListsPending != 0; }
  void SetListsPending(bool pending) { m_bListsPending = pending ? 1 : 0; }
  std::uint8_t GetStatusAtLoad() const { return m_cStatusAtLoad; }
  String GetAzName() const { return m_sAzName; }
  String GetGivenAzName() const { return m_sGivenAzName; }

 private:
  void Progress(std::uint16_t item, std::int16_t percent);
  void PrepareCopy();

  IN_ProgressDialog* m_pWindow;
  std::uint32_t m_nMode;
  const String m_sGivenAzName;
  String m_sAzName;
  t_NdKVRRKAKT* m_pTree = nullptr;
  std::uint8_t m_bLoaded = 0;
  RC m_nRc = RC_OK;
  std::uint8_t m_bManual = 0;
  std::uint8_t m_bHasUqPart = 1;
  std::uint8_t m_bLocked = 0;
  std::uint8_t m_bValued = 0;
  std::uint8_t m_bBorrowed = 0;
  std::uint8_t m_cStatusAtLoad = 0;
  std::uint8_t m_bListsPending = 0;
  t_SaveWith m_saveWith = nullptr;
  void* m_saveWithContext = nullptr;
};
