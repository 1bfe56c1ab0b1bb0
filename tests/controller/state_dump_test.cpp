#include "controller/state_dump.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "controller/program_state.hpp"
#include "controller/view_fixture.hpp"

namespace trident {
namespace {

using testing::json_number;
using testing::json_numbers;

TEST(StateDump, EveryFieldByName) {
  const std::string json = state_dump(start_up());
  for (const char* name : {"t_now",
                           "t_step",
                           "t_last_full",
                           "jd_now",
                           "date_month",
                           "date_day",
                           "date_year",
                           "ut_clock",
                           "zoom",
                           "grid_on",
                           "south_up",
                           "trails_on",
                           "geo_distance",
                           "earth_lat_pf",
                           "earth_lon_pf",
                           "pole_position_angle",
                           "distance_mag_term",
                           "moon_depth",
                           "moon_sky_x",
                           "moon_sky_y",
                           "marker_x",
                           "marker_y",
                           "focal_length_mm",
                           "eyepiece_power",
                           "eyepiece_fov",
                           "time_stopped"}) {
    EXPECT_NE(json.find("\"" + std::string(name) + "\": "), std::string::npos) << name;
  }
  EXPECT_EQ(json.front(), '{');
  EXPECT_EQ(json.substr(json.size() - 2), "}\n");
}

// Numbers read back as the same double; a number that is not finite is null.
TEST(StateDump, NumbersReadBackExactly) {
  ProgramState state = start_up();
  state.t_now = 1 / 3.0;
  state.t_step = -2.2815423226100845e-06;
  state.jd_now = 2451545.0833333335;
  state.neptune.geo_distance = std::nextafter(31.084797, 32.0);
  state.moon_sky_x = {std::numeric_limits<double>::quiet_NaN(), 5e-324};
  state.moon_depth = {std::numeric_limits<double>::infinity(), -0.0};
  state.markers.marker_x[1] = {-7, 639};
  state.date.ut_text = " 12\"";
  const std::string json = state_dump(state);
  EXPECT_EQ(json_number(json, "t_now"), state.t_now);
  EXPECT_EQ(json_number(json, "t_step"), state.t_step);
  EXPECT_EQ(json_number(json, "jd_now"), state.jd_now);
  EXPECT_EQ(json_number(json, "geo_distance"), state.neptune.geo_distance);
  EXPECT_EQ(json_number(json, "zoom"), 0.10000000149011612);
  EXPECT_NE(json.find("\"moon_sky_x\": [null, 5e-324]"), std::string::npos) << json;
  EXPECT_NE(json.find("\"moon_depth\": [null, -0]"), std::string::npos) << json;
  EXPECT_NE(json.find("\"marker_x\": [[0, 0], [-7, 639]]"), std::string::npos) << json;
  EXPECT_NE(json.find("\"ut_text\": \" 12\\\"\""), std::string::npos) << json;
  EXPECT_EQ(json_numbers(json, "marker_x").size(), 4u);
}

}  // namespace
}  // namespace trident
