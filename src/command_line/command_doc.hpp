#pragma once
// A command's description, written once and shown three ways: its --help
// text, its part of the manual page trident(1), and the shell's completion
// of its options. Each command (trident itself, each subcommand) describes
// itself with one CommandDoc whose options are the same table it reads its
// command line with, so that the three cannot drift apart.

#include <span>
#include <string>
#include <string_view>

#include "command_line/option_table.hpp"

namespace trident {

struct CommandDoc {
  std::string_view words;    // "trident ephemeris"; "trident" for the program itself
  std::string_view summary;  // one line: what the command is for
  // Free text: `usage` before everything, `description` before the option
  // list, `notes` after it. Blank lines part paragraphs; lines indented by
  // blanks are kept as they are set (tables, examples).
  std::string_view usage;
  std::string_view description;
  std::span<const KnownOption> options;
  std::string_view notes;
  // The column of --help at which the options' help starts; 0 for two
  // blanks after the longest option. An option too long for it stands on
  // its own line, its help below.
  std::size_t option_column = 0;
};

// The --help text: usage, description, "Options:" and the options, one a
// line with their help in a column (continued lines below it), then notes.
std::string help_text(const CommandDoc& command);

// The manual page (roff, man macros) of the program and its subcommands,
// the first of `commands` being the program itself; `version` as in
// "trident 0.1".
std::string manual_page(std::span<const CommandDoc> commands, std::string_view version);

// A bash completion script for the program and its subcommands: a command's
// options after "-", the subcommands as the first word, paths for a value
// that names a file.
std::string bash_completion(std::span<const CommandDoc> commands);

}  // namespace trident
