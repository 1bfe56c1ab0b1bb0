#pragma once
// The program's own command line and the list of all its commands, the
// source of --help, the manual page trident(1) and the bash completion.

#include <span>
#include <string>

#include "command_line/command_doc.hpp"

namespace trident {

// trident itself, then each subcommand.
std::span<const CommandDoc> trident_commands();

// "trident 0.1", the version set once in the build.
std::string trident_version();

// The --version text: the program's version, then one line for each
// library it runs on with the version it runs with.
std::string version_text();

}  // namespace trident
