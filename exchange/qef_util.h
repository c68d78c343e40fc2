// File-level operations on exchange files: the lock against a second
// writer, the next free side-file number of an existing file, safe file
// names, and deleting an exchange file with what belongs to it. An exchange
// file x.qef owns its side-file folder "x", optional companions x.txt and
// x.loe, and its archive x.zip.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "base/ut_rc.h"

// Locks an open exchange file against every other open of it (ten
// attempts, a second apart, while another holds it). 0 locked, -1 not.
int qef_LockFile(std::FILE* file);
int qef_UnlockFile(std::FILE* file);
// The pause between two lock attempts (a second unless set).
void qef_SetLockPause(std::int32_t milliseconds);
// The next side-file number for an existing exchange file: 1 when it names
// no side file, else the highest number found plus one.
std::int32_t qef_NextBlobCounter(const std::string& path);
// "<" to "[", ">" to "]", "/" to "~", ":" to "'".
std::string qef_MakeFileNameSafe(const std::string& text);
// Deletes the side files the exchange file names (only names inside its
// folder), their folder when it is empty, and unless keepFile the file.
void qef_DeleteFileByBlobNames(const std::string& path, bool keepFile);
// The file's size in bytes; -1 when it does not exist.
std::int64_t qef_GetFileSize(const std::string& path);
// The side-file name a line of an exchange file names: a blob field of the
// case (KFAA_DATEN, KFHA_DATEN_AZ, KTBA_TE, KTVI_DATEN, KTVV_DATEN) with a
// quoted value; empty otherwise (see qef_SideFileName).
std::string qef_LineSideFile(const std::string& line);
// The side-file name of a blob line's value ("\"x\\x.001\"" gives
// "x/x.001"); empty when the line names none or the name would leave the
// exchange file's folder (absolute, "..").
std::string qef_SideFileName(const std::string& line);
