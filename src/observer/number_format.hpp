#pragma once
// Numbers as the observer tools write them.

#include <string>

namespace trident {

// The shortest decimal that reads back as the same double ("31.084797000000002"
// when that is what it takes), for tables that programs read.
std::string shortest_text(double value);

// A fixed number of decimals, right-aligned in `width` characters, for
// tables that people read.
std::string fixed_text(double value, int decimals, int width);

// `text` right-aligned, or left-aligned, in `width` characters (never cut).
std::string pad_left(const std::string& text, std::size_t width);
std::string pad_right(const std::string& text, std::size_t width);

}  // namespace trident
