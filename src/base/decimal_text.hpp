#pragma once
// The decimal texts in which every number is written: the panel's and the
// dialogs' numbers, the clock's digits, the tables and the state dump. They
// come from {fmt}'s correctly rounded conversions in every build, so the
// desktop's and the browser's standard libraries give the same digits.

#include <cstddef>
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

// The longest text shortest_text writes: "-2.2250738585072014e-308".
inline constexpr std::size_t shortest_text_length_max = 24;
// What write_shortest_text may write on: it copies whole blocks of digits
// past the text's end.
inline constexpr std::size_t shortest_text_room = 48;

// shortest_text(value), character for character, written at `out`, which
// has room for shortest_text_room characters; returns the end of the text.
// One conversion of the shortest digits and no string of its own, for the
// tables that write a few dozen numbers a row.
char* write_shortest_text(char* out, double value);

// The same shortest decimal, always without an exponent: "10000000000",
// "0.000125", "-0.5". "inf", "-inf" and "nan" for the others.
std::string shortest_plain_text(double value);

// The decimal with exactly `decimals` digits behind the point (none, and no
// point, for 0 or fewer), rounded correctly from the double's exact binary
// value, halves to even: "2.50", "-0.001". "inf", "-inf" and "nan" for the
// others.
std::string fixed_decimals_text(double value, int decimals);

}  // namespace trident
