/*
 * Turns a chart request into the plain values a chart is laid out from: the moons' places and
 * paths, Neptune's size and brightness, caption lines and the view through the eyepiece.
 * chart_input gathers these from the observer tools' rows for the request's instant and passes the
 * request's stars through untouched. Field stars are a separate, earlier step: with_field_stars
 * lays the chart out once without stars to learn how much sky it spans, looks up the catalogue
 * over that span and returns a request holding the result. That request then goes to chart_input
 * for the real chart. Nothing is kept between calls.
 */
#include "observer/chart_input.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "observer/local_time.hpp"
#include "observer/night_moon.hpp"
#include "observer/number_format.hpp"
#include "observer/observed_moons.hpp"
#include "observer/observer_instant.hpp"
#include "observer/site_text.hpp"
#include "sky/apparent_place.hpp"
#include "stars/star_places.hpp"
#include "time/instant.hpp"

namespace trident {

namespace {

// Neptune's visual magnitude at 1 AU from the Sun and the Earth (Mallama and
// Hilton, 2018); its phase term stays below 0.01 magnitude as seen from Earth.
constexpr double neptune_absolute_magnitude = -7.00;
// The paths are drawn through a point every ten minutes.
constexpr int track_points_per_hour = 6;

// The pattern must hold exactly one conversion, for a double. Text past 95 bytes is cut off rather
// than overrunning the buffer.
std::string format(const char* pattern, double value) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, pattern, value);
  return buffer;
}

std::string millimetres(double value) {
  return format("%g mm", value);
}

// The instant in UT and, with a local clock, in its time: "2026-12-23
// 19:00 UT (20:00 CET, UTC+01:00)", "local" where the zone has no
// abbreviation (a fixed offset, or one the database writes in digits).
std::string instant_heading(const ChartRequest& options, double jd) {
  const InstantLabel ut = instant_label(jd);
  std::string line = ut.date + " " + ut.ut + " UT";
  if (options.zone) {
    // The offset is looked up for this very instant, so a zone with summer time gets the one in
    // force then.
    const ZoneOffset offset = zone_offset_at(*options.zone, jd);
    // The Julian Day is shifted before it is labelled, so the label's UT fields read as the local
    // clock. The local date appears only where it differs: 23:30 UT at UTC+01:00 gives the next
    // day's date before 00:30.
    const InstantLabel local = instant_label(local_clock_jd(jd, offset.seconds));
    line += " (" + (local.date == ut.date ? "" : local.date + " ") + local.ut + " " +
            (offset.abbreviation.empty() ? "local" : offset.abbreviation) + ", UTC" +
            zone_offset_text(offset.seconds) + ")";
  }
  return line;
}

// The site as `trident ephemeris --site` heads its table, and Neptune's
// altitude (with refraction, as the eye sees it) and azimuth as its alt and
// az columns give them.
std::string site_heading(const Site& site, const HorizonPlace& neptune) {
  // The horizon test uses the refracted altitude, so a Neptune that refraction alone lifts into
  // view is not called below the horizon.
  return "Seen from " + site_text(site) + ": Neptune at altitude " +
         fixed_text(neptune.apparent_altitude_deg, 2, 0) + "\u00B0, azimuth " +
         fixed_angle_text(neptune.azimuth_deg, 2, 0) + "\u00B0" +
         (neptune.apparent_altitude_deg < 0 ? ", below the horizon" : "");
}

std::string equipment_text(const Equipment& equipment) {
  std::string text;
  if (equipment.scope_focal_mm) {
    text = "Telescope " + millimetres(*equipment.scope_focal_mm);
    if (equipment.aperture_mm) {
      // The focal ratio is focal length over aperture: 2000 mm and 200 mm give f/10.0. An aperture
      // without a focal length is not printed.
      text += format(", %g mm aperture", *equipment.aperture_mm) +
              format(" (f/%.1f)", *equipment.scope_focal_mm / *equipment.aperture_mm);
    }
  }
  if (equipment.eyepiece_focal_mm) {
    text += ", eyepiece " + millimetres(*equipment.eyepiece_focal_mm) +
            format(" of %g\u00B0", equipment.apparent_field_deg);
  }
  if (equipment.barlow != 1) text += format(", Barlow %g\u00D7", equipment.barlow);
  if (equipment.field_arcmin) {
    text += (text.empty() ? "" : ", ") + format("field %g\u2032", *equipment.field_arcmin);
  }
  return text;
}

}  // namespace

HorizonPlace neptune_at_site(double t_now, const Site& site) {
  return neptune_horizon(geocentric_sky(jd_of_t(t_now)), site);
}

