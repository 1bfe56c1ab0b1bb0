// The manual page's frame as the manual's readers find their way in it: the
// title line, the sections in their usual order, the NAME line that whatis
// and apropos index, and a subsection for each command.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "command_line/command_doc.hpp"
#include "command_line/trident_commands.hpp"

namespace trident {
namespace {

std::vector<std::string> page_lines() {
  std::vector<std::string> lines;
  std::istringstream in(manual_page(trident_commands(), trident_version()));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(ManualPage, HasItsSectionsInOrderAndTheNameLineWhatisReads) {
  const std::vector<std::string> lines = page_lines();
  std::vector<std::string> headings;
  std::vector<std::string> subsections;
  std::size_t name_at = lines.size();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].starts_with(".SH ")) headings.push_back(lines[i].substr(4));
    if (lines[i].starts_with(".SS ")) subsections.push_back(lines[i].substr(4));
    if (lines[i] == ".SH NAME") name_at = i;
  }
  // The first request is the title: name, section 1, the version.
  std::size_t first = 0;
  while (first < lines.size() && lines[first].starts_with(".\\\"")) ++first;
  ASSERT_LT(first, lines.size());
  EXPECT_EQ(lines[first], ".TH TRIDENT 1 \"\" \"" + trident_version() + "\" \"User Commands\"");

  const std::vector<std::string> expected = {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS",
                                             "COMMANDS"};
  EXPECT_EQ(headings, expected);

  // One line, "name \- what it is", as the indexers of whatis read it.
  ASSERT_LT(name_at + 2, lines.size());
  const std::string& name_line = lines[name_at + 1];
  const std::string summary(trident_commands().front().summary);
  EXPECT_EQ(name_line, "trident \\- " + summary);
  EXPECT_TRUE(lines[name_at + 2].starts_with(".SH ")) << lines[name_at + 2];

  std::vector<std::string> commands;
  for (const CommandDoc& command : trident_commands().subspan(1)) {
    commands.push_back("\"" + std::string(command.words) + "\"");
  }
  EXPECT_EQ(subsections, commands);
}

}  // namespace
}  // namespace trident
