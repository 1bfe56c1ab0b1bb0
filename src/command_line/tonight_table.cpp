#include "command_line/tonight_table.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string_view>
#include <vector>

#include "command_line/site_option.hpp"
#include "command_line/table_columns.hpp"
#include "console/number_text.hpp"
#include "observer/local_time.hpp"
#include "observer/number_format.hpp"
#include "observer/observer_instant.hpp"
#include "observer/site_text.hpp"
#include "time/instant.hpp"

namespace trident {

namespace {

constexpr double minutes_per_day = 1440;

// Where a night's events begin, after "  Sun      " and the like.
constexpr std::size_t event_indent = 11;
constexpr std::string_view no_window_label = "  no window: ";

std::string fixed(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  // A value that rounds to zero is written without a minus sign.
  const std::string text = buffer;
  if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) return text.substr(1);
  return text;
}

// "17:02", "05:40+1" on the day after the night's date, "23:10-1" on the day
// before it; the date is counted from the minute shown.
std::string clock_on(double jd, double jd_date) {
  std::string text = instant_label(jd).ut;
  const auto days =
      static_cast<long>(std::floor(std::round((jd - jd_date) * minutes_per_day) / minutes_per_day));
  if (days != 0) text += (days > 0 ? "+" : "") + std::to_string(days);
  return text;
}

// "17:02", or "17:02 (18:02)" with local time; "none" without an event. Both
// clocks count their days from the night's date, so a UT of the next day,
// common at western longitudes, is not taken for the evening's.
std::string clock(const std::optional<double>& jd, double jd_date, const TonightLayout& layout) {
  if (!jd) return "none";
  std::string text = clock_on(*jd, jd_date);
  if (layout.zone) text += " (" + clock_on(local_clock_jd(*layout.zone, *jd), jd_date) + ")";
  return text;
}

// Characters, not bytes: a degree sign is one.
std::size_t characters(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// `line` with its line end, broken after its last ": " that leaves the
// first part within narrow_table_width, the rest indented by `indent`
// blanks; whole when it fits or has no such place.
std::string wrapped(const std::string& line, std::size_t indent) {
  if (characters(line) <= narrow_table_width) return line + "\n";
  for (std::size_t colon = line.rfind(": "); colon != std::string::npos && colon > indent;
       colon = line.rfind(": ", colon - 1)) {
    if (characters(std::string_view(line).substr(0, colon + 1)) <= narrow_table_width) {
      return line.substr(0, colon + 1) + "\n" + std::string(indent, ' ') + line.substr(colon + 2) +
             "\n";
    }
  }
  return line + "\n";
}

std::string triton_text(const TritonAt& triton) {
  return fixed(triton.separation_arcsec, 1) + "\" PA " +
         fixed_angle_text(triton.position_angle_deg, 1, 0) + "°";
}

std::string iso_or_empty(const std::optional<double>& jd) {
  return jd ? iso_instant(*jd) : "";
}

// "94% lit": the percentage to the whole number.
std::string lit_text(double fraction) {
  return fixed(100 * fraction, 0) + "% lit";
}

// The Moon at one end of a window: "-7.1°, 117° from Neptune".
std::string moon_place_text(const MoonAt& moon) {
  return fixed(moon.altitude_deg, 1) + "°, " + fixed(moon.neptune_distance_deg, 0) +
         "° from Neptune";
}

// The night's Moon: its rise and set in the order they happen after noon,
// or whether it stays up or down, then its phase at midnight.
std::string moon_night_text(const NightMoon& moon,
                            const std::function<std::string(const std::optional<double>&)>& at) {
  std::string text = "  Moon     ";
  if (moon.moonrise && moon.moonset) {
    const std::string rise = "rises " + at(moon.moonrise);
    const std::string set = "sets " + at(moon.moonset);
    text += *moon.moonrise < *moon.moonset ? rise + "  " + set : set + "  " + rise;
  } else if (moon.moonrise || moon.moonset) {
    // Rising about fifty minutes later each day, once a month the Moon
    // has no rise (or no set) from one noon to the next.
    text += moon.moonrise ? "rises " + at(moon.moonrise) : "sets " + at(moon.moonset);
  } else {
    text += moon.midnight.up ? "never sets" : "never rises";
  }
  return text + "  " + moon_phase_name(moon.midnight.phase) + ", " +
         lit_text(moon.midnight.fraction_lit) + " at midnight";
}

}  // namespace

std::string iso_instant(double jd_ut) {
  const double seconds = std::round(jd_ut * seconds_per_day);
  const double jd = seconds / seconds_per_day;
  const double midnight = std::floor(jd + 0.5) - 0.5;
  const auto of_day = static_cast<long>(std::lround((jd - midnight) * seconds_per_day));
  const long day_seconds = of_day >= 86400 ? of_day - 86400 : of_day;
  const double date_jd = of_day >= 86400 ? midnight + 1 : midnight;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%sT%02ld:%02ld:%02ldZ", instant_label(date_jd).date.c_str(),
                day_seconds / 3600, day_seconds / 60 % 60, day_seconds % 60);
  return buffer;
}

