#include "console/number_text.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace trident {

namespace {

bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

NumberReading read_number(std::string_view text) {
  // The characters of the number, blanks removed, in the form strtod reads.
  std::string cleaned;
  bool mantissa_digits = false;
  bool seen_point = false;
  bool in_exponent = false;
  bool exponent_sign_allowed = false;
  bool exponent_digits = false;
  std::string exponent;
  std::size_t end = 0;
  for (; end < text.size(); ++end) {
    const char c = text[end];
    if (is_blank(c)) continue;
    if (!in_exponent) {
      if ((c == '+' || c == '-') && cleaned.empty()) {
        cleaned += c;
      } else if (is_digit(c)) {
        cleaned += c;
        mantissa_digits = true;
      } else if (c == '.' && !seen_point) {
        cleaned += c;
        seen_point = true;
      } else if (c == 'e' || c == 'E' || c == 'd' || c == 'D') {
        in_exponent = true;
        exponent_sign_allowed = true;
      } else {
        break;
      }
    } else {
      if ((c == '+' || c == '-') && exponent_sign_allowed) {
        exponent += c;
        exponent_sign_allowed = false;
      } else if (is_digit(c)) {
        exponent += c;
        exponent_digits = true;
        exponent_sign_allowed = false;
      } else {
        break;
      }
    }
  }
  NumberReading reading;
  reading.end = end;
  reading.has_digits = mantissa_digits;
  if (!mantissa_digits) return reading;
  if (exponent_digits) cleaned += "e" + exponent;
  // strtod rounds correctly and gives ±HUGE_VAL (infinity) for a number
  // beyond the doubles.
  reading.value = std::strtod(cleaned.c_str(), nullptr);
  return reading;
}

double parse_number(std::string_view text) {
  return read_number(text).value;
}

std::int16_t to_pixel(double value) {
  const double nearest = std::nearbyint(value);  // halves to even in the default rounding
  if (!(nearest >= std::numeric_limits<std::int16_t>::min() &&
        nearest <= std::numeric_limits<std::int16_t>::max())) {
    return off_screen_pixel;
  }
  return static_cast<std::int16_t>(nearest);
}

// The characters start .. start + count − 1 that lie within the text; a start
// before position 1 counts the positions that do not exist.
std::string substring(std::string_view text, int start, int count) {
  const long long first = std::max(1LL, static_cast<long long>(start));
  const long long last =
      std::min(static_cast<long long>(text.size()), static_cast<long long>(start) + count - 1);
  if (count <= 0 || first > last) return "";
  return std::string(
      text.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1)));
}

std::string upper_case(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return result;
}

// Codes are taken modulo 256, the range of an 8-bit character.
std::string character_of_code(int code) {
  return std::string(1, static_cast<char>(code & 0xFF));
}

// The empty text has no first character; it gives 0.
int code_of_character(std::string_view text) {
  return text.empty() ? 0 : static_cast<unsigned char>(text.front());
}

}  // namespace trident
