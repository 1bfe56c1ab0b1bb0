/*
 * Runs the stars and appulses commands inside the test process, with string streams for their
 * output, and checks the status, the output and the error text of each run. Status 0 is success, 2
 * a bad command line and 1 a catalogue that cannot be read. The expected tables are exact text, so
 * a change in the catalogue, the computed positions or the layout shows up here. Tests of a
 * missing catalogue set TRIDENT_STARS just for one run and unset it at once, since the other tests
 * read the usual catalogue. One test feeds the rows of appulses back into stars.
 */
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
  // The shared list ends with a bare --field, so each test must add the field's value right after
  // copying it.
  std::vector<std::string> args = field_2028;
  args.push_back("30");
  const CommandRun r = run_stars(args);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // The columns can be checked against each other: for HIP 2458, 93.5 east and 829.6 north give a
  // separation of 834.9 and a position angle of 6.4 degrees. It alone bears the T, being 1.1
  // magnitudes from Triton; the star of V 10.38 is 3.1 away.
  EXPECT_EQ(
      r.out,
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
  // The field is a full width, so half of it counts: 15' reaches the star at 13.9', 10' does not.
  // The radius stays at 15', so the star is listed in both cases and only its mark changes.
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
    // A heading and three stars. The rows run from the nearest outward, so HIP 2458 is the last,
    // and the indexing below relies on this count.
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
  // Each text is the start of the message after the command's name, so it need not be complete.
  const Case cases[] = {
      {"no instant", {}, "--at is missing"},
      {"a bad instant", {"--at", "2026-13-01"}, "--at"},
      {"outside the sky's span", {"--at", "3100-01-01"}, "--at wants an instant from 1000-01-01"},
      {"a radius of 0", {"--at", "2026-12-23", "--radius", "0"}, "--radius wants a radius"},
      {"a radius too wide", {"--at", "2026-12-23", "--radius", "301"}, "--radius wants a radius"},
      {"a limit beyond reach",
       {"--at", "2026-12-23", "--limit", "25"},
       "--limit wants a magnitude"},
      {"a field of nothing", {"--at", "2026-12-23", "--field", "0.5"}, "--field wants a field"},
      {"a bad scope", {"--at", "2026-12-23", "--scope", "x"}, "--scope"},
      {"an unknown option", {"--at", "2026-12-23", "--moon"}, "unknown option '--moon'"},
  };
  for (const Case& c : cases) {
    const CommandRun r = run_stars(c.args);
    EXPECT_EQ(r.status, 2) << c.name;
    EXPECT_EQ(r.out, "") << c.name;
    // rfind from position 0 can match only at the very start, which makes this a test of the
    // prefix.
    EXPECT_EQ(r.err.rfind(std::string("trident stars: ") + c.says, 0), 0u)
        << c.name << ": " << r.err;
    // The first line feed is also the last character, so the message is a single, finished line.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << c.name << ": " << r.err;
  }
}

TEST(StarsCommand, ACatalogueThatCannotBeReadIsOneLineNamingIt) {
  ::setenv("TRIDENT_STARS", "/nonexistent/band.stars", 1);
  // The command line is valid, so the status is 1 and not 2.
  const CommandRun r = run_stars({"--at", "2026-12-23T19:00"});
  ::unsetenv("TRIDENT_STARS");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "trident stars: /nonexistent/band.stars: cannot be read (missing?)\n");
}

TEST(StarsCommand, TheScopesApertureSetsTheDefaultLimit) {
  // No --limit is given, so the limit has to come from the 200 mm aperture.
  const CommandRun r = run_stars({"--at", "2028-09-01", "--radius", "15", "--scope", "1200,200"});
  ASSERT_EQ(r.status, 0) << r.err;
  // 2.5 + 5 log10(200) = 14.0: the star of V 12.4 is shown.
  EXPECT_NE(r.out.find("to magnitude 14.0"), std::string::npos) << r.out;
  // The blanks around the number match the width of its column, so the same digits inside another
  // figure do not count.
  EXPECT_NE(r.out.find("    2458  "), std::string::npos) << r.out;
  // The same run without a scope must leave the star out, which shows that the aperture made the
  // difference.
  const CommandRun plain = run_stars({"--at", "2028-09-01", "--radius", "15"});
  EXPECT_EQ(plain.out.find("    2458  "), std::string::npos) << plain.out;
}

