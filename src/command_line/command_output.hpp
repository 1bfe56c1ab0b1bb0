#pragma once
// How a command writes to its output: each piece handed on at once, and one
// line with the system's reason when the output fails.

#include <optional>
#include <ostream>
#include <string>

#include "base/parse_result.hpp"

namespace trident {

// The exit statuses of every command.
inline constexpr int status_ok = 0;
inline constexpr int status_output_failed = 1;
inline constexpr int status_bad_arguments = 2;

// Writes one piece of the output and hands it on at once, so that a long
// run shows its first rows while it computes the next. False once the
// output has failed (a full disk, a closed pipe); the system's reason is
// then left in errno, which is cleared first so that an output that fails
// without one (a stream in memory) is not given a stale reason.
bool emit(std::ostream& out, const std::string& text);

// "trident tonight: the table could not be written: No space left on
// device" on `err`; returns status_output_failed.
int output_failed(std::ostream& err, const char* command, const char* what = "table");

// What every command does with its read command line before its work: a
// refused one gets its one line on `err` and status 2, a request for help
// the help on `out`; empty when the command is to run.
template <class Options>
std::optional<int> refused_or_helped(const ParseResult<Options>& parsed, const char* command,
                                     const std::string& help, std::ostream& out,
                                     std::ostream& err) {
  if (!parsed.ok()) {
    err << command << ": " << parsed.error << "\n";
    return status_bad_arguments;
  }
  if (parsed.value.help) return emit(out, help) ? status_ok : output_failed(err, command, "help");
  return std::nullopt;
}

}  // namespace trident
