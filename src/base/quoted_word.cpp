/*
 * Cuts a word to its limit first and escapes it byte by byte afterwards, so the limit counts input
 * bytes and the shown text can be up to four times as long.
 */
#include "base/quoted_word.hpp"

namespace trident {

namespace {

constexpr char hex_digits[] = "0123456789ABCDEF";

// The byte is unsigned so that values from 0x80 up index hex_digits from 8 to 15, never
// negatively.
void append_escaped(std::string& text, unsigned char byte, char quote) {
  if (byte == static_cast<unsigned char>(quote) || byte == '\\') {
    text += '\\';
    text += static_cast<char>(byte);
  } else if (byte >= 0x20 && byte <= 0x7E) {
    text += static_cast<char>(byte);
  } else if (byte == '\t') {
    text += "\\t";
  } else if (byte == '\n') {
    text += "\\n";
  } else if (byte == '\r') {
    text += "\\r";
  } else {
    text += "\\x";
    // High four bits first: byte 0x1B ends in 1B.
    text += hex_digits[byte >> 4];
    text += hex_digits[byte & 15];
  }
}

}  // namespace

std::string quoted_word(std::string_view word, char quote, std::size_t limit) {
  const bool cut = word.size() > limit;
  const std::string_view shown = cut ? word.substr(0, limit) : word;
  std::string text(1, quote);
  for (const char c : shown) append_escaped(text, static_cast<unsigned char>(c), quote);
  text += quote;
  if (cut) text += "... (" + std::to_string(word.size()) + " characters)";
  return text;
}

std::string quoted_value(std::string_view value) {
  return quoted_word(value, '\'');
}

}  // namespace trident
