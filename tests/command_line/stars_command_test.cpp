#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "command_line/command_run.hpp"
#include "command_line/commands.hpp"

namespace trident {
namespace {

CommandRun run_stars(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  CommandRun result;
  result.status = run_stars_command(args, out, err);
  result.out = out.str();
  result.err = err.str();
  return result;
}

// Neptune on 2028-09-01 with a star of V 12.4 (HIP 2458) 835″ north of it,
// within 2 magnitudes of Triton's 13.5.
const std::vector<std::string> field_2028 = {"--at",    "2028-09-01", "--radius", "15",
                                             "--limit", "20",         "--field"};

TEST(StarsCommand, WritesTheStarsAroundNeptuneNearestFirst) {
  std::vector<std::string> args = field_2028;
  args.push_back("30");
  const CommandRun r = run_stars(args);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            "3 stars within 15' of Neptune to magnitude 20.0 at 2028-09-01 00:00 UT; Triton is at "
            "magnitude 13.5.\n"
            "     HIP    RA J2000  Dec J2000      V    B-V    east\"   north\"     sep\"     PA  T  "
            "name\n"
            "       -  00:30:53.5  +01:36:54   9.82   0.73   -228.8   -426.3    483.8  208.2\n"
            "       -  00:31:07.5  +01:31:57  10.38   0.48    -19.9   -723.8    724.0  181.6\n"
            "    2458  00:31:15.0  +01:57:50  12.38   1.33     93.5    829.6    834.9    6.4  T\n");
}

TEST(StarsCommand, MarksATritonLookAlikeOnlyInsideTheField) {
  struct Case {
    const char* name;
    const char* field;
    const char* mark;
  };
  const Case cases[] = {
      {"a 30' field reaches the star 13.9' out", "30", "1"},
      {"a 20' field does not", "20", "0"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = field_2028;
    args.push_back(c.field);
    args.push_back("--csv");
    const CommandRun r = run_stars(args);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = lines_of(r.out);
    ASSERT_EQ(lines.size(), 4u) << c.name;
    EXPECT_EQ(fields_of(lines[0])[10], "triton_like");
    const std::vector<std::string> star = fields_of(lines[3]);
    EXPECT_EQ(star[0], "2458") << c.name;
    EXPECT_EQ(star[10], c.mark) << c.name;
    // A star 2 magnitudes brighter than Triton's limit is never marked.
    EXPECT_EQ(fields_of(lines[1])[10], "0") << c.name;
  }
}

TEST(StarsCommand, RefusesABadCommandLineInOneLine) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    const char* says;
  };
  const Case cases[] = {
      {"no instant", {}, "--at is missing"},
      {"a bad instant", {"--at", "2026-13-01"}, "--at"},
      {"outside the sky's span", {"--at", "3100-01-01"}, "--at wants an instant from 1000-01-01"},
      {"a radius of 0", {"--at", "2026-12-23", "--radius", "0"}, "--radius wants a radius"},
      {"a radius too wide", {"--at", "2026-12-23", "--radius", "301"}, "--radius wants a radius"},
      {"a limit beyond reach", {"--at", "2026-12-23", "--limit", "25"}, "--limit wants a magnitude"},
      {"a field of nothing", {"--at", "2026-12-23", "--field", "0.5"}, "--field wants a field"},
      {"a bad scope", {"--at", "2026-12-23", "--scope", "x"}, "--scope"},
      {"an unknown option", {"--at", "2026-12-23", "--moon"}, "unknown option '--moon'"},
  };
  for (const Case& c : cases) {
    const CommandRun r = run_stars(c.args);
    EXPECT_EQ(r.status, 2) << c.name;
    EXPECT_EQ(r.out, "") << c.name;
    EXPECT_EQ(r.err.rfind(std::string("trident stars: ") + c.says, 0), 0u) << c.name << ": " << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << c.name << ": " << r.err;
  }
}

TEST(StarsCommand, ACatalogueThatCannotBeReadIsOneLineNamingIt) {
  ::setenv("TRIDENT_STARS", "/nonexistent/band.stars", 1);
  const CommandRun r = run_stars({"--at", "2026-12-23T19:00"});
  ::unsetenv("TRIDENT_STARS");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "trident stars: /nonexistent/band.stars: cannot be read (missing?)\n");
}

TEST(StarsCommand, TheScopesApertureSetsTheDefaultLimit) {
  const CommandRun r = run_stars({"--at", "2028-09-01", "--radius", "15", "--scope", "1200,200"});
  ASSERT_EQ(r.status, 0) << r.err;
  // 2.5 + 5 log10(200) = 14.0: the star of V 12.4 is shown.
  EXPECT_NE(r.out.find("to magnitude 14.0"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("    2458  "), std::string::npos) << r.out;
  const CommandRun plain = run_stars({"--at", "2028-09-01", "--radius", "15"});
  EXPECT_EQ(plain.out.find("    2458  "), std::string::npos) << plain.out;
}

}  // namespace
}  // namespace trident
