#pragma once
// A device that is always full, for tests of writes that fail: a node of
// its own in the test's folder (the same device as /dev/full) where the
// system lets the test make one, else /dev/full itself. Either way the test
// checks the node is still there afterwards, never removes /dev/full, and
// removes only a node it made.

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <string>

namespace trident {

struct FullDevice {
  std::string path;

  explicit FullDevice(const std::string& folder) : path(folder + "/full") {
    if (::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0) path = "/dev/full";
  }

  bool still_there() const {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISCHR(status.st_mode) &&
           status.st_rdev == makedev(1, 7);
  }
};

}  // namespace trident
