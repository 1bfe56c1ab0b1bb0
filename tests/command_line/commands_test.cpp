// The two observer commands as a user runs them: every bad argument answered
// with one line and status 2, the help, the rows of a table and how they
// are written.

#include "command_line/commands.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "command_run.hpp"
#include "observer/number_format.hpp"
#include "observer/observed_moons.hpp"
#include "time/instant_text.hpp"

namespace trident {
namespace {

// Each case is one whole command line run in process through run(), and expect_refused compares
// the entire error text, so rewording a message in the commands means changing it here too. The
// output must stay empty, which holds only if the arguments are checked in full before the header
// is written.
TEST(Commands, BadArgumentsAnswerWithOneLineAndStatus2) {
  // The command must be spelled as run() knows it: any string other than "tonight" or "ephemeris"
  // runs elongations. The message is kept without its line end, which expect_refused adds, and the
  // name serves only to label a failure.
  struct Case {
    const char* name;
    const char* command;
    std::vector<std::string> args;
    std::string message;
  };
  // Shared text of the message for an instant that has no known form. An instant of a known form
  // with a value out of range, such as month 13, gets a message of its own instead.
  const std::string forms =
      "YYYY-MM-DD, YYYY-MM-DDTHH:MM[:SS[.s]][Z|+HH:MM|-HH:MM], JD<number> or now";
  // Several cases sit right at a limit. A step of 1e-320 is still a nonzero double, but 24 hours
  // divided by it overflows to infinity, so the row limit has to hold before any conversion to an
  // integer; 1e-400 underflows to 0 and must be told from a typed 0. In the case past the span,
  // the third row lies 2 * 10000 / 24 = 833.33 days after JD 38976000, beyond JD 38976545, though
  // the start itself is accepted. From 2024 to 2060 there are 13149 days, or 315576000 steps of
  // 0.001 hours.
  const Case cases[] = {
      {"no arguments",
       "ephemeris",
       {},
       "trident ephemeris: --start is missing: give the first row's instant, e.g. --start "
       "2024-09-01T00:00"},
      {"unknown option",
       "ephemeris",
       {"--start", "2024-01-01", "--rows", "3"},
       "trident ephemeris: unknown option '--rows' (see trident ephemeris --help)"},
      {"stray argument",
       "ephemeris",
       {"2024-01-01"},
       "trident ephemeris: unexpected argument '2024-01-01' (see trident ephemeris --help)"},
      {"missing value at the end",
       "ephemeris",
       {"--start"},
       "trident ephemeris: --start needs a value: --start INSTANT"},
      {"missing value before an option",
       "ephemeris",
       {"--start", "2024-01-01", "--count", "--csv"},
       "trident ephemeris: --count needs a value: --count N"},
      {"empty value",
       "ephemeris",
       {"--start=", "--count", "1"},
       "trident ephemeris: --start needs a value: --start INSTANT"},
      {"value given to a flag",
       "ephemeris",
       {"--start", "2024-01-01", "--count", "1", "--csv=yes"},
       "trident ephemeris: --csv takes no value, got '--csv=yes'"},
      {"option twice",
       "ephemeris",
       {"--start", "2024-01-01", "--start", "2024-01-02"},
       "trident ephemeris: --start is given twice"},
      {"malformed date",
       "ephemeris",
       {"--start", "2024-1-1T5", "--count", "1"},
       "trident ephemeris: --start wants an instant as " + forms + ", got '2024-1-1T5'"},
      {"month 13",
       "ephemeris",
       {"--start", "2024-13-01", "--count", "1"},
       "trident ephemeris: --start wants a month from 1 to 12, got '2024-13-01'"},
      {"date outside the span",
       "ephemeris",
       {"--start", "JD40000000", "--count", "1"},
       "trident ephemeris: --start wants an instant from JD -34073455 to JD 38976545 (1000 "
       "Julian centuries either side of JD 2451545), got 'JD40000000'"},
      {"bad end",
       "ephemeris",
       {"--start", "2024-01-01", "--end", "2024-02-30"},
       "trident ephemeris: --end wants a day from 1 to 29 in 2024-02, got '2024-02-30'"},
      {"step not a number",
       "ephemeris",
       {"--start", "2024-01-01", "--count", "2", "--step", "1h"},
       "trident ephemeris: --step wants a number of hours, got '1h'"},
      {"step not finite",
       "ephemeris",
       {"--start", "2024-01-01", "--count", "2", "--step", "nan"},
       "trident ephemeris: --step wants a finite number of hours, got 'nan'"},
      {"step too large for a double",
       "ephemeris",
       {"--start", "2024-01-01", "--count", "2", "--step", "1e999"},
       "trident ephemeris: --step wants a finite number of hours, got '1e999'"},
      {"fractional count",
       "ephemeris",
       {"--start", "2024-01-01", "--count", "2.5"},
       "trident ephemeris: --count wants a whole number of rows from 0 to 10000000, got '2.5'"},
      {"negative count",
       "ephemeris",
       {"--start", "2024-01-01", "--count", "-3"},
       "trident ephemeris: --count wants a whole number of rows from 0 to 10000000, got '-3'"},
      {"huge count",
       "ephemeris",
       {"--start", "2024-01-01", "--count", "99999999999999999999"},
       "trident ephemeris: --count wants a whole number of rows from 0 to 10000000, got "
       "'99999999999999999999'"},
      {"neither count nor end",
       "ephemeris",
       {"--start", "2024-01-01", "--step", "0"},
       "trident ephemeris: give --count N or --end INSTANT to say where the table stops"},
      {"both count and end",
       "ephemeris",
       {"--start", "2024-01-01", "--count", "2", "--end", "2024-01-02"},
       "trident ephemeris: --count and --end both say where the table stops; give one of them"},
      {"zero step to an end",
       "ephemeris",
       {"--start", "2024-01-01", "--end", "2024-01-02", "--step", "0"},
       "trident ephemeris: a --step of 0 hours never reaches --end; give --count instead"},
      {"end before start",
       "ephemeris",
       {"--start", "2024-01-02", "--end", "2024-01-01"},
       "trident ephemeris: --end lies before --start, which a positive --step never reaches"},
      {"end after start, stepping back",
       "ephemeris",
       {"--start", "2024-01-01", "--end", "2024-01-02", "--step", "-1"},
       "trident ephemeris: --end lies after --start, which a negative --step never reaches"},
      {"too many rows to the end",
       "ephemeris",
       {"--start", "2024-01-01", "--end", "2060-01-01", "--step", "0.001"},
       "trident ephemeris: --start to --end in steps of 0.001 hours makes more than 10000000 "
       "rows"},
      {"a tiny step to the end",
       "ephemeris",
       {"--start", "2024-01-01", "--end", "2024-01-02", "--step", "1e-320"},
       "trident ephemeris: --start to --end in steps of 1e-320 hours makes more than 10000000 "
       "rows"},
      {"rows past the span",
       "ephemeris",
       {"--start", "JD38976000", "--count", "3", "--step", "1e4"},
       "trident ephemeris: the table runs out of the accepted span (JD -34073455 to JD 38976545) "
       "at its last row, JD 38976833.333333336"},
      {"unknown frame",
       "ephemeris",
       {"--start", "2024-01-01", "--count", "1", "--frame", "J2000"},
       "trident ephemeris: --frame wants date or j2000, got 'J2000'"},
      {"elongations without an end",
       "elongations",
       {"--start", "2024-01-01"},
       "trident elongations: --end is missing: give the last instant searched, e.g. --end "
       "2024-10-01"},
      {"elongations without a start",
       "elongations",
       {"--end", "2024-01-01"},
       "trident elongations: --start is missing: give the first instant searched, e.g. --start "
       "2024-09-01"},
      {"elongations, end before start",
       "elongations",
       {"--start", "2024-01-02", "--end", "2024-01-01"},
       "trident elongations: --end lies before --start"},
      {"elongations over too long a span",
       "elongations",
       {"--start", "2000-01-01", "--end", "3001-01-01"},
       "trident elongations: --start to --end spans more than 1000 years; search a shorter span"},
      {"elongations, unknown option",
       "elongations",
       {"--start", "2024-01-01", "--end", "2024-01-02", "--step", "2"},
       "trident elongations: unknown option '--step' (see trident elongations --help)"},
      {"a step too small to be told from 0",
       "ephemeris",
       {"--start", "2024-01-01", "--count", "2", "--step", "1e-400"},
       "trident ephemeris: --step '1e-400' is too small to be told from 0 hours; give --step 0 "
       "for rows at one instant"},
      {"unknown option after --help",
       "ephemeris",
       {"--help", "--bogus"},
       "trident ephemeris: unknown option '--bogus' (see trident ephemeris --help)"},
      {"stray argument before --help",
       "elongations",
       {"2024-01-01", "-h"},
       "trident elongations: unexpected argument '2024-01-01' (see trident elongations --help)"},
      {"a day the change of calendar skipped",
       "ephemeris",
       {"--start", "1582-10-10", "--count", "1"},
       "trident ephemeris: --start wants a date that exists, got '1582-10-10': 1582-10-05 to "
       "1582-10-14 were skipped when the Gregorian calendar began; the Julian calendar's "
       "1582-10-10 is 1582-10-20, or give JD2299165.5"},
      {"a skipped day as the end",
       "elongations",
       {"--start", "1582-10-01", "--end", "1582-10-05"},
       "trident elongations: --end wants a date that exists, got '1582-10-05': 1582-10-05 to "
       "1582-10-14 were skipped when the Gregorian calendar began; the Julian calendar's "
       "1582-10-05 is 1582-10-15, or give JD2299160.5"},
      {"an escape sequence in an option's name",
       "ephemeris",
       {"--\x1b[2J"},
       "trident ephemeris: unknown option '--\\x1B[2J' (see trident ephemeris --help)"},
      {"elongations, bad instant",
       "elongations",
       {"--start", "JDinf", "--end", "2024-01-02"},
       "trident elongations: --start wants a finite Julian Day, got 'JDinf'"},
  };
  // The checks inside expect_refused are non-fatal, so one wrong message does not hide the cases
  // after it.
  for (const Case& c : cases) expect_refused(run(c.command, c.args), c.message, c.name);
}

// Help is a success: status 0, text on the output and nothing on the error stream. It outranks a
// bad value but not an unknown option or a stray argument, which the refusals above still expect
// beside --help or -h.
TEST(Commands, HelpListsEveryOptionWithAnExample) {
  struct Case {
    const char* command;
    std::vector<std::string> args;
    std::vector<std::string> options;
  };
  // The second case pairs -h with month 13, a value that is refused without it, so help has to be
  // decided before the values are judged.
  const Case cases[] = {
      {"ephemeris",
       {"--help"},
       {"--start", "--step", "--count", "--end", "--light-time", "--geometric", "--frame", "--site",
        "--csv", "--help"}},
      // Help wins over a half-written command line.
      {"ephemeris", {"--start", "2024-13-01", "-h"}, {"--start"}},
      {"elongations",
       {"--help"},
       {"--start", "--end", "--light-time", "--geometric", "--site", "--dark", "--csv", "--help"}},
  };
  for (const Case& c : cases) {
    const CommandRun r = run(c.command, c.args);
    EXPECT_EQ(r.status, 0) << c.command;
    EXPECT_EQ(r.err, "") << c.command;
    // Matches the heading, the line break and the two-space indent together, so the example must
    // be the first thing under its heading and must name the command that was asked.
    EXPECT_NE(r.out.find("Example:\n  trident " + std::string(c.command)), std::string::npos);
    for (const std::string& option : c.options) {
      // The two spaces before and the one after tie the match to an entry of the option list: a
      // mention within a sentence has one space before it, and a longer option with the same
      // beginning has no space after it. An entry written as "-h, --help" would fail.
      EXPECT_NE(r.out.find("  " + option + " "), std::string::npos) << c.command << option;
    }
  }
}

// The number of rows to an end is the whole steps that fit, plus one for the start. 24 hours in
// steps of 7 hold 3 whole steps, hence 4 rows with the last at 21:00; 24 hours back in steps of -6
// make 5.
TEST(Ephemeris, RowsReachTheEndOrTheCount) {
  // The rows leave out the header. The two UT texts pin the first and last row, so a table that is
  // shifted by a step fails even when its length is right.
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::size_t rows;
    const char* first_ut;
    const char* last_ut;
  };
  // A whole Julian Day begins at noon, which is why the JD cases read 12:00 at both ends. One day
  // in steps of 0.001 hours is 24000 steps and 24001 rows; losing the last one to rounding would
  // show as 24000.
  const Case cases[] = {
      {"every hour, end included",
       {"--start", "2024-01-01", "--end", "2024-01-02"},
       25,
       "00:00",
       "00:00"},
      {"every 7 hours, end between rows",
       {"--start", "2024-01-01", "--end", "2024-01-02", "--step", "7"},
       4,
       "00:00",
       "21:00"},
      {"back in time",
       {"--start", "2024-01-02", "--end", "2024-01-01", "--step", "-6"},
       5,
       "00:00",
       "00:00"},
      {"end at the start",
       {"--start", "2024-01-01T05:00", "--end", "2024-01-01T05:00"},
       1,
       "05:00",
       "05:00"},
      {"a count of minutes",
       {"--start", "2024-01-01T23:58", "--count", "3", "--step", "0.016666666666666666"},
       3,
       "23:58",
       "00:00"},
      // Far from J2000 the rounding of T is more than a fine step's tolerance;
      // the rows are counted from the interval in days.
      {"fine steps at the span's late end",
       {"--start", "JD38976544", "--end", "JD38976545", "--step", "0.001"},
       24001,
       "12:00",
       "12:00"},
      {"fine steps back at the span's early end",
       {"--start", "JD-34073454", "--end", "JD-34073455", "--step", "-0.001"},
       24001,
       "12:00",
       "12:00"},
      {"a step of 0 with a count",
       {"--start", "JD2451545", "--count", "2", "--step", "0"},
       2,
       "12:00",
       "12:00"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    // At the instant: no note above the CSV where Nereid leaves its fitted span.
    args.insert(args.end(), {"--csv", "--geometric"});
    const CommandRun r = run("ephemeris", args);
    // A fatal check, since the lines are indexed below; it ends the whole test, so later cases are
    // not run after a failure here.
    ASSERT_EQ(r.status, 0) << c.name << ": " << r.err;
    const std::vector<std::string> lines = lines_of(r.out);
    // The CSV has exactly one header line above its rows, with neither a line about the moons nor
    // a note, so lines[1] is the first row. A count of at least 1 in each case keeps that index
    // valid.
    ASSERT_EQ(lines.size(), c.rows + 1) << c.name;
    // Field 2 is the UT column, after the Julian Day and the date. It is read by position, so a
    // column inserted before it breaks this check.
    EXPECT_EQ(fields_of(lines[1])[2], c.first_ut) << c.name;
    EXPECT_EQ(fields_of(lines.back())[2], c.last_ut) << c.name;
  }
  // A count of 0 is a table with no rows.
  const CommandRun empty = run("ephemeris", {"--start", "2024-01-01", "--count", "0"});
  // Unlike a negative count, 0 is accepted and is no error: the header is still written, here in
  // the aligned form because --csv is not given.
  EXPECT_EQ(empty.status, 0);
  EXPECT_EQ(lines_of(empty.out).size(), 3u);  // which moons, then the two header lines
}

// The CSV columns, found by their header names, at J2000: the values the
// geometry and the moons' theories give there.
TEST(Ephemeris, CsvColumnsAtJ2000) {
  // Noon on 2000-01-01 is JD 2451545 and T = 0, which matches the 0 passed to observe_instant
  // below; --geometric matches its false. The second row is there to show the default step of one
  // hour, 1/24 = 0.0416667 days.
  const CommandRun r =
      run("ephemeris", {"--start", "2000-01-01T12:00", "--count", "2", "--csv", "--geometric"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = lines_of(r.out);
  ASSERT_EQ(lines.size(), 3u);
  const std::vector<std::string> names = fields_of(lines[0]);
  const std::vector<std::string> row = fields_of(lines[1]);
  // The lookup below uses an index found in the names to read the row, so both must have the same
  // length. Since fields_of drops an empty last field, a row whose last value is empty would come
  // out one short and stop here.
  ASSERT_EQ(row.size(), names.size());
  // A missing column is recorded as a failure and gives an empty string, so a text comparison can
  // go on to the next check. Both returns must be std::string, or the lambda's return type could
  // not be deduced.
  const auto value = [&](const std::string& name) {
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (names[i] == name) return row[i];
    }
    ADD_FAILURE() << "no column " << name;
    return std::string();
  };
  // std::stod throws on the empty string of a missing column, which ends the test after the
  // failure naming that column has been recorded.
  const auto number = [&](const std::string& name) { return std::stod(value(name)); };
  EXPECT_EQ(value("jd"), "2451545");
  EXPECT_EQ(value("date"), "2000-01-01");
  EXPECT_EQ(value("ut"), "12:00");
  EXPECT_EQ(value("t_centuries"), "0");
  EXPECT_NEAR(number("distance_au"), 31.084797, 1e-6);
  EXPECT_NEAR(number("pole_position_angle_deg"), 351.703, 1e-3);
  // The offsets shrink as the distance grows: -6.48391 * 33.5 / 31.084797 is about -6.988, and the
  // northern one about 10.216. The aligned table test looks for the same values rounded, -6.99 and
  // 10.22.
  EXPECT_NEAR(number("triton_east_arcsec"), -6.48391 * 33.5 / 31.084797, 1e-4);
  EXPECT_NEAR(number("triton_north_arcsec"), 9.47976 * 33.5 / 31.084797, 1e-4);
  EXPECT_NEAR(number("triton_depth_radii"), 8.60099, 1e-5);
  EXPECT_EQ(value("triton_side"), "front");
  EXPECT_NEAR(number("triton_mag"), 13.62113, 1e-5);
  EXPECT_NEAR(number("nereid_mag"), 18.86113, 1e-5);
  // Full precision: the text reads back as the row's own double.
  const EphemerisRow expected = observe_instant(0, false);
  // Compared as text, not within a tolerance, so any rounding on the way to the CSV shows.
  // moons[1] is Nereid and moons[0] is Triton.
  EXPECT_EQ(value("nereid_east_arcsec"), shortest_text(expected.moons[1].east));
  EXPECT_EQ(value("nereid_separation_arcsec"), shortest_text(expected.moons[1].separation));
  EXPECT_EQ(fields_of(lines[2])[0], "2451545.0416666665");  // one hour on
}

// Three runs of one instant differ only in the light-time option. Whole outputs are compared for
// the default, single fields for the effect.
TEST(Ephemeris, LightTimeTakesTheMoonsEarlier) {
  const std::vector<std::string> args = {"--start", "2024-09-01", "--count", "1", "--csv"};
  std::vector<std::string> at_instant = args;
  at_instant.push_back("--geometric");
  std::vector<std::string> with_light = args;
  with_light.push_back("--light-time");
  const std::vector<std::string> geometric =
      fields_of(lines_of(run("ephemeris", at_instant).out)[1]);
  // Light time is the default.
  EXPECT_EQ(run("ephemeris", args).out, run("ephemeris", with_light).out);
  const std::vector<std::string> delayed = fields_of(lines_of(run("ephemeris", with_light).out)[1]);
  const EphemerisRow expected = observe_instant(parse_instant("2024-09-01").value, true);
  // Field 7 is Triton's eastward offset and field 4 the distance, both by position in the row.
  // Comparing with observe_instant proves the delayed value right; the next check proves that the
  // option changes it at all.
  EXPECT_EQ(delayed[7], shortest_text(expected.moons[0].east));
  EXPECT_NE(delayed[7], geometric[7]);
  EXPECT_EQ(delayed[4], geometric[4]);  // Neptune's distance is geometric in both
}

// With --frame j2000 every offset and angle is the row turned to the J2000
// north, and the header says so: the CSV in its column names, the aligned
// table in a note above it. The separations and sides stay.
TEST(Ephemeris, J2000FrameTurnsTheRowAndSaysSo) {
  // An instant far from J2000 is chosen because the turn between the two norths grows with time;
  // near 2000 the rows would be too alike to show that the option works.
  const std::vector<std::string> args = {"--start", "1910-05-01", "--count", "1", "--light-time"};
  std::vector<std::string> csv_args = args;
  csv_args.insert(csv_args.end(), {"--csv", "--frame", "j2000"});
  const CommandRun csv = run("ephemeris", csv_args);
  ASSERT_EQ(csv.status, 0) << csv.err;
  const std::vector<std::string> lines = lines_of(csv.out);
  ASSERT_EQ(lines.size(), 2u);
  const std::vector<std::string> names = fields_of(lines[0]);
  const std::vector<std::string> row = fields_of(lines[1]);
  const EphemerisRow of_date = observe_instant(parse_instant("1910-05-01").value, true);
  // The expected row is the row of date turned as a whole, not a second observation, so the
  // command must apply the same turn after observing to agree to the last digit.
  const EphemerisRow expected = turned_to_j2000(of_date);
  // The frame's tag stands before the unit in the name of each turned column. The separations keep
  // their plain names and are taken from the row of date, because a turn about Neptune leaves
  // lengths unchanged.
  const struct {
    const char* name;
    double value;
  } columns[] = {
      {"pole_position_angle_j2000_deg", expected.pole_position_angle_deg},
      {"triton_east_j2000_arcsec", expected.moons[0].east},
      {"triton_north_j2000_arcsec", expected.moons[0].north},
      {"triton_separation_arcsec", of_date.moons[0].separation},
      {"nereid_east_j2000_arcsec", expected.moons[1].east},
      {"nereid_north_j2000_arcsec", expected.moons[1].north},
      {"nereid_position_angle_j2000_deg", expected.moons[1].position_angle},
      {"nereid_separation_arcsec", of_date.moons[1].separation},
  };
  for (const auto& column : columns) {
    // The column is found by its name, so its place may change. The fatal check that follows is
    // needed before the distance from the beginning serves as an index into the row.
    const auto at = std::find(names.begin(), names.end(), column.name);
    ASSERT_NE(at, names.end()) << column.name;
    EXPECT_EQ(row[at - names.begin()], shortest_text(column.value)) << column.name;
  }
  // Ninety years from J2000 the turn is a third of a degree: Nereid, some
  // hundred arc-seconds out, moves by more than an arc-second.
  EXPECT_GT(std::hypot(expected.moons[1].east - of_date.moons[1].east,
                       expected.moons[1].north - of_date.moons[1].north),
            1.0);

  // The same instant without --csv. The frame's note is one extra line below the one about the
  // moons, so the table has five lines with the option and four without.
  std::vector<std::string> table_args = args;
  table_args.insert(table_args.end(), {"--frame", "j2000"});
  const std::vector<std::string> table = lines_of(run("ephemeris", table_args).out);
  ASSERT_EQ(table.size(), 5u);  // which moons, the note, the two header lines, the row
  EXPECT_EQ(table[1], "Offsets and position angles are measured from the J2000 north.");
  EXPECT_EQ(lines_of(run("ephemeris", args).out).size(), 4u);  // of date: no note
}

// Nereid from the view's theory where the fitted one does not hold, said in
// a note above the table whenever one of its rows is outside 1850-2100;
// the view's own moons (--geometric) need no note. The note follows the
// aligned table's line that says which moons are shown.
TEST(Ephemeris, NoteAboveTheTableWhereNereidLeavesItsFittedTheory) {
  // The narrow default table takes the note in two lines, the CSV in one.
  const std::string note_first =
      "Nereid outside 1850-2100 is from the view's theory, tens of arc-seconds off:";
  const std::string note_second = "its fitted theory holds from 1850 to 2100.";
  // The wording is joined in two ways: a line break for the aligned table, and a space after "# "
  // for the CSV, where the note must stay a single line.
  const std::string note = note_first + "\n" + note_second;
  // The first character of first_line also picks the check made below: empty means that no note
  // may appear, '#' means the CSV's first line, and anything else means the note under the line
  // about the moons.
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string first_line;  // of the output; "" when it is the ordinary header
  };
  // The first two cases start inside the years and leave them by their last row, at 04:00 on
  // 2100-01-01 and 20:00 on 1849-12-31, so testing the first row alone would miss the note. The
  // case without a note has steps of 3650 days: 25 of them fit in the 91311 days, and its last row
  // is 2099-11-01, still inside.
  const Case cases[] = {
      {"rows into 2100", {"--start", "2099-12-31T20:00", "--step", "4", "--count", "3"}, note},
      {"rows out of 1850", {"--start", "1850-01-01T04:00", "--step", "-4", "--count", "3"}, note},
      {"far outside", {"--start", "1600-01-01", "--count", "1"}, note},
      {"from the first day of 1850",
       {"--start", "1850-01-01", "--end", "2100-01-01", "--step", "87600"},
       ""},
      {"csv",
       {"--start", "2200-01-01", "--count", "1", "--csv"},
       "# " + note_first + " " + note_second},
      {"csv inside", {"--start", "2024-01-01", "--count", "1", "--csv"}, ""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    args.push_back("--light-time");
    const std::string out = run("ephemeris", args).out;
    const std::vector<std::string> lines = lines_of(out);
    ASSERT_GE(lines.size(), 2u) << c.name;
    if (c.first_line.empty()) {
      EXPECT_EQ(out.find("Nereid outside"), std::string::npos) << c.name;
      EXPECT_NE(lines[0][0], '#') << c.name;
    } else if (c.first_line[0] == '#') {
      EXPECT_EQ(lines[0], c.first_line) << c.name;
    } else {
      // The note has to begin right after the first line, whose length plus 1 for the line break
      // is its offset. As the text searched for contains a line break itself, both of its lines
      // are checked at once.
      EXPECT_EQ(out.find(c.first_line), lines[0].size() + 1) << c.name << "\n" << out;
    }
    // Built from the case's own arguments again, because args already carries --light-time.
    std::vector<std::string> geometric = c.args;
    geometric.push_back("--geometric");
    EXPECT_EQ(run("ephemeris", geometric).out.find("Nereid outside"), std::string::npos) << c.name;
  }
}

// Goes through the parser and write_ephemeris rather than the command, so that the choice of
// columns can be changed in between.
TEST(Ephemeris, AlignedTable) {
  ParseResult<EphemerisOptions> options =
      parse_ephemeris_options({"--start", "2000-01-01T12:00", "--count", "1", "--geometric"});
  ASSERT_TRUE(options.ok()) << options.error;
  // Turns on every column; the default table is narrower and would lack some of the values looked
  // for below.
  options.value.columns = ColumnChoice{all_column_bits};
  std::ostringstream out;
  std::ostringstream err;
  ASSERT_EQ(write_ephemeris(options.value, out, err), 0) << err.str();
  std::vector<std::string> lines = lines_of(out.str());
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0],
            "Moons where they are at the instant (geometric), not as a telescope shows them.");
  // Drops the line about the moons, leaving the two header lines at 0 and 1 and the row at 2.
  lines.erase(lines.begin());
  // Right alignment in numbers: the value has 13 characters and the heading 2, so the heading
  // starts 11 further on and both end in the same place.
  EXPECT_EQ(lines[1].find("JD"), lines[2].find("2451545.00000") + 11);
  // The values agree with the CSV test at the same instant. Triton's offsets of -6.988 and 10.216
  // give a separation of 12.38 and a position angle of 360 - 34.37 = 325.63, measured from north
  // through east. The search covers the whole row and does not tie a value to its column.
  for (const char* piece : {"2451545.00000", "2000-01-01", "12:00", "31.084797", "351.70", "13.62",
                            "-6.99", "10.22", "12.38", "325.63", "front", "18.86"}) {
    EXPECT_NE(lines[2].find(piece), std::string::npos) << piece;
  }
  // Each heading ends where its column's values end.
  for (const char* heading : {"dist AU", "pole PA"}) {
    // One past the heading's last character. The row must have a character of the value just
    // before this place and a space at it, so the check suits only columns that have another to
    // their right.
    const std::size_t end = lines[1].find(heading) + std::string(heading).size();
    EXPECT_NE(lines[2][end - 1], ' ') << heading;
    EXPECT_EQ(lines[2][end], ' ') << heading;
  }
}

// A stream that counts how often its contents are handed on.
class FlushCounter : public std::stringbuf {
 public:
  int flushes = 0;

