/*
 * Decodes a binary star catalogue into memory and answers searches on it, by circle on the sky and
 * by star name. The loader reads the whole file and hands its bytes to the parser, which checks
 * header, sizes and index before it decodes the records and then the names. The searches do no
 * checks of their own: the circle search relies on the longitude index the parser verified, and
 * the name lookup on the order the parser sorted the names into.
 */
#include "stars/star_catalogue.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <numbers>
#include <sstream>

namespace trident {

namespace {

// The explicit length keeps the closing NUL in the comparison; built from the literal alone, the
// view would stop at seven characters.
constexpr std::string_view file_magic{"TRSTARS\0", 8};
constexpr std::uint32_t file_version = 1;
// The 8 bytes of magic, then four 4-byte numbers: version, star count, record size and name count.
constexpr std::size_t header_bytes = 24;
// One entry for each degree of longitude and a closing one: the stars of degree d are those from
// entry d up to, not including, entry d + 1.
constexpr std::size_t index_entries = 361;
constexpr std::size_t index_bytes = index_entries * 4;
constexpr std::uint32_t record_bytes = 28;
// A name entry: the star's index (4 bytes), its kind (1) and its length (1).
constexpr std::size_t name_head_bytes = 6;

// The stored units: a place in 2⁻³² of a turn, a motion in micro-arc-seconds
// a year, a parallax in 10 micro-arc-seconds, magnitudes in milli-magnitudes.
constexpr double turn_per_unit = 1.0 / 4294967296.0;
// Bits of one byte, so they combine: 5 means both flag_vt and flag_merged.
constexpr std::uint8_t flag_vt = 1;
constexpr std::uint8_t flag_parallax = 2;
constexpr std::uint8_t flag_merged = 4;

constexpr double degrees_per_radian = 180 / std::numbers::pi;

// The file's numbers are little-endian: read as one word, turned on a
// big-endian machine.
std::uint32_t u32_at(std::string_view bytes, std::size_t at) {
  // Copied rather than read through a pointer, since a name entry can start at any offset after
  // the text before it. The caller has checked that the bytes are there.
  std::uint32_t value = 0;
  std::memcpy(&value, bytes.data() + at, 4);
  if constexpr (std::endian::native == std::endian::big) value = __builtin_bswap32(value);
  return value;
}

std::int32_t i32_at(std::string_view bytes, std::size_t at) {
  return static_cast<std::int32_t>(u32_at(bytes, at));
}

std::uint16_t u16_at(std::string_view bytes, std::size_t at) {
  std::uint16_t value = 0;
  std::memcpy(&value, bytes.data() + at, 2);
  if constexpr (std::endian::native == std::endian::big) value = __builtin_bswap16(value);
  return value;
}

std::int16_t i16_at(std::string_view bytes, std::size_t at) {
  return static_cast<std::int16_t>(u16_at(bytes, at));
}

// Decodes the record that starts at `at`. A right ascension of 2^30 units is a quarter turn, 90°;
// declination is signed, so -2^30 units give -90°. Without its flag the parallax field is ignored
// and the member keeps its default.
CatalogueStar star_at(std::string_view bytes, std::size_t at) {
  CatalogueStar star;
  star.hip = u32_at(bytes, at);
  star.ra_deg = u32_at(bytes, at + 4) * turn_per_unit * 360;
  star.dec_deg = i32_at(bytes, at + 8) * turn_per_unit * 360;
  star.pm_ra_mas_per_year = i32_at(bytes, at + 12) / 1000.0;
  star.pm_dec_mas_per_year = i32_at(bytes, at + 16) / 1000.0;
  const std::uint8_t flags = static_cast<std::uint8_t>(bytes[at + 26]);
  if (flags & flag_parallax) star.parallax_mas = u16_at(bytes, at + 20) / 100.0;
  star.magnitude = i16_at(bytes, at + 22) / 1000.0;
  star.b_minus_v = i16_at(bytes, at + 24) / 1000.0;
  star.magnitude_is_vt = (flags & flag_vt) != 0;
  star.merged_double = (flags & flag_merged) != 0;
  return star;
}

// A unit vector: the dot product of two is the cosine of the angle between them, with no special
// case at 0° of right ascension or at the poles.
struct Direction {
  double x, y, z;
};

Direction direction_of(double ra_deg, double dec_deg) {
  const double ra = ra_deg / degrees_per_radian;
  const double dec = dec_deg / degrees_per_radian;
  return {std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)};
}

}  // namespace

