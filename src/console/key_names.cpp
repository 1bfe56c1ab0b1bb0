/*
 * Puts a key name in capitals and looks it up in a fixed table, so "Esc" and "esc" find the same
 * entry; the empty key means no match.
 */
#include "console/key_names.hpp"

#include <array>
#include <string>

#include "console/number_text.hpp"

namespace trident {

namespace {

struct NamedKey {
  std::string_view name;
  Key key;
};

// Gives two characters, so UP is code 0 then 72. The braces keep the leading zero, at which a
// plain string literal would end.
Key scan_key(int scan_code) {
  return Key{'\0', static_cast<char>(scan_code)};
}

const std::array<NamedKey, 25>& named_keys() {
  static const std::array<NamedKey, 25> keys = {{
      {"ENTER", "\r"},        {"ESC", "\x1b"},        {"BACKSPACE", "\b"},
      {"SPACE", " "},         {"TAB", "\t"},          {"UP", scan_key(72)},
      {"DOWN", scan_key(80)}, {"LEFT", scan_key(75)}, {"RIGHT", scan_key(77)},
      {"HOME", scan_key(71)}, {"END", scan_key(79)},  {"PGUP", scan_key(73)},
      {"PGDN", scan_key(81)}, {"INS", scan_key(82)},  {"DEL", scan_key(83)},
      {"F1", scan_key(59)},   {"F2", scan_key(60)},   {"F3", scan_key(61)},
      {"F4", scan_key(62)},   {"F5", scan_key(63)},   {"F6", scan_key(64)},
      {"F7", scan_key(65)},   {"F8", scan_key(66)},   {"F9", scan_key(67)},
      {"F10", scan_key(68)},
  }};
  return keys;
}

}  // namespace

// A name longer than every key's is none of them, whatever its length.
Key key_of_name(std::string_view name) {
  // Must grow with the table: a longer name added there would be refused before the search.
  constexpr std::size_t longest_name = 9;  // "BACKSPACE"
  if (name.size() > longest_name) return "";
  const std::string upper = upper_case(name);
  for (const NamedKey& named : named_keys()) {
    if (named.name == upper) return named.key;
  }
  return "";
}

}  // namespace trident
