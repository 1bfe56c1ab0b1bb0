#pragma once
// The words of an observer tool's command line, before their values are
// read: which options were given, each with its value, and whether help was
// asked for.

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/parse_result.hpp"

namespace trident {

// The kind of value an option takes, declared once with the option: it says
// which reader reads it (shared_options.hpp) and how the shell completes it.
enum class OptionKind {
  flag,        // no value
  number,      // a decimal number in a range
  count,       // a whole number in a range
  instant,     // a date and time, a Julian Day or "now"
  site,        // LAT,LON[,HEIGHT]
  time_zone,   // a zone of the system's database, or local
  utc_offset,  // hours, or ±HH:MM
  equipment,   // numbers parted by commas: a telescope, an eyepiece
  choice,      // one of a few words
  file,        // a file's path
};

// One option of a command, as it is read and as --help, the manual page and
// the shell's completion describe it (command_doc.hpp).
struct KnownOption {
  std::string_view name;        // "--step"
  std::string_view value_name;  // "HOURS"; empty for an option that takes no value
  std::string_view help = "";   // what it does; lines after the first start with '\n'
  OptionKind kind = OptionKind::flag;
  std::string_view short_name = "";  // "-o" for --output; read and completed as the name

  bool value_is_file() const { return kind == OptionKind::file; }
};

struct GivenOptions {
  bool help = false;                          // --help or -h anywhere
  std::map<std::string, std::string> values;  // option name to its value ("" for a flag)

  bool has(std::string_view name) const { return values.count(std::string(name)) != 0; }
  const std::string* value(std::string_view name) const;
};

// Splits the arguments into known options with their values: "--step 2" and
// "--step=2" alike. A value may begin with '-' (a negative step, a negative
// year) but not with "--", which is taken for a forgotten value. The error
// says what was wrong: an unknown option, a stray argument, a missing value,
// a value given to a flag, an option given twice. --help (or -h) anywhere
// wins over a missing or repeated value, not over an unknown option or a
// stray argument. `command` is the tool's name for the pointer to its help
// ("trident ephemeris").
ParseResult<GivenOptions> split_options(const std::vector<std::string>& args,
                                        std::span<const KnownOption> known_options,
                                        std::string_view command);

// A decimal number written whole ("2", "-0.5", "1e3", "inf"); nullopt when
// the text is anything else. The value may be infinite or NaN.
std::optional<double> read_decimal(std::string_view text);

// The text without the blanks and tabs before and after it, as a value typed
// "50, 10" or quoted with a space is read.
std::string_view without_blanks_around(std::string_view text);

// A whole number of decimal digits ("0", "250", "+3"); nullopt for
// anything else, a sign '-', a fraction or more than 18 digits among them.
std::optional<std::int64_t> read_count(std::string_view text);

}  // namespace trident
