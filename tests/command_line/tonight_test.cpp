// `trident tonight` and the site-dependent parts of `ephemeris` and
// `elongations`: the site's one-line errors, the night's windows and their
// reasons when there are none, and agreement with the sky library and the
// elongations search they are made of.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "command_line/commands.hpp"
#include "command_line/elongations_options.hpp"
#include "command_line/ephemeris_options.hpp"
#include "command_line/site_option.hpp"
#include "command_line/table_columns.hpp"
#include "command_line/tonight_options.hpp"
#include "command_line/tonight_table.hpp"
#include "command_run.hpp"
#include "observer/site_text.hpp"
#include "sky/sky_events.hpp"

namespace trident {
namespace {

// The commands read TRIDENT_SITE; every observer test gives its site on the
// command line, so a site set in the tester's environment must not leak in.
class WithoutSiteEnvironment : public ::testing::Environment {
 public:
  // GoogleTest calls this before the first test, because the environment is registered while
  // globals are initialised; it also owns the object from then on, so nothing here deletes it.
  // Tests that want a site from the environment pass its text to the parse functions as an
  // argument instead of setting the variable.
  void SetUp() override { unsetenv(site_environment_name); }
};
::testing::Environment* const without_site_environment =
    ::testing::AddGlobalTestEnvironment(new WithoutSiteEnvironment);

// The CSV's rows as maps from the header's names, after any "# " notes.
std::vector<std::map<std::string, std::string>> csv_records(const std::string& text) {
  // Fields are looked up by header name, so the tests do not depend on the order of the columns; a
  // name missing from the header makes at() throw instead of reading as an empty field.
  std::vector<std::string> lines = lines_of(text);
  while (!lines.empty() && lines[0].rfind("#", 0) == 0) lines.erase(lines.begin());
  std::vector<std::map<std::string, std::string>> records;
  // Text with nothing after its notes gives no records, and returning here keeps lines[0] below
  // from reading an empty vector.
  if (lines.empty()) return records;
  // A quoted field keeps its quotes, which is why the tests of no_window_reason compare with the
  // quotation marks in place.
  const std::vector<std::string> names = csv_fields_of(lines[0]);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string> fields = csv_fields_of(lines[i]);
    // ASSERT_EQ cannot be used in a function that returns a value, so a row of the wrong width is
    // reported and then still read. The loop below stops at the shorter of the two lists: a short
    // row lacks its last columns and extra fields are dropped.
    EXPECT_EQ(fields.size(), names.size()) << lines[i];
    std::map<std::string, std::string> record;
    for (std::size_t k = 0; k < names.size() && k < fields.size(); ++k)
      record[names[k]] = fields[k];
    records.push_back(record);
  }
  return records;
}

// Each row goes through the whole command and not just its option parser, so the expected text
// includes the command's own prefix as well as the offending argument, repeated as it was typed.
TEST(SiteAndNightOptions, BadInputAnswersWithOneLineAndStatus2) {
  struct Case {
    const char* name;
    const char* command;
    std::vector<std::string> args;
    // The complete line, written without the line break that ends it on the error stream.
    std::string message;
  };
  const std::string site_got = ", got '";
  // Parts of a site are counted by commas: '50' has one part and gets the general form, while
  // '50,' has an empty second part and is told its longitude is missing. An offset must come to
  // whole minutes: 5.5 hours is 330, but 5.123 is 307.38. A night runs from noon to noon, so the
  // one named 2999-12-31 ends in 3000 and is refused; twelve nights from 2999-12-20 fail for the
  // same reason, since the last of them is again the 31st.
  const Case cases[] = {
      {"latitude beyond 90",
       "tonight",
       {"--site", "95,10"},
       "trident tonight: --site wants a latitude from -90 to 90 degrees, got '95,10'"},
      {"latitude not a number",
       "tonight",
       {"--site", "north,10"},
       "trident tonight: --site wants a number for its latitude, got 'north,10'"},
      {"longitude missing",
       "tonight",
       {"--site", "50"},
       "trident tonight: --site wants LAT,LON or LAT,LON,HEIGHT (degrees, east positive; "
       "metres), got '50'"},
      {"empty longitude",
       "tonight",
       {"--site", "50,"},
       "trident tonight: --site is missing its longitude (LAT,LON[,HEIGHT]), got '50,'"},
      {"empty height",
       "tonight",
       {"--site", "50,10,"},
       "trident tonight: --site is missing its height (LAT,LON[,HEIGHT]), got '50,10,'"},
      {"four parts",
       "tonight",
       {"--site", "50,10,200,1"},
       "trident tonight: --site wants LAT,LON or LAT,LON,HEIGHT (degrees, east positive; "
       "metres), got '50,10,200,1'"},
      {"longitude beyond 360",
       "ephemeris",
       {"--start", "2026-01-01", "--count", "1", "--site", "50,400"},
       "trident ephemeris: --site wants a longitude from -180 to 360 degrees, east positive, "
       "got '50,400'"},
      {"infinite height",
       "elongations",
       {"--start", "2026-01-01", "--end", "2026-01-05", "--site", "50,10,inf"},
       "trident elongations: --site wants a number for its height, got '50,10,inf'"},
      {"height in the sky",
       "tonight",
       {"--site", "50,10,20000"},
       "trident tonight: --site wants a height from -500 to 10000 metres, got '50,10,20000'"},
      {"NaN latitude",
       "tonight",
       {"--site", "nan,10"},
       "trident tonight: --site wants a number for its latitude, got 'nan,10'"},
      {"no site",
       "tonight",
       {"--start", "2026-12-23"},
       "trident tonight: needs a site: give --site LAT,LON[,HEIGHT] (e.g. --site 50,10) or set "
       "TRIDENT_SITE"},
      {"offset too large",
       "tonight",
       {"--site", "50,10", "--utc-offset", "15"},
       "trident tonight: --utc-offset wants hours from -14 to 14 (e.g. 1, -5, 5.5) or [+|-]HH:MM "
       "(e.g. +05:30), got '15'"},
      {"offset not a number",
       "tonight",
       {"--site", "50,10", "--utc-offset", "CET"},
       "trident tonight: --utc-offset wants hours from -14 to 14 (e.g. 1, -5, 5.5) or [+|-]HH:MM "
       "(e.g. +05:30), got 'CET'"},
      {"offset not finite",
       "tonight",
       {"--site", "50,10", "--utc-offset", "nan"},
       "trident tonight: --utc-offset wants hours from -14 to 14 (e.g. 1, -5, 5.5) or [+|-]HH:MM "
       "(e.g. +05:30), got 'nan'"},
      {"no nights",
       "tonight",
       {"--site", "50,10", "--nights", "0"},
       "trident tonight: --nights wants a whole number from 1 to 3660, got '0'"},
      {"too many nights",
       "tonight",
       {"--site", "50,10", "--nights", "5000"},
       "trident tonight: --nights wants a whole number from 1 to 3660, got '5000'"},
      {"altitude above the zenith",
       "tonight",
       {"--site", "50,10", "--min-altitude", "95"},
       "trident tonight: --min-altitude wants an altitude from 0 to 89 degrees, got '95'"},
      {"Sun above the horizon",
       "tonight",
       {"--site", "50,10", "--sun", "5"},
       "trident tonight: --sun wants the Sun's altitude from -18 to 0 degrees, got '5'"},
      {"bad start",
       "tonight",
       {"--site", "50,10", "--start", "2026-02-30"},
       "trident tonight: --start wants a day from 1 to 28 in 2026-02, got '2026-02-30'"},
      {"offset not in whole minutes",
       "tonight",
       {"--site", "50,10", "--utc-offset", "5.123"},
       "trident tonight: --utc-offset wants hours that make a whole number of minutes (e.g. 5.5, "
       "5.75 or +05:45), got "
       "'5.123'"},
      {"night outside the sky's years",
       "tonight",
       {"--site", "50,10", "--start", "0900-01-01"},
       "trident tonight: the nights must lie from 1000-01-01 to 3000-01-01 (JD 2086307.5 to JD "
       "2816787.5), where Neptune's place is known"},
      {"last night ending in 3000",
       "tonight",
       {"--site", "50,10", "--start", "2999-12-31"},
       "trident tonight: the nights must lie from 1000-01-01 to 3000-01-01 (JD 2086307.5 to JD "
       "2816787.5), where Neptune's place is known"},
      {"nights running into 3000",
       "tonight",
       {"--site", "50,10", "--start", "2999-12-20", "--nights", "12"},
       "trident tonight: the nights must lie from 1000-01-01 to 3000-01-01 (JD 2086307.5 to JD "
       "2816787.5), where Neptune's place is known"},
      {"tonight, geometric given a value",
       "tonight",
       {"--site", "50,10", "--geometric=1"},
       "trident tonight: --geometric takes no value, got '--geometric=1'"},
      {"ephemeris, both moon modes",
       "ephemeris",
       {"--start", "2026-01-01", "--count", "1", "--geometric", "--light-time"},
       "trident ephemeris: --light-time and --geometric ask for different moons; give one"},
      {"ephemeris site outside the sky's years",
       "ephemeris",
       {"--start", "3100-01-01", "--count", "1", "--site", "50,10"},
       "trident ephemeris: --site wants rows from 1000-01-01 to 3000-01-01 (JD 2086307.5 to JD "
       "2816787.5), where Neptune's place in the sky is known"},
      {"dark without a site",
       "elongations",
       {"--start", "2026-01-01", "--end", "2026-01-05", "--dark"},
       "trident elongations: --dark needs a site: give --site LAT,LON[,HEIGHT] (e.g. --site "
       "50,10) or set TRIDENT_SITE"},
      {"rules without dark",
       "elongations",
       {"--start", "2026-01-01", "--end", "2026-01-05", "--site", "50,10", "--sun", "-18"},
       "trident elongations: --min-altitude and --sun are the rules of --dark; give --dark too"},
      {"elongations, both moon modes",
       "elongations",
       {"--start", "2026-01-01", "--end", "2026-01-05", "--geometric", "--light-time"},
       "trident elongations: --light-time and --geometric ask for different moons; give one"},
  };
  // The case's name goes along to label a failure, since the rows share this one line.
  for (const Case& c : cases) expect_refused(run(c.command, c.args), c.message, c.name);
}

// The parsers take the environment's text and the clock as arguments, so this test gets the same
// answer at whatever time it runs and needs no real variable.
TEST(SiteAndNightOptions, TheEnvironmentGivesTheSiteAndTheOptionWins) {
  // 2026-12-23 at 16:48 UT: half a day past midnight brings 2461397.5 to noon, and the other 0.2
  // day is 4.8 hours.
  const double jd_now = 2461398.2;
  const ParseResult<TonightOptions> from_environment =
      parse_tonight_options({}, "-35,149,600", jd_now);
  // The value is worth reading only when the parse succeeded, so a failure stops the test here and
  // shows the parser's message.
  ASSERT_TRUE(from_environment.ok()) << from_environment.error;
  EXPECT_EQ(from_environment.value.site.latitude_deg, -35);
  EXPECT_EQ(from_environment.value.site.longitude_deg, 149);
  EXPECT_EQ(from_environment.value.site.height_m, 600);
  const ParseResult<TonightOptions> option_wins =
      parse_tonight_options({"--site", "50,10"}, "-35,149,600", jd_now);
  // The two sites lie in opposite hemispheres, so 50 can only have come from the option.
  EXPECT_EQ(option_wins.value.site.latitude_deg, 50);
  // The message names TRIDENT_SITE instead of --site, so that users look for the mistake where
  // they made it. It has no "trident tonight:" in front because the parser is called directly
  // here.
  const ParseResult<TonightOptions> bad = parse_tonight_options({}, "50;10", jd_now);
  EXPECT_EQ(bad.error,
            "TRIDENT_SITE wants LAT,LON or LAT,LON,HEIGHT (degrees, east positive; metres), got "
            "'50;10'");
  // Ephemeris and elongations read it too.
  EXPECT_TRUE(parse_ephemeris_options({"--start", "2026-01-01", "--count", "1"}, "50,10")
                  .value.site.has_value());
  // Success is enough to show that the site was read: --dark without one is refused, as the table
  // of bad input above checks.
  EXPECT_TRUE(
      parse_elongations_options({"--start", "2026-01-01", "--end", "2026-01-02", "--dark"}, "50,10")
          .ok());
  // A longitude written west of Greenwich as more than 180° east is the same place.
  EXPECT_EQ(parse_site("10,350", "--site").value.longitude_deg, -10);
}

// A night belongs to the date of its evening and runs from one local noon up to, but not
// including, the next. An instant after midnight therefore names the night that began the day
// before.
TEST(SiteAndNightOptions, WhichNightTheStartNames) {
  const Site site{50, 10, 0};
  const double noon_dec_23 = local_noon_jd(2461397.5, site);  // 2026-12-23
  struct Case {
    const char* name;
    std::vector<std::string> start;
    // Zero in the cases that give a start: the clock must then have no influence, and a date this
    // remote would show at once if it did.
    double jd_now;
    double jd_first_noon;
  };
  // The last two cases test the boundary from both sides. A clock at 0.999 day after noon, about a
  // minute and a half before the next one, still means the current night; exactly one day after
  // noon it means the new night.
  const Case cases[] = {
      {"a date: that evening", {"--start", "2026-12-23"}, 0, noon_dec_23},
      {"an instant after midnight: the night before",
       {"--start", "2026-12-24T02:00"},
       0,
       noon_dec_23},
      {"an instant after noon", {"--start", "2026-12-23T13:00"}, 0, noon_dec_23},
      {"no start, the clock at dusk", {}, 2461398.2, noon_dec_23},
      {"no start, the clock before the next noon", {}, noon_dec_23 + 0.999, noon_dec_23},
      {"no start, the clock at the next noon", {}, noon_dec_23 + 1, noon_dec_23 + 1},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.start;
    // The site is needed in every case, because the local noon that divides the nights is computed
    // from it.
    args.insert(args.end(), {"--site", "50,10"});
    // The null pointer stands for an unset TRIDENT_SITE.
    const ParseResult<TonightOptions> parsed = parse_tonight_options(args, nullptr, c.jd_now);
    ASSERT_TRUE(parsed.ok()) << c.name << ": " << parsed.error;
    // A billionth of a day is about 0.09 ms, roughly two steps of a double at the size of a Julian
    // date, so this asks for equality but for the last rounding.
    EXPECT_NEAR(parsed.value.jd_first_noon, c.jd_first_noon, 1e-9) << c.name;
  }
}

// The two weeks from 2026-12-23 at 50° N, 10° E: of the five greatest
// elongations, three fall in full darkness with Neptune well up.
TEST(Tonight, TwoWeeksAtFiftyNorthAgreeWithElongationsAndTheSky) {
  const CommandRun r =
      run("tonight", {"--site", "50,10,200", "--start", "2026-12-23", "--nights", "14", "--csv"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto records = csv_records(r.out);
  ASSERT_EQ(records.size(), 14u);  // one window each night
  // Whole seconds and a closing Z. An empty field does not match, so the check below also proves
  // that each of the listed events happened that night.
  const std::regex iso(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)");
  std::vector<std::string> elongations;
  for (const auto& night : records) {
    // Adds the night's date to any failure in the loop, which would otherwise not say which of the
    // fourteen rows it came from.
    SCOPED_TRACE(night.at("night"));
    for (const char* instant : {"sunset", "nautical_dusk", "astronomical_dusk", "window_start",
                                "window_end", "triton_farthest", "neptune_transit"}) {
      EXPECT_TRUE(std::regex_match(night.at(instant), iso)) << instant << night.at(instant);
    }
    // The mode used when --geometric is not given.
    EXPECT_EQ(night.at("moons"), "light_time");
    // An empty field means that no greatest elongation falls in that night's window, so the list
    // gathers only the observable ones, in date order.
    if (!night.at("greatest_elongation").empty())
      elongations.push_back(night.at("greatest_elongation"));
    // The window opens at nautical dusk (Neptune is already high) and closes
    // when Neptune sinks to 20°.
    EXPECT_EQ(night.at("window_start"), night.at("nautical_dusk"));
  }
  // Greatest elongations come twice in each orbit of Triton, about 70.5 hours apart, so each is
  // roughly an hour and a half earlier in the day than the one before. The two that follow these
  // fall near 16:29 on 1 January and 15:00 on 4 January, before nautical dusk, and are left out.
  const std::vector<std::string> expected = {"2026-12-23T20:55:00Z", "2026-12-26T19:26:00Z",
                                             "2026-12-29T17:58:00Z"};
  EXPECT_EQ(elongations, expected);

  // The same elongations, from the other tool.
  const CommandRun dark = run("elongations", {"--start", "2026-12-23", "--end", "2027-01-06",
                                              "--site", "50,10,200", "--dark", "--csv"});
  // The search ends on 2027-01-06 because the fourteenth night, that of 5 January, runs on into
  // the next day.
  ASSERT_EQ(dark.status, 0) << dark.err;
  const auto dark_rows = csv_records(dark.out);
  // Has to stop the test on a mismatch, since the loop uses the same index for the three expected
  // instants.
  ASSERT_EQ(dark_rows.size(), 3u);
  for (std::size_t i = 0; i < dark_rows.size(); ++i) {
    // This command prints the date and the minute in separate columns. Joining them with zero
    // seconds gives the form that tonight prints, where greatest elongations also stand on whole
    // minutes.
    EXPECT_EQ(dark_rows[i].at("date") + "T" + dark_rows[i].at("ut") + ":00Z", expected[i]);
    // 20 and -12 degrees are the limits that both commands use when --min-altitude and --sun are
    // not given.
    EXPECT_GE(std::stod(dark_rows[i].at("neptune_altitude_deg")), 20);
    EXPECT_LE(std::stod(dark_rows[i].at("sun_altitude_deg")), -12);
  }
  const CommandRun all = run("elongations", {"--start", "2026-12-23", "--end", "2027-01-06",
                                             "--site", "50,10,200", "--csv"});
  // Without --dark the same span has five, so the three above were selected by the darkness rules
  // and not by the dates.
  EXPECT_EQ(csv_records(all.out).size(), 5u);
}

TEST(Tonight, WindowEdgesMeetTheRules) {
  const Site site{-35, 149, 600};
  const double noon = local_noon_jd(2461240.5, site);  // 2026-07-18, Neptune in the morning sky
  // The track covers exactly the day from noon to noon that plan_night examines, and the checks
  // below read the sky from the same track, so they measure the edges and not the track's own
  // accuracy.
  const SkyTrack track(noon, noon + 1);
  // Limits other than the commands' 20 and -12 degrees, so a plan that ignored the rules it was
  // given would fail here.
  const NightRules rules{25, -15, true};
  const ObservingNight night = plan_night(track, site, noon, rules);
  // Exactly one window, and the check must stop the test because windows[0] is read next.
  ASSERT_EQ(night.windows.size(), 1u);
  const ObservingWindow& w = night.windows[0];
  for (const double jd : {w.jd_begin, w.jd_end}) {
    const GeocentricSky sky = track.at(jd);
    // Neptune is held to its apparent altitude, raised by refraction, but the Sun to its plain
    // altitude. The difference matters: at 25 degrees refraction is about 0.035 degrees, many
    // times the tolerance below.
    const double neptune = neptune_horizon(sky, site).apparent_altitude_deg;
    const double sun = sun_horizon(sky, site).altitude_deg;
    // An altitude changes by at most 15 degrees an hour, so 0.001 degree corresponds to a quarter
    // of a second or more: the edges must be solved for and not just taken from a coarse time
    // step.
    EXPECT_GE(neptune, rules.min_altitude_deg - 1e-3);
    EXPECT_LE(sun, rules.sun_limit_deg + 1e-3);
    // One of the two rules is what bounds the window.
    EXPECT_TRUE(std::fabs(neptune - rules.min_altitude_deg) < 1e-3 ||
                std::fabs(sun - rules.sun_limit_deg) < 1e-3);
  }
  // Triton's farthest minute lies inside and is as far as the ends but for
  // the rounding to the minute (Triton moves under 0.01" a minute).
  EXPECT_GE(w.triton_farthest.jd, w.jd_begin);
  // The rounding to a minute must not carry the instant past either end of the window, however
  // close to an end the greatest separation lies.
  EXPECT_LE(w.triton_farthest.jd, w.jd_end);
  EXPECT_GE(w.triton_farthest.separation_arcsec + 0.01, w.triton_begin.separation_arcsec);
  EXPECT_GE(w.triton_farthest.separation_arcsec + 0.01, w.triton_end.separation_arcsec);
}

TEST(Tonight, NightsWithoutAWindowSayWhy) {
  struct Case {
    const char* name;
    const char* site;
    const char* date;
    // The reason alone; the table puts "no window: " before it and the CSV puts quotation marks
    // around it.
    const char* reason;
  };
  // The three ways to have no window: the Sun never sinks far enough, Neptune never climbs high
  // enough, or both happen but not together. The numbers can be checked by hand. At the June
  // solstice the midnight Sun at latitude 69.65 stands at 69.65 + 23.44 - 90, about 3.1 degrees.
  // At 80 degrees north the celestial equator culminates at 10 degrees, and Neptune, slightly
  // south of it, reaches 9.5.
  const Case cases[] = {
      {"polar summer", "69.65,18.96,10", "2026-06-21",
       "no darkness: the Sun stays above -12.0° (lowest 3.1°)"},
      {"Neptune too low in the Arctic winter", "80,10", "2026-12-23",
       "Neptune stays below 20.0° (highest 9.5°)"},
      {"conjunction", "-35,149,600", "2026-03-15",
       "Neptune is near conjunction (6.2° from the Sun): above 20.0° only while the Sun is above "
       "-12.0°"},
  };
  for (const Case& c : cases) {
    const CommandRun r = run("tonight", {"--site", c.site, "--start", c.date});
    // A night without a window is an answer and not an error, so the status stays 0.
    ASSERT_EQ(r.status, 0) << c.name << r.err;
    // A reason too long for the line goes on under itself.
    std::string out = r.out;
    // Undoes the wrapping: a line break and the thirteen spaces after it become one space. Each
    // pass removes one match and adds no line break, so the loop ends when none is left.
    for (std::size_t at; (at = out.find("\n             ")) != std::string::npos;) {
      out.replace(at, 14, " ");
    }
    // The closing line break in the search makes sure that nothing follows the reason.
    EXPECT_NE(out.find("  no window: " + std::string(c.reason) + "\n"), std::string::npos)
        << c.name << "\n"
        << r.out;
    const CommandRun csv = run("tonight", {"--site", c.site, "--start", c.date, "--csv"});
    const auto records = csv_records(csv.out);
    // The night still gets its row in the CSV, with the reason filled in and the window left
    // empty, so a reader can count on one row for it.
    ASSERT_EQ(records.size(), 1u) << c.name;
    EXPECT_EQ(records[0].at("no_window_reason"), "\"" + std::string(c.reason) + "\"");
    EXPECT_EQ(records[0].at("window_start"), "");
  }
}

TEST(Tonight, TableForPeopleWithLocalTimes) {
  // The offset adds the local times in brackets, and --geometric adds the sentence about Triton's
  // place to the heading.
  const CommandRun r = run("tonight", {"--site", "50,10,200", "--start", "2026-12-23",
                                       "--utc-offset", "1", "--geometric"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The lines are checked by position, so a line added to or taken from the heading shifts all the
  // checks that follow it.
  const std::vector<std::string> lines = lines_of(r.out);
  ASSERT_GE(lines.size(), 10u);
  EXPECT_EQ(lines[0], "Neptune and Triton from 50.0000° N, 10.0000° E, 200 m.");
  EXPECT_EQ(lines[1],
            "Times UT, local UT+01:00 in brackets, +1 on the day after the night's date.");
  EXPECT_EQ(lines[3],
            "Triton where it is at the instant (geometric), not as a telescope shows it.");
  EXPECT_EQ(lines[5], "2026-12-23");
  // The twilights mirror each other around the night: -12 then -18 degrees in the evening, -18
  // then -12 in the morning.
  EXPECT_EQ(lines[6], "  Sun      sets 15:21 (16:21)  -12° 16:41 (17:41)  -18° 17:21 (18:21)");
  EXPECT_EQ(lines[7],
            "           -18° 05:18+1 (06:18+1)  -12° 05:57+1 (06:57+1)  rises 07:17+1 (08:17+1)");
  // Neptune, up at noon, transits and sets before it rises again.
  EXPECT_EQ(
      lines[8].rfind("  Neptune  transits 17:19 (18:19) at 39.4°  sets 23:19 (00:19+1)  rises", 0),
      0u)
      << lines[8];
  EXPECT_EQ(lines[9],
            "  Moon     rises 14:17 (15:17)  sets 08:05+1 (09:05+1)  Full, 100% lit at midnight");
  // The printed minutes are 4 h 26 min apart but the length says 25: it is not the difference of
  // the two rounded times. Only the start of the line is compared, as rfind with position 0
  // matches nowhere else.
  EXPECT_EQ(lines[10].rfind("  window   16:41 (17:41) to 21:07 (22:07) (4 h 25 min)", 0), 0u)
      << lines[10];
  // No moon-free part, because the Moon rises at 14:17, before the window opens, and sets only the
  // next morning.
  EXPECT_EQ(
      lines[11],
      "  Moon     start 17.7°, 86° from Neptune; end 57.2°, 88° from Neptune; moon-free none");
  const CommandRun help = run("tonight", {"--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* option : {"--site", "--start", "--nights", "--min-altitude", "--sun",
                             "--utc-offset", "--geometric", "--moon-free", "--csv", "--help"}) {
    // The spaces on both sides make this match a whole option at the start of its help entry, not
    // a longer option or a mention in running text.
    EXPECT_NE(help.out.find("  " + std::string(option) + " "), std::string::npos) << option;
  }
  EXPECT_NE(help.out.find("Example:\n  trident tonight"), std::string::npos);
}

// Each clock counts its days from the night's date: west of Greenwich the
// evening is already the next day in UT, east of it the local clock passes
// midnight. A Neptune or a Sun that neither rises nor sets says whether it is
// up.
TEST(Tonight, TimesSayTheirDayAndNeptuneWithoutRiseOrSet) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    // Some pieces include line breaks, to pin down that the text begins or ends its line.
    std::vector<std::string> expected;  // pieces of the night's lines
  };
  // The sites at 179.9 degrees west and east are only 0.2 degree apart and see sunset at the same
  // 04:01 UT. The western one is nearly twelve hours behind UT, so that is already the next UT day
  // and gets +1; the eastern one is ahead and does not. At 75 degrees south in June the noon Sun
  // stands near -8.4 degrees: it never rises, yet it still crosses -12 and -18. Neptune transits
  // there at 35.6 degrees and is 5.6 degrees up at its lowest, so it never sets.
  const Case cases[] = {
      {"Europe: dawn on the next day, the local set past midnight",
       {"--site", "50,10", "--start", "2026-12-23", "--utc-offset", "1"},
       {"  Sun      sets 15:21 (16:21)  ", "\n           -18° 05:18+1 (06:18+1)  ",
        "sets 23:19 (00:19+1)"}},
      {"America: the evening on the next day in UT, not by the local clock",
       {"--site", "50,-120", "--start", "2026-12-23", "--utc-offset", "-8"},
       {"  Sun      sets 00:02+1 (16:02)  -12° 01:22+1 (17:22)  ",
        "  window   01:22+1 (17:22) to 05:45+1 (21:45) "}},
      {"west of the date line, without a local clock",
       {"--site", "50,-179.9", "--start", "2026-12-23"},
       {"  Sun      sets 04:01+1  -12° 05:21+1  "}},
      {"east of the date line: the evening on its own UT date",
       {"--site", "50,179.9", "--start", "2026-12-23", "--utc-offset", "12"},
       {"  Sun      sets 04:01 (16:01)  -12° 05:22 (17:22)  "}},
      {"circumpolar in the southern winter",
       {"--site", "-75,0", "--start", "1995-06-21"},
       {"  Sun      never rises  -12° 14:50  -18° 16:48  |  -18° 07:16+1  -12° 09:14+1\n",
        "  Neptune  transits 01:47+1 at 35.6°  never sets\n"}},
      {"polar summer: the Sun up all day",
       {"--site", "69.65,18.96,10", "--start", "2026-06-21"},
       {"  Sun      never sets  -12° none  -18° none  |  -18° none  -12° none\n"}},
      {"below the pole's horizon, without a minus on zero",
       {"--site", "90,0", "--start", "2026-12-23"},
       {"  Neptune  transits 17:59 at 0.0°  never rises\n", "(highest 0.0°)"}},
  };
  for (const Case& c : cases) {
    const CommandRun r = run("tonight", c.args);
    ASSERT_EQ(r.status, 0) << c.name << r.err;
    for (const std::string& piece : c.expected) {
      EXPECT_NE(r.out.find(piece), std::string::npos) << c.name << ": " << piece << "\n" << r.out;
    }
    // "None" would not tell whether the body stays above or below the horizon all day, so these
    // words must not appear in any case.
    for (const char* ambiguous : {"sets none", "rises none"}) {
      EXPECT_EQ(r.out.find(ambiguous), std::string::npos) << c.name << ": " << ambiguous;
    }
  }
}

TEST(SiteAndNightOptions, TheCoveredYearsAndTheSiteAsWritten) {
  // The first and last nights the sky covers.
  for (const char* start : {"1000-01-01", "2999-12-30"}) {
    // The night of 2999-12-30 ends at noon on the 31st, still inside the covered years; the table
    // of bad input shows that the next one is refused.
    const ParseResult<TonightOptions> parsed =
        parse_tonight_options({"--site", "50,10", "--start", start}, nullptr, 0);
    EXPECT_TRUE(parsed.ok()) << start << ": " << parsed.error;
  }
  struct Case {
    Site site;
    const char* text;
  };
  // The hemisphere is chosen after rounding to four decimals: -0.00001 becomes zero and reads N,
  // while -0.00005 rounds to 0.0001 and keeps its S. Likewise a height of -0.4 m prints as 0
  // without a minus.
  const Case cases[] = {
      {{-0.00001, -0.00004, 0}, "0.0000° N, 0.0000° E, 0 m"},
      {{-0.00005, 0.00005, 0}, "0.0001° S, 0.0001° E, 0 m"},
      {{-33.86, -70.5, 520}, "33.8600° S, 70.5000° W, 520 m"},
      {{50, 10, -0.4}, "50.0000° N, 10.0000° E, 0 m"},
  };
  for (const Case& c : cases) EXPECT_EQ(site_text(c.site), c.text);
}

TEST(Tonight, IsoInstantsRoundToTheSecond) {
  EXPECT_EQ(iso_instant(2461398.0), "2026-12-23T12:00:00Z");
  // Rounding has to carry into the date: 0.4 s before midnight becomes the next day's 00:00:00,
  // and 0.6 s before it stays at 23:59:59. A double holds these Julian dates to about 0.04 ms, so
  // both fractions survive the subtraction.
  EXPECT_EQ(iso_instant(2461398.5 - 0.4 / 86400), "2026-12-24T00:00:00Z");
  EXPECT_EQ(iso_instant(2461398.5 - 0.6 / 86400), "2026-12-23T23:59:59Z");
}

// The sky columns of `ephemeris`: the library's numbers, from a track when
// the rows are close (within 1 mas of the full computation).
TEST(EphemerisSky, ColumnsAreTheSkyLibrarys) {
  const CommandRun r = run("ephemeris", {"--start", "2026-12-23T20:00", "--count", "3", "--step",
                                         "0.5", "--site", "50,10,200", "--csv"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto rows = csv_records(r.out);
  ASSERT_EQ(rows.size(), 3u);
  const Site site{50, 10, 200};
  for (const auto& row : rows) {
    // The expected values are computed for the instant the row itself prints, so the jd column
    // must carry enough digits for the places below to agree.
    const double jd = std::stod(row.at("jd"));
    const GeocentricSky sky = geocentric_sky(jd);
    const HorizonPlace neptune = neptune_horizon(sky, site);
    // One milliarcsecond in degrees, about 2.8e-7. The checks allow two: one for the track and one
    // to spare.
    const double mas_deg = 1e-3 / 3600;
    EXPECT_NEAR(std::stod(row.at("neptune_ra_deg")), sky.neptune.ra_apparent_deg, 2 * mas_deg);
    EXPECT_NEAR(std::stod(row.at("neptune_dec_deg")), sky.neptune.dec_apparent_deg, 2 * mas_deg);
    EXPECT_NEAR(std::stod(row.at("neptune_ra_j2000_deg")), sky.neptune.ra_j2000_deg, 2 * mas_deg);
    EXPECT_NEAR(std::stod(row.at("neptune_altitude_deg")), neptune.apparent_altitude_deg,
                2 * mas_deg);
    EXPECT_NEAR(std::stod(row.at("neptune_azimuth_deg")), neptune.azimuth_deg, 1e-5);
    EXPECT_NEAR(std::stod(row.at("sun_altitude_deg")), sun_horizon(sky, site).altitude_deg, 1e-5);
    // Dereferencing the airmass needs Neptune above the horizon in every row. Were it below, the
    // column would be empty and std::stod would throw.
    EXPECT_NEAR(std::stod(row.at("neptune_airmass")), *airmass(neptune.apparent_altitude_deg),
                1e-6);
    EXPECT_EQ(row.at("moons"), "light_time");
  }
  // Without a site the place still appears; outside the sky's years it is empty.
  const CommandRun far = run("ephemeris", {"--start", "0500-01-01", "--count", "1", "--csv"});
  ASSERT_EQ(far.status, 0) << far.err;
  const auto far_rows = csv_records(far.out);
  ASSERT_EQ(far_rows.size(), 1u);
  // An unknown place leaves the cell empty but keeps the column, while a missing site, checked
  // next, removes the site's columns altogether.
  EXPECT_EQ(far_rows[0].at("neptune_ra_deg"), "");
  EXPECT_EQ(far_rows[0].count("neptune_altitude_deg"), 0u);
  // Neptune below the horizon has no airmass.
  const CommandRun set =
      run("ephemeris", {"--start", "2026-12-24T04:00", "--count", "1", "--site", "50,10", "--csv"});
  EXPECT_EQ(csv_records(set.out).at(0).at("neptune_airmass"), "");
}

// The Moon in the table, in the comma-separated form, and --moon-free
// narrowing a window to the part with the Moon down, or emptying it.
// Madrid on Christmas night 2026: dark from 17:59 UT with Neptune high, the
// waning Moon rising at 18:40; on the 21st, a night earlier in the lunation,
// the Moon is up before dusk and sets after Neptune does.
const std::vector<std::string> madrid = {"--site", "40.42,-3.70,650"};

// Takes the first list by value and returns the extended copy, so the shared madrid stays as it is
// for the other tests.
std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

TEST(TonightMoon, TheNightsMoonInTextAndCsv) {
  const CommandRun text = run("tonight", with(madrid, {"--start", "2026-12-25"}));
  ASSERT_EQ(text.status, 0) << text.err;
  const std::vector<std::string> lines = lines_of(text.out);
  ASSERT_GE(lines.size(), 12u);
  // No --utc-offset here, so there are no brackets. These lines stand one position earlier than in
  // the --geometric table above.
  EXPECT_EQ(lines[8], "  Moon     rises 18:40  sets 09:47+1  Waning Gibbous, 94% lit at midnight");
  EXPECT_EQ(lines[9].rfind("  window   17:59 to 22:16 ", 0), 0u) << lines[9];
  EXPECT_EQ(lines[10],
            "  Moon     start -7.1°, 117° from Neptune; end 36.8°, 120° from Neptune; "
            "moon-free 17:59 to 18:40");

  const CommandRun csv = run("tonight", with(madrid, {"--start", "2026-12-25", "--csv"}));
  ASSERT_EQ(csv.status, 0) << csv.err;
  const auto records = csv_records(csv.out);
  ASSERT_EQ(records.size(), 1u);
  const auto& night = records[0];
  // The same night as the table, at finer precision: 17:58:45 is the 17:59 above, 0.943 the 94%
  // and -7.057 the -7.1 degrees. From 17:58:45 to 18:40:07 is 41 min 22 s, given as 41 minutes.
  const std::pair<const char*, const char*> expected[] = {
      {"moonrise", "2026-12-25T18:40:07Z"},
      {"moonset", "2026-12-26T09:46:40Z"},
      {"moon_fraction_lit", "0.943"},
      {"moon_phase", "Waning Gibbous"},
      {"moon_start_altitude_deg", "-7.057"},
      {"moon_end_altitude_deg", "36.842"},
      {"moon_end_neptune_distance_deg", "119.788"},
      {"moon_free_start", "2026-12-25T17:58:45Z"},
      {"moon_free_end", "2026-12-25T18:40:07Z"},
      {"moon_free_minutes", "41"},
  };
  for (const auto& [column, value] : expected) EXPECT_EQ(night.at(column), value) << column;
  // The moon-free part begins with the window and ends as the Moon rises.
  EXPECT_EQ(night.at("moon_free_start"), night.at("window_start"));
  EXPECT_EQ(night.at("moon_free_end"), night.at("moonrise"));
}

TEST(TonightMoon, MoonFreeNarrowsOrEmptiesTheWindow) {
  const CommandRun narrowed =
      run("tonight", with(madrid, {"--start", "2026-12-25", "--moon-free", "--csv"}));
  ASSERT_EQ(narrowed.status, 0) << narrowed.err;
  const auto rows = csv_records(narrowed.out);
  ASSERT_EQ(rows.size(), 1u);
  // The window opens as it does without the flag; only its end moves, from 22:16 to the minute and
  // second of moonrise.
  EXPECT_EQ(rows[0].at("window_start"), "2026-12-25T17:58:45Z");
  EXPECT_EQ(rows[0].at("window_end"), "2026-12-25T18:40:07Z");
  EXPECT_EQ(rows[0].at("moon_free_minutes"), "41");
  // Triton is followed across the narrowed window.
  EXPECT_LE(rows[0].at("triton_farthest"), rows[0].at("window_end"));

  // The reason names the flag, since without it the same night does have a window.
  const std::string reason = "the Moon is up all through the window (--moon-free)";
  const CommandRun emptied = run("tonight", with(madrid, {"--start", "2026-12-21", "--moon-free"}));
  ASSERT_EQ(emptied.status, 0) << emptied.err;
  EXPECT_NE(emptied.out.find("  no window: " + reason + "\n"), std::string::npos) << emptied.out;
  // The sentence that states the rules must mention the Moon too when the flag is on.
  EXPECT_NE(emptied.out.find("\nWindow: Neptune above 20.0° while the Sun is below -12.0° and the "
                             "Moon is down.\n"),
            std::string::npos)
      << emptied.out;
  const CommandRun emptied_csv =
      run("tonight", with(madrid, {"--start", "2026-12-21", "--moon-free", "--csv"}));
  const auto empty_rows = csv_records(emptied_csv.out);
  ASSERT_EQ(empty_rows.size(), 1u);
  EXPECT_EQ(empty_rows[0].at("no_window_reason"), "\"" + reason + "\"");
  EXPECT_EQ(empty_rows[0].at("window_start"), "");
  EXPECT_EQ(empty_rows[0].at("moon_phase"), "Waxing Gibbous");
  // Empty because there is no window to measure. The same night without the flag, below, has a
  // window and gives 0, so the two cases can be told apart.
  EXPECT_EQ(empty_rows[0].at("moon_free_minutes"), "");
  // Without --moon-free the night keeps its window, with no moon-free part.
  const CommandRun moonlit = run("tonight", with(madrid, {"--start", "2026-12-21", "--csv"}));
  const auto moonlit_rows = csv_records(moonlit.out);
  ASSERT_EQ(moonlit_rows.size(), 1u);
  EXPECT_EQ(moonlit_rows[0].at("moon_free_start"), "");
  EXPECT_EQ(moonlit_rows[0].at("moon_free_minutes"), "0");
}

// The site is given so that its absence cannot be the error reported. Comparing the whole error
// stream also shows that nothing else is printed.
TEST(TonightMoon, MoonFreeIsAFlag) {
  const CommandRun r = run("tonight", with(madrid, {"--moon-free=yes"}));
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "trident tonight: --moon-free takes no value, got '--moon-free=yes'\n");
}

TEST(TonightMoon, ManyMoonFreePartsBreakAfterACommaWithinATerminal) {
  // A Moon grazing a polar horizon can set and rise again within one long
  // window: three moon-free parts with local times are wider than a line.
  const double date = 2461399.5;  // 2026-12-25
  // Built by hand instead of computed, so the layout is tested with a Moon that would be hard to
  // find in the real sky.
  ObservingNight night;
  night.date = "2026-12-25";
  night.jd_date = date;
  ObservingWindow window;
  window.jd_begin = date + 0.6;
  window.jd_end = date + 1.4;
  // The three Triton instants are set within the window so that the lines about Triton have
  // sensible times to print.
  window.triton_begin.jd = window.jd_begin;
  window.triton_end.jd = window.jd_end;
  window.triton_farthest.jd = window.jd_begin;
  night.windows.push_back(window);
  WindowMoon moon;
  // Fractions of a day after the night's 0h UT: 0.6 is 14:24, 0.9 is 21:36, and 1.3 is 07:12 on
  // the next day, hence its +1.
  moon.moon_free = {{date + 0.6, date + 0.7}, {date + 0.9, date + 1.1}, {date + 1.3, date + 1.4}};
  night.moon.windows.push_back(moon);
  TonightLayout layout;
  // One hour ahead of UT, in seconds; it adds the bracketed times that make the list too wide for
  // a line.
  layout.zone = TimeZone::fixed_offset(3600);
  const std::vector<std::string> lines = lines_of(tonight_table_night(night, layout));
  std::string moon_free;
  for (const std::string& line : lines) {
    // Characters as a terminal shows them: a degree sign is one.
    const auto continuation = std::count_if(line.begin(), line.end(), [](char c) {
      // In UTF-8 each byte after a character's first has 10 as its top bits. The degree sign takes
      // two bytes, so subtracting the one found here counts it as a single column.
      return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
    });
    EXPECT_LE(line.size() - static_cast<std::size_t>(continuation), narrow_table_width) << line;
    // Picks out the label's line and the line that continues it. The second is recognised by the
    // third part's start, so a break in another place would leave the text below incomplete.
    if (line.rfind("           moon-free", 0) == 0 || line.rfind("           07:12+1", 0) == 0) {
      // Drops the eleven columns of indent and marks the line's end with a bar, which makes the
      // place of the break part of the comparison.
      moon_free += line.substr(11) + "|";
    }
  }
  EXPECT_EQ(moon_free,
            "moon-free 14:24 (15:24) to 16:48 (17:48), 21:36 (22:36) to 02:24+1 (03:24+1),|"
            "07:12+1 (08:12+1) to 09:36+1 (10:36+1)|");
}

}  // namespace
}  // namespace trident
