#include "base/decimal_text.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace trident {

namespace {

// The 16-significant-digit decimal of a finite, non-zero magnitude:
// |v| = 0.d1 d2 … dn × 10^point, trailing zero digits dropped (1 ≤ n ≤ 16).
struct Decimal16 {
  std::string digits;
  int point = 0;
};

// The decimal comes from a correctly rounding conversion of the double's
// exact binary value, so no digit is lost to binary arithmetic on the way.
Decimal16 decimal16(double magnitude) {
  // "d.ddddddddddddddde±XX": one digit, the point, 15 digits, the exponent.
  const std::string text = fmt::format("{:.15e}", magnitude);
  const std::size_t exponent_at = text.find('e');
  Decimal16 result;
  result.digits.push_back(text[0]);
  result.digits.append(text, 2, exponent_at - 2);
  result.point = std::atoi(text.c_str() + exponent_at + 1) + 1;
  while (result.digits.size() > 1 && result.digits.back() == '0') result.digits.pop_back();
  return result;
}

// The shortest decimal that reads back as the same double, of a finite
// magnitude: |v| = 0.d1 d2 … dn × 10^point, no trailing zero digit; "0" with
// point 1 for zero.
struct ShortestDecimal {
  std::string digits;
  int point = 0;
};

// {fmt} writes the shortest digits either plainly ("1234.5", "0.001") or with
// an exponent ("1.2345e+20"); both are read back into digits and point.
ShortestDecimal shortest_decimal(double magnitude) {
  const std::string text = fmt::format("{}", magnitude);
  const std::size_t exponent_at = text.find('e');
  const std::string mantissa = text.substr(0, exponent_at);
  const int exponent =
      exponent_at == std::string::npos ? 0 : std::atoi(text.c_str() + exponent_at + 1);
  const std::size_t point_at = std::min(mantissa.find('.'), mantissa.size());
  ShortestDecimal result;
  for (const char c : mantissa) {
    if (c != '.') result.digits.push_back(c);
  }
  result.point = static_cast<int>(point_at) + exponent;
  // Leading zeros ("0.001") move the point; trailing ones ("1000") are implied by it.
  const std::size_t first = result.digits.find_first_not_of('0');
  if (first == std::string::npos) return {"0", 1};
  result.digits.erase(0, first);
  result.point -= static_cast<int>(first);
  while (result.digits.size() > 1 && result.digits.back() == '0') result.digits.pop_back();
  return result;
}

// The plain form of the shortest decimal of a finite magnitude: "1234.5",
// "0.00125", "1000". From 2^53 on every double is a whole number and the
// plain form has as many digits as its exact value: of the texts of that
// length that read back as the double, the exact one is written, as the
// nearest.
std::string plain_text(double magnitude, const ShortestDecimal& decimal) {
  constexpr double first_spaced_whole = 9007199254740992.0;  // 2^53
  if (magnitude >= first_spaced_whole) return fmt::format("{:.0f}", magnitude);
  const int n = static_cast<int>(decimal.digits.size());
  const int k = decimal.point;
  if (k >= n) return decimal.digits + std::string(static_cast<std::size_t>(k - n), '0');
  if (k > 0) {
    return decimal.digits.substr(0, static_cast<std::size_t>(k)) + "." +
           decimal.digits.substr(static_cast<std::size_t>(k));
  }
  return "0." + std::string(static_cast<std::size_t>(-k), '0') + decimal.digits;
}

// The exponent form of a shortest decimal: "1.2345e+20", "5e-324"; the
// exponent has at least two digits.
std::string exponent_text(const ShortestDecimal& decimal) {
  std::string text(1, decimal.digits[0]);
  if (decimal.digits.size() > 1) {
    text += '.';
    text.append(decimal.digits, 1);
  }
  const int exponent = decimal.point - 1;
  text += 'e';
  text += exponent < 0 ? '-' : '+';
  const int magnitude = std::abs(exponent);
  if (magnitude < 10) text += '0';
  text += std::to_string(magnitude);
  return text;
}

// The scientific form of a decimal without its sign position: "1.5D-17".
// The exponent has two digits, three from 100 on.
std::string scientific_text(const Decimal16& decimal) {
  std::string text(1, decimal.digits[0]);
  if (decimal.digits.size() > 1) {
    text += '.';
    text.append(decimal.digits, 1);
  }
  const int exponent = decimal.point - 1;
  text += 'D';
  text += exponent < 0 ? '-' : '+';
  const int magnitude = std::abs(exponent);
  if (magnitude < 10) text += '0';
  text += std::to_string(magnitude);
  return text;
}

// The number_text of a finite non-zero magnitude, without its sign position.
std::string magnitude_text(const Decimal16& decimal) {
  const int n = static_cast<int>(decimal.digits.size());
  const int k = decimal.point;
  if (k > 16 || n - k > 16) return scientific_text(decimal);
  if (k >= n) return decimal.digits + std::string(static_cast<std::size_t>(k - n), '0');
  if (k > 0) {
    return decimal.digits.substr(0, static_cast<std::size_t>(k)) + "." +
           decimal.digits.substr(static_cast<std::size_t>(k));
  }
  return "." + std::string(static_cast<std::size_t>(-k), '0') + decimal.digits;
}

// Adds one to a string of decimal digits, carrying to the left.
void increment_digits(std::string& digits) {
  for (auto position = digits.rbegin(); position != digits.rend(); ++position) {
    if (*position != '9') {
      ++*position;
      return;
    }
    *position = '0';
  }
  digits.insert(digits.begin(), '1');
}

// The two digits of each whole number 0 to 99, in turn.
constexpr char digit_pairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// 10^0 to 10^19.
constexpr std::uint64_t powers_of_ten[] = {1,
                                           10,
                                           100,
                                           1000,
                                           10000,
                                           100000,
                                           1000000,
                                           10000000,
                                           100000000,
                                           1000000000,
                                           10000000000,
                                           100000000000,
                                           1000000000000,
                                           10000000000000,
                                           100000000000000,
                                           1000000000000000,
                                           10000000000000000,
                                           100000000000000000,
                                           1000000000000000000,
                                           10000000000000000000u};

// The number of decimal digits of n > 0.
int decimal_length(std::uint64_t n) {
  // log10(2) ≈ 1233 / 4096: the bits give the length or one less.
  const int guess = (64 - std::countl_zero(n)) * 1233 >> 12;
  return guess + (n >= powers_of_ten[guess] ? 1 : 0);
}

// The eight digits of n < 10^8, leading zeros included, at `at`: n / 10^6
// as a number with 32 bits behind the point, a little above it (by less
// than 10^-6, so no digit changes), then two digits a time by products
// with 100 (checked for every n).
[[gnu::always_inline]] inline void put_eight_digits(char* at, std::uint32_t n) {
  constexpr std::uint64_t scale = 281474977;  // 2^48 / 10^6, rounded up
  constexpr std::uint64_t fraction = 0xffffffff;
  std::uint64_t y = ((n * scale) >> 16) + 1;
  std::memcpy(at, digit_pairs + 2 * (y >> 32), 2);
  y = (y & fraction) * 100;
  std::memcpy(at + 2, digit_pairs + 2 * (y >> 32), 2);
  y = (y & fraction) * 100;
  std::memcpy(at + 4, digit_pairs + 2 * (y >> 32), 2);
  y = (y & fraction) * 100;
  std::memcpy(at + 6, digit_pairs + 2 * (y >> 32), 2);
}

// The digits of a shortest decimal: n < 10^17 in 24 places, right-aligned
// (leading zeros before them), and room to read on past them.
struct DigitBlock {
  explicit DigitBlock(std::uint64_t n) {
    constexpr std::uint64_t eight_digits = 100000000;
    const std::uint64_t high = n / eight_digits;
    put_eight_digits(chars + 16, static_cast<std::uint32_t>(n - high * eight_digits));
    if (high > 0) {
      const std::uint64_t top = high / eight_digits;
      put_eight_digits(chars + 8, static_cast<std::uint32_t>(high - top * eight_digits));
      if (top > 0) chars[7] = static_cast<char>('0' + top);  // n < 10^17
    }
  }
  // The last `length` of the 24 digits.
  const char* last(int length) const { return chars + 24 - length; }
  char chars[48] = {};
};

}  // namespace

