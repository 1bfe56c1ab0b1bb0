#pragma once
// Which columns the aligned `trident ephemeris` table shows, read from a list
// of names (`--columns date,ut,triton,alt`). The columns keep the table's own
// order whatever order they are named in, so that the moons' titles stay
// above their columns; the comma-separated form always has every column.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/parse_result.hpp"

namespace trident {

// The widest line, in characters, that the observer tools write by default,
// so that their tables read in a terminal without wrapping.
inline constexpr std::size_t narrow_table_width = 100;

// The aligned table's columns, in the order a row writes them. The site's
// seven (the Moon's altitude, fraction lit and distance from Neptune, then
// Neptune's altitude to the Sun's altitude) appear only in a table with a
// site.
enum class EphemerisColumn : std::uint8_t {
  jd,
  date,
  ut,
  distance,
  pole_angle,
  triton_mag,
  triton_east,
  triton_north,
  triton_separation,
  triton_angle,
  triton_side,
  nereid_mag,
  nereid_east,
  nereid_north,
  nereid_separation,
  nereid_angle,
  nereid_side,
  ra_of_date,
  dec_of_date,
  ra_j2000,
  dec_j2000,
  neptune_mag,
  diameter,
  moon_altitude,
  moon_lit,
  moon_distance,
  altitude,
  azimuth,
  airmass,
  sun_altitude,
};
inline constexpr int ephemeris_column_count = 30;

constexpr std::uint32_t column_bit(EphemerisColumn column) {
  return std::uint32_t{1} << static_cast<int>(column);
}

inline constexpr std::uint32_t all_column_bits = (std::uint32_t{1} << ephemeris_column_count) - 1;

// What an observer at the eyepiece wants of each row: the date and UT, each
// moon's place beside Neptune and its side, and with a site Neptune's
// altitude; 98 characters with a site, 90 without. Nereid, some 400" out and
// at magnitude 18.7, is found by its separation and position angle: its
// offsets would make the row 118 characters.
inline constexpr std::uint32_t default_column_bits =
    column_bit(EphemerisColumn::date) | column_bit(EphemerisColumn::ut) |
    column_bit(EphemerisColumn::triton_east) | column_bit(EphemerisColumn::triton_north) |
    column_bit(EphemerisColumn::triton_separation) | column_bit(EphemerisColumn::triton_angle) |
    column_bit(EphemerisColumn::triton_side) | column_bit(EphemerisColumn::nereid_separation) |
    column_bit(EphemerisColumn::nereid_angle) | column_bit(EphemerisColumn::nereid_side) |
    column_bit(EphemerisColumn::altitude);

// The columns shown, one bit each (column_bit); the default until chosen.
struct ColumnChoice {
  std::uint32_t columns = default_column_bits;

  bool shows(EphemerisColumn column) const { return (columns & column_bit(column)) != 0; }
  bool shows_moon() const {
    return shows(EphemerisColumn::moon_altitude) || shows(EphemerisColumn::moon_lit) ||
           shows(EphemerisColumn::moon_distance);
  }
  friend bool operator==(const ColumnChoice&, const ColumnChoice&) = default;
};

// The columns named in `text`: names separated by commas, blanks around a
// name ignored, a name given twice (or inside a group also given) shown
// once. The error is one line naming `option` and the name it does not
// know, with the names it knows: "--columns wants names from jd, date, ...,
// default or all, got 'foo'".
ParseResult<ColumnChoice> read_columns(std::string_view text,
                                       std::string_view option = "--columns");

// The names read_columns knows, in the table's order: "jd, date, ut, ...,
// default or all".
std::string column_names_text();

// What --columns does, for its line in the help: lines after the first
// begin with '\n'.
inline constexpr std::string_view columns_help =
    "the aligned table's columns, names with commas between,\n"
    "shown in the table's order: jd, date, ut, dist (AU), pole\n"
    "(its PA), triton and nereid (each moon's mag, offsets, sep,\n"
    "pa and side, or one of them: triton-sep), place (RA and Dec\n"
    "of date), j2000 (RA and Dec), mag, diam, and with a site\n"
    "alt, az, airmass, sun (the Sun's altitude) and moon (the\n"
    "Moon's alt, lit fraction and distance from Neptune, or one:\n"
    "moon-alt, moon-lit, moon-dist); all for the whole table;\n"
    "default (the default) for date, ut,\n"
    "triton-offsets, triton-sep, triton-pa, triton-side,\n"
    "nereid-sep, nereid-pa, nereid-side and alt. The CSV always\n"
    "has every column";

}  // namespace trident
