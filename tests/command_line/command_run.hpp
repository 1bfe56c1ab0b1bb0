#pragma once
// Runs the observer commands as a user would, into strings, and cuts their
// output into lines and comma-separated fields.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "command_line/commands.hpp"

namespace trident {

struct CommandRun {
  int status = 0;
  std::string out;
  std::string err;
};

// `command` is "tonight", "ephemeris" or "elongations".
inline CommandRun run(const std::string& command, const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  CommandRun result;
  if (command == "tonight") {
    result.status = run_tonight_command(args, out, err);
  } else if (command == "ephemeris") {
    result.status = run_ephemeris_command(args, out, err);
  } else {
    result.status = run_elongations_command(args, out, err);
  }
  result.out = out.str();
  result.err = err.str();
  return result;
}

// A refused command line: status 2, one line naming what was wrong, nothing
// written to the output.
inline void expect_refused(const CommandRun& r, const std::string& message,
                           const std::string& name) {
  EXPECT_EQ(r.status, 2) << name;
  EXPECT_EQ(r.err, message + "\n") << name;
  EXPECT_EQ(r.out, "") << name;
}

inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The fields between the commas; an empty field at the end of the line is
// not among them.
inline std::vector<std::string> fields_of(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
  return fields;
}

// Every field of a CSV row, an empty last one too, so that a row always has
// as many fields as its header has names.
inline std::vector<std::string> csv_fields_of(const std::string& line) {
  std::vector<std::string> fields = fields_of(line);
  if (!line.empty() && line.back() == ',') fields.emplace_back();
  return fields;
}

}  // namespace trident
