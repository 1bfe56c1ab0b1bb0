/*
 * Computes the sky columns of an observer table and turns them into CSV fields and sexagesimal
 * text. A row's instant goes through a full geocentric computation or, for closely spaced rows,
 * through interpolating tracks kept between calls, and comes out as one set of optional values. An
 * instant outside the sky's span gives an empty set, which the CSV writer turns into bare commas
 * so that rows keep their shape. The source counts down its rows to judge whether a track pays, so
 * it expects one call per row, in table order.
 */
#include "observer/sky_columns.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/decimal_text.hpp"
#include "console/number_text.hpp"
#include "observer/number_format.hpp"

namespace trident {

namespace {

// The columns of a geocentric sky, with the site's horizon when there is one.
SkyColumns columns_of(const GeocentricSky& sky, const std::optional<Site>& site, bool with_moon) {
  SkyColumns columns;
  columns.place = sky.neptune;
  if (site) {
    columns.neptune = neptune_horizon(sky, *site);
    columns.sun = sun_horizon(sky, *site);
    if (with_moon) columns.moon = moon_sight(sky, *site);
  }
  return columns;
}

}  // namespace

std::string moons_shown_line(bool light_time) {
  return light_time
             ? "Moons as a telescope shows them: one light-time earlier (--geometric for the "
               "instant).\n"
             : "Moons where they are at the instant (geometric), not as a telescope shows them.\n";
}

std::string moons_shown_key(bool light_time) {
  return light_time ? "light_time" : "geometric";
}

SkyColumns sky_columns_at(double jd_ut, const std::optional<Site>& site, bool with_moon) {
  if (!sky_covers(jd_ut)) return {};
  return columns_of(geocentric_sky(jd_ut), site, with_moon);
}

SkyColumnSource::SkyColumnSource(std::optional<Site> site, double step_days, std::int64_t rows,
                                 bool with_moon)
    : site_(site), step_days_(step_days), rows_left_(rows), with_moon_(with_moon) {}

// Calls beyond the announced rows still work: the count stops at zero, so no new track is made and
// the row is read from the present track or computed in full.
SkyColumns SkyColumnSource::at(double jd_ut) {
  constexpr double track_days = 30;
  constexpr double tracked_step_days = 0.25;
  const std::int64_t rows_left = rows_left_;  // this row and those after it
  if (rows_left_ > 0) --rows_left_;
  const double step = std::fabs(step_days_);
  // Written as a negated less-than so that a step that is not a number also takes the full
  // computation.
  if (!sky_covers(jd_ut) || !(step < tracked_step_days)) {
    return sky_columns_at(jd_ut, site_, with_moon_);
  }
  if (!track_ || jd_ut < track_first_ || jd_ut > track_last_) {
    // Ahead in the direction the rows run, as far as they go, inside the sky's span.
    const double rows_days = step * static_cast<double>(std::max<std::int64_t>(rows_left - 1, 0));
    const double span_days = std::min(track_days, rows_days);
    // A track computes a full place a day and two more at either end.
    const double track_places = std::ceil(span_days / SkyTrack::node_days) + 5;
    // With nodes a day apart, nine rows 0.125 day apart span one day: 9 rows against 1 + 5 = 6
    // places, so a track is made. Four such rows span 0.375 day: 4 against 6, so each is computed
    // in full. A zero step would divide by zero; all the remaining rows then share one instant.
    const double track_rows =
        step > 0 ? std::min(std::floor(span_days / step) + 1, static_cast<double>(rows_left))
                 : static_cast<double>(rows_left);
    if (track_rows <= track_places) return sky_columns_at(jd_ut, site_, with_moon_);
    // Rows running backwards need the track to end at this instant, not begin there. The clamp
    // keeps its ends inside the sky's span.
    track_first_ = step_days_ < 0 ? std::max(jd_ut - span_days, sky_jd_min) : jd_ut;
    track_last_ = step_days_ < 0 ? jd_ut : std::min(jd_ut + span_days, sky_jd_max);
    // The next track shares the nodes at the last one's end.
    if (track_) {
      track_ = SkyTrack(track_first_, track_last_, *track_);
    } else {
      track_.emplace(track_first_, track_last_);
    }
    // Made in the same branch and over the same ends as the sky track, so the one range test above
    // serves both.
    if (with_moon_ && site_) {
      if (moon_track_) {
        moon_track_ = MoonTrack(track_first_, track_last_, *moon_track_);
      } else {
        moon_track_.emplace(track_first_, track_last_);
      }
    }
  }
  // Without a site the columns show Neptune's place alone.
  if (!site_) return SkyColumns{track_->neptune_at(jd_ut), {}, {}, {}};
  const GeocentricSky sky = track_->at(jd_ut);
  // False here because the Moon comes from its own track on the next line; true would compute it
  // in full for every row.
  SkyColumns columns = columns_of(sky, site_, false);
  if (moon_track_) columns.moon = moon_sight(sky, *moon_track_, *site_);
  return columns;
}

// The remainder wraps a full turn: 359.99999° rounds to 864000 tenths and reads 00:00:00.0, not
// 24:00:00.0.
std::string hours_text(double ra_deg) {
  // Tenths of a second of time, rounded once so that 59.95 s carries over.
  const long tenths = std::lround(ra_deg / 15 * 36000) % (24 * 36000);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02ld:%02ld:%02ld.%ld", tenths / 36000, tenths / 600 % 60,
                tenths / 10 % 60, tenths % 10);
  return buffer;
}

