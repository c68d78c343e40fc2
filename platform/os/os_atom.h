// Global atoms of one workstation user: names that programs leave for each
// other and that outlive the program that added them (until they are deleted
// or the user's session ends).
//
// An atom is a file "<name>.atom" in the user's folder of named semaphores
// (os_SemaphoreDirectory): $XDG_RUNTIME_DIR is emptied when the session ends,
// as Windows empties its global atom table. Unlike Windows, an atom has no
// reference count: adding it twice and deleting it once removes it. Names
// hold letters, digits, '_', '-' and '.' only (at most 255 characters).
#pragma once

#include <string>

// Adds the atom (an existing one stays). 0, EINVAL for a bad name, else the
// errno of the file system.
int os_GlobalAddAtom(const std::string& name);

// Whether the atom exists.
bool os_GlobalFindAtom(const std::string& name);

// Deletes the atom. 0, ENOENT when there is none, EINVAL for a bad name, else
// the errno of the file system.
int os_GlobalDeleteAtom(const std::string& name);
