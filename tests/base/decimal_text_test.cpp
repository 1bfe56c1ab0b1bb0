// The decimal texts of numbers and the fractional part, each as a table of
// cases, with the standard library's conversions as the authority.

#include "base/decimal_text.hpp"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "base/fractional_part.hpp"

namespace trident {
namespace {

// Pins the decimal texts of doubles in two ways: tables of written-out cases fix the wording, and
// two sweeps over generated doubles compare with std::to_chars. sample_doubles feeds both sweeps
// and standard_text gives the strings they are held against. The tables stream the row's name into
// the failure message, while the sweeps count differences and print just the first ten. The
// fractional-part cases run as separate parameterized tests.
constexpr double infinity = std::numeric_limits<double>::infinity();
// NaN compares unequal even to itself, so the tests compare the text made from it.
const double not_a_number = std::nan("");

// Shared by the tables of number_text, shortest_text and shortest_plain_text.
struct TextCase {
  const char* name;
  double value;
  // The whole expected string, including the leading space that number_text puts where a minus
  // would stand.
  const char* text;
};

// The first character is a space or a minus, and zero loses its sign. Up to 16 places on either
// side of the point are written plainly; beyond that the D form takes over, with at least two
// exponent digits.
TEST(NumberText, WritesTheConsoleForm) {
  // The limit counts places, not size: 1.2345e-12 is 12345 units of 1e-16 and ends at the 16th
  // place, so it stays plain. 1.23456e-12 needs a 17th place and becomes 1.23456D-12.
  const TextCase cases[] = {
      {"whole", 7, " 7"},
      {"negative whole", -3, "-3"},
      {"one decimal", 12.5, " 12.5"},
      {"sum of whole and hundredths", 12 + 34.0 / 100, " 12.34"},
      {"no zero before the point", 0.25, " .25"},
      {"negative fraction", -0.25, "-.25"},
      {"half", 0.5, " .5"},
      {"third", 1.0 / 3, " .3333333333333333"},
      // The double nearest 2/3 is 0.66666666666666663: its 16-digit rounding ends in 6.
      {"two thirds", 2.0 / 3, " .6666666666666666"},
      {"binary noise dropped by 16 digits", 0.1, " .1"},
      {"16 digits before the point", 1e15, " 1000000000000000"},
      {"17 digits before the point", 1e16, " 1D+16"},
      {"16 places behind the point", 1e-16, " .0000000000000001"},
      {"17 places behind the point", 1.5e-17, " 1.5D-17"},
      {"16 places with several digits", 1.2345e-12, " .0000000000012345"},
      {"17 places with several digits", 1.23456e-12, " 1.23456D-12"},
      {"rounded to 16 digits", 123456789012345678.0, " 1.234567890123457D+17"},
      {"three-digit exponent", 1e100, " 1D+100"},
      {"three-digit negative exponent", -1e-100, "-1D-100"},
      {"zero", 0.0, " 0"},
      {"negative zero", -0.0, " 0"},
      {"largest double", DBL_MAX, " 1.797693134862316D+308"},
      {"most negative double", -DBL_MAX, "-1.797693134862316D+308"},
      {"smallest normal double", DBL_MIN, " 2.225073858507201D-308"},
      {"smallest subnormal double", std::numeric_limits<double>::denorm_min(),
       " 4.940656458412465D-324"},
      {"infinity", infinity, " INF"},
      {"negative infinity", -infinity, "-INF"},
      {"not a number", not_a_number, " NAN"},
  };
  // EXPECT_EQ lets the loop go on, so one run shows all failing rows.
  for (const TextCase& c : cases) EXPECT_EQ(number_text(c.value), c.text) << c.name;
}

// One call of format_using and its result, used for values that fit the field and for those that
// do not.
struct UsingCase {
  const char* name;
  // The # before the point also have to hold the minus sign: in ##.## the value -0.5 uses one for
  // the sign and one for the zero.
  const char* pattern;
  double value;
  const char* text;
};

// Rounding starts from the 16-digit decimal, not from the binary value. The double for 1.005 is
// about 1.00499999999999989, its 16-digit decimal is 1.005000000000000, and the half goes up to
// 1.01. A text that fits is as wide as the pattern.
TEST(FormatUsing, FillsTheField) {
  const UsingCase cases[] = {
      {"whole in hundredths", "##.##", 5, " 5.00"},
      {"zero before the point", "##.##", 0.5, " 0.50"},
      {"negative below one", "##.##", -0.5, "-0.50"},
      {"rounds down to zero", "##.##", 0.004, " 0.00"},
      {"negative rounded to zero keeps its sign", "##.##", -0.004, "-0.00"},
      {"negative zero", "##.##", -0.0, " 0.00"},
      {"half up on the decimal", "##.##", 12.345, "12.35"},
      // The doubles nearest 1.005 and 2.675 lie below them; their 16-digit decimals do not.
      {"half up although the double lies below", "#.##", 1.005, "1.01"},
      {"half up although the double lies below, again", "#.##", 2.675, "2.68"},
      {"carry into a new digit that fits", "##.##", 23.995, "24.00"},
      {"tenths", "###.#", 16.666, " 16.7"},
      {"tenths below one", "###.#", 0.05, "  0.1"},
      {"no point", "####", 507.9, " 508"},
      {"no point, below one half", "####", 0.4, "   0"},
      {"no point, one half", "####", 0.5, "   1"},
      {"smallest normal double", "##.##", DBL_MIN, " 0.00"},
  };
  for (const UsingCase& c : cases) EXPECT_EQ(format_using(c.pattern, c.value), c.text) << c.name;
}

// The width is judged after rounding: 99.995 has two digits before the point but becomes 100.00,
// which needs three. ##.## offers two positions, so 123456 is four over and stays plain, while
// 1234567 is five over and turns scientific. A minus counts as a position.
TEST(FormatUsing, MarksValuesWiderThanTheField) {
  const UsingCase cases[] = {
      {"carry out of the field", "##.##", 99.995, "%100.00"},
      {"sign does not fit", "##.##", -12.5, "%-12.50"},
      {"rounded up, no point", "####", 28346.5, "%28347"},
      {"four positions over", "##.##", 123456, "%123456.00"},
      {"four positions over with sign", "##.##", -12345, "%-12345.00"},
      // More than four positions over: the scientific form of number_text.
      {"five positions over", "##.##", 1234567, "%1.234567D+06"},
      {"five positions over with sign", "##.##", -123456, "%-1.23456D+05"},
      {"scientific, no point", "####", 1.2345e10, "%1.2345D+10"},
      {"scientific, negative", "####", -1.5e20, "%-1.5D+20"},
      {"largest double", "##.##", DBL_MAX, "%1.797693134862316D+308"},
      {"infinity", "##.##", infinity, "%INF"},
      {"negative infinity", "####", -infinity, "%-INF"},
      {"not a number", "###.#", not_a_number, "%NAN"},
  };
  for (const UsingCase& c : cases) EXPECT_EQ(format_using(c.pattern, c.value), c.text) << c.name;
}

// A tie goes to the plain form: 10000 and 1e+04 both take five characters. 1e10 would take eleven
// plainly against five for 1e+10.
TEST(ShortestText, WritesTheShorterOfThePlainAndTheExponentForm) {
  const TextCase cases[] = {
      {"needs 17 digits", 31.084797000000002, "31.084797000000002"},
      {"a tenth", 0.1, "0.1"},
      {"negative", -2.5, "-2.5"},
      {"negative zero keeps its sign", -0.0, "-0"},
      {"whole number plainly", 2451545, "2451545"},
      {"plain as long as the exponent form", 1e4, "10000"},
      {"exponent form shorter", 1e10, "1e+10"},
      {"small, plainly", 0.001, "0.001"},
      {"small, exponent form shorter", 1.5e-7, "1.5e-07"},
      {"three-digit exponent", 1e-300, "1e-300"},
      {"smallest subnormal", std::numeric_limits<double>::denorm_min(), "5e-324"},
      {"largest double", DBL_MAX, "1.7976931348623157e+308"},
      {"infinity", infinity, "inf"},
      {"negative infinity", -infinity, "-inf"},
      {"not a number", not_a_number, "nan"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(shortest_text(c.value), c.text) << c.name;
}

// For 1e23 the shortest digits padded with zeros would give a 1 and 23 zeros; the expected text is
// the exact value of the nearest double instead.
TEST(ShortestPlainText, NeverUsesAnExponent) {
  const TextCase cases[] = {
      {"Julian Day", 2451545.25, "2451545.25"},
      {"typed minutes", 8.03, "8.03"},
      {"large", 1e22, "10000000000000000000000"},
      // Beyond 2^53 the digits are those of the exact whole number.
      {"beyond 2^53", 1e23, "99999999999999991611392"},
      {"small", 1.25e-5, "0.0000125"},
      {"zero", 0.0, "0"},
      {"negative", -0.5, "-0.5"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(shortest_plain_text(c.value), c.text) << c.name;
}

TEST(FixedDecimalsText, RoundsTheExactBinaryValue) {
  struct Case {
    const char* name;
    double value;
    int decimals;
    const char* text;
  } const cases[] = {
      {"padded with zeros", 2.5, 2, "2.50"},
      {"the double nearest 2.675 lies below it", 2.675, 2, "2.67"},
      {"an exact half goes to even", 0.125, 2, "0.12"},
      {"no decimals, no point", 2.5, 0, "2"},
      {"negative rounded to zero keeps its sign", -0.0004, 3, "-0.000"},
      {"infinity", infinity, 3, "inf"},
      {"not a number", not_a_number, 3, "nan"},
  };
  for (const Case& c : cases) EXPECT_EQ(fixed_decimals_text(c.value, c.decimals), c.text) << c.name;
}

// The standard library's own conversions, where it has them, as the
// authority: the texts must keep every digit that they gave.
std::string standard_text(double value, std::chars_format format, int precision) {
  // The longest text asked for must fit, since the error code of the result is not read. The
  // largest double with sign and three decimals takes 314 characters.
  std::array<char, 1100> buffer{};
  // A negative precision asks for the shortest digits. An empty format selects the overload
  // without a format argument, which chooses between plain and exponent form itself.
  const auto result =
      precision < 0
          ? (format == std::chars_format{}
                 ? std::to_chars(buffer.data(), buffer.data() + buffer.size(), value)
                 : std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format))
          : std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format, precision);
  // to_chars writes no terminating NUL, so the returned end pointer sets the length.
  return std::string(buffer.data(), result.ptr);
}

// Doubles of every binary exponent, with random and with short decimal
// mantissas (whose shortest texts have few digits), and exact halves.
std::vector<double> sample_doubles() {
  // The fixed seed makes failures repeatable. The generator's sequence is set by the standard, but
  // that of uniform_int_distribution is not, so the second group can differ between standard
  // libraries.
  std::mt19937_64 random(20260101);
  std::vector<double> values;
  for (int i = 0; i < 40000; ++i) {
    // Random bits spread the exponent evenly over its range. The sign bit is cleared here and the
    // sign chosen from the index below.
    const std::uint64_t bits = random() & ~(std::uint64_t{1} << 63);
    const double value = std::bit_cast<double>(bits);
    // Bit patterns with all exponent bits set are infinities or NaNs and are dropped, so fewer
    // than 40000 values may be added.
    if (std::isfinite(value)) values.push_back(i % 2 == 0 ? value : -value);
  }
  std::uniform_int_distribution<int> digits(1, 99999);
  std::uniform_int_distribution<int> exponent(-30, 30);
  for (int i = 0; i < 20000; ++i) {
    // Text such as 31e-2 is parsed rather than computed, which gives the double for 0.31 without
    // the error of a multiplication.
    values.push_back(
        std::stod(std::to_string(digits(random)) + "e" + std::to_string(exponent(random))));
  }
  // This equals (2i + 1) / 2048, which a double holds exactly: i = 0 gives 0.00048828125.
  for (int i = 0; i < 2000; ++i) values.push_back((i + 0.5) / 1024);
  values.push_back(DBL_MAX);
  values.push_back(DBL_MIN);
  values.push_back(std::numeric_limits<double>::denorm_min());
  return values;
}

TEST(NumberTexts, KeepEveryDigitOfTheStandardConversions) {
  int differences = 0;
  for (const double value : sample_doubles()) {
    // The order must match that of written below. The first form appears again at the end because
    // write_shortest_text has to agree with shortest_text.
    const std::string expected[] = {
        standard_text(value, std::chars_format{}, -1),
        standard_text(value, std::chars_format::fixed, -1),
        standard_text(value, std::chars_format::fixed, 3),
        standard_text(value, std::chars_format{}, -1),
    };
    std::array<char, shortest_text_room> quick{};
    const std::string written[] = {
        shortest_text(value), shortest_plain_text(value), fixed_decimals_text(value, 3),
        std::string(quick.data(), write_shortest_text(quick.data(), value))};
    for (int form = 0; form < 4; ++form) {
      // The count rises just for differing texts, as && stops at an equal pair; after ten messages
      // the counting goes on silently.
      if (written[form] != expected[form] && ++differences <= 10) {
        ADD_FAILURE() << "form " << form << " of " << expected[0] << ": " << written[form]
                      << " instead of " << expected[form];
      }
    }
  }
  EXPECT_EQ(differences, 0);
}

// The console's 16-digit texts rest on the correctly rounded 16-digit
// decimal: number_text agrees with the standard library's scientific form
// at 15 digits behind the point.
TEST(NumberText, RestsOnTheCorrectlyRounded16DigitDecimal) {
  int differences = 0;
  for (const double value : sample_doubles()) {
    // Zero would fail falsely: stripping leading zeros below empties its digits, while the
    // standard form keeps one 0.
    if (value == 0) continue;
    const std::string scientific =
        standard_text(std::fabs(value), std::chars_format::scientific, 15);
    // Skips the point at index 1 and takes the 15 digits after it. For 0.1 that makes a 1 and
    // fifteen zeros, stripped to 1.
    std::string digits = scientific.substr(0, 1) + scientific.substr(2, 15);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const std::string text = number_text(value);
    std::string text_digits;
    // Sign, point and exponent are left out, so digits alone are compared and not the magnitude;
    // 12.34 becomes 1234.
    for (const char c : text.substr(0, text.find('D'))) {
      if (c >= '0' && c <= '9') text_digits += c;
    }
    text_digits.erase(0, std::min(text_digits.find_first_not_of('0'), text_digits.size()));
    while (text_digits.size() > 1 && text_digits.back() == '0') text_digits.pop_back();
    if (text_digits != digits && ++differences <= 10) {
      ADD_FAILURE() << scientific << ": " << text;
    }
  }
  EXPECT_EQ(differences, 0);
}

struct FracCase {
  const char* name;
  double x, fraction;
};
// GoogleTest prints a parameter through this operator; without it the message would show the
// struct's raw bytes.
std::ostream& operator<<(std::ostream& out, const FracCase& c) {
  return out << c.name;
}

// The names become parts of test names, which is why they use underscores instead of spaces.
const FracCase frac_cases[] = {
    {"positive", 2.75, 0.75},
    {"negative_keeps_sign", -2.75, -0.75},
    {"below_one", -0.5, -0.5},
    {"whole_number", 3, 0},
    {"zero", 0, 0},
    {"negative_zero", -0.0, 0},
    {"past_exact_integers", 1e300, 0},
};

class FracPart : public testing::TestWithParam<FracCase> {};

TEST_P(FracPart, IsXMinusXTruncated) {
  const FracCase& c = GetParam();
  EXPECT_EQ(frac_part(c.x), c.fraction);
}

INSTANTIATE_TEST_SUITE_P(Values, FracPart, testing::ValuesIn(frac_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace trident
