#pragma once
// Writing a file so that it holds either the whole new content or what it
// held before: the one way every output of the program (pictures, text
// grids, state dumps, tables, charts) reaches a file.
//
// A regular file, or a name that does not exist yet, is written into a new
// temporary file beside it (".NAME.trident-PID-N.tmp", NAME cut short when
// the whole would pass the longest name the folder takes), which is
// flushed to the disk, closed and then renamed over the name; whatever goes
// wrong on the way, the temporary is removed and the old file is left as it
// was, and a stop signal that ends the program mid-write removes it too
// (stop_signals.hpp).
//
// The file replaced keeps its permissions, and its owner and group where
// the system lets them be given (always for root); a file the user may not
// write is refused ("Permission denied"), as a copy onto it would be,
// though its folder would let it be replaced. A symbolic link is followed:
// the file it leads to is replaced, the link kept. A hard link is split:
// the name written leads to the new file, the file's other names keep the
// old content, so that no name ever leads to a half-written file. A name
// that exists and is no regular file (a device such as /dev/null or
// /dev/full, a FIFO) cannot be replaced: it is opened and written as it
// is, and never removed.
//
// Every failure throws OutputError (errors.hpp): "cannot write the WHAT
// "PATH": REASON", the reason in the system's words ("No space left on
// device", "Is a directory", "Permission denied").

#include <string>
#include <string_view>

#include "console/errors.hpp"

namespace trident {

// A file being written: bytes go to the temporary (or to the device) as
// they come; `commit` puts the file in place. Destroyed without a commit,
// it removes its temporary and leaves the path untouched.
class AtomicFile {
 public:
  // `what` names the content in messages ("picture", "state dump").
  AtomicFile(std::string path, std::string what);
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  void write(std::string_view bytes);
  void commit();

 private:
  [[noreturn]] void fail(int error_number);
  void remove_temporary();

  std::string path_;  // as given, for messages
  std::string what_;
  std::string target_;     // the path with its symbolic links followed
  std::string temporary_;  // empty when writing straight to a device or FIFO
  bool guarded_ = false;   // the temporary is removed by a stop signal
  int fd_ = -1;
};

// The whole of `content` to `path`, as AtomicFile writes it.
void write_file_atomically(const std::string& path, std::string_view content,
                           const std::string& what);

}  // namespace trident
