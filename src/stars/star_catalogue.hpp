#pragma once
// The band catalogue: the stars within 4.5° of the ecliptic of J2000, along
// the path Neptune takes, read from one little-endian file (its layout is
// described in data/stars/README.md) and looked up by direction through its
// index by degree of ecliptic longitude.
//
// Source of the stars: ESA's Hipparcos and Tycho catalogues (ESA SP-1200),
// Tycho-2 (Høg et al. 2000) and NOMAD (US Naval Observatory), as merged in
// Debian's stellarium-data package, complete to V 10.5. Places are ICRS at
// epoch J2000.0.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/parse_result.hpp"

namespace trident {

// Half-width of the band in ecliptic latitude (J2000), degrees.
inline constexpr double star_band_half_width_deg = 4.5;
// Obliquity of the ecliptic at J2000 (IAU 2006), arc-seconds: the ecliptic
// the band and its index are laid out on; the frame bias (0.02″) is left out.
inline constexpr double band_obliquity_arcsec = 84381.406;

struct CatalogueStar {
  std::uint32_t hip = 0;           // Hipparcos number, 0 for a star without one
  double ra_deg = 0;               // ICRS right ascension at epoch J2000.0, [0, 360)
  double dec_deg = 0;              // ICRS declination at epoch J2000.0
  double pm_ra_mas_per_year = 0;   // μα* = μα cos δ, milli-arc-seconds a year
  double pm_dec_mas_per_year = 0;  // μδ, milli-arc-seconds a year
  double parallax_mas = 0;         // 0 where the catalogue gives none
  double magnitude = 0;            // Johnson V, or Tycho VT when magnitude_is_vt
  double b_minus_v = 0;            // colour index, magnitudes
  bool magnitude_is_vt = false;    // the magnitude is Tycho's VT, not V
  bool merged_double = false;      // components of one HIP number, merged into this star
};

enum class StarNameKind : std::uint8_t { designation = 1, proper = 2 };

struct StarName {
  std::uint32_t star = 0;  // index into StarCatalogue::stars
  StarNameKind kind = StarNameKind::designation;
  std::string text;  // UTF-8: "α Tau", "Aldebaran"
};

struct StarCatalogue {
  std::string path;                  // the file it was read from
  std::vector<CatalogueStar> stars;  // sorted by ecliptic longitude of J2000
  std::array<std::uint32_t, 361>
      by_longitude{};               // stars of degree d: [by_longitude[d], by_longitude[d + 1])
  std::vector<StarName> names;      // sorted by star
  double fastest_mas_per_year = 0;  // the largest proper motion in the catalogue
};

// The catalogue in the file at `path`, or one line naming the file and
// what is wrong with it: missing or unreadable, too short for its header or
// its records, not a band catalogue (magic), a version or record size this
// program does not read, a count or index that does not fit the file.
ParseResult<StarCatalogue> load_star_catalogue(const std::string& path);

// The same from the file's bytes; `path` names it in the messages.
ParseResult<StarCatalogue> read_star_catalogue(std::string_view bytes, const std::string& path);

// The indices of the stars whose J2000 places lie within `radius_deg` of the
// ICRS direction (ra_deg, dec_deg), in catalogue order. Stars of the band
// only: a direction more than the radius off the band finds none.
std::vector<std::uint32_t> stars_within(const StarCatalogue& catalogue, double ra_deg,
                                        double dec_deg, double radius_deg);

// A star's name of `kind`, empty when it has none.
std::string_view star_name(const StarCatalogue& catalogue, std::uint32_t star, StarNameKind kind);

// Ecliptic longitude (J2000, degrees, [0, 360)) and latitude of an ICRS
// direction, on the ecliptic the band is laid out on.
struct EclipticPlace {
  double longitude_deg = 0;
  double latitude_deg = 0;
};
EclipticPlace band_ecliptic_of(double ra_deg, double dec_deg);

}  // namespace trident
