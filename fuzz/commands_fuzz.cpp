// The argument reading of `trident ephemeris` and `trident elongations` on
// arbitrary arguments. The first byte chooses the tool; the rest is split
// into arguments at every 0 byte, so that an argument may hold any other
// byte (a line feed, ESC), as a shell can pass it.
//
// The options are read first on their own. A run that they would make long
// (more than 200 rows, or a search of more than 30 days) is not run: the
// reading is the part under test, and every input stays within a few
// milliseconds. Otherwise the tool runs into memory, and
//   - it answers status 0 exactly when the options were readable, and
//     status 2 with one line on the error stream when they were not;
//   - the ephemeris writes its header and one line per asked row;
//   - --help writes the help text and nothing else;
//   - no number is written as NaN or infinity.

#include <algorithm>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "command_line/commands.hpp"
#include "command_line/elongations_options.hpp"
#include "command_line/elongations_table.hpp"
#include "command_line/ephemeris_options.hpp"
#include "command_line/ephemeris_table.hpp"
#include "command_line/table_headers.hpp"
#include "fuzz_support.hpp"

namespace {

using trident::fuzz::require;

constexpr std::int64_t most_rows = 200;
constexpr double longest_search_days = 30;
constexpr double days_per_century = 36525;

long long lines_of(std::string_view text) {
  long long lines = 0;
  for (const char c : text) lines += c == '\n' ? 1 : 0;
  return lines;
}

void check_answer(int status, bool readable, const std::string& message) {
  require(status == (readable ? 0 : 2), "exit status " + std::to_string(status) + " for " +
                                            (readable ? "readable" : "unreadable") + " options");
  if (readable) {
    require(message.empty(), "an error line for readable options: '" + message + "'");
  } else {
    require(!message.empty() && message.back() == '\n',
            "status 2 wants one line on the error stream, got '" + message + "'");
    trident::fuzz::require_one_line(std::string_view(message).substr(0, message.size() - 1),
                                    "the refusal");
  }
}

void run_ephemeris(const std::vector<std::string>& args) {
  const auto options = trident::parse_ephemeris_options(args);
  if (options.ok() && options.value.rows > most_rows) return;
  std::ostringstream out;
  std::ostringstream err;
  const int status = trident::run_ephemeris_command(args, out, err);
  check_answer(status, options.ok(), err.str());
  if (!options.ok()) return;
  if (options.value.help) {
    require(out.str() == trident::ephemeris_help, "--help wrote more than its text");
    return;
  }
  const long long lines = lines_of(out.str());
  const long long expected =
      lines_of(trident::ephemeris_header(options.value)) + options.value.rows;
  require(lines == expected,
          "wrote " + std::to_string(lines) + " lines, not " + std::to_string(expected));
  trident::fuzz::require_numbers(out.str(), "the ephemeris");
}

void run_elongations(const std::vector<std::string>& args) {
  const auto options = trident::parse_elongations_options(args);
  if (options.ok() && !options.value.help &&
      !((options.value.t_end - options.value.t_start) * days_per_century <= longest_search_days)) {
    return;
  }
  std::ostringstream out;
  std::ostringstream err;
  const int status = trident::run_elongations_command(args, out, err);
  check_answer(status, options.ok(), err.str());
  if (!options.ok()) return;
  if (options.value.help) {
    require(out.str() == trident::elongations_help, "--help wrote more than its text");
    return;
  }
  trident::fuzz::require_numbers(out.str(), "the elongations");
  const long long lines = lines_of(out.str());
  const long long header = lines_of(trident::elongations_header(options.value));
  // Triton's elongations come about 2.94 days apart, one of each side a period.
  const double days =
      std::max(0.0, (options.value.t_end - options.value.t_start) * days_per_century);
  require(lines >= header && lines - header <= static_cast<long long>(days / 2.5) + 2,
          "wrote " + std::to_string(lines - header) + " elongations in " + std::to_string(days) +
              " days");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return -1;
  const std::vector<std::string> args = trident::fuzz::split_at_nul(
      std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  if ((data[0] & 1) != 0) {
    run_elongations(args);
  } else {
    run_ephemeris(args);
  }
  return 0;
}
