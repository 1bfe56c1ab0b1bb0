#include "observer/number_format.hpp"

#include <array>
#include <charconv>

namespace trident {

std::string fixed_text(double value, int decimals, int width) {
  // Wide enough for the fixed form of any double with a few decimals.
  std::array<char, 400> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::fixed, decimals);
  return pad_left(std::string(buffer.data(), result.ptr), static_cast<std::size_t>(width));
}

std::string pad_left(const std::string& text, std::size_t width) {
  if (text.size() >= width) return text;
  return std::string(width - text.size(), ' ') + text;
}

std::string pad_right(const std::string& text, std::size_t width) {
  if (text.size() >= width) return text;
  return text + std::string(width - text.size(), ' ');
}

}  // namespace trident
