// The view's own options as the program reads them: each bad one gets one
// line and status 2 before any window opens; --stars gives the view the
// catalogue's stars.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include "command_line/view_options.hpp"

namespace trident {
namespace {

#ifdef TRIDENT_PROGRAM
constexpr const char* program = TRIDENT_PROGRAM;
#else
// Lets the file compile when the build does not name a program; the tests that start it then skip
// themselves.
constexpr const char* program = "";
#endif

struct Bad {
  // Becomes part of the test's name, so it must be unique and use only letters, digits and
  // underscores.
  const char* name;
  // Pasted into a shell command without quoting, so the shell splits it at its spaces.
  const char* args;
  const char* line;
};

// '-2032' is taken as the value of --scope although it begins with a dash, and is refused for its
// range; only a --scope with nothing after it is told that it needs a value.
const Bad bad_view_options[] = {
    {"scope_zero", "--scope 0",
     "trident: --scope wants FOCAL_MM[,APERTURE_MM], a focal length from 1 to 100000 mm and an "
     "aperture from 5 to 20000 mm, got '0' "
     "(see trident --help)\n"},
    {"scope_negative", "--scope -2032",
     "trident: --scope wants FOCAL_MM[,APERTURE_MM], a focal length from 1 to 100000 mm and an "
     "aperture from 5 to 20000 mm, got "
     "'-2032' (see trident --help)\n"},
    {"scope_bad_aperture", "--scope 2032,x",
     "trident: --scope wants FOCAL_MM[,APERTURE_MM], a focal length from 1 to 100000 mm and an "
     "aperture from 5 to 20000 mm, got "
     "'2032,x' (see trident --help)\n"},
    {"scope_missing", "--scope",
     "trident: --scope needs a value: --scope FOCAL_MM[,APERTURE_MM] (see trident --help)\n"},
    {"inverted_alone", "--inverted",
     "trident: --inverted goes with --now; otherwise the date dialog asks (see trident --help)\n"},
    {"diagonal_twice", "--diagonal --diagonal",
     "trident: --diagonal is given twice (see trident --help)\n"},
};

class ViewCommandLine : public testing::TestWithParam<Bad> {};

TEST_P(ViewCommandLine, RefusesInOneLine) {
  if (std::string(program).empty()) GTEST_SKIP() << "the program is not built";
  const Bad& bad = GetParam();
  // The order of the redirections matters: the error stream goes to the pipe first, then standard
  // output is discarded. The other way round both would be discarded.
  const std::string command = std::string(program) + " " + bad.args + " 2>&1 >/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[1024];
  // Reads to the end before pclose, which waits for the program to exit.
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  const int status = pclose(pipe);
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_EQ(output, bad.line);
}

INSTANTIATE_TEST_SUITE_P(Table, ViewCommandLine, testing::ValuesIn(bad_view_options),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ViewCommandLineStars, GiveTheViewTheStarsCommandsOffsets) {
  const ParseResult<ViewRequest> plain = read_view_request({});
  ASSERT_TRUE(plain.ok()) << plain.error;
  // field_stars is a callable left empty without --stars, and so tests as false.
  EXPECT_FALSE(plain.value.options.field_stars);
  const ParseResult<ViewRequest> starred = read_view_request({"--stars"});
  ASSERT_TRUE(starred.ok()) << starred.error;
  ASSERT_TRUE(starred.value.options.field_stars);
  // 2026-09-03 22:26 UT: HIP 1127 at 21.8″ east, 48.2″ south, as
  // `trident stars` gives it, the one star to V 10.5 within 10′; none
  // before the sky's span.
  const double t = (2461287.43472 - 2451545.0) / 36525;
  // The time is in Julian centuries from J2000, here about 0.267, and the radius of 600 arcseconds
  // is the 10′ above.
  const std::vector<SceneStar> field = starred.value.options.field_stars(t, 600);
  ASSERT_EQ(field.size(), 1u);
  // The expected offsets are rounded to a tenth, so 0.05 of the tolerance is that rounding. South
  // counts as negative north.
  EXPECT_NEAR(field[0].east_arcsec, 21.8, 0.06);
  EXPECT_NEAR(field[0].north_arcsec, -48.2, 0.06);
  EXPECT_TRUE(starred.value.options.field_stars(-20, 600).empty());
}

TEST(ViewCommandLineStars, ACatalogueThatCannotBeReadIsOneLineBeforeTheView) {
  if (std::string(program).empty()) GTEST_SKIP() << "the program is not built";
  // The assignment before the program's name sets the variable for that one process and leaves the
  // test's own environment alone.
  const std::string command = "TRIDENT_STARS=/nonexistent/band.stars " + std::string(program) +
                              " --stars --headless /dev/null 2>&1 >/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[1024];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  const int status = pclose(pipe);
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_EQ(output, "trident: --stars: /nonexistent/band.stars: cannot be read (missing?)\n");
}

}  // namespace
}  // namespace trident
