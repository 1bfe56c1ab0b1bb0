// The same option read the same way by every command that takes it: the
// same values accepted, the same line for a bad one, "--opt=value" as
// "--opt value", blanks after a comma.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "command_line/chart_options.hpp"
#include "command_line/elongations_options.hpp"
#include "command_line/ephemeris_options.hpp"
#include "command_line/tonight_options.hpp"
#include "command_line/view_options.hpp"

namespace trident {
namespace {

using Args = std::vector<std::string>;

// A command with the arguments it needs besides the one under test; the
// error of a run, "" when it reads.
struct Command {
  const char* name;
  Args needed;
  // Takes the whole argument list, the needed part included, and only parses it; no table or chart
  // is made.
  std::function<std::string(const Args&)> error_of;
};

// Each parser returns its own options type. Reducing the result to its error text lets one
// std::function type hold them all.
template <class Options>
std::string error(const ParseResult<Options>& result) {
  return result.error;
}

// 2026-12-23 0 h UT; Julian days begin at noon, hence the half. Handing it to the parser as the
// clock keeps these cases independent of the day the test runs.
constexpr double jd_2026_12_23 = 2461397.5;

const Command ephemeris = {
    "ephemeris", {"--start", "2026-12-23", "--count", "1"}, [](const Args& a) {
      return error(parse_ephemeris_options(a, nullptr));
    }};
const Command elongations = {
    "elongations", {"--start", "2026-12-23", "--end", "2026-12-24"}, [](const Args& a) {
      return error(parse_elongations_options(a, nullptr));
    }};
const Command tonight = {"tonight", {"--start", "2026-12-23"}, [](const Args& a) {
                           return error(parse_tonight_options(a, nullptr, jd_2026_12_23));
                         }};
// The same command with a site already given, for the options tried beside one. The site cases
// bring their own --site and so use the plain entry above.
const Command tonight_at_a_site = {
    "tonight", {"--start", "2026-12-23", "--site", "50,10"}, [](const Args& a) {
      return error(parse_tonight_options(a, nullptr, jd_2026_12_23));
    }};
const Command chart = {"chart", {"--at", "2026-12-23T19:00", "-o", "chart.png"}, [](const Args& a) {
                         return error(parse_chart_options(a, nullptr));
                       }};
// Other commands' refusals are compared without a pointer to the help, so view's closing hint is
// cut off before the comparison. A message without the hint is returned as it is.
const Command view = {"view", {}, [](const Args& a) {
                        std::string e = read_view_request(a).error;
                        const std::string see = " (see trident --help)";
                        // The length is compared first because the subtraction is unsigned: for a
                        // message shorter than the hint it would wrap round and substr would
                        // throw.
                        if (e.size() >= see.size() && e.substr(e.size() - see.size()) == see) {
                          e.resize(e.size() - see.size());
                        }
                        return e;
                      }};

struct Case {
  const char* name;
  const char* option;
  const char* value;
  // The whole message is compared, not a part of it, so a change of wording in a parser has to be
  // made here too.
  std::string error;  // "" when the value is accepted
  std::vector<const Command*> commands;
};

// The cases below copy these lists when they are initialised. Objects in one source file are
// initialised from top to bottom, so the lists and the two message texts must stay above the
// table.
const std::vector<const Command*> with_site = {&ephemeris, &elongations, &tonight, &chart};
const std::vector<const Command*> with_scope = {&chart, &view};
// This list also serves as a mark: a case whose commands equal it is run on elongations with
// --dark as well, which is defined only after the table.
const std::vector<const Command*> with_limits = {&tonight_at_a_site};
const std::vector<const Command*> with_zone = {&tonight_at_a_site, &chart};

// Ends just before the echoed value; each case adds its own value in quotes.
const std::string offset_wants =
    "--utc-offset wants hours from -14 to 14 (e.g. 1, -5, 5.5) or [+|-]HH:MM (e.g. +05:30), got ";

const std::string scope_wants =
    "--scope wants FOCAL_MM[,APERTURE_MM], a focal length from 1 to 100000 mm and an aperture "
    "from 5 to 20000 mm, got ";

// Offsets are judged in minutes, with room for rounded decimals: 5.1666667 h is 310.000002 minutes
// and passes as 5:10, while 5.123 h is 307.38 minutes and is refused. Values such as -33.9, -18
// and -5 begin with a hyphen and must still be read as values, not as options. The line feed in
// the site case must come back as a backslash and an n.
const Case cases[] = {
    {"site", "--site", "50,10", "", with_site},
    {"site_with_height", "--site", "-33.9,18.4,120", "", with_site},
    {"site_with_blanks", "--site", "50, 10, 200", "", with_site},
    {"site_latitude_out", "--site", "91,10",
     "--site wants a latitude from -90 to 90 degrees, got '91,10'", with_site},
    {"site_not_a_number", "--site", "50,x", "--site wants a number for its longitude, got '50,x'",
     with_site},
    {"site_line_feed", "--site", "50,10\nX",
     "--site wants a number for its longitude, got '50,10\\nX'", with_site},
    {"scope", "--scope", "1200", "", with_scope},
    {"scope_and_aperture", "--scope", "1200,200", "", with_scope},
    {"scope_with_a_blank", "--scope", "1200, 200", "", with_scope},
    {"scope_aperture_too_large", "--scope", "1200,30000", scope_wants + "'1200,30000'", with_scope},
    {"scope_aperture_too_small", "--scope", "1200,1", scope_wants + "'1200,1'", with_scope},
    {"scope_focal_zero", "--scope", "0", scope_wants + "'0'", with_scope},
    {"scope_three_parts", "--scope", "1200,200,5", scope_wants + "'1200,200,5'", with_scope},
    {"min_altitude", "--min-altitude", "30", "", with_limits},
    {"min_altitude_out", "--min-altitude", "90",
     "--min-altitude wants an altitude from 0 to 89 degrees, got '90'", with_limits},
    {"sun", "--sun", "-18", "", with_limits},
    {"sun_out", "--sun", "5", "--sun wants the Sun's altitude from -18 to 0 degrees, got '5'",
     with_limits},
    {"columns", "--columns", "date, ut,triton-sep", "", {&ephemeris}},
    {"columns_unknown",
     "--columns",
     "foo",
     "--columns wants names from jd, date, ut, dist, pole, triton, triton-mag, triton-offsets, "
     "triton-sep, triton-pa, triton-side, nereid, nereid-mag, nereid-offsets, nereid-sep, "
     "nereid-pa, nereid-side, place, j2000, mag, diam, alt, az, airmass, sun, moon, moon-alt, "
     "moon-lit, moon-dist, default or all, got "
     "'foo'",
     {&ephemeris}},
    {"offset", "--utc-offset", "5.5", "", with_zone},
    {"offset_negative", "--utc-offset", "-5", "", with_zone},
    {"offset_as_clock", "--utc-offset", "+05:30", "", with_zone},
    {"offset_to_the_minute", "--utc-offset", "5.1666667", "", with_zone},
    {"offset_one_minute", "--utc-offset", "0.0166667", "", with_zone},
    {"offset_not_whole_minutes", "--utc-offset", "5.123",
     "--utc-offset wants hours that make a whole number of minutes (e.g. 5.5, 5.75 or +05:45), "
     "got '5.123'",
     with_zone},
    {"offset_out", "--utc-offset", "15", offset_wants + "'15'", with_zone},
    {"zone", "--tz", "Europe/Madrid", "", with_zone},
    {"zone_local", "--tz", "local", "", with_zone},
    {"zone_unknown", "--tz", "Europe/Madird",
     "--tz wants a time zone of the system's database (e.g. Europe/Madrid, America/New_York, "
     "UTC or local), got 'Europe/Madird'",
     with_zone},
};

// Elongations take the limits only with --dark, which needs a site.
const Command elongations_dark = {
    "elongations --dark",
    {"--start", "2026-12-23", "--end", "2026-12-24", "--dark", "--site", "50,10"},
    [](const Args& a) { return error(parse_elongations_options(a, nullptr)); }};

// Works on a copy, since the needed arguments are shared by all the tests. The option under test
// comes last.
Args with(const Args& needed, const Args& more) {
  Args args = needed;
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

TEST(SameOption, OneLocalClockAtATime) {
  for (const Command* command : with_zone) {
    // Each of the two options is valid alone, so the refusal can come only from their being given
    // together.
    EXPECT_EQ(
        command->error_of(with(command->needed, {"--tz", "Europe/Madrid", "--utc-offset", "1"})),
        "--tz and --utc-offset both set the local clock; give one")
        << command->name;
  }
}

TEST(SameOption, SameRuleAndSameLineOnEveryCommand) {
  for (const Case& c : cases) {
    // A copy, because the --dark form of elongations may be added to it.
    std::vector<const Command*> commands = c.commands;
    if (commands == with_limits) commands.push_back(&elongations_dark);
    for (const Command* command : commands) {
      // Spaced gives the option and value as two arguments, joined as one with "=". Both must give
      // the same text, which for an accepted value is empty.
      const std::string spaced = command->error_of(with(command->needed, {c.option, c.value}));
      const std::string joined =
          command->error_of(with(command->needed, {std::string(c.option) + "=" + c.value}));
      EXPECT_EQ(spaced, c.error) << c.name << " on " << command->name;
      EXPECT_EQ(joined, c.error) << c.name << " as " << c.option << "=... on " << command->name;
    }
  }
}

// Every instant option reads what the tools write and "now", each command
// the same: the CSV's instants, offsets from UT, fractions of a second.
TEST(SameOption, EveryInstantOptionReadsWhatTheToolsWrite) {
  // The usual elongations entry ends on 2026-12-24, before the 26 December starts tried here, so
  // this one has a later end.
  const Command elongations_for_a_year = {
      "elongations", {"--start", "2026-12-23", "--end", "2027-12-31"}, [](const Args& a) {
        return error(parse_elongations_options(a, nullptr));
      }};
  // The option must already stand in the command's needed arguments with a value after it: the
  // loops overwrite the element after the one found and do not check for a miss.
  struct InstantOption {
    const Command* command;
    const char* option;
  } const options[] = {
      {&ephemeris, "--start"},
      {&elongations_for_a_year, "--start"},
      {&tonight_at_a_site, "--start"},
      {&chart, "--at"},
  };
  // The first three are one instant: 20:22 at +01:00 and 14:22 at -05:00 are both 19:22 UT. The
  // Julian date is the same minute, 0.30694 day or 7 h 22 min after noon. Only acceptance is
  // checked here, not the instant read.
  const char* accepted[] = {"2026-12-26T19:22:00Z",
                            "2026-12-26T20:22+01:00",
                            "2026-12-26T14:22-05:00",
                            "2026-12-26T19:22:00.5",
                            "JD2461401.30694",
                            "now",
                            "2026-12-26"};
  for (const InstantOption& o : options) {
    for (const char* text : accepted) {
      Args args = o.command->needed;
      *(std::find(args.begin(), args.end(), o.option) + 1) = text;
      EXPECT_EQ(o.command->error_of(args), "") << text << " on " << o.command->name;
    }
    // One hour beyond the widest offset taken, +14:00.
    Args args = o.command->needed;
    *(std::find(args.begin(), args.end(), o.option) + 1) = "2026-12-26T19:22+15:00";
    EXPECT_EQ(o.command->error_of(args), std::string(o.option) +
                                             " wants an offset from UT from -14:00 to +14:00, "
                                             "got '2026-12-26T19:22+15:00'")
        << o.command->name;
  }
}

TEST(SameOption, NowIsTheClockReadOnceForTheCommand) {
  const double jd_clock = 2461401.3069444;  // 2026-12-26 19:22 UT
  // Instants are held as Julian centuries of 36525 days from JD 2451545, so this clock is about
  // 0.26985. The tolerance of 1e-15 century is some 3 microseconds, which only the clock handed in
  // can meet, not the system's.
  const double t_clock = (jd_clock - 2451545) / 36525;
  const auto ephemeris_now =
      parse_ephemeris_options({"--start", "now", "--count", "1"}, nullptr, jd_clock);
  ASSERT_TRUE(ephemeris_now.ok()) << ephemeris_now.error;
  EXPECT_NEAR(ephemeris_now.value.t_start, t_clock, 1e-15);
  const auto chart_now =
      parse_chart_options({"--at", "now", "-o", "chart.png"}, nullptr, nullptr, jd_clock);
  ASSERT_TRUE(chart_now.ok()) << chart_now.error;
  EXPECT_NEAR(chart_now.value.t_at, t_clock, 1e-15);
  // From now to an hour later in steps of ten minutes: seven rows.
  const auto ephemeris_span = parse_ephemeris_options(
      {"--start", "now", "--end", "2026-12-26T20:22:00Z", "--step", "0.1666666666666667"}, nullptr,
      jd_clock);
  ASSERT_TRUE(ephemeris_span.ok()) << ephemeris_span.error;
  // Six steps fill the hour and both ends count. The clock's seven decimals put the start about 4
  // ms before 19:22:00, so the span is a little over 3600 s and the sixth step still falls inside
  // it.
  EXPECT_EQ(ephemeris_span.value.rows, 7);
  // The night holding the clock's instant: the evening of 26 December at 10° E.
  const auto tonight_now =
      parse_tonight_options({"--site", "50,10", "--start", "now"}, nullptr, jd_clock);
  ASSERT_TRUE(tonight_now.ok()) << tonight_now.error;
  // Together the two bounds say that the night's noon lies less than a day before the clock.
  EXPECT_LT(tonight_now.value.jd_first_noon, jd_clock);
  EXPECT_GT(tonight_now.value.jd_first_noon + 1, jd_clock);
  // Before dawn, now is still the night that began the evening before, not
  // the evening of the clock's date.
  const double jd_before_dawn = 2461400.6666667;  // 2026-12-26 04:00 UT
  const auto before_dawn =
      parse_tonight_options({"--site", "50,10", "--start", "now"}, nullptr, jd_before_dawn);
  ASSERT_TRUE(before_dawn.ok()) << before_dawn.error;
  // Noon of the 26th at 10° E is near JD 2461400.97, later than this clock, so only the noon of
  // the 25th satisfies both bounds.
  EXPECT_LT(before_dawn.value.jd_first_noon, jd_before_dawn);
  EXPECT_GT(before_dawn.value.jd_first_noon + 1, jd_before_dawn);
}

// Every value an error echoes is shown through one quoting rule: a line
// feed or an escape sequence in it never reaches the terminal raw, and the
// message stays one line.
TEST(SameOption, AnEchoedValueNeverBreaksTheLine) {
  // It begins with a digit, so a reader that stopped at the end of the number would wrongly accept
  // it. After the line feed comes the terminal sequence that clears the screen.
  const std::string hostile = "5\n\x1b[2J";
  struct Options {
    const Command* command;
    std::vector<const char*> options;
  } const table[] = {
      {&ephemeris, {"--start", "--step", "--count", "--frame", "--columns", "--site"}},
      {&elongations, {"--start", "--end", "--site"}},
      {&tonight_at_a_site,
       {"--site", "--start", "--nights", "--min-altitude", "--sun", "--utc-offset", "--tz"}},
      {&chart,
       {"--at", "--size", "--scope", "--eyepiece", "--barlow", "--field", "--site", "--utc-offset",
        "--tz", "--track"}},
      {&view, {"--scope"}},
  };
  for (const Options& o : table) {
    for (const char* option : o.options) {
      Args args = o.command->needed;
      // An option already among the needed arguments has its value replaced; any other is added at
      // the end. Either way it is given once, so the refusal is about the value and not about a
      // repeat.
      const auto given = std::find(args.begin(), args.end(), option);
      if (given != args.end()) {
        *(given + 1) = hostile;
      } else {
        args.insert(args.end(), {option, hostile});
      }
      // An eyepiece is given together with a scope, and a Barlow with both, so that the refusal
      // concerns the bad value and not a missing companion.
      if (std::string(option) == "--eyepiece" || std::string(option) == "--barlow") {
        args.insert(args.end(), {"--scope", "2032"});
        if (std::string(option) == "--barlow") args.insert(args.end(), {"--eyepiece", "10"});
      }
      const std::string error = o.command->error_of(args);
      EXPECT_FALSE(error.empty()) << option << " on " << o.command->name;
      EXPECT_EQ(error.find_first_of("\n\x1b"), std::string::npos)
          << option << " on " << o.command->name << ": " << error;
      // The value must still be shown, with the line feed and the escape byte spelled out, the
      // latter in capital hex digits.
      EXPECT_NE(error.find("'5\\n\\x1B[2J'"), std::string::npos)
          << option << " on " << o.command->name << ": " << error;
    }
  }
}

TEST(SameOption, ARunawayValueIsCutWithItsLengthSaid) {
  // Passed as the environment's site, so the message must name the variable instead of --site. The
  // whole message stays under 200 bytes, yet still tells how long the value was.
  const std::string site(100000, '5');
  const std::string error =
      parse_tonight_options({"--start", "2026-12-23"}, site.c_str(), jd_2026_12_23).error;
  EXPECT_LT(error.size(), 200u) << error;
  EXPECT_NE(error.find("TRIDENT_SITE"), std::string::npos) << error;
  EXPECT_NE(error.find("(100000 characters)"), std::string::npos) << error;
}

}  // namespace
}  // namespace trident
