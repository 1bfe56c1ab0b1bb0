// The number prompt on an arbitrary typed line. The first byte asks for one
// or three numbers; every further byte is a key (a 0 byte and the byte after
// it make one two-character key), and Enter follows the last. The prompt
// either returns the asked count of finite numbers, or answers "Redo from
// start" and waits for a new line, which ends the run.
//
// For a line of plain number characters (digits, signs, points, exponent
// letters, blanks, commas and Backspace) the reply is also checked against
// the edited line: its echo on the screen, each field's parse_number for an
// accepted line, a line of exactly the asked count of well-formed finite
// numbers accepted, and "Overflow" exactly when a number is too large.

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "console/number_text.hpp"
#include "console/screen.hpp"
#include "fuzz_support.hpp"

namespace {

using trident::fuzz::require;

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

std::vector<std::string> split_fields(std::string_view line) {
  std::vector<std::string> fields(1);
  for (const char c : line) {
    if (c == ',') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

// A field that is one number and nothing else: sign, digits with at most one
// point (at least one digit), and an exponent with digits; blanks anywhere.
bool is_whole_number(std::string_view field) {
  std::string s;
  for (const char c : field) {
    if (c != ' ') s += c;
  }
  std::size_t at = 0;
  if (at < s.size() && (s[at] == '+' || s[at] == '-')) ++at;
  bool digits = false;
  while (at < s.size() && is_digit(s[at])) ++at, digits = true;
  if (at < s.size() && s[at] == '.') {
    ++at;
    while (at < s.size() && is_digit(s[at])) ++at, digits = true;
  }
  if (!digits) return false;
  if (at < s.size() && (s[at] == 'e' || s[at] == 'E' || s[at] == 'd' || s[at] == 'D')) {
    ++at;
    if (at < s.size() && (s[at] == '+' || s[at] == '-')) ++at;
    if (at == s.size() || !is_digit(s[at])) return false;
    while (at < s.size() && is_digit(s[at])) ++at;
  }
  return at == s.size();
}

bool screen_shows(const trident::Screen& screen, std::string_view text) {
  for (int row = 1; row <= trident::text_rows; ++row) {
    if (screen.text_row(row).find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return -1;
  const int count = (data[0] & 1) ? 3 : 1;

  std::vector<trident::Key> keys;
  // The edited line when every key is a plain number character or Backspace,
  // and its longest length while it was typed.
  std::string plain_line;
  std::size_t longest = 0;
  bool plain = true;
  for (std::size_t i = 1; i < size; ++i) {
    const char c = static_cast<char>(data[i]);
    if (c == '\0' && i + 1 < size) {
      keys.push_back(trident::fuzz::scan_key(data[++i]));
      plain = false;
      continue;
    }
    keys.emplace_back(1, c);
    if (c == '\b') {
      if (!plain_line.empty()) plain_line.pop_back();
      continue;
    }
    if (std::string_view("0123456789+-.eEdD ,").find(c) == std::string_view::npos) plain = false;
    plain_line += c;
    longest = std::max(longest, plain_line.size());
  }
  keys.emplace_back("\r");
  if (longest > 255) plain = false;  // the longest line the prompt takes

  trident::fuzz::KeyFeed keyboard(keys);
  trident::Screen screen(keyboard);
  screen.set_graphics_mode();
  std::vector<double> values;
  bool accepted = false;
  try {
    values = screen.input_number("N", count);
    accepted = true;
  } catch (const trident::EndProgram&) {
  }
  require(screen.cursor_row() >= 1 && screen.cursor_row() <= trident::text_rows &&
              screen.cursor_column() >= 1 && screen.cursor_column() <= trident::text_columns,
          "the text cursor left the grid");

  if (accepted) {
    require(values.size() == static_cast<std::size_t>(count), "not the asked count of numbers");
    for (const double v : values) require(std::isfinite(v), "an accepted number is not finite");
  } else {
    require(screen_shows(screen, "Redo from start"), "a refused line without \"Redo from start\"");
  }
  if (!plain) return 0;

  // A line that stayed within the first row is echoed there after the prompt,
  // and the cells of characters taken back are blank.
  if (longest + 3 <= static_cast<std::size_t>(trident::text_columns)) {
    std::string echo = "N? " + plain_line;
    echo.resize(static_cast<std::size_t>(trident::text_columns), ' ');
    require(screen.text_row(1) == echo, "the echo reads '" + screen.text_row(1) + "'");
  }

  const std::vector<std::string> fields = split_fields(plain_line);
  bool too_large = false;
  for (const std::string& field : fields)
    too_large = too_large || std::isinf(trident::parse_number(field));
  if (!too_large)
    require(!screen_shows(screen, "Overflow"), "\"Overflow\" without a number too large");
  const bool blank_line = plain_line.find_first_not_of(' ') == std::string::npos;
  if (accepted) {
    if (blank_line && count == 1) {
      require(values[0] == 0, "an empty line gives 0");
      return 0;
    }
    require(fields.size() == static_cast<std::size_t>(count), "accepted a line of another count");
    for (std::size_t i = 0; i < fields.size(); ++i) {
      require(values[i] == trident::parse_number(fields[i]),
              "field '" + fields[i] + "' read as " + trident::fuzz::exact(values[i]));
    }
    return 0;
  }
  bool well_formed = fields.size() == static_cast<std::size_t>(count);
  for (const std::string& field : fields) well_formed = well_formed && is_whole_number(field);
  require(!well_formed || too_large,
          "refused the line '" + plain_line + "' of well-formed numbers");
  if (well_formed)
    require(screen_shows(screen, "Overflow"), "a number too large without \"Overflow\"");
  return 0;
}