 protected:
  // std::ostream::flush reaches the buffer through this call, as does std::endl, so each flush
  // counts once however much was written before it. The base result is passed on because -1 would
  // set badbit on the stream.
  int sync() override {
    ++flushes;
    return std::stringbuf::sync();
  }
};

// A user who pipes a long table should see rows as they are ready. The exact counts fail both when
// rows are held back and when the header is flushed line by line.
TEST(Commands, RowsAreHandedOnAsTheyAreComputed) {
  FlushCounter ephemeris_buffer;
  std::ostream ephemeris_out(&ephemeris_buffer);
  std::ostringstream err;
  ASSERT_EQ(
      run_ephemeris_command({"--start", "2024-01-01", "--count", "5", "--csv"}, ephemeris_out, err),
      0);
  EXPECT_EQ(ephemeris_buffer.flushes, 6);  // the header, then each row

  // Here the number of rows is not known beforehand, so the count comes from the text: two header
  // lines and n rows make n + 2 lines but n + 1 flushes, one fewer than the lines.
  FlushCounter elongations_buffer;
  std::ostream elongations_out(&elongations_buffer);
  ASSERT_EQ(run_elongations_command({"--start", "2024-01-01", "--end", "2024-01-10"},
                                    elongations_out, err),
            0);
  // The header (which moons, then the column names) in one piece, then each row.
  EXPECT_EQ(elongations_buffer.flushes,
            static_cast<int>(lines_of(elongations_buffer.str()).size()) - 1);
}

// The stream is bad before the command starts. The status is 1, not the 2 of a refused command
// line, as the arguments are valid.
TEST(Commands, AFailedOutputStopsTheRun) {
  std::ostringstream out;
  out.setstate(std::ios::badbit);
  std::ostringstream err;
  // 10000000 is the largest count accepted. If the command ignored the failed stream, it would
  // compute all those rows before ending, and the test would take very long.
  EXPECT_EQ(run_ephemeris_command({"--start", "2024-01-01", "--count", "10000000"}, out, err), 1);
  EXPECT_EQ(err.str(), "trident ephemeris: the table could not be written\n");
}

}  // namespace
}  // namespace trident