// Turns the equatorial direction about the x axis by the band's fixed obliquity. Right ascension
// 90° on the equator, for example, comes out at longitude 90° and latitude minus the obliquity.
EclipticPlace band_ecliptic_of(double ra_deg, double dec_deg) {
  const double eps = band_obliquity_arcsec / 3600 / degrees_per_radian;
  const Direction d = direction_of(ra_deg, dec_deg);
  const double y = d.y * std::cos(eps) + d.z * std::sin(eps);
  const double z = -d.y * std::sin(eps) + d.z * std::cos(eps);
  double longitude = std::atan2(y, d.x) * degrees_per_radian;
  if (longitude < 0) longitude += 360;
  // A tiny negative longitude plus 360 can round to exactly 360, which would fall outside the 360
  // bins.
  if (longitude >= 360) longitude -= 360;
  return {longitude, std::asin(std::clamp(z, -1.0, 1.0)) * degrees_per_radian};
}

ParseResult<StarCatalogue> read_star_catalogue(std::string_view bytes, const std::string& path) {
  using Result = ParseResult<StarCatalogue>;
  // Must come first: the header and index reads below do not check bounds.
  if (bytes.size() < header_bytes + index_bytes) {
    return Result::failure(
        fmt::format("{}: {} bytes, too short for a star catalogue's header", path, bytes.size()));
  }
  if (bytes.substr(0, file_magic.size()) != file_magic) {
    return Result::failure(fmt::format("{}: not a star catalogue (bad magic)", path));
  }
  const std::uint32_t version = u32_at(bytes, 8);
  const std::uint32_t count = u32_at(bytes, 12);
  const std::uint32_t record_size = u32_at(bytes, 16);
  const std::uint32_t name_count = u32_at(bytes, 20);
  if (version != file_version || record_size != record_bytes) {
    return Result::failure(fmt::format(
        "{}: a star catalogue of version {} with {}-byte records; this program reads version {} "
        "with {}-byte records",
        path, version, record_size, file_version, record_bytes));
  }
  // Widened before multiplying: in 32 bits the product would wrap from 153,391,690 stars on and
  // pass the size check.
  const std::size_t records_end =
      header_bytes + index_bytes + static_cast<std::size_t>(count) * record_bytes;
  if (bytes.size() < records_end) {
    return Result::failure(
        fmt::format("{}: {} stars need {} bytes, the file has {} (short or bad count)", path, count,
                    records_end, bytes.size()));
  }
  StarCatalogue catalogue;
  catalogue.path = path;
  for (std::size_t d = 0; d < index_entries; ++d) {
    catalogue.by_longitude[d] = u32_at(bytes, header_bytes + 4 * d);
    // Starting at 0, never falling and ending at the star count, the index keeps every bin's range
    // inside the star list. Equal neighbours are an empty bin.
    const bool ordered = d == 0 ? catalogue.by_longitude[d] == 0
                                : catalogue.by_longitude[d] >= catalogue.by_longitude[d - 1];
    if (!ordered) {
      return Result::failure(fmt::format("{}: its longitude index is out of order", path));
    }
  }
  if (catalogue.by_longitude[index_entries - 1] != count) {
    return Result::failure(fmt::format("{}: bad count: {} stars in its header, {} in its index",
                                       path, count, catalogue.by_longitude[index_entries - 1]));
  }
  catalogue.stars.reserve(count);
  // The fastest motion is a search's margin: its square is compared star by
  // star, and one root taken at the end.
  double fastest_squared = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const CatalogueStar star = star_at(bytes, header_bytes + index_bytes + i * record_bytes);
    fastest_squared =
        std::max(fastest_squared, star.pm_ra_mas_per_year * star.pm_ra_mas_per_year +
                                      star.pm_dec_mas_per_year * star.pm_dec_mas_per_year);
    catalogue.stars.push_back(star);
  }
  catalogue.fastest_mas_per_year = std::sqrt(fastest_squared);
  std::size_t at = records_end;
  catalogue.names.reserve(name_count);
  for (std::uint32_t n = 0; n < name_count; ++n) {
    if (bytes.size() < at + name_head_bytes) {
      return Result::failure(fmt::format("{}: its table of names is cut short", path));
    }
    StarName name;
    name.star = u32_at(bytes, at);
    const auto kind = static_cast<std::uint8_t>(bytes[at + 4]);
    // Through unsigned char, since a length above 127 would turn negative where char is signed.
    const std::size_t length = static_cast<unsigned char>(bytes[at + 5]);
    at += name_head_bytes;
    if (bytes.size() < at + length) {
      return Result::failure(fmt::format("{}: its table of names is cut short", path));
    }
    if (name.star >= count || (kind != 1 && kind != 2)) {
      return Result::failure(fmt::format("{}: its table of names names no star of the file", path));
    }
    name.kind = static_cast<StarNameKind>(kind);
    name.text = std::string(bytes.substr(at, length));
    at += length;
    catalogue.names.push_back(std::move(name));
  }
  // star_name searches by halves and needs this order; the stable sort keeps a star's own names in
  // file order, so the first of a kind in the file wins.
  std::stable_sort(catalogue.names.begin(), catalogue.names.end(),
                   [](const StarName& a, const StarName& b) { return a.star < b.star; });
  return Result::success(std::move(catalogue));
}

