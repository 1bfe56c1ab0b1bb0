#include "observer/finder_input.hpp"

#include <cmath>
#include <cstdio>
#include <utility>

#include "observer/night_moon.hpp"
#include "observer/observer_instant.hpp"
#include "sky/apparent_place.hpp"
#include "stars/star_places.hpp"
#include "time/julian_day.hpp"

namespace trident {

namespace {

constexpr double radians_per_degree = 3.14159265358979323846 / 180;

// "12 Jan" of the date of a UT Julian Day.
std::string day_and_month(double jd) {
  static const char* const months[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const std::string date = instant_label(jd).date;  // YYYY-MM-DD, the year perhaps signed
  const std::size_t dash = date.size() - 6;
  const int month = std::stoi(date.substr(dash + 1, 2));
  const int day = std::stoi(date.substr(dash + 4, 2));
  return std::to_string(day) + " " + months[month - 1];
}

std::string date_text(double jd) {
  return instant_label(jd).date;
}

}  // namespace

TangentOffset tangent_offset(double ra_deg, double dec_deg, double ra0_deg, double dec0_deg) {
  const double d = dec_deg * radians_per_degree;
  const double d0 = dec0_deg * radians_per_degree;
  const double h = (ra_deg - ra0_deg) * radians_per_degree;
  const double cos_c = std::sin(d0) * std::sin(d) + std::cos(d0) * std::cos(d) * std::cos(h);
  const double east = std::cos(d) * std::sin(h) / cos_c;
  const double north =
      (std::cos(d0) * std::sin(d) - std::sin(d0) * std::cos(d) * std::cos(h)) / cos_c;
  return {east / radians_per_degree, north / radians_per_degree};
}

bool square_leaves_band(double ra0_deg, double dec0_deg, double fov_deg) {
  // The square's border, eight points to a side, carried back from the
  // tangent plane to the sky; the band's edges are gentle curves, which
  // a border so sampled cannot cross unseen by more than a few arc-minutes.
  const double d0 = dec0_deg * radians_per_degree;
  const double half = fov_deg / 2 * radians_per_degree;  // on the plane, as the chart draws it
  constexpr int per_side = 8;
  for (int i = 0; i <= per_side; ++i) {
    const double along = half * (2.0 * i / per_side - 1);
    for (const auto& [east, north] : {std::pair{along, half}, std::pair{along, -half},
                                      std::pair{half, along}, std::pair{-half, along}}) {
      const double dec = std::asin((std::sin(d0) + north * std::cos(d0)) /
                                   std::sqrt(1 + east * east + north * north));
      const double ra =
          ra0_deg + std::atan2(east, std::cos(d0) - north * std::sin(d0)) / radians_per_degree;
      const EclipticPlace place = band_ecliptic_of(ra, dec / radians_per_degree);
      if (std::fabs(place.latitude_deg) > star_band_half_width_deg) return true;
    }
  }
  return false;
}

double four_months_after(double jd_from) {
  const CalendarInstant from = date_from_julian_day_without_text(jd_from);
  const double midnight = julian_day_of_midnight(from.date_month, from.date_day, from.date_year);
  double month = from.date_month + 4;
  double year = from.date_year;
  if (month > 12) {
    month -= 12;
    year += 1;
  }
  return julian_day_of_midnight(month, from.date_day, year) + (jd_from - midnight);
}

FinderInput finder_input(const FinderRequest& request) {
  FinderInput input;
  input.width = request.width;
  input.height = request.height;
  input.fov_deg = request.fov_deg;
  input.rings_deg = request.rings_deg;
  input.orientation.inverted = request.inverted;
  input.orientation.mirrored = request.mirrored;
  input.night = request.night;

  const NeptunePlace centre = geocentric_sky(request.jd_at).neptune;
  input.neptune_magnitude = centre.magnitude_v;
  const auto offset = [&centre](double ra, double dec) {
    return tangent_offset(ra, dec, centre.ra_apparent_deg, centre.dec_apparent_deg);
  };
  // A place a day from the first, a tick every ten days, and the last.
  const double span = request.jd_to - request.jd_from;
  const int days = static_cast<int>(std::floor(span));
  for (int day = 0; day <= days + 1; ++day) {
    const double jd = day <= days ? request.jd_from + day : request.jd_to;
    if (day > days && jd == request.jd_from + days) break;
    const NeptunePlace place = geocentric_sky(jd).neptune;
    const TangentOffset o = offset(place.ra_apparent_deg, place.dec_apparent_deg);
    const bool tick = day <= days && day % static_cast<int>(finder_tick_days) == 0;
    input.path.push_back({o.east_deg, o.north_deg, tick ? day_and_month(jd) : ""});
  }
  for (const FinderStar& star : request.stars) {
    const TangentOffset o = offset(star.ra_deg, star.dec_deg);
    input.stars.push_back({o.east_deg, o.north_deg, star.magnitude, star.vt, star.label});
  }

  const InstantLabel at = instant_label(request.jd_at);
  input.heading.push_back("Neptune on " + at.date + " " + at.ut + " UT, magnitude " + [&] {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%.1f", centre.magnitude_v);
    return std::string(buffer);
  }() + ", at the centre");
  char place[128];
  // Rounded once, to tenths of a minute of time and whole minutes of arc,
  // so that no minute reads 60.
  const long ra_tenths = std::lround(centre.ra_apparent_deg / 15 * 600) % (24 * 600);
  const long dec_minutes = std::lround(std::fabs(centre.dec_apparent_deg) * 60);
  std::snprintf(place, sizeof place,
                "RA %02ldh %02ld.%ldm, Dec %s%02ld\u00B0 %02ld\u2032 (of date)", ra_tenths / 600,
                ra_tenths % 600 / 10, ra_tenths % 10, centre.dec_apparent_deg < 0 ? "\u2212" : "+",
                dec_minutes / 60, dec_minutes % 60);
  input.heading.push_back(place);
  input.heading.push_back(moon_caption(request.jd_at, std::nullopt));
  input.heading.push_back("Path from " + date_text(request.jd_from) + " to " +
                          date_text(request.jd_to) + ", ticked every 10 days");
  if (request.band_stars &&
      square_leaves_band(centre.ra_apparent_deg, centre.dec_apparent_deg, request.fov_deg)) {
    char band[128];
    std::snprintf(band, sizeof band,
                  "No stars are drawn farther than %.1f\u00B0 from the ecliptic, the catalogue's "
                  "band",
                  star_band_half_width_deg);
    input.heading.push_back(band);
  }
  return input;
}

std::vector<FinderStar> finder_field_stars(const FinderRequest& request,
                                           const StarCatalogue& catalogue) {
  const GeocentricSky sky = geocentric_sky(request.jd_at);
  const double half_diagonal_arcsec = request.fov_deg / std::sqrt(2.0) * 3600;
  std::vector<FinderStar> stars;
  for (const StarPlace& place :
       stars_near_neptune(catalogue, sky, half_diagonal_arcsec, finder_star_depth)) {
    const CatalogueStar& star = catalogue.stars[place.star];
    // The intermediate system's right ascension less the equation of the
    // origins is the right ascension from the true equinox of date, the one
    // Neptune's apparent places (and so the path) are given in; the
    // declinations share the true equator.
    double ra_deg = (place.ra_cirs_rad - sky.equation_of_origins_rad) / radians_per_degree;
    ra_deg = std::fmod(ra_deg, 360.0);
    if (ra_deg < 0) ra_deg += 360;
    FinderStar out{ra_deg, place.dec_cirs_rad / radians_per_degree, star.magnitude,
                   star.magnitude_is_vt, ""};
    if (star.magnitude <= finder_named_star_magnitude) {
      out.label = star_name(catalogue, place.star, StarNameKind::designation);
      if (out.label.empty()) out.label = star_name(catalogue, place.star, StarNameKind::proper);
    }
    stars.push_back(out);
  }
  return stars;
}

}  // namespace trident
