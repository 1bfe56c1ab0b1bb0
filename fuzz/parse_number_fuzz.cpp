// parse_number on arbitrary text, checked against an independent reading:
// blanks dropped, the longest prefix of the number's grammar, then the C
// library's correctly rounding strtod.

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "console/number_text.hpp"
#include "fuzz_support.hpp"

namespace {

bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// The value the text must give, or nothing where the reading of a text is
// a matter of choice (an exponent after a mantissa without digits, ".e5").
std::optional<double> expected_number(std::string_view text) {
  std::string s;
  for (const char c : text) {
    if (!is_blank(c)) s += c;
  }
  std::size_t at = 0;
  std::string number;
  if (at < s.size() && (s[at] == '+' || s[at] == '-')) number += s[at++];
  bool mantissa_digits = false;
  while (at < s.size() && is_digit(s[at])) {
    number += s[at++];
    mantissa_digits = true;
  }
  if (at < s.size() && s[at] == '.') {
    number += s[at++];
    while (at < s.size() && is_digit(s[at])) {
      number += s[at++];
      mantissa_digits = true;
    }
  }
  const bool exponent_letter =
      at < s.size() && (s[at] == 'e' || s[at] == 'E' || s[at] == 'd' || s[at] == 'D');
  if (!mantissa_digits) {
    if (exponent_letter) return std::nullopt;
    return 0.0;
  }
  if (exponent_letter) {
    std::size_t q = at + 1;
    std::string exponent = "e";
    if (q < s.size() && (s[q] == '+' || s[q] == '-')) exponent += s[q++];
    if (q < s.size() && is_digit(s[q])) {
      while (q < s.size() && is_digit(s[q])) exponent += s[q++];
      number += exponent;
    }
  }
  return std::strtod(number.c_str(), nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const double value = trident::parse_number(text);
  trident::fuzz::require(!std::isnan(value), "parse_number gave NaN");
  if (const std::optional<double> expected = expected_number(text)) {
    trident::fuzz::require(value == *expected, "parse_number gave " + trident::fuzz::exact(value) +
                                                   ", the correctly rounded reading is " +
                                                   trident::fuzz::exact(*expected));
  }
  return 0;
}