ParseResult<StarCatalogue> load_star_catalogue(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return ParseResult<StarCatalogue>::failure(fmt::format("{}: cannot be read (missing?)", path));
  }
  // The whole file in one read: its size first.
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  std::string bytes(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
  // A failed tellg gives -1, caught here; an empty file passes and is refused by the parser as too
  // short.
  if (size < 0 || !in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
    return ParseResult<StarCatalogue>::failure(fmt::format("{}: cannot be read", path));
  }
  return read_star_catalogue(bytes, path);
}

// Picks the longitude bins the circle can touch, then tests each star in them by its true angle
// from the centre.
std::vector<std::uint32_t> stars_within(const StarCatalogue& catalogue, double ra_deg,
                                        double dec_deg, double radius_deg) {
  std::vector<std::uint32_t> found;
  // Written so that a NaN radius is refused along with a negative one.
  if (!(radius_deg >= 0)) return found;
  const EclipticPlace centre = band_ecliptic_of(ra_deg, dec_deg);
  if (std::fabs(centre.latitude_deg) - radius_deg > star_band_half_width_deg) return found;
  // The circle spans at most asin(sin r / cos β) of longitude either side;
  // one degree more covers the rounding of the bins.
  const double sin_radius = std::sin(std::min(radius_deg, 90.0) / degrees_per_radian);
  const double cos_latitude = std::cos(centre.latitude_deg / degrees_per_radian);
  int first = 0;
  int last = 359;
  // Otherwise the circle reaches an ecliptic pole and meets every longitude, so all bins stay
  // selected: at latitude 85° with radius 10°, 0.174 is not below 0.087.
  if (radius_deg < 90 && sin_radius < cos_latitude) {
    const double half_width = std::asin(sin_radius / cos_latitude) * degrees_per_radian + 1;
    first = static_cast<int>(std::floor(centre.longitude_deg - half_width));
    last = static_cast<int>(std::floor(centre.longitude_deg + half_width));
    // A range of more than 360 bins would visit some twice and return their stars twice.
    if (last - first >= 359) {
      first = 0;
      last = 359;
    }
  }
  const Direction c = direction_of(ra_deg, dec_deg);
  const double cos_radius = std::cos(radius_deg / degrees_per_radian);
  for (int d = first; d <= last; ++d) {
    // Brings bins past either end back into 0 to 359: centre 1.5° with half width 3° gives -2 to
    // 4, that is 358, 359 and 0 to 4.
    const int bin = ((d % 360) + 360) % 360;
    for (std::uint32_t i = catalogue.by_longitude[bin]; i < catalogue.by_longitude[bin + 1]; ++i) {
      const CatalogueStar& star = catalogue.stars[i];
      const Direction s = direction_of(star.ra_deg, star.dec_deg);
      if (s.x * c.x + s.y * c.y + s.z * c.z >= cos_radius) found.push_back(i);
    }
  }
  // A range across 0° visits the high indices first; sorting returns them ascending.
  std::sort(found.begin(), found.end());
  return found;
}

// The view points into the catalogue's own text, so it must not outlive the catalogue; it is empty
// when the star has no name of this kind.
std::string_view star_name(const StarCatalogue& catalogue, std::uint32_t star, StarNameKind kind) {
  auto it = std::lower_bound(catalogue.names.begin(), catalogue.names.end(), star,
                             [](const StarName& name, std::uint32_t s) { return name.star < s; });
  for (; it != catalogue.names.end() && it->star == star; ++it) {
    if (it->kind == kind) return it->text;
  }
  return {};
}

}  // namespace trident
