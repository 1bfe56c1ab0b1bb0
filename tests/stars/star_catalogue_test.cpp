/*
 * Checks the shipped star catalogue against its own index, against reference rows and against
 * brute force. The first four tests read one parsed catalogue through a const reference; the last
 * takes the raw bytes, damages copies of them and parses those. Stars are known by their position
 * in the stars vector, and star_of_hip turns a HIP number into that position for the name lookups.
 * separation_deg is the yardstick both for the reference positions and for the full scan that
 * stars_within has to match.
 */
#include "stars/star_catalogue.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>
#include <set>
#include <string>

#include "sky/reference_csv.hpp"
#include "stars/shipped_catalogue.hpp"

namespace trident {
namespace {

using testing::shipped_catalogue;
using testing::shipped_catalogue_path;

// In degrees, the unit separation_deg returns, so 0.05 of it is about 1.4e-5 degrees.
constexpr double arcsecond = 1.0 / 3600.0;
constexpr double degree = std::numbers::pi / 180;

// Binary mode keeps the bytes as stored, with no newline translation. A file that cannot be opened
// gives an empty string, not an error.
std::string shipped_bytes() {
  std::ifstream in(shipped_catalogue_path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Returns the first match by a linear scan. The pointer looks into the catalogue's own vector, so
// it lasts only as long as that does; when nothing matches, index is left untouched.
const CatalogueStar* star_of_hip(const StarCatalogue& catalogue, std::uint32_t hip,
                                 std::uint32_t* index = nullptr) {
  for (std::uint32_t i = 0; i < catalogue.stars.size(); ++i) {
    if (catalogue.stars[i].hip == hip) {
      if (index != nullptr) *index = i;
      return &catalogue.stars[i];
    }
  }
  return nullptr;
}

double separation_deg(double ra1, double dec1, double ra2, double dec2) {
  const double c =
      std::sin(dec1 * degree) * std::sin(dec2 * degree) +
      std::cos(dec1 * degree) * std::cos(dec2 * degree) * std::cos((ra1 - ra2) * degree);
  // Rounding can lift the cosine of two nearly equal directions just above 1, where acos would
  // give NaN. Near 1 a step of 1.1e-16 in the cosine is about 0.003 arc-seconds of angle, well
  // inside the 0.05 asked for below.
  return std::acos(std::fmin(1.0, c)) / degree;
}

TEST(BandCatalogue, HoldsTheBandInLongitudeOrderWithAnIndexThatFitsIt) {
  const StarCatalogue& catalogue = shipped_catalogue();
  EXPECT_GT(catalogue.stars.size(), 37000u);
  EXPECT_EQ(catalogue.by_longitude[0], 0u);
  EXPECT_EQ(catalogue.by_longitude[360], catalogue.stars.size());
  double previous = 0;
  for (int d = 0; d < 360; ++d) {
    // Entries d and d + 1 bound a half-open range, so a star at longitude 152.7 must lie from
    // by_longitude[152] up to, but not including, by_longitude[153]. A degree without stars has
    // two equal entries.
    for (std::uint32_t i = catalogue.by_longitude[d]; i < catalogue.by_longitude[d + 1]; ++i) {
      const CatalogueStar& star = catalogue.stars[i];
      const EclipticPlace place = band_ecliptic_of(star.ra_deg, star.dec_deg);
      ASSERT_EQ(static_cast<int>(place.longitude_deg), d) << "star " << i;
      // Starting previous at 0 also catches a longitude just below zero, which the cast above
      // would truncate to degree 0.
      ASSERT_GE(place.longitude_deg, previous) << "star " << i;
      ASSERT_LE(std::fabs(place.latitude_deg), star_band_half_width_deg + 1e-6) << "star " << i;
      previous = place.longitude_deg;
    }
  }
  // Double stars' components are merged: each HIP number once.
  std::set<std::uint32_t> seen;
  for (const CatalogueStar& star : catalogue.stars) {
    // Zero may occur many times, so it is left out of the uniqueness check.
    if (star.hip != 0) {
      ASSERT_TRUE(seen.insert(star.hip).second) << "HIP " << star.hip;
    }
  }
}

TEST(BandCatalogue, ReadsKnownStarsBack) {
  const StarCatalogue& catalogue = shipped_catalogue();
  for (const testing::CsvRow& row : testing::read_reference_csv("band-stars.csv")) {
    SCOPED_TRACE(row["name"]);
    const CatalogueStar* star =
        star_of_hip(catalogue, static_cast<std::uint32_t>(row.number("hip")));
    // Stops the whole test at the first star not found, because the lines below dereference the
    // pointer.
    ASSERT_NE(star, nullptr);
    // The motions come back from the source's zone rates through their inversion.
    EXPECT_NEAR(star->pm_ra_mas_per_year, row.number("pm_ra_mas"), 0.2);
    EXPECT_NEAR(star->pm_dec_mas_per_year, row.number("pm_dec_mas"), 0.2);
    if (!row["ra_deg"].empty()) {
      EXPECT_LT(
          separation_deg(star->ra_deg, star->dec_deg, row.number("ra_deg"), row.number("dec_deg")),
          0.05 * arcsecond);
    }
    // Magnitudes are the centres of the source's 0.05-magnitude bins.
    if (!row["v"].empty()) {
      // A bin's centre is at most 0.025 from any magnitude in the bin, which leaves 0.005 for
      // rounding.
      EXPECT_NEAR(star->magnitude, row.number("v"), 0.03);
    }
    EXPECT_FALSE(star->magnitude_is_vt);
  }
}

TEST(BandCatalogue, NamesItsStarsFromBothTables) {
  const StarCatalogue& catalogue = shipped_catalogue();
  std::uint32_t regulus = 0;
  // star_name takes the star's position in the catalogue, not its HIP number, so the lookup fills
  // that in first.
  ASSERT_NE(star_of_hip(catalogue, 49669, &regulus), nullptr);
  EXPECT_EQ(star_name(catalogue, regulus, StarNameKind::designation), "α Leo");
  EXPECT_EQ(star_name(catalogue, regulus, StarNameKind::proper), "Regulus");
  std::uint32_t dwarf = 0;
  ASSERT_NE(star_of_hip(catalogue, 3829, &dwarf), nullptr);
  EXPECT_EQ(star_name(catalogue, dwarf, StarNameKind::proper), "van Maanen's Star");
  EXPECT_EQ(star_name(catalogue, dwarf, StarNameKind::designation), "");
}

TEST(BandCatalogue, FindsTheSameStarsAsAFullScan) {
  const StarCatalogue& catalogue = shipped_catalogue();
  struct Case {
    const char* name;
    double ra_deg, dec_deg, radius_deg;
  };
  // Right ascension 0, declination 0 is also ecliptic longitude 0, so the circle there draws on
  // both ends of the longitude-ordered list.
  const Case cases[] = {
      {"Neptune in 2026, half a degree", 0.9, -0.6, 0.5},
      {"across longitude 0 (the equinox)", 0.0, 0.0, 2.0},
      {"beside Regulus, 10 arc-minutes", 152.09, 11.97, 1.0 / 6},
      {"off the band's edge, reaching in", 90.0, 29.0, 2.0},
      {"far off the band", 0.0, 60.0, 3.0},
      {"a wide circle", 200.0, -10.0, 20.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint32_t> scanned;
    for (std::uint32_t i = 0; i < catalogue.stars.size(); ++i) {
      const CatalogueStar& star = catalogue.stars[i];
      if (separation_deg(star.ra_deg, star.dec_deg, c.ra_deg, c.dec_deg) <= c.radius_deg) {
        scanned.push_back(i);
      }
    }
    // Comparing vectors compares order too: stars_within must return ascending indices without
    // repeats, even where its circle crosses longitude 0, and must count a star exactly on the
    // radius as inside.
    EXPECT_EQ(stars_within(catalogue, c.ra_deg, c.dec_deg, c.radius_deg), scanned);
  }
}

TEST(BandCatalogue, RefusesAFileItCannotReadNamingIt) {
  const std::string good = shipped_bytes();
  // The undamaged bytes must parse first; otherwise the refusals below would prove nothing, and
  // the writes at fixed offsets could fall outside the string.
  ASSERT_TRUE(read_star_catalogue(good, "band.stars").ok());
  std::string bad_magic = good;
  bad_magic[0] = 'X';
  std::string bad_count = good;
  bad_count[12] = static_cast<char>(bad_count[12] + 1);  // one star more than the records hold
  std::string bad_index = good;
  // Changes the single byte at 24 + 720 = 744, leaving the length and the count as they were, so
  // that the refusal has to come from the index check.
  bad_index[24 + 4 * 180] = '\xff';
  struct Case {
    const char* name;
    std::string bytes;
    const char* says;
  };
  const Case cases[] = {
      {"empty", "", "too short"},
      {"cut inside the header", good.substr(0, 20), "too short"},
      {"cut inside the records", good.substr(0, good.size() / 2), "stars need"},
      {"bad magic", bad_magic, "bad magic"},
      {"a count beyond its records", bad_count, "bad count"},
      {"an index out of order", bad_index, "longitude index"},
      {"cut inside the names", good.substr(0, good.size() - 3), "names"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ParseResult<StarCatalogue> read = read_star_catalogue(c.bytes, "band.stars");
    ASSERT_FALSE(read.ok());
    // Searching backwards from position 0 can match only at the start, so this asks that the
    // message begin with the name passed in.
    EXPECT_EQ(read.error.rfind("band.stars: ", 0), 0u) << read.error;
    EXPECT_NE(read.error.find(c.says), std::string::npos) << read.error;
  }
  // A file that cannot be opened is reported through the same result type, with its path in front,
  // rather than as damaged contents.
  const ParseResult<StarCatalogue> missing = load_star_catalogue("/nonexistent/band.stars");
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error, "/nonexistent/band.stars: cannot be read (missing?)");
}

}  // namespace
}  // namespace trident
