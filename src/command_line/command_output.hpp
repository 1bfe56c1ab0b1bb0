#pragma once
// How a command writes to its output: each piece handed on at once, and one
// line with the system's reason when the output fails.

#include <ostream>
#include <string>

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

}  // namespace trident