ChartInput chart_input(const ChartRequest& options) {
  ChartInput input;
  input.width = options.width;
  input.height = options.height;
  input.night = options.night;
  const bool light_time = !options.geometric;
  const EphemerisRow row = observe_instant(options.t_at, light_time);
  // The disk's angular radius shrinks in proportion to the distance, so it is divided by the
  // distance from the Earth in AU.
  input.neptune_radius_arcsec = disk_radius / row.neptune.geo_distance;
  input.neptune_magnitude = neptune_absolute_magnitude + row.neptune.distance_mag_term;

  // The names follow the order of the row's moons; the same index picks a moon's row, its output
  // and its track.
  const char* names[2] = {"Triton", "Nereid"};
  for (int m = 0; m < 2; ++m) {
    const ObservedMoon& moon = row.moons[m];
    ChartMoonInput& out = input.moons[m];
    out.name = names[m];
    out.east_arcsec = moon.east;
    out.north_arcsec = moon.north;
    out.separation_arcsec = moon.separation;
    out.position_angle_deg = moon.position_angle;
    out.magnitude = moon.magnitude;
    out.hidden = moon.side == MoonSide::hidden;
  }
  if (options.track_hours > 0) {
    // Rounding up and then clamping makes the path end exactly at the requested time. For 1.25
    // hours, 7.5 steps become 8; the last would fall at 1.33 hours and is held at 1.25, giving 17
    // points from end to end.
    const int steps = static_cast<int>(std::ceil(options.track_hours * track_points_per_hour));
    for (int i = -steps; i <= steps; ++i) {
      const double hours = std::clamp(i / static_cast<double>(track_points_per_hour),
                                      -options.track_hours, options.track_hours);
      // With the same light-time setting as the main row, the middle point (i = 0) falls exactly
      // on the moon drawn at the instant.
      const EphemerisRow at = observe_instant(options.t_at + hours / hours_per_century, light_time);
      const bool whole_hour = i % track_points_per_hour == 0 && i != 0;
      for (int m = 0; m < 2; ++m) {
        ChartMoonInput::TrackPoint point{at.moons[m].east, at.moons[m].north, std::nullopt};
        if (whole_hour) point.hour = i / track_points_per_hour;
        input.moons[m].track.push_back(point);
      }
    }
  }

  input.orientation.inverted = options.inverted;
  input.orientation.mirrored = options.mirrored;
  const double jd = jd_of_t(options.t_at);
  // The heading lines are pushed in the order they are to be read: instant, moons' timing, site,
  // parallactic angle, then the Moon.
  input.heading.push_back(instant_heading(options, jd));
  input.heading.push_back(
      light_time ? format("Moons one light-time earlier, as the eye sees them (%.0f min)",
                          row.neptune.geo_distance * light_time_days_per_au * 1440)
                 : std::string("Moons at the instant (geometric)"));
  if (options.site) {
    const HorizonPlace neptune = neptune_at_site(options.t_at, *options.site);
    input.heading.push_back(site_heading(*options.site, neptune));
    // Turning the zenith up needs a site, since the parallactic angle depends on the place;
    // without one the request has no effect here.
    if (options.zenith_up) {
      input.orientation.zenith_position_angle_deg = neptune.parallactic_angle_deg;
      input.heading.push_back(
          format("Parallactic angle %.1f\u00B0", neptune.parallactic_angle_deg));
    }
  }
  // Outside the sky library's span the caption is left out and the rest of the chart is still
  // made.
  if (sky_covers(jd)) input.heading.push_back(moon_caption(jd, options.site));
  input.equipment_text = equipment_text(options.equipment);
  input.view = eyepiece_view(options.equipment);
  const Equipment& equipment = options.equipment;
  // An explicit field overrides the eyepiece's own as the request's field, so the eyepiece's is
  // worked out separately here. The magnification behind it counts the Barlow: 2000 mm over 10 mm
  // with a 2× Barlow is 400.
  if (equipment.field_arcmin && equipment.scope_focal_mm && equipment.eyepiece_focal_mm) {
    input.eyepiece_field_arcmin = true_field_arcmin(
        equipment.apparent_field_deg,
        magnification(*equipment.scope_focal_mm, *equipment.eyepiece_focal_mm, equipment.barlow));
  }
  input.stars = options.stars;
  input.catalogue_depth = options.catalogue_depth;
  return input;
}

std::vector<ChartStarInput> chart_field_stars(const ChartRequest& options,
                                              const StarCatalogue& catalogue) {
  // The square's side on the sky, as the chart lays it out without stars:
  // the field, or the moons' reach; the stars never widen it.
  ChartRequest bare = options;
  bare.stars.clear();
  const ChartScene layout = chart_scene(chart_input(bare));
  // Plot side over scale is the square's side in arc-seconds; dividing by √2 gives the distance
  // from centre to corner, so the search reaches the corners. A 100″ square needs 70.7″.
  const double half_diagonal_arcsec = layout.plot_side / layout.units_per_arcsec / std::sqrt(2.0);
  const std::optional<double>& limit = eyepiece_view(options.equipment).limiting_magnitude;
  // A limit of 9.0 stays 9.0, one of 12.3 becomes 10.5, and no limit also gives 10.5.
  const double faintest =
      limit ? std::min(*limit, catalogue_complete_to_magnitude) : catalogue_complete_to_magnitude;
  const GeocentricSky sky = geocentric_sky(jd_of_t(options.t_at));
  std::vector<ChartStarInput> stars;
  for (const StarPlace& place :
       stars_near_neptune(catalogue, sky, half_diagonal_arcsec, faintest)) {
    const CatalogueStar& star = catalogue.stars[place.star];
    // The name is copied into a string of its own, so the label does not depend on the catalogue
    // staying alive.
    stars.push_back({place.east, place.north, star.magnitude, star.magnitude_is_vt,
                     std::string(star_name(catalogue, place.star, StarNameKind::designation))});
  }
  return stars;
}

ChartRequest with_field_stars(ChartRequest options, const StarCatalogue& catalogue) {
  // Assigning replaces any stars already in the request, so a second call does not double them.
  // The depth is set even when no star is found.
  options.stars = chart_field_stars(options, catalogue);
  options.catalogue_depth = catalogue_complete_to_magnitude;
  return options;
}

}  // namespace trident
