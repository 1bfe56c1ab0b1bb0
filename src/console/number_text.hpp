#pragma once
// Number–text conversions of the console: the text forms in which every number
// of the panel, the dialogs and the echo lines is written, and the reading of
// typed numbers.

#include <cstdint>
#include <string>
#include <string_view>

namespace trident {

// The text of a double as the console writes it: a sign position ("-" or a
// blank), then the 16-significant-digit decimal without trailing zeros and
// without a "0" before the point (" .25"), or the scientific form " 1D+16"
// when the fixed form would need more than 16 positions on either side of
// the point. Infinities and NaN have texts of their own (never a crash).
std::string number_text(double value);

// The text of a double in a field pattern of "#" with at most one "."
// ("##.##", "###.#", "####"), rounded half up on the 16-digit decimal; a
// value wider than its field is written with a leading "%".
std::string format_using(std::string_view pattern, double value);

// The shortest decimal that reads back as the same double ("31.084797000000002"
// when that is what it takes), for what programs read: the state dump, the
// observer tools' CSV tables. "inf", "-inf" and "nan" for the others.
std::string shortest_text(double value);

// The same shortest decimal, always without an exponent: "10000000000",
// "0.000125", "-0.5". "inf", "-inf" and "nan" for the others.
std::string shortest_plain_text(double value);

// The decimal with exactly `decimals` digits behind the point (none, and no
// point, for 0 or fewer), rounded correctly from the double's exact binary
// value, halves to even: "2.50", "-0.001". "inf", "-inf" and "nan" for the
// others.
std::string fixed_decimals_text(double value, int decimals);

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

// The signed fractional part: x minus x truncated toward zero; 0 stays 0.
// The clock's minutes and the reduction of angles to one turn both take it.
double frac_part(double x);

// Text helpers of the console, with text positions counted from 1.
std::string substring(std::string_view text, int start, int count);
std::string upper_case(std::string_view text);
std::string character_of_code(int code);
int code_of_character(std::string_view text);  // code 0..255 of the first character

}  // namespace trident
