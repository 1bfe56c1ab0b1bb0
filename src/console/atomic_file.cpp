#include "console/atomic_file.hpp"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <utility>

#include "base/quoted_word.hpp"
#include "console/stop_signals.hpp"

namespace trident {

namespace {

// Symbolic links followed from one path before it is taken for a loop, as
// the system itself counts them.
constexpr int most_links = 40;

// Temporaries of one process are told apart by a counter.
std::atomic<unsigned long> temporaries_made{0};

std::string folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string name_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The path with the symbolic links at its last component followed, so that
// a link is kept and the file it names is the one replaced; 0, or the
// system's error for a loop of links or an unreadable one.
int follow_links(const std::string& path, std::string& target) {
  target = path;
  for (int hop = 0; hop <= most_links; ++hop) {
    struct stat link_status {};
    if (::lstat(target.c_str(), &link_status) != 0 || !S_ISLNK(link_status.st_mode)) return 0;
    std::string link(static_cast<std::size_t>(link_status.st_size) + 1, '\0');
    const ssize_t length = ::readlink(target.c_str(), link.data(), link.size());
    if (length < 0) return errno;
    link.resize(static_cast<std::size_t>(length));
    target = !link.empty() && link.front() == '/' ? link : folder_of(target) + "/" + link;
  }
  return ELOOP;
}

// The longest name the folder takes, as the system gives it for that
// folder's file system, or the common 255 bytes when it does not say.
std::size_t longest_name(const std::string& folder) {
  const long longest = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  return longest > 0 ? static_cast<std::size_t>(longest) : std::size_t{NAME_MAX};
}

// The temporary's name for `name`: ".NAME.trident-PID-N.tmp", the name cut
// (at a character of UTF-8, not inside one) so that the whole fits within
// `longest` bytes, for a target whose own name is already near the limit.
std::string temporary_name(const std::string& name, std::size_t longest, unsigned long count) {
  const std::string tail =
      ".trident-" + std::to_string(::getpid()) + "-" + std::to_string(count) + ".tmp";
  const std::size_t room = longest > tail.size() + 1 ? longest - tail.size() - 1 : 0;
  std::size_t kept = std::min(name.size(), room);
  if (kept < name.size()) {
    while (kept > 0 && (static_cast<unsigned char>(name[kept]) & 0xC0) == 0x80) --kept;
  }
  return "." + name.substr(0, kept) + tail;
}

}  // namespace

AtomicFile::AtomicFile(std::string path, std::string what)
    : path_(std::move(path)), what_(std::move(what)) {
  if (path_.empty()) fail(ENOENT);
  if (const int error = follow_links(path_, target_)) fail(error);
  struct stat status {};
  const bool exists = ::stat(target_.c_str(), &status) == 0;
  if (exists && S_ISDIR(status.st_mode)) fail(EISDIR);
  if (exists && !S_ISREG(status.st_mode)) {
    // A device or a FIFO: written as it stands, never created or removed.
    do {
      fd_ = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) fail(errno);
    return;
  }
  // A file the user may not write is refused, as a copy onto it would be,
  // though the folder would let it be replaced; root may write any.
  if (exists && ::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) fail(errno);
  // The temporary takes the permissions of the file it replaces, or those a
  // new file gets (0666 less the umask).
  const mode_t mode = exists ? (status.st_mode & 07777) : 0666;
  const std::string folder = folder_of(target_);
  const std::size_t longest = longest_name(folder);
  for (;;) {
    temporary_ = folder + "/" + temporary_name(name_of(target_), longest, ++temporaries_made);
    int error = 0;
    {
      // Made and named for removal with no stop signal in between.
      const StopSignalsHeld held;
      fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
      error = errno;
      if (fd_ >= 0) guarded_ = remove_on_stop(temporary_.c_str());
    }
    if (fd_ >= 0) break;
    if (error != EEXIST && error != EINTR) {
      temporary_.clear();  // nothing was made
      fail(error);
    }
  }
  if (!exists) return;
  // The owner and group of the file replaced, where the system lets them be
  // given (root may give any; a user only a group of their own), before the
  // mode, as a change of owner clears the set-user-ID and set-group-ID bits.
  if (::fchown(fd_, status.st_uid, status.st_gid) != 0) {
    static_cast<void>(::fchown(fd_, static_cast<uid_t>(-1), status.st_gid));
  }
  if (::fchmod(fd_, mode) != 0) fail(errno);
}

AtomicFile::~AtomicFile() {
  if (fd_ >= 0) ::close(fd_);
  remove_temporary();
}

void AtomicFile::write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      fail(errno);
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

void AtomicFile::commit() {
  // Flushed to the disk before the rename, so that the name never leads to
  // a file whose content is still on its way; a device has nothing to flush.
  if (!temporary_.empty() && ::fsync(fd_) != 0 && errno != EINVAL) fail(errno);
  const int fd = std::exchange(fd_, -1);
  if (::close(fd) != 0 && errno != EINTR) fail(errno);
  if (temporary_.empty()) return;
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) fail(errno);
  // A signal between the rename and here finds no temporary to remove.
  if (guarded_) keep_on_stop(temporary_.c_str());
  guarded_ = false;
  temporary_.clear();
}

void AtomicFile::remove_temporary() {
  if (temporary_.empty()) return;
  ::unlink(temporary_.c_str());
  if (guarded_) keep_on_stop(temporary_.c_str());
  guarded_ = false;
  temporary_.clear();
}

void AtomicFile::fail(int error_number) {
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  remove_temporary();
  throw OutputError("cannot write the " + what_ + " " + quoted_word(path_, '"', path_shown_limit) +
                    ": " + std::strerror(error_number));
}

void write_file_atomically(const std::string& path, std::string_view content,
                           const std::string& what) {
  AtomicFile file(path, what);
  file.write(content);
  file.commit();
}

}  // namespace trident