std::string tonight_table_header(const TonightLayout& layout) {
  std::string header = "Neptune and Triton from " + site_text(layout.site) + ".\nTimes UT";
  if (layout.zone && layout.zone->kind() == ZoneKind::fixed_offset) {
    header += ", local UT" + zone_offset_text(layout.zone->fixed_offset_seconds()) + " in brackets";
  } else if (layout.zone) {
    header += ", local time of " + zone_label(*layout.zone) + " in brackets";
  }
  // A zone's long name (America/Argentina/Buenos_Aires) puts the day after
  // on a line of its own, within a terminal's width.
  const std::string_view day_after = "+1 on the day after the night's date.";
  const std::size_t clock_line =
      characters(std::string_view(header).substr(header.rfind('\n') + 1));
  header += clock_line + 2 + day_after.size() <= narrow_table_width ? ", " : ",\n";
  header += std::string(day_after) + "\nWindow: Neptune above " +
            fixed(layout.rules.min_altitude_deg, 1) + "° while the Sun is below " +
            fixed(layout.rules.sun_limit_deg, 1) + "°" +
            (layout.rules.moon_free ? " and the Moon is down" : "") + ".\n";
  header += layout.rules.light_time
                ? "Triton as a telescope shows it: one light-time earlier (--geometric for the "
                  "instant).\n"
                : "Triton where it is at the instant (geometric), not as a telescope shows it.\n";
  return header;
}

