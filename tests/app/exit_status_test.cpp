// The program's exit statuses as whoever starts it sees them: 0 when it is
// ended, 1 when an output fails, 2 for a bad argument or script, 128 + N
// when signal N from outside ends it; each failure with one line that says
// why, in the system's words where the system gave the reason.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "full_device.hpp"

namespace trident {
namespace {

namespace fs = std::filesystem;

constexpr const char* program = TRIDENT_PROGRAM;

struct Ended {
  bool exited = false;  // false: killed by a signal
  int status = -1;      // the exit status, or the signal that killed it
  std::string err;
};

class ProgramTest : public ::testing::Test {
 protected:
  fs::path folder;

  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder =
        fs::temp_directory_path() / ("app-test-" + std::to_string(::getpid()) + "-" + test->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  std::string file(const std::string& name) const { return (folder / name).string(); }

  std::string script(const std::string& name, const std::string& content) const {
    std::ofstream(file(name), std::ios::binary) << content;
    return file(name);
  }

  static std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
  }

  // Starts the program with standard output to `out`, the default actions
  // for SIGINT and SIGTERM (as a terminal gives them), and at most
  // `memory_bytes` of address space when that is not 0.
  pid_t start(const std::vector<std::string>& args, const std::string& out,
              rlim_t memory_bytes = 0) const {
    const std::string err = file("stderr");
    const pid_t pid = ::fork();
    if (pid == 0) {
      std::signal(SIGINT, SIG_DFL);
      std::signal(SIGTERM, SIG_DFL);
      const int out_fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
      const int err_fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
      if (out_fd < 0 || err_fd < 0) ::_exit(125);
      ::dup2(out_fd, 1);
      ::dup2(err_fd, 2);
      if (memory_bytes != 0) {
        const rlimit limit{memory_bytes, memory_bytes};
        ::setrlimit(RLIMIT_AS, &limit);
      }
      std::vector<char*> argv{const_cast<char*>(program)};
      for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
      argv.push_back(nullptr);
      ::execv(program, argv.data());
      ::_exit(126);
    }
    return pid;
  }

