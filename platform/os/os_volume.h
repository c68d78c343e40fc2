// The root of the medium that holds a path: on Windows its drive ("E:\"),
// here the mount point of the file system that holds it.
#pragma once

#include <string>

// The mount point (from /proc/self/mountinfo) under which the absolute path
// lies, without a trailing '/' except for "/" itself; the path need not
// exist, the longest mount point that is one of its leading folders wins.
// Empty for a relative path or when the mount table cannot be read.
std::string os_VolumeRoot(const std::string& path);
