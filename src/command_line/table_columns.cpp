/*
 * Turns a comma-separated list of column names into a bit mask, one bit for each table column. A
 * fixed table maps each name to one or more bits, and both the reader and the text listing the
 * known names walk that table, so a name added there is accepted and listed at once. Since the
 * result is a set of bits, the order and repetition of names in the list leave no trace.
 */
#include "command_line/table_columns.hpp"

#include <initializer_list>

#include "base/quoted_word.hpp"

namespace trident {

namespace {

using Column = EphemerisColumn;

// Evaluated at compile time for the name table. For example east and north of Triton are
// enumerators 6 and 7, so "triton-offsets" becomes 64 + 128 = 192.
constexpr std::uint32_t bits_of(std::initializer_list<Column> columns) {
  std::uint32_t bits = 0;
  for (const Column column : columns) bits |= column_bit(column);
  return bits;
}

// One accepted name and the bits it turns on; the bits of different names may overlap, as "triton"
// contains "triton-sep".
struct ColumnName {
  std::string_view name;
  std::uint32_t columns;
};

// Each moon's columns go by the moon's name, alone or together; the sky's
// pairs (RA and Dec, east and north) by one name, as they are read together.
constexpr ColumnName column_names[] = {
    {"jd", bits_of({Column::jd})},
    {"date", bits_of({Column::date})},
    {"ut", bits_of({Column::ut})},
    {"dist", bits_of({Column::distance})},
    {"pole", bits_of({Column::pole_angle})},
    {"triton", bits_of({Column::triton_mag, Column::triton_east, Column::triton_north,
                        Column::triton_separation, Column::triton_angle, Column::triton_side})},
    {"triton-mag", bits_of({Column::triton_mag})},
    {"triton-offsets", bits_of({Column::triton_east, Column::triton_north})},
    {"triton-sep", bits_of({Column::triton_separation})},
    {"triton-pa", bits_of({Column::triton_angle})},
    {"triton-side", bits_of({Column::triton_side})},
    {"nereid", bits_of({Column::nereid_mag, Column::nereid_east, Column::nereid_north,
                        Column::nereid_separation, Column::nereid_angle, Column::nereid_side})},
    {"nereid-mag", bits_of({Column::nereid_mag})},
    {"nereid-offsets", bits_of({Column::nereid_east, Column::nereid_north})},
    {"nereid-sep", bits_of({Column::nereid_separation})},
    {"nereid-pa", bits_of({Column::nereid_angle})},
    {"nereid-side", bits_of({Column::nereid_side})},
    {"place", bits_of({Column::ra_of_date, Column::dec_of_date})},
    {"j2000", bits_of({Column::ra_j2000, Column::dec_j2000})},
    {"mag", bits_of({Column::neptune_mag})},
    {"diam", bits_of({Column::diameter})},
    {"alt", bits_of({Column::altitude})},
    {"az", bits_of({Column::azimuth})},
    {"airmass", bits_of({Column::airmass})},
    {"sun", bits_of({Column::sun_altitude})},
    {"moon", bits_of({Column::moon_altitude, Column::moon_lit, Column::moon_distance})},
    {"moon-alt", bits_of({Column::moon_altitude})},
    {"moon-lit", bits_of({Column::moon_lit})},
    {"moon-dist", bits_of({Column::moon_distance})},
    {"default", default_column_bits},
    {"all", all_column_bits},
};

// Line ends do not count as blank, so one inside a list stays part of a name and makes it unknown.
bool is_blank(char c) {
  return c == ' ' || c == '\t';
}

// Returns a view into the caller's text, empty when the text is all blanks. The emptiness tests
// come first because front and back need at least one character.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::string column_names_text() {
  std::string text;
  const std::size_t count = std::size(column_names);
  for (std::size_t i = 0; i < count; ++i) {
    // The last name is joined with "or" and the earlier ones with commas, as in "a, b or c".
    if (i > 0) text += i + 1 == count ? " or " : ", ";
    text += column_names[i].name;
  }
  return text;
}

ParseResult<ColumnChoice> read_columns(std::string_view text, std::string_view option) {
  const std::string wants = std::string(option) + " wants ";
  // An empty list gets the names to choose from; a lone comma passes this test and gets the
  // message about commas below.
  if (trimmed(text).empty()) {
    return ParseResult<ColumnChoice>::failure(wants + "names from " + column_names_text() +
                                              ", got " + quoted_value(text));
  }
  // Starts from no columns instead of the type's default, so that only what is named is shown.
  ColumnChoice choice{0};
  std::string_view rest = text;
  while (true) {
    // Without a further comma this is npos, and the substr below then takes all that is left.
    const std::size_t comma = rest.find(',');
    const std::string_view name = trimmed(rest.substr(0, comma));
    // Catches "date,,ut", and also "date,", where the rest after the comma is empty.
    if (name.empty()) {
      return ParseResult<ColumnChoice>::failure(
          wants + "a name before and after every comma, got " + quoted_value(text));
    }
    const ColumnName* known = nullptr;
    // The match is exact, so "Date" is unknown.
    for (const ColumnName& c : column_names) {
      if (c.name == name) known = &c;
    }
    if (known == nullptr) {
      return ParseResult<ColumnChoice>::failure(wants + "names from " + column_names_text() +
                                                ", got " + quoted_value(name));
    }
    choice.columns |= known->columns;
    // Must come before the removal below: npos + 1 wraps to 0, which would remove nothing and read
    // the last name forever.
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return ParseResult<ColumnChoice>::success(choice);
}

}  // namespace trident
