// Files and folders in places that other accounts may write to (the system's
// temporary folder, a temporary folder named by the environment, a folder
// shared by an installation's workstations), and the permissions of the
// installation's own files.
//
// Every file is opened without following a symbolic link at its last name,
// and a file or folder that exists already is used only when it belongs to
// this account: a planted link, a planted file of another account or a folder
// that others may write into is refused. What is created is readable and
// writable by this account only (files 0600, folders 0700). Results are errno
// values (0 = success); a refused existing file or folder gives EPERM, a
// symbolic link ELOOP.
#pragma once

#include <cstdio>
#include <string>

// From now on, every file and folder that this process creates gives other
// accounts no access (the process's file-creation mask 077). Called first
// thing by the programs.
void os_PrivateFilesFromNowOn();

// Creates path as a new file, never an existing one: 0 with the open
// descriptor (read and write) in *fd, EEXIST when anything (also a dangling
// link) is at path already.
int os_CreateNewFile(const std::string& path, int* fd);

// How os_OpenOwnFile treats the content of an existing file.
enum class OsOwnWrite { Append, Truncate };

// Opens a file of this account for writing: created new when missing; an
// existing one must be a regular file of this account with a single name
// (no hard link planted elsewhere) and its permissions are cut to 0600.
// 0 with the descriptor in *fd.
int os_OpenOwnFile(const std::string& path, OsOwnWrite how, int* fd);

// The same as a stdio stream for writing; null on failure, with errno set.
std::FILE* os_FopenOwn(const std::string& path, OsOwnWrite how);

// A folder of this account: made (0700) when missing; an existing one must
// be a folder (no link) of this account that neither its group nor others
// may write into, and its permissions are cut to 0700.
int os_MakeOwnFolder(const std::string& path);

// Makes a new folder <parent>/<prefix><unique part> (0700): 0 with *path.
int os_MakeTempFolder(const std::string& parent, const std::string& prefix, std::string* path);

// Cuts the permissions of an existing file or folder of this account to its
// owner (the owner's bits stay). A missing path is no error; a link is not
// followed (ELOOP); another account's file is left alone (EPERM).
int os_RestrictToOwner(const std::string& path);

// os_RestrictToOwner for a database file and the files that its database
// engine keeps beside it (-wal, -shm, -journal), so that an installation
// made before is tightened when its database is opened. New side files take
// the database file's permissions. 0, or the first failure.
int os_ProtectDatabaseFile(const std::string& path);