std::string tonight_table_night(const ObservingNight& night, const TonightLayout& layout) {
  const NightEvents& e = night.events;
  const auto at = [&](const std::optional<double>& jd) { return clock(jd, night.jd_date, layout); };
  std::string text = "\n" + night.date + "\n";
  // A Sun that neither sets nor rises is up all day (a polar summer) or down
  // all day (a polar winter): the centre's lowest against the limb's horizon.
  const bool sun_all_day = !e.sunset && !e.sunrise;
  const bool sun_up = night.sun_lowest_deg > sunset_altitude_deg;
  text += "  Sun      " + (sun_all_day ? std::string(sun_up ? "never sets" : "never rises")
                                       : "sets " + at(e.sunset));
  text += "  -12° " + at(e.nautical_dusk) + "  -18° " + at(e.astronomical_dusk);
  // With local times beside UT the morning takes a line of its own, under
  // the evening's times, so that the night stays within a terminal's width.
  text += layout.zone ? "\n" + std::string(event_indent, ' ') : std::string("  |  ");
  text += "-18° " + at(e.astronomical_dawn) + "  -12° " + at(e.nautical_dawn);
  if (!sun_all_day) text += "  rises " + at(e.sunrise);
  text += "\n";
  // In the order they happen after noon: a Neptune already up at noon
  // transits and sets before it rises again.
  struct Event {
    std::optional<double> jd;
    std::string text;
  };
  std::vector<Event> neptune = {
      {e.neptune_transit,
       "transits " + at(e.neptune_transit) +
           (e.neptune_transit ? " at " + fixed(e.transit_altitude_deg, 1) + "°" : "")}};
  if (e.neptune_rise || e.neptune_set) {
    neptune.push_back({e.neptune_rise, "rises " + at(e.neptune_rise)});
    neptune.push_back({e.neptune_set, "sets " + at(e.neptune_set)});
  } else {
    // Neither in the whole day: circumpolar, or below the horizon throughout;
    // the transit is the day's highest point.
    const bool up = e.neptune_transit && e.transit_altitude_deg > 0;
    neptune.push_back({std::nullopt, up ? "never sets" : "never rises"});
  }
  std::stable_sort(neptune.begin(), neptune.end(), [](const Event& a, const Event& b) {
    return a.jd.value_or(INFINITY) < b.jd.value_or(INFINITY);
  });
  text += "  Neptune ";
  for (const Event& event : neptune) text += " " + event.text + " ";
  while (text.back() == ' ') text.pop_back();
  text += "\n";
  text += moon_night_text(night.moon, at) + "\n";
  if (night.windows.empty()) {
    text += wrapped(std::string(no_window_label) + night.no_window_reason, no_window_label.size());
  }
  for (std::size_t i = 0; i < night.windows.size(); ++i) {
    const ObservingWindow& w = night.windows[i];
    const long minutes = std::lround((w.jd_end - w.jd_begin) * 1440);
    text += "  window   " + at(w.jd_begin) + " to " + at(w.jd_end) + " (" +
            std::to_string(minutes / 60) + " h " + std::to_string(minutes % 60) + " min)\n";
    const WindowMoon& moon = night.moon.windows[i];
    // The moon-free part follows the Moon's places on their line while it
    // fits a terminal, then goes on under them, a part at a time (a Moon
    // grazing a polar horizon can set and rise more than once in a window).
    const std::string places =
        "  Moon     start " + moon_place_text(moon.begin) + "; end " + moon_place_text(moon.end);
    std::vector<std::string> parts;
    for (const TimeSpan& span : moon.moon_free) {
      parts.push_back(at(span.jd_begin) + " to " + at(span.jd_end));
    }
    if (parts.empty()) parts.emplace_back("none");
    std::string moon_free = "moon-free";
    for (std::size_t k = 0; k < parts.size(); ++k) moon_free += (k == 0 ? " " : ", ") + parts[k];
    if (characters(places) + 2 + characters(moon_free) <= narrow_table_width) {
      text += places + "; " + moon_free + "\n";
    } else {
      text += places + "\n";
      std::string line = std::string(event_indent, ' ') + "moon-free";
      for (std::size_t k = 0; k < parts.size(); ++k) {
        const std::string piece = (k == 0 ? " " : ", ") + parts[k];
        if (k > 0 && characters(line) + characters(piece) > narrow_table_width) {
          text += line + ",\n";
          line = std::string(event_indent, ' ') + parts[k];
        } else {
          line += piece;
        }
      }
      text += line + "\n";
    }
    text += "  Triton   start " + triton_text(w.triton_begin) + ", end " +
            triton_text(w.triton_end) + ", farthest " + at(w.triton_farthest.jd) + " " +
            triton_text(w.triton_farthest) + "\n";
    if (w.greatest_elongation) {
      const Elongation& g = *w.greatest_elongation;
      const ObservedMoon& triton = g.triton();
      text += "           greatest elongation " + at(jd_of_t(g.row.t_now)) + " " +
              (g.east ? "E " : "W ") + fixed(triton.separation, 1) + "\" PA " +
              fixed_angle_text(triton.position_angle, 1, 0) + "°\n";
    }
  }
  return text;
}