  Ended finish(pid_t pid) const {
    Ended run;
    int wait_status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (::waitpid(pid, &wait_status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &wait_status, 0);
        ADD_FAILURE() << "the program did not end";
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    run.exited = WIFEXITED(wait_status);
    run.status = run.exited ? WEXITSTATUS(wait_status) : WTERMSIG(wait_status);
    run.err = read(file("stderr"));
    return run;
  }

  Ended run(const std::vector<std::string>& args, const std::string& out = "/dev/null",
            rlim_t memory_bytes = 0) const {
    return finish(start(args, out, memory_bytes));
  }
};

// The date entry answered, then the running view for a very long time.
constexpr const char* running_view =
    "key J\ntype 2451545\ntype 1\nkey N\nidle 3\nstate state.json\nidle 999999999999\n";

TEST_F(ProgramTest, StatusAndMessageForEachFailure) {
  const FullDevice full(folder.string());
  fs::create_directories(folder / "a-folder");
  const std::string view = script("view.script", "key Q\n");
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string out;  // standard output
    int status;
    std::string message;
  } const cases[] = {
      {"ended at the date menu", {"--headless", view}, "/dev/null", 0, ""},
      {"help", {"--help"}, "/dev/null", 0, ""},
      {"unknown argument after --help",
       {"--help", "--bogus"},
       "/dev/null",
       2,
       "trident: unknown option '--bogus' (see trident --help)\n"},
      {"unknown argument before --help",
       {"--bogus", "--help"},
       "/dev/null",
       2,
       "trident: unknown option '--bogus' (see trident --help)\n"},
      {"an unknown argument shown escaped",
       {"\x1b[2J"},
       "/dev/null",
       2,
       "trident: unexpected argument '\\x1B[2J' (see trident --help)\n"},
      {"a script given twice",
       {"--headless", view, "--headless", view},
       "/dev/null",
       2,
       "trident: --headless is given twice (see trident --help)\n"},
      {"--light-time given twice",
       {"--light-time", "--headless", view, "--light-time"},
       "/dev/null",
       2,
       "trident: --light-time is given twice (see trident --help)\n"},
      {"a folder as the script",
       {"--headless", file("a-folder")},
       "/dev/null",
       2,
       "trident: cannot read the script \"" + file("a-folder") + "\": Is a directory\n"},
      {"help to a full device",
       {"--help"},
       full.path,
       1,
       "trident: the help could not be written: No space left on device\n"},
      {"ephemeris help to a full device",
       {"ephemeris", "--help"},
       full.path,
       1,
       "trident ephemeris: the help could not be written: No space left on device\n"},
      {"elongations help to a full device",
       {"elongations", "--help"},
       full.path,
       1,
       "trident elongations: the help could not be written: No space left on device\n"},
      {"tonight help to a full device",
       {"tonight", "--help"},
       full.path,
       1,
       "trident tonight: the help could not be written: No space left on device\n"},
      {"chart help to a full device",
       {"chart", "-h"},
       full.path,
       1,
       "trident chart: the help could not be written: No space left on device\n"},
      {"a table to a full device",
       {"ephemeris", "--start", "2024-01-01", "--count", "3"},
       full.path,
       1,
       "trident ephemeris: the table could not be written: No space left on device\n"},
      {"a picture to a full device",
       {"--headless", script("shot.script", "shot " + full.path + "\n")},
       "/dev/null",
       1,
       "trident: cannot write the picture \"" + full.path + "\": No space left on device\n"},
  };
  for (const Case& c : cases) {
    const Ended r = run(c.args, c.out);
    EXPECT_TRUE(r.exited) << c.name;
    EXPECT_EQ(r.status, c.status) << c.name << ": " << r.err;
    EXPECT_EQ(r.err, c.message) << c.name;
  }
  EXPECT_TRUE(full.still_there());
}

// Running out of memory is said in words, not as the name of an exception.
TEST_F(ProgramTest, OutOfMemoryIsSaidInWords) {
#ifdef TRIDENT_SANITIZED
  GTEST_SKIP() << "the sanitizers' runtime cannot run within a limit of address space";
#endif
  // A script of 4 GB that takes no room on the disk (a file with a hole),
  // read by a program allowed 1 GB.
  const std::string huge = file("huge.script");
  { std::ofstream(huge, std::ios::binary); }
  fs::resize_file(huge, rlim_t{4} << 30);
  const Ended r = run({"--headless", huge}, "/dev/null", rlim_t{1} << 30);
  EXPECT_TRUE(r.exited);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "trident: out of memory: the system could not give the memory this run needs\n");
}

// A signal from outside ends the running view at once, with 128 + its
// number; the state asked for before it is written whole.
TEST_F(ProgramTest, ASignalFromOutsideEndsWith128PlusItsNumber) {
  struct Case {
    int signal_number;
    int status;
  } const cases[] = {{SIGINT, 130}, {SIGTERM, 143}};
  for (const Case& c : cases) {
    fs::remove(file("state.json"));
    const std::string path = script("view.script", running_view);
    const std::string cwd = fs::current_path();
    fs::current_path(folder);
    const pid_t pid = start({"--headless", path}, "/dev/null");
    fs::current_path(cwd);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!fs::exists(file("state.json")) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(fs::exists(file("state.json"))) << "the view did not start";
    ::kill(pid, c.signal_number);
    const Ended r = finish(pid);
    EXPECT_TRUE(r.exited) << "killed by signal " << r.status;
    EXPECT_EQ(r.status, c.status) << c.signal_number;
    EXPECT_EQ(r.err, "");
  }
}

// A signal while a chart is being written removes the chart's temporary
// and ends the tool by the signal (the shell reports 128 + its number);
// the chart written before is left as it was.
TEST_F(ProgramTest, AChartStoppedMidwayLeavesNoTemporary) {
  for (const int signal_number : {SIGINT, SIGTERM}) {
    const std::string chart = file("chart.png");
    std::ofstream(chart) << "the chart before\n";
    // The largest page with the longest paths, to be caught while drawn.
    const pid_t pid =
        start({"chart", "--at", "2026-12-23T19:00", "--size", "3000", "--track", "72", "-o", chart},
              "/dev/null");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    auto temporary = [&] {
      for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().rfind(".chart.png", 0) == 0) return true;
      }
      return false;
    };
    while (!temporary() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_TRUE(temporary()) << "the chart was not caught while written";
    ::kill(pid, signal_number);
    const Ended r = finish(pid);
    EXPECT_FALSE(r.exited) << "exited with " << r.status;
    EXPECT_EQ(r.status, signal_number);
    EXPECT_EQ(read(chart), "the chart before\n");
    EXPECT_FALSE(temporary()) << signal_number;
  }
}

}  // namespace
}  // namespace trident
