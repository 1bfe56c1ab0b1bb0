/*
 * Turns the text of an observing site into a checked Site, and words the messages that tell a user
 * for which dates the sky is known. parse_site cuts the text at its commas, reads each part as a
 * decimal and checks the ranges; every failure returns before a Site is filled. The caller names
 * the source of the text, so one parser serves both the option and the environment variable.
 * sky_span_text supplies the dates for site_span_error and for the commands that word their own
 * refusal.
 */
#include "command_line/site_option.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "base/quoted_word.hpp"
#include "command_line/option_table.hpp"
#include "console/number_text.hpp"
#include "observer/observer_instant.hpp"
#include "sky/apparent_place.hpp"

namespace trident {

namespace {

// Blanks around a part are ignored: "50, 10" is "50,10".

// From below the Dead Sea's shore to above the highest observatories and
// balloons; a height outside is a typing slip.
constexpr double lowest_height_m = -500;
constexpr double highest_height_m = 10000;

// Empty parts are kept: "50,,3" gives three parts and "50,10," ends with an empty one, so
// parse_site can say which value is missing. Even an empty text gives one part. The parts are
// views, so the text must outlive them.
std::vector<std::string_view> split_commas(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t begin = 0;
  for (;;) {
    const std::size_t comma = text.find(',', begin);
    parts.push_back(without_blanks_around(
        text.substr(begin, comma == std::string_view::npos ? comma : comma - begin)));
    if (comma == std::string_view::npos) return parts;
    begin = comma + 1;
  }
}

}  // namespace

ParseResult<Site> parse_site(std::string_view text, std::string_view source) {
  using Result = ParseResult<Site>;
  const std::string got = ", got " + quoted_value(text);
  const std::string prefix = std::string(source) + " ";
  const std::vector<std::string_view> parts = split_commas(text);
  // This bound also keeps the loop below inside the three slots of names and values.
  if (parts.size() < 2 || parts.size() > 3) {
    return Result::failure(
        prefix + "wants LAT,LON or LAT,LON,HEIGHT (degrees, east positive; metres)" + got);
  }
  const char* names[] = {"latitude", "longitude", "height"};
  // With only two parts the height stays 0 metres, which passes the range check below.
  double values[3] = {0, 0, 0};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (parts[i].empty()) {
      return Result::failure(prefix + "is missing its " + names[i] + " (LAT,LON[,HEIGHT])" + got);
    }
    const std::optional<double> value = read_decimal(parts[i]);
    if (!value || !std::isfinite(*value)) {
      return Result::failure(prefix + "wants a number for its " + names[i] + got);
    }
    values[i] = *value;
  }
  if (!(values[0] >= -90 && values[0] <= 90)) {
    return Result::failure(prefix + "wants a latitude from -90 to 90 degrees" + got);
  }
  if (!(values[1] >= -180 && values[1] <= 360)) {
    return Result::failure(prefix + "wants a longitude from -180 to 360 degrees, east positive" +
                           got);
  }
  if (!(values[2] >= lowest_height_m && values[2] <= highest_height_m)) {
    return Result::failure(prefix + "wants a height from -500 to 10000 metres" + got);
  }
  Site site;
  site.latitude_deg = values[0];
  // East longitudes counted up to 360 are folded to the western side: 350 becomes -10, while 180
  // and -180 both stay as given.
  site.longitude_deg = values[1] > 180 ? values[1] - 360 : values[1];
  site.height_m = values[2];
  return Result::success(site);
}

const char* site_from_environment() {
  const char* value = std::getenv(site_environment_name);
  return value != nullptr && value[0] != '\0' ? value : nullptr;
}

std::string sky_span_text() {
  return "from " + instant_label(sky_jd_min).date + " to " + instant_label(sky_jd_max).date +
         " (JD " + shortest_text(sky_jd_min) + " to JD " + shortest_text(sky_jd_max) + ")";
}

std::string site_span_error(std::string_view what) {
  return "--site wants " + std::string(what) + " " + sky_span_text() +
         ", where Neptune's place in the sky is known";
}

}  // namespace trident
