#pragma once
// The columns the observer tables take from the real sky (ERFA): Neptune's
// apparent and J2000 place, magnitude and diameter, and from a site its
// altitude, azimuth and airmass with the Sun's altitude and the Moon's
// altitude, fraction lit and distance from Neptune. They follow the
// moons' columns of a row; outside the years 1000 to 3000 they stay empty.

#include <cstdint>
#include <optional>
#include <string>

#include "sky/horizon.hpp"
#include "sky/moon.hpp"
#include "sky/sky_track.hpp"

namespace trident {

// Which of the two positions of the moons a table shows, for its header:
// one light-time earlier (as a telescope shows them) or at the instant.
std::string moons_shown_line(bool light_time);
// "light_time" or "geometric", the CSV `moons` column's value.
std::string moons_shown_key(bool light_time);

// What the sky columns of one row hold: nothing outside the sky's span.
struct SkyColumns {
  std::optional<NeptunePlace> place;    // Neptune's place in the sky
  std::optional<HorizonPlace> neptune;  // with a site
  std::optional<HorizonPlace> sun;
  std::optional<MoonSight> moon;
};

// With a site, the Moon only when `with_moon` (it costs as much as the
// rest of a row's sky).
SkyColumns sky_columns_at(double jd_ut, const std::optional<Site>& site, bool with_moon = true);

// The sky columns of a table's `rows` rows in turn, `step_days` apart. Rows
// closer than a quarter of a day take Neptune's and the Sun's place from a
// track of up to thirty days at a time (within 1 mas of the full
// computation), so that a table of minutes costs little more than one of
// days; a track is made only when its rows outnumber the full places it
// computes, so a short table costs no more than its own rows. The Moon,
// when asked for, comes from a track of its own beside it (within 0.1″).
class SkyColumnSource {
 public:
  SkyColumnSource(std::optional<Site> site, double step_days, std::int64_t rows,
                  bool with_moon = true);
  SkyColumns at(double jd_ut);

 private:
  std::optional<Site> site_;
  double step_days_;
  std::int64_t rows_left_;
  bool with_moon_;
  std::optional<SkyTrack> track_;
  std::optional<MoonTrack> moon_track_;
  double track_first_ = 0;
  double track_last_ = 0;
};

// The names of the comma-separated form's sky columns, and one row's
// values, each beginning with a comma.
std::string sky_csv_names(bool with_site);
std::string sky_csv_values(const SkyColumns& columns, bool with_site);
void append_sky_csv_values(std::string& line, const SkyColumns& columns, bool with_site);

// `line` (ending in a line end) padded to `width` characters with `more`
// after it, before its line end.
std::string with_columns(const std::string& line, const std::string& more, std::size_t width = 0);

// Right ascension as "hh:mm:ss.s" and declination as "+dd:mm:ss" from degrees.
std::string hours_text(double ra_deg);
std::string degrees_sexagesimal_text(double dec_deg);

}  // namespace trident
