// The libraries the program loads, as the dynamic loader reports them: a
// command that prints a table starts without cairo and what cairo brings
// (fontconfig, FreeType, the X libraries), which load only with the drawing
// module when a command draws, and without the date library and the shared
// C++ runtime, which load only with the zone module when a run names a
// zone; a program without its modules still prints tables and says in one
// line which module a drawing or a zone lacks.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace trident {
namespace {

namespace fs = std::filesystem;

struct ProgramRun {
  int status = -1;   // the exit status, -1 when killed by a signal
  std::string err;   // the program's own standard error
  std::string libs;  // the loader's report of the libraries it searched for and started
};

std::string read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

class LoadedLibraries : public ::testing::Test {
 protected:
  fs::path folder;

  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder =
        fs::temp_directory_path() / ("app-libs-" + std::to_string(::getpid()) + "-" + test->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  // Runs `program` with the loader's report of libraries (LD_DEBUG=libs)
  // sent to a file of its own, apart from what the program says.
  ProgramRun run(const std::string& program, const std::vector<std::string>& args) const {
    const fs::path err = folder / "stderr";
    const fs::path libs = folder / "libs";
    // The loader writes its report to LIBS.PID: an earlier run's is not this one's.
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.path().filename().string().rfind("libs.", 0) == 0) fs::remove(entry.path());
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
      const int out_fd = ::open("/dev/null", O_WRONLY);
      const int err_fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
      if (out_fd < 0 || err_fd < 0) ::_exit(125);
      ::dup2(out_fd, 1);
      ::dup2(err_fd, 2);
      ::setenv("LD_DEBUG", "libs", 1);
      ::setenv("LD_DEBUG_OUTPUT", libs.c_str(), 1);
      std::vector<char*> argv{const_cast<char*>(program.c_str())};
      for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
      argv.push_back(nullptr);
      ::execv(program.c_str(), argv.data());
      ::_exit(126);
    }
    int wait_status = 0;
    ::waitpid(pid, &wait_status, 0);
    ProgramRun ran;
    ran.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
    ran.err = read(err);
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.path().filename().string().rfind("libs.", 0) == 0) ran.libs += read(entry.path());
    }
    return ran;
  }
};

// The libraries that only drawing may bring in, and those that only a zone
// named may.
const char* const drawing_libraries[] = {"libcairo", "libfontconfig", "libfreetype",    "libX11",
                                         "libxcb",   "libpixman",     "trident-draw.so"};
const char* const zone_libraries[] = {"libdate-tz", "trident-zones.so"};

TEST_F(LoadedLibraries, OnlyACommandThatDrawsOrNamesAZoneLoadsWhatThatNeeds) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    bool draws;
    bool names_a_zone;
  };
  const std::string chart = (folder / "chart.png").string();
  const std::string plot = (folder / "plot.svg").string();
  const Case cases[] = {
      {"ephemeris", {"ephemeris", "--start", "2026-12-23", "--count", "1"}, false, false},
      {"elongations",
       {"elongations", "--start", "2026-12-01", "--end", "2026-12-04"},
       false,
       false},
      {"tonight", {"tonight", "--site", "51.48,0", "--start", "2026-12-23"}, false, false},
      {"tonight_offset",
       {"tonight", "--site", "51.48,0", "--start", "2026-12-23", "--utc-offset", "1"},
       false,
       false},
      {"help", {"chart", "--help"}, false, false},
      {"tonight_zone",
       {"tonight", "--site", "51.48,0", "--start", "2026-12-23", "--tz", "Europe/London"},
       false,
       true},
      {"chart", {"chart", "--at", "2026-12-23T21:00", "-o", chart}, true, false},
      {"tonight_plot",
       {"tonight", "--site", "51.48,0", "--start", "2026-12-23", "--plot", plot},
       true,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramRun ran = run(TRIDENT_PROGRAM, c.args);
    ASSERT_EQ(ran.status, 0) << ran.err;
    ASSERT_NE(ran.libs.find("libc.so"), std::string::npos) << "no report from the loader";
    for (const char* library : drawing_libraries) {
      EXPECT_EQ(ran.libs.find(library) != std::string::npos, c.draws) << library;
    }
    for (const char* library : zone_libraries) {
      EXPECT_EQ(ran.libs.find(library) != std::string::npos, c.names_a_zone) << library;
    }
#ifdef TRIDENT_OWN_RUNTIME_LINKED
    // The program and the drawing module carry their own C++ runtime; only
    // the date library brings the shared one.
    EXPECT_EQ(ran.libs.find("libstdc++") != std::string::npos, c.names_a_zone);
#endif
  }
  EXPECT_EQ(read(chart).substr(1, 3), "PNG");
  EXPECT_NE(read(plot).find("<svg"), std::string::npos);
}

TEST_F(LoadedLibraries, AProgramWithoutItsModulesStillPrintsTablesAndSaysWhatItLacks) {
  const fs::path alone = folder / "bin" / "trident";
  fs::create_directories(alone.parent_path());
  fs::copy_file(TRIDENT_PROGRAM, alone);
  const std::string program = alone.string();

  EXPECT_EQ(run(program, {"ephemeris", "--start", "2026-12-23", "--count", "1"}).status, 0);
  const std::string chart = (folder / "chart.png").string();
  const ProgramRun ran = run(program, {"chart", "--at", "2026-12-23T21:00", "-o", chart});
  EXPECT_EQ(ran.status, 1);
  EXPECT_EQ(ran.err.rfind("trident chart: cannot find the drawing module trident-draw.so", 0), 0u)
      << ran.err;
  EXPECT_EQ(std::count(ran.err.begin(), ran.err.end(), '\n'), 1) << ran.err;
  EXPECT_FALSE(fs::exists(chart));

  // Offsets need no zone module; a zone by name says which module it lacks.
  EXPECT_EQ(run(program, {"tonight", "--site", "51.48,0", "--utc-offset", "1"}).status, 0);
  const ProgramRun zoned = run(program, {"tonight", "--site", "51.48,0", "--tz", "Europe/London"});
  EXPECT_EQ(zoned.status, 2);
  EXPECT_EQ(zoned.err.rfind("trident tonight: --tz cannot read 'Europe/London': cannot find the "
                            "zone module trident-zones.so beside ",
                            0),
            0u)
      << zoned.err;
  EXPECT_EQ(std::count(zoned.err.begin(), zoned.err.end(), '\n'), 1) << zoned.err;
}

}  // namespace
}  // namespace trident
