/*
 * Writes the record as one JSON object, in a fixed order of entries. state_dump passes each value
 * to a small writer that appends to a single string, and finish closes the object and hands the
 * string over. The values are those of the moment of the call, so between a full redraw and its
 * time step t_now can be one step behind the instant being shown.
 */
#include "controller/state_dump.hpp"

#include <cmath>
#include <cstdint>
#include <string_view>

#include "console/number_text.hpp"

namespace trident {

namespace {

// Each entry begins with key, which also opens the object, so at least one entry must be written
// before finish. Names go in unescaped and must therefore contain no quotes, backslashes or
// control characters.
class JsonObject {
 public:
  void number(std::string_view name, double value) {
    key(name);
    append(value);
  }
  void flag(std::string_view name, bool value) {
    key(name);
    text_ += value ? "true" : "false";
  }
  void text(std::string_view name, std::string_view value) {
    key(name);
    text_ += '"';
    for (const char c : value) {
      if (c == '"' || c == '\\') {
        text_ += '\\';
        // The cast keeps bytes above 127 out of this branch where char is signed; they are copied
        // unchanged.
        text_ += c;
      } else if (static_cast<unsigned char>(c) < 0x20) {
        constexpr char hex[] = "0123456789abcdef";
        text_ += "\\u00";
        text_ += hex[(c >> 4) & 0xf];
        text_ += hex[c & 0xf];
      } else {
        text_ += c;
      }
    }
    text_ += '"';
  }
  template <typename Array>
  void numbers(std::string_view name, const Array& values) {
    key(name);
    append_array(values);
  }
  template <typename Table>
  void table(std::string_view name, const Table& rows) {
    key(name);
    text_ += '[';
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (i > 0) text_ += ", ";
      append_array(rows[i]);
    }
    text_ += ']';
  }
  std::string finish() {
    text_ += "\n}\n";
    // The text is moved out, so the writer is not to be used after this call.
    return std::move(text_);
  }

 private:
  void key(std::string_view name) {
    // The first entry gets the opening brace and later ones a comma, which leaves no trailing
    // comma to remove.
    text_ += first_ ? "{\n  \"" : ",\n  \"";
    first_ = false;
    text_ += name;
    text_ += "\": ";
  }
  void append(double value) {
    // JSON has no notation for infinity or NaN, so either is written as null and the document
    // stays parseable.
    if (!std::isfinite(value)) {
      text_ += "null";
      return;
    }
    text_ += shortest_text(value);
  }
  // Array elements of this type are written as integers. An element of type int would match
  // neither overload better and would not compile.
  void append(std::int16_t value) { text_ += std::to_string(value); }
  template <typename Array>
  void append_array(const Array& values) {
    text_ += '[';
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (i > 0) text_ += ", ";
      append(values[i]);
    }
    text_ += ']';
  }

  std::string text_;
  bool first_ = true;
};

}  // namespace

std::string state_dump(const ProgramState& state) {
  JsonObject json;
  json.number("t_now", state.t_now);
  json.number("t_step", state.t_step);
  json.number("t_last_full", state.t_last_full);
  json.number("t_entered", state.t_entered);
  json.flag("time_stopped", state.time_stopped);
  json.number("jd_now", state.jd_now);
  json.number("date_month", state.date.date_month);
  json.number("date_day", state.date.date_day);
  json.number("date_year", state.date.date_year);
  json.number("ut_clock", state.date.ut_clock);
  json.text("ut_text", state.date.ut_text);
  json.number("zoom", state.zoom);
  json.number("grid_on", state.grid_on);
  json.number("south_up", state.south_up);
  json.number("trails_on", state.trails_on);
  json.number("centre_x", state.centre_x);
  json.number("centre_y", state.centre_y);
  json.number("aspect", state.aspect);
  json.number("geo_distance", state.neptune.geo_distance);
  json.number("helio_distance", state.neptune.helio_distance);
  json.number("earth_lat_pf", state.neptune.earth_lat_pf);
  json.number("earth_lon_pf", state.neptune.earth_lon_pf);
  json.number("pole_position_angle", state.neptune.pole_position_angle_rad);  // radians
  json.number("distance_mag_term", state.neptune.distance_mag_term);
  json.numbers("moon_depth", state.moon_depth);
  json.numbers("moon_sky_x", state.moon_sky_x);
  json.numbers("moon_sky_y", state.moon_sky_y);
  json.table("marker_x", state.markers.marker_x);
  json.table("marker_y", state.markers.marker_y);
  json.numbers("marker_under", state.markers.marker_under);
  json.number("focal_length_mm", state.focal_length_mm);
  json.number("eyepiece_power", state.eyepiece_power);
  json.number("eyepiece_fov", state.eyepiece_fov);
  return json.finish();
}

}  // namespace trident
