/*
 * Writes output with a flush after each piece, and turns a failed write into one error line and an
 * exit status.
 */
#include "command_line/command_output.hpp"

#include <cerrno>
#include <cstring>

namespace trident {

bool emit(std::ostream& out, const std::string& text) {
  errno = 0;
  out << text;
  out.flush();
  return static_cast<bool>(out);
}

int output_failed(std::ostream& err, const char* command, const char* what) {
  // Copied first, since writing to `err` may itself change errno.
  const int error = errno;
  err << command << ": the " << what << " could not be written";
  if (error != 0) err << ": " << std::strerror(error);
  err << "\n";
  return status_output_failed;
}

}  // namespace trident
