/*
 * Checks the readers of the --tz and --utc-offset values: which texts they take, what zone comes
 * out, and the exact message for a refusal. Database names and offsets go straight to the parsers,
 * while the value "local" depends on the environment, so its test runs in a fixture that saves TZ
 * and restores it. The offsets come from a table in which an empty expected value means that the
 * text must be refused.
 */
#include "zones/zone_options.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

#include "ut_seconds.hpp"

namespace trident {
namespace {

// The label gives back the name as typed: Asia/Calcutta, another name for Asia/Kolkata, is not
// replaced by it.
TEST(TimeZoneOption, ReadsTheDatabasesNames) {
  for (const char* name : {"Europe/Madrid", "America/New_York", "UTC", "Asia/Calcutta"}) {
    const ParseResult<TimeZone> zone = parse_time_zone(name);
    ASSERT_TRUE(zone.ok()) << zone.error;
    EXPECT_EQ(zone.value.kind(), ZoneKind::named);
    EXPECT_EQ(zone_label(zone.value), name);
  }
}

TEST(TimeZoneOption, RefusesAnUnknownNameInOneLine) {
  EXPECT_EQ(parse_time_zone("Europe/Madird").error,
            "--tz wants a time zone of the system's database (e.g. Europe/Madrid, "
            "America/New_York, UTC or local), got 'Europe/Madird'");
  const std::string prefix =
      "--tz wants a time zone of the system's database (e.g. Europe/Madrid, "
      "America/New_York, UTC or local), got ";
  // The text given, and how the message must quote it.
  struct Case {
    const char* text;
    const char* shown;
  };
  // Line breaks, escape characters and quotes are written as escapes, so a refused text can
  // neither break the one-line message nor send control codes to the terminal. Only the exact word
  // "local" is special: "Local" and "localtime" are refused like unknown names.
  const Case cases[] = {
      {"", "''"},
      {"europe/madrid", "'europe/madrid'"},
      {"Local", "'Local'"},
      {"localtime", "'localtime'"},
      {"Europe/Madrid\n\x1b[2J", "'Europe/Madrid\\n\\x1B[2J'"},
      {"it's", "'it\\'s'"},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_time_zone(c.text).error, prefix + c.shown) << c.text;
}

// TZ set for one test, and put back as it was.
class LocalZoneOption : public testing::Test {
 protected:
  void SetUp() override {
    // The value is copied into a string, because the pointer from getenv may no longer hold once
    // setenv changes TZ.
    if (const char* tz = std::getenv("TZ")) saved_ = tz;
  }
  // Runs even after a failed ASSERT, so later tests in the process see the TZ they started with.
  // Unset and empty are restored differently, since an empty TZ means UTC.
  void TearDown() override {
    if (saved_) {
      setenv("TZ", saved_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
  }

 private:
  std::optional<std::string> saved_;
};

TEST_F(LocalZoneOption, IsTheZoneOfTz) {
  setenv("TZ", "America/New_York", 1);
  const ParseResult<TimeZone> zone = parse_time_zone("local");
  ASSERT_TRUE(zone.ok()) << zone.error;
  EXPECT_EQ(zone_label(zone.value), "America/New_York");
  // Summer time in New York on 1 July, four hours west.
  EXPECT_EQ(utc_offset_seconds(zone.value, ut_julian_day("2026-07-01 00:00:00")), -4 * 3600);

  // TZ is read anew at each call, so a second value within the same test takes effect. The message
  // is that of the system's zone with the option's name in front.
  setenv("TZ", "Nowhere/City", 1);
  EXPECT_EQ(parse_time_zone("local").error,
            "--tz local: the TZ environment variable names no time zone of the system's database "
            "and is no rule such as CET-1CEST,M3.5.0,M10.5.0/3: 'Nowhere/City'");
}

struct OffsetCase {
  const char* name;
  const char* text;
  std::optional<int> offset_seconds;  // empty: refused
};
// Names the case in GoogleTest's output instead of dumping its bytes.
std::ostream& operator<<(std::ostream& out, const OffsetCase& c) {
  return out << c.name;
}

// Decimal hours may miss a whole minute by a rounding error: 5.1667 h is 18600.12 s and reads as
// 18600, while 5.167 h is 18601.2 s and is refused. The limit of 14 h is itself allowed, and
// -00:30 must keep its sign although its hours are zero.
const OffsetCase offset_cases[] = {
    {"whole_hours", "1", 3600},
    {"west", "-5", -18000},
    {"plus_sign", "+1", 3600},
    {"half_hour", "5.5", 19800},
    {"three_quarters", "5.75", 20700},
    {"leading_zero", "05.50", 19800},
    {"ten_minutes_to_seven_digits", "5.1666667", 18600},
    {"ten_minutes_to_four_digits", "5.1667", 18600},
    {"west_ten_minutes", "-5.1666667", -18600},
    {"zero", "0", 0},
    {"minus_zero", "-0", 0},
    {"east_edge", "14", 50400},
    {"west_edge", "-14", -50400},
    {"colon_form", "+05:30", 19800},
    {"colon_form_west", "-03:30", -12600},
    {"colon_form_one_hour_digit", "5:45", 20700},
    {"colon_form_east_edge", "+14:00", 50400},
    {"colon_form_west_of_greenwich_by_minutes", "-00:30", -1800},
    // Refused: beyond 14 h.
    {"past_east_edge", "15", std::nullopt},
    {"past_west_edge_by_half_an_hour", "-14.5", std::nullopt},
    {"past_edge_by_a_minute", "+14:01", std::nullopt},
    {"a_day", "24", std::nullopt},
    {"huge", "99999999999999999999", std::nullopt},
    // Refused: not whole minutes (36 s and 1.2 s off).
    {"thirty_six_seconds", "5.01", std::nullopt},
    {"a_second_and_a_bit", "5.167", std::nullopt},
    // Refused: not a number of this form.
    {"empty", "", std::nullopt},
    {"sign_alone", "+", std::nullopt},
    {"leading_blank", " 1", std::nullopt},
    {"trailing_blank", "1 ", std::nullopt},
    {"blank_after_sign", "+ 1", std::nullopt},
    {"exponent", "1e1", std::nullopt},
    {"infinity", "inf", std::nullopt},
    {"not_a_number", "nan", std::nullopt},
    {"hexadecimal", "0x1", std::nullopt},
    {"no_decimals", "1.", std::nullopt},
    {"no_units", ".5", std::nullopt},
    {"two_signs", "+-1", std::nullopt},
    {"decimal_comma", "1,5", std::nullopt},
    {"word", "five", std::nullopt},
    {"one_minute_digit", "5:3", std::nullopt},
    {"three_minute_digits", "5:300", std::nullopt},
    {"sixty_minutes", "05:60", std::nullopt},
    {"three_hour_digits", "123:00", std::nullopt},
    {"no_hours", ":30", std::nullopt},
    {"seconds", "5:30:00", std::nullopt},
    {"decimal_hours_with_colon", "5.5:00", std::nullopt},
};

class UtcOffsetOption : public testing::TestWithParam<OffsetCase> {};

TEST_P(UtcOffsetOption, ReadsWholeMinutesWithinFourteenHours) {
  const OffsetCase& c = GetParam();
  const ParseResult<TimeZone> zone = parse_utc_offset(c.text);
  if (!c.offset_seconds) {
    // If a text is wrongly accepted, the failure shows the offset it was read as.
    EXPECT_FALSE(zone.ok()) << "read as " << zone.value.fixed_offset_seconds();
    // The error must stay on one line for refused texts of any sort in the table.
    EXPECT_EQ(zone.error.find('\n'), std::string::npos);
    return;
  }
  ASSERT_TRUE(zone.ok()) << zone.error;
  EXPECT_EQ(zone.value.kind(), ZoneKind::fixed_offset);
  // The offset comes out in exact whole seconds, with the rounding error of the decimal hours
  // gone.
  EXPECT_EQ(zone.value.fixed_offset_seconds(), *c.offset_seconds);
}

INSTANTIATE_TEST_SUITE_P(Offsets, UtcOffsetOption, testing::ValuesIn(offset_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A value out of range and a malformed one share a message; a well-formed value that misses the
// whole minute, such as 5.01 h with its 36 s over, gets its own.
TEST(UtcOffsetMessages, SayWhatIsWanted) {
  EXPECT_EQ(parse_utc_offset("15").error,
            "--utc-offset wants hours from -14 to 14 (e.g. 1, -5, 5.5) or [+|-]HH:MM (e.g. "
            "+05:30), got '15'");
  EXPECT_EQ(parse_utc_offset("5.01").error,
            "--utc-offset wants hours that make a whole number of minutes (e.g. 5.5, 5.75 or "
            "+05:45), got '5.01'");
  EXPECT_EQ(parse_utc_offset("1\x1b").error,
            "--utc-offset wants hours from -14 to 14 (e.g. 1, -5, 5.5) or [+|-]HH:MM (e.g. "
            "+05:30), got '1\\x1B'");
}

}  // namespace
}  // namespace trident
