// Writing a file whole or not at all: what is left at the path after a
// success and after each kind of failure, and the system's reason in the
// message.

#include "console/atomic_file.hpp"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "console/stop_signals.hpp"
#include "full_device.hpp"
#include "temp_folder.hpp"

namespace trident {
namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public TempFolderTest {
 protected:
  AtomicFileTest() : TempFolderTest("atomic-file-test-") {}

  // The names in the folder, to see that no temporary is left behind.
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
      found.push_back(entry.path().filename().string());
    }
    std::sort(found.begin(), found.end());
    return found;
  }

  static std::string message_of(const std::string& path, const std::string& content) {
    try {
      write_file_atomically(path, content, "text grid");
    } catch (const OutputError& error) {
      return error.what();
    }
    return "";
  }
};

TEST_F(AtomicFileTest, WritesANewFileOrReplacesAnOldOne) {
  EXPECT_EQ(message_of(file("new.txt"), "Triton\n"), "");
  EXPECT_EQ(read(file("new.txt")), "Triton\n");

  std::ofstream(file("old.txt")) << "an older and longer content\n";
  fs::permissions(file("old.txt"),
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(message_of(file("old.txt"), "Nereid\n"), "");
  EXPECT_EQ(read(file("old.txt")), "Nereid\n");
  EXPECT_EQ(fs::status(file("old.txt")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read)
      << "the replaced file's permissions are kept";
  EXPECT_EQ(names(), (std::vector<std::string>{"new.txt", "old.txt"}));
}

// The file replaced is still what it was, but for its content: its mode,
// and its owner and group.
TEST_F(AtomicFileTest, TheReplacedFileKeepsItsModeAndOwner) {
  const bool root = ::geteuid() == 0;
  struct Case {
    const char* name;
    fs::perms mode;
    bool root_only;      // a user is refused a read-only file and cannot give one away
    bool another_users;  // owned by user and group 4321
  } const cases[] = {
      {"private", fs::perms::owner_read | fs::perms::owner_write, false, false},
      {"read-only, as root writes it", fs::perms::owner_read | fs::perms::group_read, true, false},
      {"another user's, read by its group",
       fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read, true, true},
  };
  for (const Case& c : cases) {
    if (c.root_only && !root) continue;
    const std::string path = file("chart.png");
    std::ofstream(path) << "old\n";
    if (c.another_users) {
      ASSERT_EQ(::chown(path.c_str(), 4321, 4321), 0);
    }
    fs::permissions(path, c.mode);
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);

    EXPECT_EQ(message_of(path, "new\n"), "") << c.name;
    EXPECT_EQ(read(path), "new\n") << c.name;
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode) << c.name;
    EXPECT_EQ(after.st_uid, before.st_uid) << c.name;
    EXPECT_EQ(after.st_gid, before.st_gid) << c.name;
    EXPECT_EQ(names(), (std::vector<std::string>{"chart.png"})) << c.name;
    fs::remove(path);
  }
}