// Rounding once to whole seconds carries through: 12.99999° is 46800 seconds, +13:00:00. The sign
// is written apart from the degrees, since -0.5° has zero whole degrees and must read -00:30:00.
std::string degrees_sexagesimal_text(double dec_deg) {
  const long seconds = std::lround(std::fabs(dec_deg) * 3600);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%c%02ld:%02ld:%02ld", dec_deg < 0 ? '-' : '+',
                seconds / 3600, seconds / 60 % 60, seconds % 60);
  return buffer;
}

// The order here must match the order in which append_sky_csv_values writes: six fields, then
// seven more with a site.
std::string sky_csv_names(bool with_site) {
  std::string names =
      ",neptune_ra_deg,neptune_dec_deg,neptune_ra_j2000_deg,neptune_dec_j2000_deg,"
      "neptune_mag,neptune_diameter_arcsec";
  if (with_site) {
    names +=
        ",neptune_altitude_deg,neptune_azimuth_deg,neptune_airmass,sun_altitude_deg,"
        "moon_altitude_deg,moon_fraction_lit,moon_neptune_distance_deg";
  }
  return names;
}

std::string sky_csv_values(const SkyColumns& columns, bool with_site) {
  std::string values;
  append_sky_csv_values(values, columns, with_site);
  return values;
}

// The flag should agree with how the columns were made: the site's fields are written only when
// both horizons are present.
void append_sky_csv_values(std::string& line, const SkyColumns& columns, bool with_site) {
  if (!columns.place) {
    line += with_site ? ",,,,,,,,,,,,," : ",,,,,,";
    return;
  }
  // Thirteen numbers at most, a comma before each, and the last one's room.
  constexpr std::size_t numbers = 13;
  LineCursor cursor(line, numbers * (shortest_text_length_max + 1) + shortest_text_room);
  const auto value = [&cursor](double number) {
    cursor.put(',');
    cursor.put_shortest_text(number);
  };
  const NeptunePlace& n = *columns.place;
  for (const double number : {n.ra_apparent_deg, n.dec_apparent_deg, n.ra_j2000_deg,
                              n.dec_j2000_deg, n.magnitude_v, n.diameter_arcsec}) {
    value(number);
  }
  if (with_site && columns.neptune && columns.sun) {
    value(columns.neptune->apparent_altitude_deg);
    value(columns.neptune->azimuth_deg);
    // No airmass for a Neptune below the horizon.
    if (const std::optional<double> mass = airmass(columns.neptune->apparent_altitude_deg)) {
      value(*mass);
    } else {
      cursor.put(',');
    }
    value(columns.sun->altitude_deg);
    if (columns.moon) {
      value(columns.moon->horizon.apparent_altitude_deg);
      value(columns.moon->fraction_lit);
      value(columns.moon->neptune_distance_deg);
    } else {
      // A row made without the Moon keeps its three fields, empty.
      cursor.put(",,,");
    }
  }
  cursor.done();
}

// The line end is taken off first, so it does not count towards the width; "ab\n" with ",c" and
// width 0 gives "ab,c\n". A line without one gets none.
std::string with_columns(const std::string& line, const std::string& more, std::size_t width) {
  const bool ends_line = !line.empty() && line.back() == '\n';
  const std::string body = ends_line ? line.substr(0, line.size() - 1) : line;
  return pad_right(body, width) + more + (ends_line ? "\n" : "");
}

}  // namespace trident
