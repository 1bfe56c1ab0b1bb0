#pragma once
// Numbers as the observer tools write them.

#include <string>

#include "console/number_text.hpp"  // shortest_text

namespace trident {

// A fixed number of decimals, right-aligned in `width` characters, for
// tables that people read.
std::string fixed_text(double value, int decimals, int width);

// `text` right-aligned, or left-aligned, in `width` characters (never cut).
std::string pad_left(const std::string& text, std::size_t width);
std::string pad_right(const std::string& text, std::size_t width);

}  // namespace trident
