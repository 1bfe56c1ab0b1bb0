// Local clock times beside UT: daylight saving followed instant by instant,
// fixed offsets, the environment's zone, and no zone guessed from the system.

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>

#include "command_line/chart_options.hpp"
#include "command_line/tonight_options.hpp"
#include "command_run.hpp"
#include "observer/chart_input.hpp"

namespace trident {
namespace {

// Minutes from the first clock of "sets 18:34 (19:34)" to the second, on
// the line of `text` that starts with `line_start`, at the word `event`.
int local_minus_ut_minutes(const std::string& night, const std::string& event) {
  // Groups 1 to 3 are the UT hour, minute and optional "+1"; groups 4 to 6 are the same for the
  // local clock. The search stops at the first match, so the text passed in must hold one night
  // only. The event's word goes into the pattern as it stands, so it must hold no regex signs.
  const std::regex pattern(event + " (\\d\\d):(\\d\\d)(\\+1)? \\((\\d\\d):(\\d\\d)(\\+1)?\\)");
  std::smatch m;
  if (!std::regex_search(night, m, pattern)) {
    // The failure is recorded but the test goes on. The 0 returned equals none of the offsets
    // expected below, which are 60 or 120.
    ADD_FAILURE() << "no " << event << " in " << night;
    return 0;
  }
  // A "+1" puts the clock on the next day, 1440 minutes later. UT 23:30 with local 00:30+1 gives
  // 1470 - 1410 = 60; without the added day it would be -1380.
  const int ut = std::stoi(m[1]) * 60 + std::stoi(m[2]) + (m[3].matched ? 1440 : 0);
  const int local = std::stoi(m[4]) * 60 + std::stoi(m[5]) + (m[6].matched ? 1440 : 0);
  return local - ut;
}

TEST(LocalTimes, DaylightSavingIsFollowedWithinANight) {
  // Madrid's clocks go from CET (UT+1) to CEST (UT+2) at 01:00 UT on
  // 28 March 2027: the evening of the 27th is on CET, its dawn on CEST.
  const CommandRun r = run("tonight", {"--site", "40.4,-3.7", "--start", "2027-03-26", "--nights",
                                       "3", "--tz", "Europe/Madrid"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("local time of Europe/Madrid in brackets"), std::string::npos) << r.out;
  // The line feeds on both sides let only a line holding the bare date match, not a date inside a
  // longer line.
  const std::size_t first = r.out.find("\n2027-03-26\n");
  const std::size_t second = r.out.find("\n2027-03-27\n");
  const std::size_t third = r.out.find("\n2027-03-28\n");
  // Stop here if a date is absent: substr with npos as its start would throw.
  ASSERT_TRUE(first != std::string::npos && second != std::string::npos &&
              third != std::string::npos);
  const std::string night_26 = r.out.substr(first, second - first);
  const std::string night_27 = r.out.substr(second, third - second);
  const std::string night_28 = r.out.substr(third);
  EXPECT_EQ(local_minus_ut_minutes(night_26, "sets"), 60);
  EXPECT_EQ(local_minus_ut_minutes(night_26, "rises"), 60);
  EXPECT_EQ(local_minus_ut_minutes(night_27, "sets"), 60);
  // An offset taken once at sunset and kept for the night would give 60 here too.
  EXPECT_EQ(local_minus_ut_minutes(night_27, "rises"), 120);
  EXPECT_EQ(local_minus_ut_minutes(night_28, "sets"), 120);
}

TEST(LocalTimes, ChartCaptionGivesTheZonesTimeAtTheInstant) {
  struct Case {
    const char* name;
    std::vector<std::string> zone;
    const char* at;
    // In these cases the local date is written just where it differs from the UT date: 19:00 +
    // 5:30 = 24:30, which is 00:30 on the 24th.
    std::string heading;
  } const cases[] = {
      {"winter",
       {"--tz", "Europe/Berlin"},
       "2026-12-23T19:00",
       "2026-12-23 19:00 UT (20:00 CET, UTC+01:00)"},
      {"summer",
       {"--tz", "Europe/Berlin"},
       "2027-07-01T19:00",
       "2027-07-01 19:00 UT (21:00 CEST, UTC+02:00)"},
      {"southern summer",
       {"--tz", "Australia/Sydney"},
       "2026-12-23T10:00",
       "2026-12-23 10:00 UT (21:00 AEDT, UTC+11:00)"},
      {"fixed offset on the next day",
       {"--utc-offset", "5.5"},
       "2026-12-23T19:00",
       "2026-12-23 19:00 UT (2026-12-24 00:30 local, UTC+05:30)"},
      {"no zone", {}, "2026-12-23T19:00", "2026-12-23 19:00 UT"},
  };
  // The system's own zone is never taken unless asked for.
  ::setenv("TZ", "Asia/Tokyo", 1);
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--at", c.at, "-o", "chart.png"};
    args.insert(args.end(), c.zone.begin(), c.zone.end());
    const ParseResult<ChartOptions> options = parse_chart_options(args, nullptr);
    ASSERT_TRUE(options.ok()) << c.name << ": " << options.error;
    const ChartInput input = chart_input(options.value);
    // front() on an empty heading would be undefined, so this check has to stop the test first.
    ASSERT_FALSE(input.heading.empty()) << c.name;
    EXPECT_EQ(input.heading.front(), c.heading) << c.name;
  }
  ::unsetenv("TZ");
}

TEST(LocalTimes, TheEnvironmentsZoneWhenNoOptionGivesOne) {
  const std::vector<std::string> args = {"--site", "50,10", "--start", "2026-12-23"};
  // After the list come the environment's site (none here), the clock's Julian date and the
  // environment's zone. 2461397.5 is 2026-12-23 0 h UT.
  const ParseResult<TonightOptions> from_environment =
      parse_tonight_options(args, nullptr, 2461397.5, "America/New_York");
  ASSERT_TRUE(from_environment.ok()) << from_environment.error;
  ASSERT_TRUE(from_environment.value.zone.has_value());
  EXPECT_EQ(from_environment.value.zone->name(), "America/New_York");

  std::vector<std::string> with_offset = args;
  with_offset.insert(with_offset.end(), {"--utc-offset", "1"});
  // The environment still names New York, yet the zone must come from --utc-offset.
  const ParseResult<TonightOptions> option_wins =
      parse_tonight_options(with_offset, nullptr, 2461397.5, "America/New_York");
  ASSERT_TRUE(option_wins.ok()) << option_wins.error;
  EXPECT_EQ(option_wins.value.zone->kind(), ZoneKind::fixed_offset);

  // With no zone option the environment's text is read, so the refusal must start with the
  // variable's name and not with --tz.
  const ParseResult<TonightOptions> bad =
      parse_tonight_options(args, nullptr, 2461397.5, "Mars/Olympus_Mons");
  ASSERT_FALSE(bad.ok());
  EXPECT_EQ(bad.error.rfind("TRIDENT_TZ wants", 0), 0u) << bad.error;
}

}  // namespace
}  // namespace trident