// A file its user may not write is refused, as a copy onto it is, though
// the folder would let it be replaced: one line, the file as it was. Root
// may write any file, so as root the write is made by the user "nobody".
TEST_F(AtomicFileTest, AFileTheUserMayNotWriteIsRefused) {
  constexpr uid_t nobody = 65534;
  const std::string path = file("chart.png");
  std::ofstream(path) << "old\n";
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown(folder.c_str(), nobody, nobody), 0);
    ASSERT_EQ(::chown(path.c_str(), nobody, nobody), 0);
  }
  std::string message;
  if (!root) {
    message = message_of(path, "new\n");
  } else {
    int pipe_ends[2];
    ASSERT_EQ(::pipe(pipe_ends), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipe_ends[0]);
      if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0) {
        ::_exit(1);
      }
      const std::string said = message_of(path, "new\n");
      const bool sent =
          ::write(pipe_ends[1], said.data(), said.size()) == static_cast<ssize_t>(said.size());
      ::_exit(sent ? 0 : 1);
    }
    ::close(pipe_ends[1]);
    char buffer[4096];
    for (ssize_t got; (got = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0;) {
      message.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipe_ends[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child could not be nobody";
  }
  EXPECT_EQ(message, "cannot write the text grid \"" + path + "\": Permission denied");
  EXPECT_EQ(read(path), "old\n");
  EXPECT_EQ(names(), (std::vector<std::string>{"chart.png"}));
}

// A hard link is split: the name written leads to the new file, with the
// old one's mode; the other name keeps the old content.
TEST_F(AtomicFileTest, AHardLinkIsSplit) {
  std::ofstream(file("chart.png")) << "old\n";
  fs::permissions(file("chart.png"), fs::perms::owner_read | fs::perms::owner_write);
  fs::create_hard_link(file("chart.png"), file("copy.png"));
  EXPECT_EQ(message_of(file("chart.png"), "new\n"), "");
  EXPECT_EQ(read(file("chart.png")), "new\n");
  EXPECT_EQ(read(file("copy.png")), "old\n");
  EXPECT_EQ(fs::hard_link_count(file("chart.png")), 1U);
  EXPECT_EQ(fs::status(file("chart.png")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

// Any name the folder takes can be written, up to the longest (255 bytes
// here): the temporary's name is cut to fit, at a whole character of UTF-8.
TEST_F(AtomicFileTest, ANameUpToTheLongestIsWritten) {
  // Two bytes a character, once from an even byte and once from an odd
  // one, so that one of the two cuts falls inside a character.
  std::string accented;
  while (accented.size() < 250) accented += "\u00e9";
  struct Case {
    const char* name;
    std::string file_name;
  } const cases[] = {
      {"250 bytes", std::string(246, 'c') + ".png"},
      {"the longest", std::string(251, 'c') + ".png"},
      {"accented, 254 bytes", accented + ".png"},
      {"accented, 255 bytes", "x" + accented + ".png"},
      {"short", "n.png"},
  };
  for (const Case& c : cases) {
    const std::string path = file(c.file_name);
    try {
      AtomicFile written(path, "chart");
      written.write("Triton\n");
      const std::vector<std::string> during = names();
      ASSERT_EQ(during.size(), 1U) << c.name;
      const std::string& temporary = during.front();
      EXPECT_LE(temporary.size(), 255U) << c.name;
      ASSERT_EQ(temporary.front(), '.') << c.name;
      const std::string kept = temporary.substr(1, temporary.find(".trident-", 1) - 1);
      EXPECT_EQ(c.file_name.substr(0, kept.size()), kept) << c.name;
      if (kept.size() < c.file_name.size()) {
        EXPECT_NE(static_cast<unsigned char>(c.file_name[kept.size()]) & 0xC0, 0x80)
            << c.name << ": cut inside a character";
      }
      written.commit();
    } catch (const OutputError& error) {
      ADD_FAILURE() << c.name << ": " << error.what();
    }
    EXPECT_EQ(read(path), "Triton\n") << c.name;
    EXPECT_EQ(names(), (std::vector<std::string>{c.file_name})) << c.name;
    fs::remove(path);
  }
}

// A stop signal in the middle of a write: where it has its default action
// (the observer tools) the temporary is removed and the program ends by
// the signal; ignored (a background job's SIGINT) or noted (the view), the
// file is finished. Either way no temporary stays and the file is whole.
TEST_F(AtomicFileTest, AStopSignalMidwayLeavesNoTemporary) {
  enum class Action { fallback, ignored, noted };
  struct Case {
    const char* name;
    int signal_number;
    Action action;
    bool killed;  // ended by the signal, else exited
    int status;   // the signal, or the exit status
    const char* content;
  } const cases[] = {
      {"SIGINT, default action", SIGINT, Action::fallback, true, SIGINT, "old\n"},
      {"SIGTERM, default action", SIGTERM, Action::fallback, true, SIGTERM, "old\n"},
      {"SIGINT ignored", SIGINT, Action::ignored, false, 0, "new, whole\n"},
      {"SIGTERM noted", SIGTERM, Action::noted, false, 128 + SIGTERM, "new, whole\n"},
  };
  for (const Case& c : cases) {
    const std::string path = file("chart.png");
    std::ofstream(path) << "old\n";
    int ready[2];
    int go[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(go), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // A program as it starts, with the signal's action as the case says.
      std::signal(c.signal_number, c.action == Action::ignored ? SIG_IGN : SIG_DFL);
      if (c.action == Action::noted) {
        // Noted after an earlier file, whose guard the note takes over.
        write_file_atomically(file("earlier.txt"), "", "state dump");
        fs::remove(file("earlier.txt"));
        note_stop_signals();
      }
      try {
        AtomicFile written(path, "chart");
        written.write("new, ");
        if (::write(ready[1], "r", 1) != 1) ::_exit(100);
        char byte = 0;
        ssize_t got = 0;
        while ((got = ::read(go[0], &byte, 1)) < 0 && errno == EINTR) {
        }
        written.write("whole\n");
        written.commit();
      } catch (const OutputError&) {
        ::_exit(101);
      }
      ::_exit(ending_status());
    }
    ::close(ready[1]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1) << c.name;
    ASSERT_EQ(::kill(child, c.signal_number), 0);
    // The signal is pending before the child can read the go. The go's
    // reading end stays open here too, so that a child the signal has
    // already ended leaves no pipe without a reader to write into.
    ASSERT_EQ(::write(go[1], "g", 1), 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(go[0]);
    ::close(ready[0]);
    ::close(go[1]);
    if (c.killed) {
      EXPECT_TRUE(WIFSIGNALED(status)) << c.name;
      EXPECT_EQ(WIFSIGNALED(status) ? WTERMSIG(status) : -1, c.status) << c.name;
    } else {
      EXPECT_TRUE(WIFEXITED(status)) << c.name;
      EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, c.status) << c.name;
    }
    EXPECT_EQ(read(path), c.content) << c.name;
    EXPECT_EQ(names(), (std::vector<std::string>{"chart.png"})) << c.name;
  }
}

TEST_F(AtomicFileTest, ALinkIsFollowedAndKept) {
  std::ofstream(file("target.txt")) << "old\n";
  fs::create_symlink("target.txt", file("link.txt"));
  fs::create_symlink(file("link.txt"), file("link-to-link.txt"));
  EXPECT_EQ(message_of(file("link-to-link.txt"), "new\n"), "");
  EXPECT_TRUE(fs::is_symlink(file("link.txt")));
  EXPECT_TRUE(fs::is_symlink(file("link-to-link.txt")));
  EXPECT_EQ(read(file("target.txt")), "new\n");
  EXPECT_EQ(names(), (std::vector<std::string>{"link-to-link.txt", "link.txt", "target.txt"}));
}

// Each failure leaves the path as it was and says why in the system's words.
TEST_F(AtomicFileTest, AFailureLeavesThePathAsItWas) {
  fs::create_directories(folder / "a-folder");
  fs::create_symlink("loop", file("loop"));
  struct Case {
    const char* name;
    std::string path;
    const char* reason;
  } const cases[] = {
      {"no such folder", file("missing/out.txt"), "No such file or directory"},
      {"a folder", file("a-folder"), "Is a directory"},
      {"a loop of links", file("loop"), "Too many levels of symbolic links"},
      {"no name", "", "No such file or directory"},
  };
  for (const Case& c : cases) {
    const std::string message = message_of(c.path, "content");
    EXPECT_EQ(message, "cannot write the text grid \"" + c.path + "\": " + c.reason) << c.name;
  }
  EXPECT_TRUE(fs::is_directory(folder / "a-folder"));
  EXPECT_TRUE(fs::is_symlink(file("loop")));
  EXPECT_EQ(names(), (std::vector<std::string>{"a-folder", "loop"}));
}

// A write that fails part of the way (here at the file size limit) leaves
// the old file whole and no temporary.
TEST_F(AtomicFileTest, AWriteFailingMidwayKeepsTheOldFile) {
  std::ofstream(file("state.json")) << "{\"zoom\": 0.1}\n";
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit old_limit{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  rlimit small = old_limit;
  small.rlim_cur = 1000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::string message = message_of(file("state.json"), std::string(5000, 'x'));
  ::setrlimit(RLIMIT_FSIZE, &old_limit);
  std::signal(SIGXFSZ, old_handler);

  EXPECT_EQ(message, "cannot write the text grid \"" + file("state.json") + "\": File too large");
  EXPECT_EQ(read(file("state.json")), "{\"zoom\": 0.1}\n");
  EXPECT_EQ(names(), (std::vector<std::string>{"state.json"}));
}

// A device is written as it stands and never removed: a full one fails
// with its reason, an empty sink takes everything.
TEST_F(AtomicFileTest, ADeviceIsWrittenInPlaceAndKept) {
  const FullDevice full(folder.string());
  fs::create_symlink(full.path, file("link-to-full"));
  for (const std::string& path : {full.path, file("link-to-full")}) {
    EXPECT_EQ(message_of(path, "content"),
              "cannot write the text grid \"" + path + "\": No space left on device");
    EXPECT_TRUE(full.still_there()) << path;
  }
  EXPECT_TRUE(fs::is_symlink(file("link-to-full")));
  EXPECT_EQ(message_of("/dev/null", "content"), "");
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

}  // namespace
}  // namespace trident
