#pragma once
// Number–text conversions of the console: the text forms in which every number
// of the panel, the dialogs and the echo lines is written (from the base
// layer, where the time and the geometry take them too), and the reading of
// typed numbers.

#include <cstdint>
#include <string>
#include <string_view>

#include "base/decimal_text.hpp"     // number_text, format_using, shortest_text, …
#include "base/fractional_part.hpp"  // frac_part

namespace trident {

// The double written at the start of a text: blanks, tabs and line ends are
// ignored anywhere, letters in any case, "E" or "D" exponents; reading stops
// at the first character that cannot continue the number; no digits give 0.
// A number too large for a double gives an infinity of its sign.
double parse_number(std::string_view text);

// What `parse_number` reads, and where it stopped: `end` is the position
// (from 0) of the first character that cannot continue the number, or the
// length of the text. Blanks and an exponent letter or sign without digits
// are part of what was read.
struct NumberReading {
  double value = 0;
  std::size_t end = 0;
  bool has_digits = false;  // the number has at least one digit before its exponent
};
NumberReading read_number(std::string_view text);

// The pixel value returned by `to_pixel` for a value that has no 16-bit
// pixel: outside -32768..32767, or NaN. It lies off every screen, so callers
// that clip against the screen or the plot treat it as off-screen.
inline constexpr std::int16_t off_screen_pixel = INT16_MIN;

// The 16-bit pixel coordinate nearest to a value, halves to even.
// Values outside -32768..32767 and NaN give `off_screen_pixel`.
std::int16_t to_pixel(double value);

// Text helpers of the console, with text positions counted from 1.
std::string substring(std::string_view text, int start, int count);
std::string upper_case(std::string_view text);
std::string character_of_code(int code);
int code_of_character(std::string_view text);  // code 0..255 of the first character

}  // namespace trident