std::string tonight_csv_header() {
  return "night,latitude_deg,longitude_deg,sunset,nautical_dusk,astronomical_dusk,"
         "astronomical_dawn,nautical_dawn,sunrise,neptune_rise,neptune_transit,"
         "neptune_transit_altitude_deg,neptune_set,window_start,window_end,"
         "triton_start_separation_arcsec,triton_start_position_angle_deg,"
         "triton_end_separation_arcsec,triton_end_position_angle_deg,triton_farthest,"
         "triton_farthest_separation_arcsec,triton_farthest_position_angle_deg,"
         "greatest_elongation,greatest_elongation_side,greatest_elongation_separation_arcsec,"
         "greatest_elongation_position_angle_deg,moons,no_window_reason,moonrise,moonset,"
         "moon_fraction_lit,moon_phase,moon_start_altitude_deg,moon_start_neptune_distance_deg,"
         "moon_end_altitude_deg,moon_end_neptune_distance_deg,moon_free_start,moon_free_end,"
         "moon_free_minutes\n";
}

std::string tonight_csv_night(const ObservingNight& night, const TonightLayout& layout) {
  const NightEvents& e = night.events;
  const std::string events = night.date + "," + shortest_text(layout.site.latitude_deg) + "," +
                             shortest_text(layout.site.longitude_deg) + "," +
                             iso_or_empty(e.sunset) + "," + iso_or_empty(e.nautical_dusk) + "," +
                             iso_or_empty(e.astronomical_dusk) + "," +
                             iso_or_empty(e.astronomical_dawn) + "," +
                             iso_or_empty(e.nautical_dawn) + "," + iso_or_empty(e.sunrise) + "," +
                             iso_or_empty(e.neptune_rise) + "," + iso_or_empty(e.neptune_transit) +
                             "," + (e.neptune_transit ? fixed(e.transit_altitude_deg, 3) : "") +
                             "," + iso_or_empty(e.neptune_set);
  const std::string moons = layout.rules.light_time ? "light_time" : "geometric";
  const NightMoon& moon = night.moon;
  const std::string moon_night =
      "," + iso_or_empty(moon.moonrise) + "," + iso_or_empty(moon.moonset) + "," +
      fixed(moon.midnight.fraction_lit, 3) + "," + moon_phase_name(moon.midnight.phase);
  if (night.windows.empty()) {
    // The reason is free text, quoted; none holds a comma or a quote.
    return events + ",,,,,,,,,,,,,," + moons + ",\"" + night.no_window_reason + "\"" + moon_night +
           ",,,,,,,\n";
  }
  std::string rows;
  const auto triton = [](const TritonAt& t) {
    return fixed(t.separation_arcsec, 3) + "," + fixed_angle_text(t.position_angle_deg, 3, 0);
  };
  for (std::size_t i = 0; i < night.windows.size(); ++i) {
    const ObservingWindow& w = night.windows[i];
    rows += events + "," + iso_instant(w.jd_begin) + "," + iso_instant(w.jd_end) + "," +
            triton(w.triton_begin) + "," + triton(w.triton_end) + "," +
            iso_instant(w.triton_farthest.jd) + "," + triton(w.triton_farthest) + ",";
    if (w.greatest_elongation) {
      const Elongation& g = *w.greatest_elongation;
      rows += iso_instant(jd_of_t(g.row.t_now)) + "," + (g.east ? "E" : "W") + "," +
              fixed(g.triton().separation, 3) + "," +
              fixed_angle_text(g.triton().position_angle, 3, 0);
    } else {
      rows += ",,,";
    }
    rows += "," + moons + "," + moon_night;
    // The moon-free part as its first span and the minutes of all of them.
    const WindowMoon& at = moon.windows[i];
    const auto place = [](const MoonAt& m) {
      return fixed(m.altitude_deg, 3) + "," + fixed(m.neptune_distance_deg, 3);
    };
    double free_days = 0;
    for (const TimeSpan& span : at.moon_free) free_days += span.jd_end - span.jd_begin;
    rows += "," + place(at.begin) + "," + place(at.end) + ",";
    rows += at.moon_free.empty() ? ","
                                 : iso_instant(at.moon_free.front().jd_begin) + "," +
                                       iso_instant(at.moon_free.front().jd_end);
    rows += "," + fixed(free_days * minutes_per_day, 0) + "\n";
  }
  return rows;
}

}  // namespace trident