CommandRun run_appulses(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  CommandRun result;
  result.status = run_appulses_command(args, out, err);
  result.out = out.str();
  result.err = err.str();
  return result;
}

TEST(AppulsesCommand, WritesEachPassInTheOrderOfTime) {
  const CommandRun r = run_appulses({"--start", "2026-01-01", "--end", "2027-01-01"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The two time columns agree: 0.72431 day after noon is 17 h 23 min, which is 05:23 on the next
  // date.
  EXPECT_EQ(r.out,
            "              JD        date     UT     HIP      V    sep\"     PA  name\n"
            "   2461097.72431  2026-02-26  05:23       -  10.43    39.2  336.3\n"
            "   2461287.43472  2026-09-03  22:26    1127   8.57    52.9  155.7\n");
}

TEST(AppulsesCommand, ItsMinuteThroughTheStarsCommandGivesTheSameSeparation) {
  const CommandRun appulses =
      run_appulses({"--start", "2026-01-01", "--end", "2027-01-01", "--within", "120", "--csv"});
  ASSERT_EQ(appulses.status, 0) << appulses.err;
  const std::vector<std::string> rows = lines_of(appulses.out);
  // The heading and at least two passes; with fewer the loop would prove little or nothing.
  ASSERT_GE(rows.size(), 3u);
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const std::vector<std::string> appulse = fields_of(rows[i]);
    // Date and UT are joined into the instant for --at. The radius of 2.5' is 150″, wider than the
    // 120″ searched, so rounding to the minute cannot push a star out of the list.
    const CommandRun stars =
        run_stars({"--at", appulse[1] + "T" + appulse[2], "--radius", "2.5", "--csv"});
    ASSERT_EQ(stars.status, 0) << stars.err;
    bool seen = false;
    for (const std::string& line : lines_of(stars.out)) {
      const std::vector<std::string> star = fields_of(line);
      // Stars without a HIP number cannot be told apart by that column, so the magnitude must
      // agree too. The separations are then compared as text, to the last digit printed.
      if (star[0] != appulse[3] || star[3] != appulse[4]) continue;
      EXPECT_EQ(star[8], appulse[5]) << rows[i];
      seen = true;
    }
    // Without this, a star absent from the list would pass unnoticed, as nothing would have been
    // compared.
    EXPECT_TRUE(seen) << rows[i];
  }
}

TEST(AppulsesCommand, RefusesABadCommandLineInOneLine) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    const char* says;
  };
  // The span refused is 101 years. In the case outside the sky's span only the end is too late,
  // yet the message names both options.
  const Case cases[] = {
      {"no start", {"--end", "2027-01-01"}, "--start is missing"},
      {"no end", {"--start", "2026-01-01"}, "--end is missing"},
      {"backwards", {"--start", "2027-01-01", "--end", "2026-01-01"}, "--end lies before --start"},
      {"over a century",
       {"--start", "2026-01-01", "--end", "2127-01-01"},
       "--start to --end spans"},
      {"outside the sky's span",
       {"--start", "2999-06-01", "--end", "3001-01-01"},
       "--start and --end want instants from 1000-01-01"},
      {"a bad within",
       {"--start", "2026-01-01", "--end", "2027-01-01", "--within", "0"},
       "--within wants a separation"},
      {"a bad limit",
       {"--start", "2026-01-01", "--end", "2027-01-01", "--limit", "x"},
       "--limit wants a magnitude"},
  };
  for (const Case& c : cases) {
    const CommandRun r = run_appulses(c.args);
    EXPECT_EQ(r.status, 2) << c.name;
    EXPECT_EQ(r.out, "") << c.name;
    EXPECT_EQ(r.err.rfind(std::string("trident appulses: ") + c.says, 0), 0u)
        << c.name << ": " << r.err;
  }
  ::setenv("TRIDENT_STARS", "/nonexistent/band.stars", 1);
  // The arguments are in order here, so the failure must be the catalogue's: status 1, with its
  // path in the message.
  const CommandRun missing = run_appulses({"--start", "2026-01-01", "--end", "2026-02-01"});
  ::unsetenv("TRIDENT_STARS");
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "trident appulses: /nonexistent/band.stars: cannot be read (missing?)\n");
}

}  // namespace
}  // namespace trident
