#pragma once
// Numbers as the observer tools write them. The tables are built by
// appending to one line, so that a row costs little more than its numbers.

#include <string>
#include <string_view>

#include "console/number_text.hpp"  // shortest_text

namespace trident {

// A fixed number of decimals, right-aligned in `width` characters, for
// tables that people read: the correctly rounded decimal of the double (as
// std::to_chars writes it, "-" before a negative value; a value that rounds
// to zero is "0.00", never "-0.00").
std::string fixed_text(double value, int decimals, int width);
void append_fixed(std::string& line, double value, int decimals, std::size_t width);

// The same for an angle from 0 up to 360 degrees (a position angle, an
// azimuth): one that rounds to 360 is written as the 0 it is.
std::string fixed_angle_text(double degrees, int decimals, int width);
void append_fixed_angle(std::string& line, double degrees, int decimals, std::size_t width);

// The shortest decimal that reads back as the same double, as std::to_chars
// writes it: shortest_text's, but for a NaN's sign, which std::to_chars
// keeps ("-nan").
void append_shortest(std::string& line, double value);

// shortest_text(value) appended to `line`, character for character, with one
// conversion and no text of its own: the tables' CSV rows write a dozen
// numbers each.
void append_shortest_text(std::string& line, double value);

// The end of a line written at a cursor: the line is first given the room
// its caller counts, each text and number is written at the cursor, and
// done() cuts the line to what was written. A CSV row's numbers then cost
// no string operation each. Each number takes shortest_text_length_max
// characters of the room at most, but needs shortest_text_room ahead of it.
// A miscounted room is no overrun: a put that would pass the room's end
// first makes the line longer.
class LineCursor {
 public:
  LineCursor(std::string& line, std::size_t room);
  void put(char c) {
    ahead(1);
    *cursor_++ = c;
  }
  void put(std::string_view text);
  // As append_shortest and append_shortest_text write them.
  void put_shortest(double value);
  void put_shortest_text(double value);
  void done();

 private:
  // Room for `bytes` more from the cursor.
  void ahead(std::size_t bytes) {
    if (static_cast<std::size_t>(end_ - cursor_) < bytes) grow(bytes);
  }
  void grow(std::size_t bytes);

  std::string& line_;
  char* cursor_;
  char* end_;
};

// A magnitude as the view's legend writes it: format_using("##.##", ...).
void append_magnitude(std::string& line, double magnitude);

// `text` right-aligned, or left-aligned, in `width` characters (never cut).
std::string pad_left(const std::string& text, std::size_t width);
std::string pad_right(const std::string& text, std::size_t width);
void append_padded_left(std::string& line, std::string_view text, std::size_t width);
void append_padded_right(std::string& line, std::string_view text, std::size_t width);

// A column of an aligned table: two blanks, then `text` right-aligned in
// `width` characters.
std::string table_column(const std::string& text, std::size_t width);

}  // namespace trident
