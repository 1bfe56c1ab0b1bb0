/*
 * Splits a typed reply at its commas and reads each field with read_number; the first field that
 * is no number, or has more than blanks after it, ends the reading with the default verdict, redo.
 */
#include "console/input_line.hpp"

#include <cmath>

#include "console/number_text.hpp"

namespace trident {

namespace {

bool only_blanks(std::string_view text) {
  return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace

InputLine read_input_line(std::string_view line, int count) {
  InputLine reply;
  if (count == 1 && only_blanks(line)) {
    reply.verdict = InputLine::Verdict::accepted;
    reply.values = {0.0};
    return reply;
  }
  bool overflow = false;
  std::size_t field_start = 0;
  for (;;) {
    const std::size_t comma = line.find(',', field_start);
    // After the last comma the length is npos less the start, which substr cuts to the rest of the
    // line.
    const std::string_view field = line.substr(field_start, comma - field_start);
    const NumberReading reading = read_number(field);
    // "3x" is read by parse_number as 3, but as a reply it is not a number.
    if (!reading.has_digits || !only_blanks(field.substr(reading.end))) return InputLine{};
    if (std::isinf(reading.value)) overflow = true;
    reply.values.push_back(reading.value);
    if (comma == std::string_view::npos) break;
    field_start = comma + 1;
  }
  // The count is judged before the overflow, so "1e999,2" typed for one number gives redo, not
  // overflow.
  if (static_cast<int>(reply.values.size()) != count) {
    reply.values.clear();
    return reply;
  }
  if (overflow) {
    reply.values.clear();
    reply.verdict = InputLine::Verdict::overflow;
    return reply;
  }
  reply.verdict = InputLine::Verdict::accepted;
  return reply;
}

}  // namespace trident