// Infinities and NaN, which the computing parts can produce at extreme zoom,
// are written " INF", "-INF" and " NAN": short, in the sign-position layout of
// every other number, and never mistaken for a digit string.
std::string number_text(double value) {
  if (std::isnan(value)) return " NAN";
  const std::string sign = value < 0 ? "-" : " ";
  if (std::isinf(value)) return sign + "INF";
  if (value == 0) return " 0";
  const double magnitude = std::fabs(value);
  if (magnitude < 1e15 && magnitude == std::floor(magnitude)) {
    // A whole number of up to 15 digits is its own 16-digit decimal: its
    // digits, as a date's day, month and year are written.
    char digits[24];
    const auto written =
        std::to_chars(digits, digits + sizeof digits, static_cast<std::int64_t>(magnitude));
    return sign + std::string(digits, written.ptr);
  }
  return sign + magnitude_text(decimal16(magnitude));
}

// A value that would need more than four positions beyond its field is
// written "%" followed by the scientific form of number_text with no sign
// blank, the "-" kept: 1.2345e10 in "####" is "%1.2345D+10", −1.5e20 is
// "%-1.5D+20". Infinities and NaN are "%INF", "%-INF" and "%NAN" in every
// field. Characters of the pattern other than "#" and the first "." are not
// counted.
std::string format_using(std::string_view pattern, double value) {
  int before_point = 0;  // m: "#" before the point
  int after_point = 0;   // f: "#" after it
  bool has_point = false;
  for (const char c : pattern) {
    if (c == '.' && !has_point) {
      has_point = true;
    } else if (c == '#') {
      (has_point ? after_point : before_point) += 1;
    }
  }

  if (std::isnan(value)) return "%NAN";
  const bool negative = value < 0;
  const std::string sign = negative ? "-" : "";
  if (std::isinf(value)) return "%" + sign + "INF";

  // The kept units: |v| cut after f digits behind the point, as a whole
  // number of units of 10^-f, rounded half up on the 16-digit decimal.
  std::string units = "0";
  Decimal16 decimal;
  // Away from the halfway points the 16-digit decimal and the double itself
  // round to the same units: |v| × 10^f lies within a few units of its 16th
  // digit of either, far below what separates it from a halfway point. The
  // units then come from the product, with no decimal conversion.
  // Only units that fit the field's positions are taken this way, so the
  // scientific form, which needs the decimal, is never asked for.
  constexpr double powers_of_ten[] = {1,   10,  100,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const int positions = before_point + after_point;
  const double scaled = after_point <= 9 ? std::fabs(value) * powers_of_ten[after_point] : HUGE_VAL;
  const double whole = std::floor(scaled + 0.5);
  const bool from_product = value != 0 && scaled < 1e15 && positions <= 15 &&
                            whole < powers_of_ten[positions] &&
                            0.5 - std::fabs(scaled - whole) > 1e-14 * scaled + 1e-300;
  if (from_product) {
    char digits[24];
    const auto written =
        std::to_chars(digits, digits + sizeof digits, static_cast<std::int64_t>(whole));
    units.assign(digits, written.ptr);
  } else if (value != 0) {
    decimal = decimal16(std::fabs(value));
    const int kept = decimal.point + after_point;  // digits of the decimal that are kept
    const int n = static_cast<int>(decimal.digits.size());
    if (kept > 0) {
      units = decimal.digits.substr(0, static_cast<std::size_t>(std::min(kept, n)));
      if (kept > n) units.append(static_cast<std::size_t>(kept - n), '0');
      if (kept < n && decimal.digits[static_cast<std::size_t>(kept)] >= '5')
        increment_digits(units);
    } else if (kept == 0 && decimal.digits[0] >= '5') {
      units = "1";
    }
  }

  // Split the units into the integer part (i digits, none below 1) and
  // exactly f fraction digits.
  if (units.size() < static_cast<std::size_t>(after_point) + 1) {
    units.insert(0, static_cast<std::size_t>(after_point) + 1 - units.size(), '0');
  }
  const std::size_t integer_length = units.size() - static_cast<std::size_t>(after_point);
  std::string integer_part = units.substr(0, integer_length);
  const std::string fraction_part = units.substr(integer_length);
  if (integer_part == "0") integer_part.clear();
  const int i = static_cast<int>(integer_part.size());

  const int needed = i + (negative ? 1 : 0);
  const std::string fraction_text = has_point ? "." + fraction_part : "";
  if (needed <= before_point) {
    int blanks = before_point - needed;
    if (i == 0 && blanks >= 1) {
      --blanks;
      integer_part = "0";
    }
    return std::string(static_cast<std::size_t>(blanks), ' ') + sign + integer_part + fraction_text;
  }
  if (needed - before_point <= 4) return "%" + sign + integer_part + fraction_text;
  return "%" + sign + scientific_text(decimal);
}

// Of the plain and the exponent form, the shorter; the plain one when both
// are as long.
std::string shortest_text(double value) {
  if (std::isnan(value)) return "nan";
  const std::string sign = std::signbit(value) ? "-" : "";
  if (std::isinf(value)) return sign + "inf";
  const double magnitude = std::fabs(value);
  const ShortestDecimal decimal = shortest_decimal(magnitude);
  const std::string plain = plain_text(magnitude, decimal);
  const std::string exponent = exponent_text(decimal);
  return sign + (exponent.size() < plain.size() ? exponent : plain);
}

char* write_shortest_text(char* out, double value) {
  // From 2^53 on the plain form has the exact whole number's digits, which
  // the shortest digits do not give; there, and for infinities and NaN, the
  // text is shortest_text's own.
  constexpr double first_spaced_whole = 9007199254740992.0;  // 2^53
  const double magnitude = std::fabs(value);
  if (!(magnitude < first_spaced_whole)) {
    const std::string text = shortest_text(value);
    return std::copy(text.begin(), text.end(), out);
  }
  if (std::signbit(value)) *out++ = '-';
  if (magnitude == 0) {
    *out++ = '0';
    return out;
  }
  // The shortest digits that read back as the double (Dragonbox), as a
  // whole number times a power of ten.
  const auto shortest = fmt::detail::dragonbox::to_decimal(magnitude);
  std::uint64_t significand = shortest.significand;
  int exponent = shortest.exponent;
  while (significand % 10 == 0) {
    significand /= 10;
    ++exponent;
  }
  const int n = decimal_length(significand);
  const DigitBlock block(significand);
  const char* const digits = block.last(n);
  const int point = n + exponent;  // |v| = 0.d1 d2 … dn × 10^point
  const int power = point - 1;     // the exponent form's: d1.d2 … dn × 10^power
  const int power_digits = power >= 100 || power <= -100 ? 3 : 2;
  const int exponent_length = n + (n > 1 ? 1 : 0) + 2 + power_digits;
  const int plain_length = exponent >= 0 ? point : (point > 0 ? n + 1 : 2 - point + n);
  // Blocks of 24 and 16 characters are copied whole (the room allows it)
  // and the end put after the text's last.
  if (plain_length <= exponent_length) {
    if (exponent >= 0) {
      // A whole number: at most 16 digits, then zeros.
      std::memcpy(out, digits, 16);
      std::memset(out + n, '0', 8);
      return out + point;
    }
    if (point > 0) {
      std::memcpy(out, digits, 16);
      out[point] = '.';
      std::memcpy(out + point + 1, digits + point, 16);
      return out + n + 1;
    }
    // At most three zeros after the point: one more needs the exponent.
    std::memcpy(out, "0.000", 5);
    std::memcpy(out + 2 - point, digits, 24);
    return out + plain_length;
  }
  out[0] = digits[0];
  out[1] = '.';
  std::memcpy(out + 2, digits + 1, 16);
  out += n > 1 ? n + 1 : 1;
  *out++ = 'e';
  *out++ = power < 0 ? '-' : '+';
  const int power_magnitude = power < 0 ? -power : power;
  if (power_digits == 3) *out++ = static_cast<char>('0' + power_magnitude / 100);
  std::memcpy(out, digit_pairs + 2 * (power_magnitude % 100), 2);
  return out + 2;
}

std::string shortest_plain_text(double value) {
  if (std::isnan(value)) return "nan";
  const std::string sign = std::signbit(value) ? "-" : "";
  if (std::isinf(value)) return sign + "inf";
  const double magnitude = std::fabs(value);
  return sign + plain_text(magnitude, shortest_decimal(magnitude));
}

std::string fixed_decimals_text(double value, int decimals) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  return fmt::format("{:.{}f}", value, std::max(decimals, 0));
}
}  // namespace trident
