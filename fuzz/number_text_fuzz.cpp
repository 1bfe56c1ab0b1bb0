// number_text and format_using over every double (the first 8 bytes are the
// bit pattern, NaN and the infinities included) and every field pattern (the
// next 2 bytes choose the "#" before and after the point).
//
// number_text: a short text in the sign-position layout that parse_number
// reads back as the 16-significant-digit decimal of the value.
// format_using: exactly m + 1 + f characters (m without a point) unless the
// text starts with "%", which it does only for a value too wide for the
// field; a text in the field reads back as the value to within half a unit
// of its last place.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/number_text.hpp"
#include "fuzz_support.hpp"

namespace {

using trident::fuzz::exact;
using trident::fuzz::require;

// True when the 16-digit rounding of |v| is an exact tie: the exact binary
// value has a 5 as its 17th significant digit and nothing after it. Then
// either neighbour is a fair rounding.
bool is_decimal_tie(double magnitude) {
  static char digits[1200];
  std::snprintf(digits, sizeof digits, "%.1100e", magnitude);
  // digits: "d.ddd…e±x"; significant digit 17 is at index 17 (after "d.").
  if (digits[17] != '5') return false;
  for (const char* c = digits + 18; *c != 'e'; ++c) {
    if (*c != '0') return false;
  }
  return true;
}

void check_number_text(double value) {
  const std::string text = trident::number_text(value);
  require(!text.empty() && (text[0] == ' ' || text[0] == '-'),
          "number_text of " + exact(value) + " lacks its sign position: '" + text + "'");
  if (!std::isfinite(value)) return;
  // " .0000000000000001234567890123456" is the longest fixed form (18);
  // "-1.234567890123456D-308" the longest scientific one (23).
  require(text.size() <= 23, "number_text of " + exact(value) + " is too long: '" + text + "'");
  require((value < 0) == (text[0] == '-'),
          "number_text of " + exact(value) + " has the wrong sign: '" + text + "'");

  const double read_back = trident::parse_number(text);
  char sixteen[40];
  std::snprintf(sixteen, sizeof sixteen, "%.15e", value);
  const double expected = std::strtod(sixteen, nullptr);
  if (read_back == expected) return;
  // An exact tie may be rounded either way: then one unit of the 16th digit.
  const bool fair_tie =
      is_decimal_tie(std::fabs(value)) && std::fabs(read_back - value) <= std::fabs(value) * 1e-15;
  require(fair_tie, "parse_number(number_text(" + exact(value) + ")) = '" + text + "' read as " +
                        exact(read_back) + ", not the 16-digit " + sixteen);
}

void check_format_using(double value, int m, int f, bool point) {
  std::string pattern(static_cast<std::size_t>(m), '#');
  if (point) pattern += '.' + std::string(static_cast<std::size_t>(f), '#');
  if (!point) f = 0;
  const std::string text = trident::format_using(pattern, value);
  const std::string what =
      "format_using(\"" + pattern + "\", " + exact(value) + ") = '" + text + "'";
  const std::size_t width = static_cast<std::size_t>(m + (point ? 1 + f : 0));
  const bool marked = !text.empty() && text[0] == '%';
  require(marked || text.size() == width, what + ": not the width of its field");
  if (!std::isfinite(value)) return;

  // The positions the rounded value needs: its digits before the point
  // (none below 1) and the "-".
  const double half_unit = 0.5 * std::pow(10.0, -f);
  const double magnitude = std::fabs(value);
  const int sign_positions = value < 0 ? 1 : 0;
  const int integer_room = m - sign_positions;  // digits the field leaves before the point
  const double room =
      integer_room < 0 ? -1.0 : (integer_room == 0 ? 1.0 : std::pow(10.0, integer_room));
  const double margin = 1e-12;
  if ((magnitude + half_unit) * (1 + margin) < room) {
    require(!marked, what + ": the value fits its field");
  }
  if (room < 0 || (magnitude - half_unit) * (1 - margin) >= std::max(room, 1.0)) {
    require(marked, what + ": the value is wider than its field");
  }

  // The text, without its mark, reads back as the value rounded to f places
  // (the scientific form of a much wider value aside).
  const std::string digits = marked ? text.substr(1) : text;
  if (digits.find_first_of("DdEe") != std::string::npos) return;
  const double read_back = trident::parse_number(digits);
  require(std::fabs(read_back - value) <= half_unit * (1 + margin) + magnitude * 1e-15,
          what + ": reads back as " + exact(read_back));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < sizeof(double)) return -1;
  double value;
  std::memcpy(&value, data, sizeof value);
  check_number_text(value);

  const int m = size > 8 ? data[8] % 13 : 2;
  const bool point = size > 9 ? (data[9] & 0x80) == 0 : true;
  const int f = size > 9 ? (data[9] & 0x7F) % 11 : 2;
  if (m == 0 && !point) return -1;  // no field at all
  check_format_using(value, m, f, point);
  // The three fields the panel and the eyepiece lines write.
  check_format_using(value, 2, 2, true);
  check_format_using(value, 3, 1, true);
  check_format_using(value, 4, 0, false);
  return 0;
}
