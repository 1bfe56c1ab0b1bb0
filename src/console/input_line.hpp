#pragma once
// The reading of one typed line of comma-separated numbers, as the number
// prompts of the console accept it.

#include <string_view>
#include <vector>

namespace trident {

struct InputLine {
  enum class Verdict {
    accepted,  // `values` holds the numbers
    redo,      // not the asked count of numbers, or something that is not a number
    overflow,  // well formed, but a number is too large for a double
  } verdict = Verdict::redo;
  std::vector<double> values;
};

// A line is accepted when it holds exactly `count` fields separated by
// commas, each a number with at least one digit and nothing after it but
// blanks (blanks are ignored anywhere, "19 89" is 1989). A line of blanks
// only is accepted as 0 when `count` is 1.
InputLine read_input_line(std::string_view line, int count);

}  // namespace trident
