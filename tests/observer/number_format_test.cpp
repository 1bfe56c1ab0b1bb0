// The observer tables' numbers: the fixed forms are those of std::to_chars
// and the magnitudes those of the view's legend, also at and beside the
// halfway points where the quick way gives up.

#include "observer/number_format.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

namespace trident {
namespace {

// The library's fixed form, but for the sign of a value that rounds to
// zero, which a table does not show ("-0.00" is "0.00").
std::string library_fixed(double value, int decimals) {
  char buffer[400];
  const auto written =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  std::string text(buffer, written.ptr);
  if (text[0] == '-' && text.find_first_not_of("0.", 1) == std::string::npos) text.erase(0, 1);
  return text;
}

TEST(FixedText, IsTheLibrarysCorrectlyRoundedFixedForm) {
  struct Case {
    const char* name;
    double value;
    int decimals;
  } const cases[] = {
      {"an exact tie rounds to even", 0.125, 2},
      {"the double just above a tie", 0.12500000000000003, 2},
      {"a small negative keeps its sign", -0.001, 3},
      {"a small negative that rounds to zero", -0.001, 2},
      {"negative zero", -0.0, 2},
      {"a Julian Day", 2460554.515416667, 5},
      {"no decimals", 2.5, 0},
      {"beyond the quick range", 1e300, 2},
      {"infinity", HUGE_VAL, 2},
      {"NaN", NAN, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fixed_text(c.value, c.decimals, 0), library_fixed(c.value, c.decimals)) << c.name;
  }
  // Values near halfway points and anywhere, and every bit pattern.
  std::mt19937_64 random(17);
  for (int n = 0; n < 200000; ++n) {
    double value = 0;
    if (n % 3 == 0) {
      const auto bits = random();
      std::memcpy(&value, &bits, sizeof value);
    } else if (n % 3 == 1) {
      value = (std::uniform_int_distribution<int>(-99999, 99999)(random) + 0.5) / 100;
    } else {
      value = std::uniform_real_distribution<double>(-4e7, 4e7)(random);
    }
    for (const int decimals : {2, 5, 6}) {
      ASSERT_EQ(fixed_text(value, decimals, 0), library_fixed(value, decimals))
          << value << ", " << decimals << " decimals";
    }
  }
}

TEST(FixedText, SignlessZeroAndAnglesThatRoundTo360) {
  struct Case {
    const char* name;
    double value;
    int decimals;
    bool angle;
    const char* text;
  } const cases[] = {
      {"a rounded zero has no sign", -0.004, 2, false, "0.00"},
      {"nor at one decimal", -0.04, 1, false, "0.0"},
      {"a negative that shows keeps it", -0.005000001, 2, false, "-0.01"},
      {"an angle just short of 360", 359.9975, 2, true, "0.00"},
      {"at one decimal", 359.96, 1, true, "0.0"},
      {"at three", 359.9996, 3, true, "0.000"},
      {"an angle that stays below", 359.994, 2, true, "359.99"},
      {"an angle's rounded zero", -0.001, 2, true, "0.00"},
      {"a plain number may be 360", 359.9975, 2, false, "360.00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(
        c.angle ? fixed_angle_text(c.value, c.decimals, 0) : fixed_text(c.value, c.decimals, 0),
        c.text)
        << c.name;
  }
}

TEST(MagnitudeText, IsTheLegendsText) {
  std::mt19937_64 random(18);
  for (int n = 0; n < 100000; ++n) {
    double magnitude = std::uniform_real_distribution<double>(-5, 120)(random);
    // Every other one on a halfway point of the hundredths, or beside it.
    if (n % 2 == 0) magnitude = std::round(magnitude * 100) / 100 + 0.005;
    std::string text;
    append_magnitude(text, magnitude);
    ASSERT_EQ(text, format_using("##.##", magnitude)) << magnitude;
  }
}

// The CSV rows' quick shortest form is shortest_text's, character for
// character: on the edges where the plain and the exponent forms trade
// places or tie, about 2^53, for the specials, and on doubles of every
// exponent drawn at random.
TEST(ShortestText, AppendedIsTheShortestText) {
  const double edges[] = {0.0,
                          -0.0,
                          1e-5,
                          0.0001,
                          0.001,
                          1.5e-4,
                          123456789012345680.0,
                          1e15,
                          1e16,
                          1e21,
                          9007199254740991.0,
                          9007199254740992.0,
                          9007199254740994.0,
                          -9007199254740996.0,
                          5e-324,
                          1.7976931348623157e308,
                          0.24666666666666667,
                          -31.177903780985904,
                          HUGE_VAL,
                          -HUGE_VAL,
                          std::nan(""),
                          -std::nan("")};
  for (const double value : edges) {
    std::string text = "x,";
    append_shortest_text(text, value);
    EXPECT_EQ(text, "x," + shortest_text(value)) << value;
  }
  std::mt19937_64 random(53);
  for (int n = 0; n < 100000; ++n) {
    const std::uint64_t bits = random();
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    // Half of them at the sizes of a table's numbers.
    if (n % 2 == 0 && std::isnormal(value))
      value = std::ldexp(value, -std::ilogb(value) + n % 64 - 20);
    std::string text;
    append_shortest_text(text, value);
    ASSERT_EQ(text, shortest_text(value)) << value;
  }
}

// A line written at a cursor whose room was counted short (none at all)
// grows as it goes: the same text as appended piece by piece, and under
// the address sanitizer no byte written past the line.
TEST(LineCursor, ARoomCountedShortGrowsTheLine) {
  std::string expected = "row";
  std::string line = "row";
  LineCursor cursor(line, 0);
  for (int n = 0; n < 40; ++n) {
    const double value = -31.177903780985904 * (n + 1) / 7;
    cursor.put(',');
    cursor.put("label");
    cursor.put_shortest_text(value);
    expected += ",label";
    append_shortest_text(expected, value);
  }
  cursor.done();
  EXPECT_EQ(line, expected);
}

}  // namespace
}  // namespace trident
