#include "zones/zone_rule.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "ut_seconds.hpp"

namespace trident {
namespace {

constexpr int hour = 3600;

struct RuleCase {
  const char* name;
  const char* rule;
  const char* ut;
  int offset_seconds;
  const char* abbreviation;
};
std::ostream& operator<<(std::ostream& out, const RuleCase& c) {
  return out << c.name;
}

// Offsets and abbreviations as GNU date (glibc 2.36) writes them for TZ set
// to the rule: TZ='rule' date -d 'ut UTC' '+%::z %Z'. The changes are tried
// a second before and at their instant.
const RuleCase rule_cases[] = {
    {"central_europe_last_winter_second", "CET-1CEST,M3.5.0,M10.5.0/3", "2026-03-29 00:59:59", hour,
     "CET"},
    {"central_europe_first_summer_second", "CET-1CEST,M3.5.0,M10.5.0/3", "2026-03-29 01:00:00",
     2 * hour, "CEST"},
    {"central_europe_last_summer_second", "CET-1CEST,M3.5.0,M10.5.0/3", "2026-10-25 00:59:59",
     2 * hour, "CEST"},
    {"central_europe_back_to_winter", "CET-1CEST,M3.5.0,M10.5.0/3", "2026-10-25 01:00:00", hour,
     "CET"},
    {"central_europe_far_future", "CET-1CEST,M3.5.0,M10.5.0/3", "2999-07-01 00:00:00", 2 * hour,
     "CEST"},
    // The C library counts a rule's changes from 1970 on and gives standard
    // time before; the rule holds in every year of the calendar.
    {"central_europe_far_past", "CET-1CEST,M3.5.0,M10.5.0/3", "1000-07-01 00:00:00", 2 * hour,
     "CEST"},
    // The southern hemisphere: summer time spans the new year.
    {"sydney_last_summer_second", "AEST-10AEDT,M10.1.0,M4.1.0/3", "2026-04-04 15:59:59", 11 * hour,
     "AEDT"},
    {"sydney_autumn", "AEST-10AEDT,M10.1.0,M4.1.0/3", "2026-04-04 16:00:00", 10 * hour, "AEST"},
    {"sydney_last_winter_second", "AEST-10AEDT,M10.1.0,M4.1.0/3", "2026-10-03 15:59:59", 10 * hour,
     "AEST"},
    {"sydney_spring", "AEST-10AEDT,M10.1.0,M4.1.0/3", "2026-10-03 16:00:00", 11 * hour, "AEDT"},
    {"sydney_new_year_in_ut", "AEST-10AEDT,M10.1.0,M4.1.0/3", "2025-12-31 23:00:00", 11 * hour,
     "AEDT"},
    // Lord Howe Island moves its clock by half an hour.
    {"lord_howe_summer", "<+1030>-10:30<+11>-11,M10.1.0,M4.1.0", "2026-04-04 14:59:59", 11 * hour,
     "+11"},
    {"lord_howe_half_hour_back", "<+1030>-10:30<+11>-11,M10.1.0,M4.1.0", "2026-04-04 15:00:00",
     10 * hour + 1800, "+1030"},
    {"lord_howe_half_hour_on", "<+1030>-10:30<+11>-11,M10.1.0,M4.1.0", "2026-10-03 15:30:00",
     11 * hour, "+11"},
    {"newfoundland_half_hours", "NST3:30NDT,M3.2.0,M11.1.0", "2026-01-01 00:00:00",
     -3 * hour - 1800, "NST"},
    // Ireland's standard time is its summer time; its winter is the rule's daylight time.
    {"ireland_winter", "IST-1GMT0,M10.5.0,M3.5.0/1", "2026-01-15 00:00:00", 0, "GMT"},
    {"ireland_summer", "IST-1GMT0,M10.5.0,M3.5.0/1", "2026-07-15 00:00:00", hour, "IST"},
    {"ireland_last_summer_second", "IST-1GMT0,M10.5.0,M3.5.0/1", "2026-10-25 00:59:59", hour,
     "IST"},
    {"ireland_winter_starts", "IST-1GMT0,M10.5.0,M3.5.0/1", "2026-10-25 01:00:00", 0, "GMT"},
    // Greenland changes at -1 h, 23:00 of the Saturday before the last Sunday.
    {"nuuk_change_the_evening_before", "<-02>2<-01>,M3.5.0/-1,M10.5.0/0", "2026-03-29 01:00:00",
     -hour, "-01"},
    {"nuuk_last_winter_second", "<-02>2<-01>,M3.5.0/-1,M10.5.0/0", "2026-03-29 00:59:59", -2 * hour,
     "-02"},
    {"nuuk_last_summer_second", "<-02>2<-01>,M3.5.0/-1,M10.5.0/0", "2026-10-25 00:59:59", -hour,
     "-01"},
    {"nuuk_back_to_winter", "<-02>2<-01>,M3.5.0/-1,M10.5.0/0", "2026-10-25 01:00:00", -2 * hour,
     "-02"},
    // Gaza changes 50 h after the start of a Thursday.
    {"gaza_last_summer_second", "EET-2EEST,M3.4.4/50,M10.4.4/50", "2026-10-23 22:59:59", 3 * hour,
     "EEST"},
    {"gaza_winter", "EET-2EEST,M3.4.4/50,M10.4.4/50", "2026-10-23 23:00:00", 2 * hour, "EET"},
    {"gaza_summer_from_saturday", "EET-2EEST,M3.4.4/50,M10.4.4/50", "2026-03-28 00:00:00", 3 * hour,
     "EEST"},
    {"gaza_winter_on_friday", "EET-2EEST,M3.4.4/50,M10.4.4/50", "2026-03-27 23:59:59", 2 * hour,
     "EET"},
    // Jn never counts 29 February, n does.
    {"julian_day_60_is_1_march_in_a_leap_year", "XXX3YYY,J60/2,J300/2", "2024-03-01 05:00:00",
     -2 * hour, "YYY"},
    {"julian_day_60_not_yet", "XXX3YYY,J60/2,J300/2", "2024-03-01 04:59:59", -3 * hour, "XXX"},
    {"day_59_is_29_february_in_a_leap_year", "XXX3YYY,59/2,299/2", "2024-02-29 05:00:00", -2 * hour,
     "YYY"},
    {"day_59_is_1_march_otherwise", "XXX3YYY,59/2,299/2", "2023-03-01 04:59:59", -3 * hour, "XXX"},
    {"standard_time_alone", "JST-9", "2026-07-01 00:00:00", 9 * hour, "JST"},
    // Daylight time all year, as the zone files write it: from 0 h of
    // 1 January to 25 h of 31 December, so that the end of one year's
    // daylight time is the start of the next one's. (The C library's
    // reading leaves the first hour of each year on standard time; the
    // rule's meaning is daylight time throughout.)
    {"daylight_all_year", "EST5EDT,0/0,J365/25", "2026-07-01 00:00:00", -4 * hour, "EDT"},
    {"daylight_all_year_at_new_year", "EST5EDT,0/0,J365/25", "2026-01-01 04:30:00", -4 * hour,
     "EDT"},
    {"daylight_all_year_where_one_year_meets_the_next", "EST5EDT,0/0,J365/25",
     "2026-01-01 05:00:00", -4 * hour, "EDT"},
    {"daylight_all_year_on_31_december", "EST5EDT,0/0,J365/25", "2024-12-31 12:00:00", -4 * hour,
     "EDT"},
};

class ZoneRuleOffset : public testing::TestWithParam<RuleCase> {};

TEST_P(ZoneRuleOffset, AgreesWithTheCLibrary) {
  const RuleCase& c = GetParam();
  const std::optional<ZoneRule> rule = parse_zone_rule(c.rule);
  ASSERT_TRUE(rule) << c.rule;
  EXPECT_EQ(zone_rule_offset(*rule, ut_seconds(c.ut)),
            (ZoneOffset{c.offset_seconds, c.abbreviation}));
}

INSTANTIATE_TEST_SUITE_P(Rules, ZoneRuleOffset, testing::ValuesIn(rule_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ZoneRuleText, ReadsEveryField) {
  // Chatham Islands: quoted abbreviations, minutes in offsets and times.
  const std::optional<ZoneRule> rule =
      parse_zone_rule("<+1245>-12:45<+1345>,M9.5.0/2:45,M4.1.0/3:45");
  ASSERT_TRUE(rule);
  EXPECT_EQ(rule->standard_abbreviation, "+1245");
  EXPECT_EQ(rule->standard_offset_seconds, 12 * hour + 45 * 60);
  EXPECT_EQ(rule->daylight_abbreviation, "+1345");
  EXPECT_EQ(rule->daylight_offset_seconds, 13 * hour + 45 * 60);  // an hour on, unwritten
  using Form = ZoneRuleDate::Form;
  EXPECT_EQ(rule->daylight_start,
            (ZoneRuleDate{Form::month_week_day, 0, 9, 5, 0, 2 * hour + 2700}));
  EXPECT_EQ(rule->daylight_end, (ZoneRuleDate{Form::month_week_day, 0, 4, 1, 0, 3 * hour + 2700}));

  const std::optional<ZoneRule> seconds = parse_zone_rule("LMT+0:14:44");
  ASSERT_TRUE(seconds);
  EXPECT_EQ(seconds->standard_offset_seconds, -884);
  EXPECT_TRUE(seconds->daylight_abbreviation.empty());
  // A daylight offset that is written, and a change at a written time.
  const std::optional<ZoneRule> written = parse_zone_rule("AAA-1BBB-3,J100/-12:30,200/167");
  ASSERT_TRUE(written);
  EXPECT_EQ(written->daylight_offset_seconds, 3 * hour);
  EXPECT_EQ(written->daylight_start,
            (ZoneRuleDate{Form::day_without_leap, 100, 1, 1, 0, -12 * hour - 1800}));
  EXPECT_EQ(written->daylight_end, (ZoneRuleDate{Form::day_from_zero, 200, 1, 1, 0, 167 * hour}));
}

TEST(ZoneRuleText, RefusesWhatIsNoRule) {
  const char* const texts[] = {
      "",
      "EST",                         // no offset
      "ES5",                         // an abbreviation of two letters
      "<ES>5",                       // the same between brackets
      "<+0530-5:30",                 // no closing bracket
      "EST25",                       // past 24 h
      "EST5:60",                     // 60 minutes
      "EST5EDT",                     // daylight time without its dates
      "EST5EDT4",                    // the same with its offset
      "EST5EDT,M3.2.0",              // one date
      "EST5EDT,M13.2.0,M11.1.0",     // month 13
      "EST5EDT,M3.6.0,M11.1.0",      // week 6
      "EST5EDT,M3.2.7,M11.1.0",      // weekday 7
      "EST5EDT,M3.2,M11.1.0",        // no weekday
      "EST5EDT,J0,J365",             // Jn starts at 1
      "EST5EDT,J1,J366",             // and ends at 365
      "EST5EDT,0,366",               // n ends at 365
      "EST5EDT,M3.2.0/168,M11.1.0",  // a time past 167 h
      "EST5EDT,M3.2.0,M11.1.0x",     // something after the rule
      "EST5EDT,M3.2.0,M11.1.0,",     // a third date
      "Europe/Madrid",               // a name, not a rule
  };
  for (const char* text : texts) EXPECT_FALSE(parse_zone_rule(text)) << text;
}

}  // namespace
}  // namespace trident
