/*
 * Checks how a zone is found, named and asked for its offset from UT, whether it comes from the
 * system's database, a fixed offset, a POSIX rule, or the system's own setting. The table of cases
 * feeds one parameterised test, which turns a UT text into a Julian Day and looks up the offset
 * there. The tests of the system's setting hand over the TZ value and the localtime path as
 * arguments, so the process's environment and the real /etc/localtime play no part. An installed
 * zone database is needed throughout.
 */
#include "zones/time_zone.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <regex>
#include <string>

#include "ut_seconds.hpp"

namespace trident {
namespace {

// In seconds, positive east of Greenwich: half past five east is 5 * hour + 1800 = 19800.
constexpr int hour = 3600;

// One instant in one zone and what must hold there. The name becomes part of the test's name, so
// it has to be unique and made of letters, digits and underscores.
struct ZoneCase {
  const char* name;
  const char* zone;
  const char* ut;
  int offset_seconds;
  const char* abbreviation;  // empty where the database writes the offset in digits
};
// GoogleTest prints a parameter through this operator; without it a failing case would show as raw
// bytes.
std::ostream& operator<<(std::ostream& out, const ZoneCase& c) {
  return out << c.name;
}

// Offsets and abbreviations as GNU date writes them with the system's
// database (tzdata 2026f): TZ=zone date -d 'ut UTC' '+%::z %Z'. The changes
// of the clock are tried a second before and at their instant.
const ZoneCase zone_cases[] = {
    {"madrid_last_winter_second", "Europe/Madrid", "2026-03-29 00:59:59", hour, "CET"},
    {"madrid_summer_from_1_ut", "Europe/Madrid", "2026-03-29 01:00:00", 2 * hour, "CEST"},
    {"madrid_last_summer_second", "Europe/Madrid", "2026-10-25 00:59:59", 2 * hour, "CEST"},
    {"madrid_winter_from_1_ut", "Europe/Madrid", "2026-10-25 01:00:00", hour, "CET"},
    {"new_york_last_winter_second", "America/New_York", "2026-03-08 06:59:59", -5 * hour, "EST"},
    {"new_york_summer", "America/New_York", "2026-03-08 07:00:00", -4 * hour, "EDT"},
    {"new_york_last_summer_second", "America/New_York", "2026-11-01 05:59:59", -4 * hour, "EDT"},
    {"new_york_winter", "America/New_York", "2026-11-01 06:00:00", -5 * hour, "EST"},
    {"lord_howe_last_summer_second", "Australia/Lord_Howe", "2026-04-04 14:59:59", 11 * hour, ""},
    {"lord_howe_half_hour_back", "Australia/Lord_Howe", "2026-04-04 15:00:00", 10 * hour + 1800,
     ""},
    {"lord_howe_last_winter_second", "Australia/Lord_Howe", "2026-10-03 15:29:59", 10 * hour + 1800,
     ""},
    {"lord_howe_half_hour_on", "Australia/Lord_Howe", "2026-10-03 15:30:00", 11 * hour, ""},
    {"kolkata_half_hour", "Asia/Kolkata", "2026-06-21 12:00:00", 5 * hour + 1800, "IST"},
    {"calcutta_is_kolkata", "Asia/Calcutta", "2026-06-21 12:00:00", 5 * hour + 1800, "IST"},
    {"sydney_last_summer_second", "Australia/Sydney", "2026-04-04 15:59:59", 11 * hour, "AEDT"},
    {"sydney_autumn", "Australia/Sydney", "2026-04-04 16:00:00", 10 * hour, "AEST"},
    {"sydney_last_winter_second", "Australia/Sydney", "2026-10-03 15:59:59", 10 * hour, "AEST"},
    {"sydney_spring", "Australia/Sydney", "2026-10-03 16:00:00", 11 * hour, "AEDT"},
    {"utc", "UTC", "2026-01-01 00:00:00", 0, "UTC"},
    {"fourteen_hours_east", "Etc/GMT-14", "2026-01-01 00:00:00", 14 * hour, ""},
    // Before the first listed change: the local mean time of the zone's city.
    {"madrid_mean_time_in_1000", "Europe/Madrid", "1000-07-01 00:00:00", -(14 * 60 + 44), "LMT"},
    {"new_york_mean_time_in_1000", "America/New_York", "1000-01-01 00:00:00",
     -(4 * hour + 56 * 60 + 2), "LMT"},
    {"kolkata_mean_time_in_1000", "Asia/Kolkata", "1000-07-01 00:00:00", 5 * hour + 53 * 60 + 28,
     "LMT"},
    // After the last listed change (2037): the rule at the end of the file.
    {"madrid_2099_last_winter_second", "Europe/Madrid", "2099-03-29 00:59:59", hour, "CET"},
    {"madrid_2099_summer", "Europe/Madrid", "2099-03-29 01:00:00", 2 * hour, "CEST"},
    {"madrid_2100_summer", "Europe/Madrid", "2100-07-01 00:00:00", 2 * hour, "CEST"},
    {"madrid_2100_winter", "Europe/Madrid", "2100-01-01 00:00:00", hour, "CET"},
    {"madrid_3000_summer", "Europe/Madrid", "3000-07-15 00:00:00", 2 * hour, "CEST"},
    {"madrid_3000_winter", "Europe/Madrid", "3000-01-15 00:00:00", hour, "CET"},
    {"new_york_2999_summer", "America/New_York", "2999-07-01 00:00:00", -4 * hour, "EDT"},
    {"lord_howe_2500_winter", "Australia/Lord_Howe", "2500-07-01 00:00:00", 10 * hour + 1800, ""},
    {"lord_howe_2500_summer", "Australia/Lord_Howe", "2500-01-01 00:00:00", 11 * hour, ""},
    {"sydney_2300_summer", "Australia/Sydney", "2300-01-15 00:00:00", 11 * hour, "AEDT"},
    {"sydney_2300_winter", "Australia/Sydney", "2300-07-15 00:00:00", 10 * hour, "AEST"},
    {"dublin_2200_winter", "Europe/Dublin", "2200-01-15 00:00:00", 0, "GMT"},
    {"dublin_2200_summer", "Europe/Dublin", "2200-07-15 00:00:00", hour, "IST"},
};

class ZoneOffsets : public testing::TestWithParam<ZoneCase> {};

// The zone is loaded afresh for each case, and ASSERT_TRUE stops the case before an empty optional
// could be dereferenced.
TEST_P(ZoneOffsets, AgreeWithTheCLibrary) {
  const ZoneCase& c = GetParam();
  const std::optional<TimeZone> zone = TimeZone::from_database(c.zone);
  ASSERT_TRUE(zone) << c.zone;
  // Offset and abbreviation are compared as one value. The parentheses round the braces keep the
  // preprocessor from taking the comma inside them as one between macro arguments.
  EXPECT_EQ(zone_offset_at(*zone, ut_julian_day(c.ut)),
            (ZoneOffset{c.offset_seconds, c.abbreviation}));
}

INSTANTIATE_TEST_SUITE_P(Zones, ZoneOffsets, testing::ValuesIn(zone_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A double near JD 2.46 million has steps of 2^-31 day, about 0.04 ms, so an instant computed for
// a change of the clock may fall just short of it. Rounding to the millisecond puts such an
// instant on the right side.
TEST(ZoneOffset, ChangesAtTheNearestMillisecond) {
  const TimeZone madrid = *TimeZone::from_database("Europe/Madrid");
  const double change = ut_julian_day("2026-03-29 01:00:00");
  // A day is 86400 s: 0.1 ms, a rounding error, and a full millisecond short.
  EXPECT_EQ(utc_offset_seconds(madrid, change - 0.0001 / 86400), 2 * hour);
  // The nearest double below the change, one step of about 0.04 ms, still counts as the change
  // itself.
  EXPECT_EQ(utc_offset_seconds(madrid, std::nextafter(change, 0.0)), 2 * hour);
  // One whole millisecond short is a different millisecond, so winter time still holds.
  EXPECT_EQ(utc_offset_seconds(madrid, change - 0.001 / 86400), hour);
}

TEST(ZoneOffset, OfTheOtherKinds) {
  const double jd = ut_julian_day("2026-07-01 00:00:00");
  EXPECT_EQ(zone_offset_at(TimeZone(), jd), (ZoneOffset{0, "UT"}));
  // A fixed offset has no abbreviation; -12600 s is 3 h 30 min west.
  EXPECT_EQ(zone_offset_at(TimeZone::fixed_offset(-12600), jd), (ZoneOffset{-12600, ""}));
  // POSIX rules count hours west of Greenwich, so CET-1 is one hour east, and CEST without a
  // number is one hour more. Summer runs from the last Sunday of March (M3.5.0) to the last Sunday
  // of October, so 1 July gives two hours.
  const TimeZone rule = *TimeZone::from_rule("CET-1CEST,M3.5.0,M10.5.0/3");
  EXPECT_EQ(zone_offset_at(rule, jd), (ZoneOffset{2 * hour, "CEST"}));
}

TEST(ZoneNames, AreTheDatabases) {
  const std::optional<TimeZone> madrid = TimeZone::from_database("Europe/Madrid");
  ASSERT_TRUE(madrid);
  EXPECT_EQ(madrid->kind(), ZoneKind::named);
  EXPECT_EQ(madrid->name(), "Europe/Madrid");
  EXPECT_EQ(zone_label(*madrid), "Europe/Madrid");
  // Refused are a misspelling, a wrong case, an empty name, names that belong to other files or
  // folders beside the zones, a path that climbs out of the database, and a trailing blank. A name
  // has to match exactly, not merely lead to a file that can be opened.
  for (const char* name : {"Europe/Madird", "europe/madrid", "", "localtime", "zone.tab",
                           "posix/Europe/Madrid", "../../../etc/passwd", "Europe/Madrid "}) {
    EXPECT_FALSE(TimeZone::from_database(name)) << name;
  }
}

// A label depends on the kind of zone: a fixed offset is written out even when it is zero, which
// sets it apart from plain UT, and a rule is shown as its own text.
TEST(ZoneLabels, NameTheRule) {
  EXPECT_EQ(zone_label(TimeZone()), "UT");
  EXPECT_EQ(zone_label(TimeZone::fixed_offset(19800)), "UTC+05:30");
  EXPECT_EQ(zone_label(TimeZone::fixed_offset(-12600)), "UTC-03:30");
  EXPECT_EQ(zone_label(TimeZone::fixed_offset(0)), "UTC+00:00");
  EXPECT_EQ(zone_label(*TimeZone::from_rule("JST-9")), "JST-9");
  // The sign belongs to the whole offset, not to the hours: 884 s is 14 min 44 s, and the minus
  // must survive although the hours are 00. Seconds are written only when they are not zero, as
  // -18000 shows below.
  EXPECT_EQ(zone_offset_text(-884), "-00:14:44");
  EXPECT_EQ(zone_offset_text(21208), "+05:53:28");
  EXPECT_EQ(zone_offset_text(-18000), "-05:00");
  EXPECT_EQ(zone_offset_text(50400), "+14:00");
}

TEST(ZoneDatabase, SaysItsVersion) {
  // The version is four digits and a letter, such as 2026f; regex_match wants the whole text to
  // fit, so a line break or added word would fail.
  EXPECT_TRUE(zone_database_found());
  EXPECT_TRUE(std::regex_match(zone_database_version(), std::regex("[0-9]{4}[a-z]")))
      << zone_database_version();
}

// The system's zone from a TZ value, or from a file in place of
// /etc/localtime in a folder of the test's own.
class SystemZone : public testing::Test {
 protected:
  // The process number and the test's name keep tests that run side by side out of each other's
  // folder. Whatever an earlier run left under the same name is removed first, since
  // create_symlink fails on an existing path.
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("zones-test-" + std::to_string(::getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Nothing exists at this path until a test writes a file or makes a link there, so the bare path
  // also serves as the case of a missing file.
  std::filesystem::path localtime() const { return folder_ / "localtime"; }
  void write_localtime(const std::string& content) const {
    // The stream is a temporary, closed at the end of the statement, so the content is on disk
    // before the zone is read. Binary mode and a std::string keep zero bytes intact, and a second
    // call replaces the earlier content.
    std::ofstream(localtime(), std::ios::binary) << content;
  }

  // Folds success and failure into one text, so that a failed comparison shows the reader's error
  // instead of an empty name.
  static std::string zone_name(const ParseResult<TimeZone>& zone) {
    return zone.ok() ? zone.value.name() : "error: " + zone.error;
  }

 private:
  std::filesystem::path folder_;
};

TEST_F(SystemZone, FollowsTz) {
  const std::filesystem::path none = localtime();  // no file: only TZ speaks
  EXPECT_EQ(zone_name(system_time_zone("Asia/Tokyo", none)), "Asia/Tokyo");
  // A leading colon is dropped, and a full path into the zone folder is cut down to the zone's
  // name.
  EXPECT_EQ(zone_name(system_time_zone(":Europe/Madrid", none)), "Europe/Madrid");
  EXPECT_EQ(zone_name(system_time_zone("/usr/share/zoneinfo/America/New_York", none)),
            "America/New_York");
  // An empty TZ means UTC; it differs from a null one, which stands for TZ not set and passes on
  // to localtime.
  EXPECT_EQ(zone_name(system_time_zone("", none)), "UTC");
  // Angle brackets let an abbreviation hold digits and a sign. The -3:30 after them counts west,
  // so the zone lies 3 h 30 min east, 12600 s.
  const ParseResult<TimeZone> rule = system_time_zone("<+0330>-3:30", none);
  ASSERT_TRUE(rule.ok()) << rule.error;
  EXPECT_EQ(utc_offset_seconds(rule.value, ut_julian_day("2026-07-01 00:00:00")), 3 * hour + 1800);
  EXPECT_EQ(system_time_zone("Europe/Madird", none).error,
            "the TZ environment variable names no time zone of the system's database and is no "
            "rule such as CET-1CEST,M3.5.0,M10.5.0/3: 'Europe/Madird'");
}

TEST_F(SystemZone, TzComesBeforeLocaltime) {
  std::filesystem::create_symlink("/usr/share/zoneinfo/Australia/Sydney", localtime());
  EXPECT_EQ(zone_name(system_time_zone("America/New_York", localtime())), "America/New_York");
  // With no TZ, the zone's name is taken from where the link points.
  EXPECT_EQ(zone_name(system_time_zone(nullptr, localtime())), "Australia/Sydney");
}

TEST_F(SystemZone, FromLocaltime) {
  EXPECT_EQ(zone_name(system_time_zone(nullptr, localtime())), "UTC");  // no file: UTC
  // A relative target must give the same name as an absolute one.
  std::filesystem::create_symlink("../../usr/share/zoneinfo/Asia/Kolkata", localtime());
  EXPECT_EQ(zone_name(system_time_zone(nullptr, localtime())), "Asia/Kolkata");
}

// A regular file has no link target to take a name from, so the rule in its last line serves as
// both the zone and its name.
TEST_F(SystemZone, FromACopiedZoneFile) {
  // A zone file's header, its listed changes left out, and its last line.
  write_localtime(std::string("TZif2") + std::string(39, '\0') + "\nCET-1CEST,M3.5.0,M10.5.0/3\n");
  const ParseResult<TimeZone> zone = system_time_zone(nullptr, localtime());
  ASSERT_TRUE(zone.ok()) << zone.error;
  EXPECT_EQ(zone.value.name(), "CET-1CEST,M3.5.0,M10.5.0/3");
  EXPECT_EQ(zone_offset_at(zone.value, ut_julian_day("2026-07-01 00:00:00")),
            (ZoneOffset{2 * hour, "CEST"}));
  // The text is a valid zone name, but a localtime file has to hold zone data, so it is refused
  // and the message gives the file's path.
  write_localtime("Europe/Madrid\n");
  EXPECT_EQ(system_time_zone(nullptr, localtime()).error,
            "'" + localtime().string() + "' names no time zone of the system's database");
}

}  // namespace
}  // namespace trident
