#include "observer/number_format.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "base/decimal_text.hpp"

namespace trident {

namespace {

// Wide enough for the fixed form of any double with a few decimals.
using FixedBuffer = std::array<char, 400>;

constexpr double powers_of_ten[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};

// The digits of n, at least `digits` of them (leading zeros), backwards
// from `end`; returns the first.
char* whole_number_backwards(char* end, std::uint64_t n, int digits) {
  char* p = end;
  while (n > 0 || digits > 0) {
    *--p = static_cast<char>('0' + n % 10);
    n /= 10;
    --digits;
  }
  return p;
}

// The fixed form of `value` with `decimals` digits behind the point, into
// `buffer`; returns its length.
std::size_t fixed_chars(FixedBuffer& buffer, double value, int decimals) {
  if (decimals >= 0 && decimals <= 9 && std::isfinite(value)) {
    // |value| × 10^decimals rounds by at most half a unit in its last
    // place; when the product lies farther than a unit of that place from
    // the halfway point between two whole numbers, the exact product rounds
    // to the same whole number, which holds the digits.
    const double scaled = std::fabs(value) * powers_of_ten[decimals];
    if (scaled < 1e15) {
      const double whole = std::floor(scaled + 0.5);
      if (0.5 - std::fabs(scaled - whole) > scaled * 1e-15 + 1e-300) {
        char digits[32];
        char* const end = digits + sizeof digits;
        char* first = whole_number_backwards(end, static_cast<std::uint64_t>(whole), decimals + 1);
        std::size_t length = 0;
        if (std::signbit(value)) buffer[length++] = '-';
        const std::ptrdiff_t integer_digits = (end - first) - decimals;
        for (std::ptrdiff_t i = 0; i < integer_digits; ++i) buffer[length++] = *first++;
        if (decimals > 0) buffer[length++] = '.';
        while (first < end) buffer[length++] = *first++;
        // A value that rounds to zero is written without a sign.
        if (whole == 0 && buffer[0] == '-') {
          std::copy(buffer.begin() + 1, buffer.begin() + length, buffer.begin());
          --length;
        }
        return length;
      }
    }
  }
  // Near a halfway point, or for large values, the console's correctly
  // rounded decimal decides.
  // (No number at all keeps its sign, as the library writes it.)
  std::string text = std::isnan(value) ? (std::signbit(value) ? "-nan" : "nan")
                                       : fixed_decimals_text(value, decimals);
  if (text.size() > 1 && text[0] == '-' && text.find_first_not_of("0.", 1) == std::string::npos) {
    text.erase(0, 1);
  }
  const std::size_t length = std::min(text.size(), buffer.size());
  std::copy_n(text.begin(), length, buffer.begin());
  return length;
}

}  // namespace

std::string fixed_text(double value, int decimals, int width) {
  std::string text;
  append_fixed(text, value, decimals, static_cast<std::size_t>(width));
  return text;
}

void append_fixed(std::string& line, double value, int decimals, std::size_t width) {
  FixedBuffer buffer;
  const std::size_t length = fixed_chars(buffer, value, decimals);
  append_padded_left(line, std::string_view(buffer.data(), length), width);
}

std::string fixed_angle_text(double degrees, int decimals, int width) {
  std::string text;
  append_fixed_angle(text, degrees, decimals, static_cast<std::size_t>(width));
  return text;
}

void append_fixed_angle(std::string& line, double degrees, int decimals, std::size_t width) {
  FixedBuffer buffer;
  std::size_t length = fixed_chars(buffer, degrees, decimals);
  // 359.9975 to two decimals is the same direction as 0.00.
  if (length >= 3 && buffer[0] == '3' && buffer[1] == '6' && buffer[2] == '0' &&
      (length == 3 || buffer[3] == '.')) {
    length = fixed_chars(buffer, 0.0, decimals);
  }
  append_padded_left(line, std::string_view(buffer.data(), length), width);
}

void append_shortest(std::string& line, double value) {
  // std::to_chars writes a NaN with its sign; the browser build's C++
  // library has no floating-point to_chars, and there it is written as
  // shortest_text writes it.
#ifndef __EMSCRIPTEN__
  if (std::isnan(value)) {
    line += std::signbit(value) ? "-nan" : "nan";
    return;
  }
#endif
  append_shortest_text(line, value);
}

void append_shortest_text(std::string& line, double value) {
  // Written in place, after the line's own characters.
  const std::size_t at = line.size();
  line.resize(at + shortest_text_room);
  char* const end = write_shortest_text(line.data() + at, value);
  line.resize(static_cast<std::size_t>(end - line.data()));
}

LineCursor::LineCursor(std::string& line, std::size_t room) : line_(line) {
  const std::size_t at = line.size();
  line.resize(at + room);
  cursor_ = line.data() + at;
  end_ = line.data() + line.size();
}

void LineCursor::grow(std::size_t bytes) {
  const auto at = static_cast<std::size_t>(cursor_ - line_.data());
  line_.resize(2 * line_.size() + bytes);
  cursor_ = line_.data() + at;
  end_ = line_.data() + line_.size();
}

void LineCursor::put(std::string_view text) {
  ahead(text.size());
  std::memcpy(cursor_, text.data(), text.size());
  cursor_ += text.size();
}

void LineCursor::put_shortest(double value) {
  ahead(shortest_text_room);
#ifndef __EMSCRIPTEN__
  if (std::isnan(value)) {
    put(std::signbit(value) ? "-nan" : "nan");
    return;
  }
#endif
  cursor_ = write_shortest_text(cursor_, value);
}

void LineCursor::put_shortest_text(double value) {
  ahead(shortest_text_room);
  cursor_ = write_shortest_text(cursor_, value);
}

void LineCursor::done() {
  line_.resize(static_cast<std::size_t>(cursor_ - line_.data()));
}

void append_magnitude(std::string& line, double magnitude) {
  // The legend rounds half up on the 16-digit decimal; away from the
  // halfway points, where that decimal and the double round alike, and with
  // two digits before the point, the text is the hundredths' digits.
  const double hundredths = magnitude * 100;
  if (hundredths >= 1000 && hundredths < 9999) {
    const double whole = std::floor(hundredths + 0.5);
    if (0.5 - std::fabs(hundredths - whole) > 1e-9) {
      char digits[5];
      whole_number_backwards(digits + 4, static_cast<std::uint64_t>(whole), 4);
      line.append(digits, 2);
      line += '.';
      line.append(digits + 2, 2);
      return;
    }
  }
  line += format_using("##.##", magnitude);
}

std::string pad_left(const std::string& text, std::size_t width) {
  std::string padded;
  append_padded_left(padded, text, width);
  return padded;
}

std::string pad_right(const std::string& text, std::size_t width) {
  std::string padded;
  append_padded_right(padded, text, width);
  return padded;
}

std::string table_column(const std::string& text, std::size_t width) {
  return "  " + pad_left(text, width);
}

void append_padded_left(std::string& line, std::string_view text, std::size_t width) {
  if (text.size() < width) line.append(width - text.size(), ' ');
  line += text;
}

void append_padded_right(std::string& line, std::string_view text, std::size_t width) {
  line += text;
  if (text.size() < width) line.append(width - text.size(), ' ');
}

}  // namespace trident
