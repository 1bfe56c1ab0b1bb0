/*
 * Splits a command line into known options with their texts, and reads plain numbers out of such
 * texts. split_options checks only the form of the words against a command's table; what a value
 * means is left to later readers, which fetch it through GivenOptions::value. The number readers
 * answer nullopt for a text they do not accept in full, so a caller can word its own error.
 */
#include "command_line/option_table.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "base/quoted_word.hpp"

namespace trident {

namespace {

// Answers to the long or the short name. The pointer leads into the caller's table and lasts as
// long as that does. The test for an empty short name keeps options without one from matching an
// empty word.
const KnownOption* find_known(std::span<const KnownOption> known_options, std::string_view name) {
  for (const KnownOption& known : known_options) {
    if (known.name == name || (!known.short_name.empty() && known.short_name == name)) {
      return &known;
    }
  }
  return nullptr;
}

bool is_help(const std::string& arg) {
  return arg == "--help" || arg == "-h";
}

std::string see_help(std::string_view command) {
  return " (see " + std::string(command) + " --help)";
}

}  // namespace

// Null means not given, while a flag that was given yields a pointer to an empty string. The
// pointer leads into `values`, so it must not outlive this object.
const std::string* GivenOptions::value(std::string_view name) const {
  const auto found = values.find(std::string(name));
  return found == values.end() ? nullptr : &found->second;
}

ParseResult<GivenOptions> split_options(const std::vector<std::string>& args,
                                        std::span<const KnownOption> known_options,
                                        std::string_view command) {
  using Result = ParseResult<GivenOptions>;
  GivenOptions given;
  // A pass of its own, because an error met early must already know of a --help that stands later.
  for (const std::string& arg : args) given.help = given.help || is_help(arg);
  // Help wins over a half-written command line (a value missing or given
  // twice), so that it can still be asked for; an argument that is no
  // option of the tool is refused wherever it stands, --help or not.
  const auto unless_help = [&](std::string error) {
    return given.help ? Result::success(given) : Result::failure(std::move(error));
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (is_help(arg)) continue;
    // A short name is compared with the whole word, so "-o" is found but "-o=chart.png" is not,
    // and is refused as an unexpected argument.
    const KnownOption* by_short_name = arg.rfind("--", 0) != 0 && arg.size() > 1 && arg[0] == '-'
                                           ? find_known(known_options, arg)
                                           : nullptr;
    if (arg.rfind("--", 0) != 0 && by_short_name == nullptr) {
      return Result::failure("unexpected argument " + quoted_value(arg) + see_help(command));
    }
    // For "--step=2" the sign is at 6 and the name is the first 6 characters; with no sign, npos
    // makes substr take the whole word.
    const std::size_t equals = by_short_name != nullptr ? std::string::npos : arg.find('=');
    const KnownOption* known =
        by_short_name != nullptr ? by_short_name : find_known(known_options, arg.substr(0, equals));
    if (known == nullptr) {
      return Result::failure("unknown option " + quoted_value(arg.substr(0, equals)) +
                             see_help(command));
    }
    // Values are kept under the long name, so -o and --output together count as given twice.
    const std::string name(known->name);
    if (given.has(name)) return unless_help(name + " is given twice");
    std::string value;
    if (known->value_name.empty()) {
      if (equals != std::string::npos) {
        return unless_help(name + " takes no value, got " + quoted_value(arg));
      }
    } else if (equals != std::string::npos) {
      // Only the first '=' parts name from value: "--output=a=b.png" gives "a=b.png".
      value = arg.substr(equals + 1);
      if (value.empty()) {
        return unless_help(name + " needs a value: " + name + " " + std::string(known->value_name));
      }
    } else {
      // The next word may start with one '-', as in "-0.5". A value that starts with "--" can only
      // be given after '='.
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
        return unless_help(name + " needs a value: " + name + " " + std::string(known->value_name));
      }
      // Steps past the value, so that the loop does not take it for an option.
      value = args[++i];
    }
    given.values.emplace(name, value);
  }
  return Result::success(given);
}

std::optional<double> read_decimal(std::string_view text) {
  if (!text.empty() && text.front() == '+') {
    // from_chars takes no leading '+', so it is dropped here; a second sign is refused, or "+-3"
    // would be read as -3.
    text.remove_prefix(1);
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) return std::nullopt;
  }
  if (text.empty()) return std::nullopt;
  double value = 0;
#ifdef __EMSCRIPTEN__
  // The browser build's C++ library has no floating-point from_chars:
  // strtod reads the same decimal texts, once what from_chars refuses
  // (blanks before, a hexadecimal number) is refused first.
  const std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
  if (digits.empty() || digits.front() == ' ' || digits.front() == '\t' || digits.front() == '\n' ||
      digits.starts_with("0x") || digits.starts_with("0X")) {
    return std::nullopt;
  }
  // strtod needs a terminating null, which a string_view does not promise.
  const std::string copy(text);
  char* stop = nullptr;
  value = std::strtod(copy.c_str(), &stop);
  // Gives strtod's outcome the error codes of from_chars, so both builds share the checks below:
  // "1e999" is out of range, while a written "inf" is a value.
  const std::errc error = std::isinf(value) && !digits.starts_with('i') && !digits.starts_with('I')
                              ? std::errc::result_out_of_range
                          : stop == copy.c_str() ? std::errc::invalid_argument
                                                 : std::errc();
  const char* end = text.data() + (stop - copy.c_str());
#else
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
#endif
  // The number must reach the end of the text, so "2x" is refused though its 2 could be read.
  if (error == std::errc::invalid_argument || end != text.data() + text.size()) {
    return std::nullopt;
  }
  // Beyond the range of a double: an infinity when too large, the nearest
  // tiny value or zero when too small.
  if (error == std::errc::result_out_of_range)
    return std::strtod(std::string(text).c_str(), nullptr);
  return value;
}

std::string_view without_blanks_around(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<std::int64_t> read_count(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  // Eighteen digits make at most 999999999999999999, which fits in 64 signed bits, so the sum
  // below cannot overflow. The sign is already gone and does not count.
  if (text.empty() || text.size() > 18) return std::nullopt;
  std::int64_t count = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    count = count * 10 + (c - '0');
  }
  return count;
}

}  // namespace trident
