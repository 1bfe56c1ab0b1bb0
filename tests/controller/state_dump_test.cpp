/*
 * Checks the JSON text that state_dump makes of a ProgramState. Three of the tests take the record
 * from start_up, overwrite members, dump it and read the result back: numbers through the view
 * fixture's readers, key names through field_names, and strings through the small decoder
 * json_string_at. Where a parsed number could not show the difference, as with null, negative zero
 * or the nesting of arrays, the dump's text itself is searched. The last test takes its dump from
 * a whole scripted run instead.
 */
#include "controller/state_dump.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "controller/program_state.hpp"
#include "controller/view_fixture.hpp"

namespace trident {
namespace {

using testing::json_number;
using testing::json_numbers;

// The names of the dump's fields, in order.
std::vector<std::string> field_names(const std::string& json) {
  std::vector<std::string> names;
  // A key is recognised by the line break, two blanks and quote before it, so the dump must start
  // each field on its own line at that indent; a key further along a line would not be listed.
  for (std::size_t at = json.find("\n  \""); at != std::string::npos;
       at = json.find("\n  \"", at + 1)) {
    // The four characters skipped are the line break, the two blanks and the opening quote; the
    // name then runs to the next quote.
    const std::size_t start = at + 4;
    names.push_back(json.substr(start, json.find('"', start) - start));
  }
  return names;
}

// Every field of the record, each given a value of its own, is written under
// its own name, and nothing else is: a field dropped, added, renamed or
// written from the wrong member breaks it.
TEST(StateDump, EveryFieldByItsOwnName) {
  ProgramState state = start_up();
  state.t_now = 0.25;
  state.t_step = 1.5e-6;
  state.t_last_full = 0.125;
  state.t_entered = 0.0625;
  state.time_stopped = true;
  state.jd_now = 2460676.5;
  state.date.date_month = 3;
  state.date.date_day = 17;
  state.date.date_year = 2025;
  state.date.ut_clock = 21.59;
  state.date.ut_text = " 21.59";
  state.zoom = 0.4;
  state.grid_on = 1;
  state.south_up = 1;
  state.trails_on = 1;
  state.centre_x = 416.5;
  state.centre_y = 240.5;
  state.aspect = 0.75;
  state.neptune.geo_distance = 29.5;
  state.neptune.helio_distance = 29.9;
  state.neptune.earth_lat_pf = -0.5;
  state.neptune.earth_lon_pf = 3.25;
  state.neptune.pole_position_angle_rad = 6.125;
  state.neptune.distance_mag_term = 14.75;
  state.moon_depth = {1.5, -2.5};
  state.moon_sky_x = {3.5, -4.5};
  state.moon_sky_y = {5.5, -6.5};
  // Four different values per array show the order as well as the content: the dump must write row
  // 0 before row 1, which flattens to 201, 202, 203, 204.
  state.markers.marker_x = {{{201, 202}, {203, 204}}};
  state.markers.marker_y = {{{101, 102}, {103, 104}}};
  state.markers.marker_under = {7, 9};
  state.focal_length_mm = 2032;
  state.eyepiece_power = 508;
  state.eyepiece_fov = 311.8;
  const std::string json = state_dump(state);

  struct Number {
    const char* name;
    double value;
  };
  const Number numbers[] = {
      {"t_now", state.t_now},
      {"t_step", state.t_step},
      {"t_last_full", state.t_last_full},
      {"t_entered", state.t_entered},
      {"jd_now", state.jd_now},
      {"date_month", state.date.date_month},
      {"date_day", state.date.date_day},
      {"date_year", state.date.date_year},
      {"ut_clock", state.date.ut_clock},
      {"zoom", state.zoom},
      {"grid_on", 1},
      {"south_up", 1},
      {"trails_on", 1},
      {"centre_x", state.centre_x},
      {"centre_y", state.centre_y},
      {"aspect", state.aspect},
      {"geo_distance", state.neptune.geo_distance},
      {"helio_distance", state.neptune.helio_distance},
      {"earth_lat_pf", state.neptune.earth_lat_pf},
      {"earth_lon_pf", state.neptune.earth_lon_pf},
      {"pole_position_angle", state.neptune.pole_position_angle_rad},
      {"distance_mag_term", state.neptune.distance_mag_term},
      {"focal_length_mm", state.focal_length_mm},
      {"eyepiece_power", state.eyepiece_power},
      {"eyepiece_fov", state.eyepiece_fov},
  };
  // json_number gives NaN for a name it cannot find, and NaN equals nothing, so a missing field
  // fails here too.
  for (const Number& n : numbers) EXPECT_EQ(json_number(json, n.name), n.value) << n.name;

  struct Numbers {
    const char* name;
    std::vector<double> values;
  };
  const Numbers arrays[] = {
      {"moon_depth", {1.5, -2.5}},        {"moon_sky_x", {3.5, -4.5}},
      {"moon_sky_y", {5.5, -6.5}},        {"marker_x", {201, 202, 203, 204}},
      {"marker_y", {101, 102, 103, 104}}, {"marker_under", {7, 9}},
  };
  // json_numbers drops the inner brackets, so the marker arrays are compared as flat lists; a
  // missing name gives an empty list and fails.
  for (const Numbers& a : arrays) EXPECT_EQ(json_numbers(json, a.name), a.values) << a.name;
  // The number readers cannot read a boolean or a string, so these two are matched as text, the
  // leading blank of ut_text included.
  EXPECT_NE(json.find("\"time_stopped\": true"), std::string::npos) << json;
  EXPECT_NE(json.find("\"ut_text\": \" 21.59\""), std::string::npos) << json;

  const std::vector<std::string> expected = {"t_now",
                                             "t_step",
                                             "t_last_full",
                                             "t_entered",
                                             "time_stopped",
                                             "jd_now",
                                             "date_month",
                                             "date_day",
                                             "date_year",
                                             "ut_clock",
                                             "ut_text",
                                             "zoom",
                                             "grid_on",
                                             "south_up",
                                             "trails_on",
                                             "centre_x",
                                             "centre_y",
                                             "aspect",
                                             "geo_distance",
                                             "helio_distance",
                                             "earth_lat_pf",
                                             "earth_lon_pf",
                                             "pole_position_angle",
                                             "distance_mag_term",
                                             "moon_depth",
                                             "moon_sky_x",
                                             "moon_sky_y",
                                             "marker_x",
                                             "marker_y",
                                             "marker_under",
                                             "focal_length_mm",
                                             "eyepiece_power",
                                             "eyepiece_fov"};
  // Comparing whole lists makes the order and the number of fields part of the check, so a new
  // field in the dump needs its name added above at the same place.
  EXPECT_EQ(field_names(json), expected);
  EXPECT_EQ(json.front(), '{');
  EXPECT_EQ(json.substr(json.size() - 2), "}\n");
}

// Numbers read back as the same double; a number that is not finite is null.
TEST(StateDump, NumbersReadBackExactly) {
  ProgramState state = start_up();
  state.t_now = 1 / 3.0;
  state.t_step = -2.2815423226100845e-06;
  state.jd_now = 2451545.0833333335;
  // The nearest double above 31.084797, about 3.6e-15 away: printed with too few digits it would
  // read back as its neighbour and fail.
  state.neptune.geo_distance = std::nextafter(31.084797, 32.0);
  // NaN has no form in JSON, and 5e-324 is the smallest positive double, which must not be flushed
  // to 0.
  state.moon_sky_x = {std::numeric_limits<double>::quiet_NaN(), 5e-324};
  state.moon_depth = {std::numeric_limits<double>::infinity(), -0.0};
  state.markers.marker_x[1] = {-7, 639};
  state.date.ut_text = " 12\"";
  const std::string json = state_dump(state);
  EXPECT_EQ(json_number(json, "t_now"), state.t_now);
  EXPECT_EQ(json_number(json, "t_step"), state.t_step);
  EXPECT_EQ(json_number(json, "jd_now"), state.jd_now);
  EXPECT_EQ(json_number(json, "geo_distance"), state.neptune.geo_distance);
  // zoom is left as start_up set it: 0.1 in single precision widened to double, which does not
  // equal the double 0.1.
  EXPECT_EQ(json_number(json, "zoom"), 0.10000000149011612);
  // Matched as text because NaN never compares equal, and because -0.0 == 0.0 would hide a lost
  // sign in the next check.
  EXPECT_NE(json.find("\"moon_sky_x\": [null, 5e-324]"), std::string::npos) << json;
  EXPECT_NE(json.find("\"moon_depth\": [null, -0]"), std::string::npos) << json;
  EXPECT_NE(json.find("\"marker_x\": [[0, 0], [-7, 639]]"), std::string::npos) << json;
  EXPECT_NE(json.find("\"ut_text\": \" 12\\\"\""), std::string::npos) << json;
  EXPECT_EQ(json_numbers(json, "marker_x").size(), 4u);
}

// The JSON string that begins at `at` (its opening quote), decoded; none
// when it breaks JSON's rules for strings.
std::optional<std::string> json_string_at(const std::string& json, std::size_t at) {
  if (at >= json.size() || json[at] != '"') return std::nullopt;
  std::string text;
  for (std::size_t i = at + 1; i < json.size(); ++i) {
    // Unsigned, so that a byte of 0x80 or more is not negative where char is signed and is not
    // taken for a control character below.
    const unsigned char c = static_cast<unsigned char>(json[i]);
    if (c == '"') return text;
    if (c < 0x20) return std::nullopt;  // a control character must be escaped
    if (c != '\\') {
      text += static_cast<char>(c);
      continue;
    }
    // Steps from the backslash to the character it escapes; a text that ends on the backslash is
    // refused.
    if (++i >= json.size()) return std::nullopt;
    if (json[i] == '"' || json[i] == '\\' || json[i] == '/') {
      text += json[i];
    } else if (json[i] == 'u' && i + 4 < json.size()) {
      const std::string digits = json.substr(i + 1, 4);
      // Checked before strtol, which would also take a sign, leading blanks or a 0x prefix, as in
      // "+01f" or "0x1f".
      if (digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
        return std::nullopt;
      }
      const long code = std::strtol(digits.c_str(), nullptr, 16);
      if (code > 0x7f) return std::nullopt;  // not written here
      text += static_cast<char>(code);
      i += 4;
    } else {
      return std::nullopt;
    }
  }
  // The text ran out before a closing quote.
  return std::nullopt;
}

// Every control byte, a quote, a backslash and the bytes around them read
// back from the dump as they were.
TEST(StateDump, TextsReadBackByteForByte) {
  std::string text;
  // Starts at 0, so the text holds a NUL byte; std::string keeps it, but a dump that went through
  // a C string would stop there.
  for (int c = 0; c < 0x20; ++c) text += static_cast<char>(c);
  text += "\" \\ / ~\x7f";
  ProgramState state = start_up();
  state.date.ut_text = text;
  const std::string json = state_dump(state);
  const std::string key = "\"ut_text\": ";
  const std::size_t at = json.find(key);
  ASSERT_NE(at, std::string::npos);
  // The key ends with the blank after the colon, so this position is the value's opening quote.
  const std::optional<std::string> read = json_string_at(json, at + key.size());
  ASSERT_TRUE(read.has_value()) << json.substr(at);
  EXPECT_EQ(*read, text) << json.substr(at);
}

// Before an eyepiece is chosen the record holds no telescope: the dump's
// focal length, power and field are 0 until the eyepiece dialog sets them.
TEST(StateDump, NoTelescopeBeforeTheEyepieceIsChosen) {
  const testing::ViewRun run =
      testing::run_view_script(testing::date_entry("2026-12-23", "21.00", "1"));
  // The fixture fills the state only when the script runs out with a dump attached; stopping here
  // tells a run without a dump from one with wrong values.
  ASSERT_FALSE(run.state.empty());
  EXPECT_EQ(run.number("focal_length_mm"), 0);
  EXPECT_EQ(run.number("eyepiece_power"), 0);
  EXPECT_EQ(run.number("eyepiece_fov"), 0);
}

}  // namespace
}  // namespace trident
