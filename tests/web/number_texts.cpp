// Writes the console's number texts of a fixed, seeded set of doubles, one
// value a line: built once by the desktop compiler (libstdc++) and once by
// Emscripten (libc++), the two outputs must be the same, digit for digit.
// scripts/test-web.sh builds and compares them.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "console/number_text.hpp"

namespace {

// SplitMix64: the same stream under every compiler and library.
std::uint64_t next_random(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15u);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
  return z ^ (z >> 31);
}

double double_of_bits(std::uint64_t bits) {
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

void write_texts(double value) {
  using namespace trident;
  const std::string line = number_text(value) + "|" + format_using("##.##", value) + "|" +
                           format_using("####", value) + "|" + format_using("###.#", value) + "|" +
                           shortest_text(value) + "|" + shortest_plain_text(value) + "|" +
                           fixed_decimals_text(value, 3) + "|" +
                           shortest_text(parse_number(number_text(value)));
  std::puts(line.c_str());
}

}  // namespace

int main() {
  std::uint64_t state = 20260101;
  // Every bit pattern is a double: all binary exponents, the subnormals,
  // infinities and NaNs.
  for (int i = 0; i < 30000; ++i) write_texts(double_of_bits(next_random(state)));
  // Short decimals (the typed numbers, the panel's values), and halves at
  // the fields' last places.
  for (int i = 0; i < 30000; ++i) {
    const auto digits = static_cast<long long>(next_random(state) % 1000000);
    const int exponent = static_cast<int>(next_random(state) % 41) - 20;
    write_texts(trident::parse_number(std::to_string(digits) + "E" + std::to_string(exponent)));
  }
  for (int i = -4000; i <= 4000; ++i) write_texts(i / 200.0 + 0.005);
  return 0;
}
