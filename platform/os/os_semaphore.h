// Named counting semaphores of one workstation user, with the Windows
// meaning: a semaphore exists while any process holds a handle to it; the
// first opener creates it with an initial and a maximum count; a unit is
// taken without waiting and given back later.
//
// Design: one file per name in a private folder of the user
// (os_SemaphoreDirectory), and open-file-description locks (F_OFD_SETLK) on
// single bytes of it, which the kernel drops when the holding descriptor is
// closed, also when its process dies:
//   byte 0      mutex of the semaphore's operations (held only during one);
//   byte 1      read lock of every open handle: the semaphore exists while
//               any process holds one;
//   byte 2 + k  write lock of one taken unit, held by the taking handle.
// The file's text holds the initial and maximum count of the current life of
// the semaphore. The count is never stored: it is the initial count less the
// units locked right now. So a process that crashes, or closes its handle,
// gives back its units and its hold at once, and no count stays wrong.
//
// Differences from Windows that follow from this: units belong to the handle
// that took them, so a handle gives back at most the units it holds, and
// closing a handle gives its units back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class OsSemaphore {
 public:
  OsSemaphore() = default;
  ~OsSemaphore();
  OsSemaphore(const OsSemaphore&) = delete;
  OsSemaphore& operator=(const OsSemaphore&) = delete;

  // Opens the semaphore of that name, creating it with the two counts when no
  // process holds it (*created then true; the counts of an existing one are
  // kept). 0; EINVAL for an empty name, a maximum below 1 or an initial count
  // outside 0 to maximum, EBUSY when this handle is already open; else the
  // errno of the file system.
  int Open(const std::string& name, std::int32_t initial, std::int32_t maximum, bool* created);
  bool IsOpen() const { return m_fd >= 0; }

  // Takes one unit without waiting: true when one was free and is now taken.
  bool TryTake();

  // Gives back n units that this handle holds; *previous (optional) receives
  // the count before. 0; EINVAL when n is below 1 or the handle holds fewer
  // than n units (the count would pass what was given out); else an errno.
  int Release(std::int32_t n, std::int32_t* previous);

  // The free units now. 0 or an errno.
  int Count(std::int32_t* count) const;

  // Closes the handle; its units are given back.
  void Close();

  // Units this handle holds.
  std::int32_t Held() const { return static_cast<std::int32_t>(m_units.size()); }

  // Whether any process holds the semaphore of that name.
  static bool Exists(const std::string& name);

 private:
  int m_fd = -1;
  std::string m_path;
  std::int32_t m_initial = 0;
  std::vector<std::int64_t> m_units;  // byte offsets of the units this handle holds
};

// The user's folder of semaphore files: $XDG_RUNTIME_DIR/kx-sem, else
// /tmp/kx-sem-<uid>; made when missing. Empty when it cannot be made or is
// not a folder of this user that no one else may write.
std::string os_SemaphoreDirectory();
