// The reading of typed numbers, the pixel rounding and the console's text
// helpers, each as a table of cases.

#include "console/number_text.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace trident {
namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();
// Serves only as an input: it equals nothing, itself included, so it could not be an expected
// value.
const double not_a_number = std::nan("");

struct ParseCase {
  const char* name;
  const char* text;
  double value;
};

// Blanks, tabs and line ends are skipped wherever they stand, and D means the same as E: "  - 4 .
// 5 E + 1" reads as -4.5E+1, which is -45. Reading stops at the first character that cannot
// continue the number, and what came before it counts, or 0 if there was no digit.
TEST(ParseNumber, ReadsTheNumberAtTheStart) {
  const ParseCase cases[] = {
      {"whole", "7", 7},
      {"empty", "", 0},
      {"decimal", "12.3456", 12.3456},
      {"blanks between digits", " 1989. 7", 1989.7},
      {"tab and line ends ignored", "\t1\r\n2", 12},
      {"stops at a letter", "3x", 3},
      {"point only", ".", 0},
      {"letter only", "x", 0},
      {"sign only", "-", 0},
      {"leading plus and point", "+.5", 0.5},
      {"E exponent", "-2.5e3", -2500},
      {"D exponent", "1D2", 100},
      {"lower-case d with sign", "1d-2", 0.01},
      {"blanks everywhere", "  - 4 . 5 E + 1", -45},
      {"exponent letter without digits", "1E", 1},
      {"exponent sign without digits", "1E+x", 1},
      {"exponent without a number", ".E5", 0},
      {"second point stops", "1.2.3", 1.2},
      {"second sign stops", "--5", 0},
      {"comma stops", "1,2", 1},
      {"correctly rounded", "0.1000000000000000055511151231257827", 0.1},
      {"hardest rounding near the smallest normal", "2.2250738585072011e-308",
       2.2250738585072011e-308},
      {"too large for a double", "1e999", infinity},
      {"too large, negative", "-1D999", -infinity},
      {"too small for a double", "1e-999", 0},
  };
  // The comparison is exact, with no tolerance, so the two rounding cases must match to the last
  // bit. A zero of either sign passes as 0.
  for (const ParseCase& c : cases) EXPECT_EQ(parse_number(c.text), c.value) << c.name;
}

// The text must come back unchanged, while the number may differ slightly, since the text need not
// carry every bit. The tolerance is scaled by the value because the values run from DBL_MIN to
// about 6e23.
TEST(ParseNumber, ReadsBackTheWrittenText) {
  const double values[] = {3.14159265358979, -1.0 / 3, 6.02214076e23, 1.5e-17,
                           12345.678,        -0.25,    DBL_MIN};
  for (const double value : values) {
    const std::string text = number_text(value);
    const double read_back = parse_number(text);
    EXPECT_EQ(number_text(read_back), text) << text;
    EXPECT_NEAR(read_back, value, std::fabs(value) * 1e-15) << text;
  }
}

TEST(ReadNumber, TellsWhereTheNumberStops) {
  struct Case {
    const char* name;
    const char* text;
    // Index of the first character not read, so it equals the text's length when everything was
    // used. In "1Ex" it is 2: the E is consumed although no exponent follows.
    std::size_t end;
    // Tells a typed zero from no number at all, which parse_number cannot do, as it gives 0 for
    // "." too.
    bool has_digits;
  } const cases[] = {
      {"all read", "12.5", 4, true},          {"trailing blanks read", "7  ", 3, true},
      {"stops at the letter", "3x", 1, true}, {"exponent letter is part of it", "1Ex", 2, true},
      {"no digits", " .", 2, false},
  };
  for (const Case& c : cases) {
    const NumberReading reading = read_number(c.text);
    EXPECT_EQ(reading.end, c.end) << c.name;
    EXPECT_EQ(reading.has_digits, c.has_digits) << c.name;
  }
}

// The range is applied after rounding, which decides the cases at its edges: 32767.5 goes to the
// even 32768 and is off the screen, while -32768.5 goes to the even -32768 and still fits.
// Infinities and not-a-number give off_screen_pixel as well.
TEST(ToPixel, RoundsHalvesToEven) {
  struct Case {
    const char* name;
    double value;
    std::int16_t pixel;
  } const cases[] = {
      {"below one half", 416.49999, 416},
      {"half to even below", 0.5, 0},
      {"half to even above", 1.5, 2},
      {"half to even, two and a half", 2.5, 2},
      {"negative half", -0.5, 0},
      {"negative one and a half", -1.5, -2},
      {"largest", 32767, 32767},
      {"rounds down to the largest", 32767.4, 32767},
      {"rounds past the largest", 32767.5, off_screen_pixel},
      {"smallest", -32768, -32768},
      {"half to even at the smallest", -32768.5, -32768},
      {"below the smallest", -32769, off_screen_pixel},
      {"far out", 1e300, off_screen_pixel},
      {"infinity", infinity, off_screen_pixel},
      {"negative infinity", -infinity, off_screen_pixel},
      {"not a number", not_a_number, off_screen_pixel},
  };
  for (const Case& c : cases) EXPECT_EQ(to_pixel(c.value), c.pixel) << c.name;
}

TEST(TextHelpers, CountPositionsFromOne) {
  struct Case {
    const char* name;
    // Counted from 1. Positions before the text use up the count: start 0 with count 2 covers
    // positions 0 and 1, and only the "N" is there.
    int start;
    int count;
    const char* result;
  } const cases[] = {
      {"from the start", 1, 3, "Nep"}, {"as far as the text reaches", 5, 10, "une"},
      {"beyond the end", 8, 1, ""},    {"no characters", 3, 0, ""},
      {"negative count", 3, -2, ""},   {"start before position 1", 0, 2, "N"},
  };
  for (const Case& c : cases) EXPECT_EQ(substring("Neptune", c.start, c.count), c.result) << c.name;

  EXPECT_EQ(upper_case("Triton 2a ~z"), "TRITON 2A ~Z");
  EXPECT_EQ(character_of_code(65), "A");
  // The expected string is built by length, since the literal "\0" would compare as an empty text.
  EXPECT_EQ(character_of_code(0), std::string(1, '\0'));
  // Codes wrap at 256: 322 gives the same character as 66.
  EXPECT_EQ(character_of_code(256 + 66), "B");
  EXPECT_EQ(code_of_character("Ab"), 65);
  // A byte above 127 must come out positive; read as a signed char it would be -1.
  EXPECT_EQ(code_of_character(std::string(1, '\xff')), 255);
  EXPECT_EQ(code_of_character(""), 0);
}

}  // namespace
}  // namespace trident
