// The aligned elongations table against the comma-separated one of the same
// span: each number is the CSV's rounded to the table's decimals, and each
// ends under the end of its column's heading.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "command_line/commands.hpp"

namespace trident {
namespace {

std::vector<std::string> lines_of_output(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(run_elongations_command(args, out, err), 0) << err.str();
  std::vector<std::string> lines;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> split(const std::string& line, char separator) {
  std::vector<std::string> parts;
  std::istringstream in(line);
  for (std::string part; std::getline(in, part, separator);) {
    if (separator != ' ' || !part.empty()) parts.push_back(part);
  }
  return parts;
}

// The column where a word ends in a line, searching from `from`.
std::size_t end_of(const std::string& line, const std::string& word, std::size_t from = 0) {
  const std::size_t at = line.find(word, from);
  return at == std::string::npos ? at : at + word.size();
}

TEST(ElongationsTable, IsTheCsvRoundedAndAligned) {
  // A year: some 120 elongations, east and west in turn.
  const std::vector<std::string> span = {"--start", "2024-01-01", "--end", "2025-01-01"};
  std::vector<std::string> csv_args = span;
  csv_args.push_back("--csv");
  const std::vector<std::string> table = lines_of_output(span);
  const std::vector<std::string> csv = lines_of_output(csv_args);
  ASSERT_GE(table.size(), 3u);
  const std::string& header = table[1];
  ASSERT_EQ(csv.size(), table.size() - 1);  // the CSV has no line of the moons' kind

  struct Column {
    const char* heading;
    std::size_t table_index;  // word of the table's row
    std::size_t csv_index;    // field of the CSV's row
    int decimals;
  };
  const Column columns[] = {{"JD", 0, 0, 5},
                            {"sep\"", 4, 5, 2},
                            {"PA", 5, 6, 2},
                            {"east\"", 6, 7, 2},
                            {"north\"", 7, 8, 2}};
  for (std::size_t r = 2; r < table.size(); ++r) {
    const std::string& row = table[r];
    const std::vector<std::string> words = split(row, ' ');
    const std::vector<std::string> fields = split(csv[r - 1], ',');
    ASSERT_EQ(words.size(), 8u) << row;
    EXPECT_EQ(row.size(), header.size()) << row;
    EXPECT_EQ(words[1], fields[1]) << row;  // date
    EXPECT_EQ(words[2], fields[2]) << row;  // UT
    EXPECT_EQ(words[3], fields[4]) << row;  // side
    std::size_t from = 0;
    for (const Column& c : columns) {
      const std::string& word = words[c.table_index];
      const std::size_t point = word.find('.');
      ASSERT_NE(point, std::string::npos) << c.heading << ": " << row;
      EXPECT_EQ(word.size() - point - 1, static_cast<std::size_t>(c.decimals))
          << c.heading << ": " << row;
      const double unit = std::pow(10.0, -c.decimals);
      double csv_value = std::stod(fields[c.csv_index]);
      // A position angle that rounds to 360 is written as 0.
      if (c.csv_index == 6 && csv_value >= 360 - unit / 2) csv_value -= 360;
      EXPECT_NEAR(std::stod(word), csv_value, unit / 2 + 1e-9) << c.heading << ": " << row;
      // Right-aligned under its heading.
      const std::size_t word_end = end_of(row, word, from);
      EXPECT_EQ(word_end, end_of(header, c.heading)) << c.heading << ": " << row;
      from = word_end;
    }
  }
}

}  // namespace
}  // namespace trident
