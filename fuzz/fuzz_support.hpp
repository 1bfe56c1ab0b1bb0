#pragma once
// What the fuzz targets share: a check that stops the run with its reason,
// the keyboard that types the fuzz bytes, and the command lines, the
// environment and the messages of the observer tools.

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/keys.hpp"
#include "console/screen.hpp"

namespace trident::fuzz {

// A broken property: the reason on standard error, then abort, so that
// libFuzzer keeps the input that broke it.
inline void require(bool holds, std::string_view what) {
  if (holds) return;
  std::fprintf(stderr, "property broken: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}

// The text of a double to the last bit, for the reason of a broken property.
inline std::string exact(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17g", value);
  return buffer;
}

// The keys that have no character code, in the order of the console's
// table of named keys (up, down, left, right, home, end, pgup, pgdn, ins,
// del, F1..F10).
inline const std::vector<Key>& scan_keys() {
  static const std::vector<Key> keys = [] {
    std::vector<Key> found;
    for (const NamedKey& named : named_keys) {
      if (named.code == 0) found.push_back(key_of(named));
    }
    return found;
  }();
  return keys;
}

// A two-character key: code 0, then one of the scan codes above.
inline Key scan_key(unsigned char selector) {
  return scan_keys()[selector % scan_keys().size()];
}

// A keyboard that hands out a fixed list of keys, to `poll_key` and
// `wait_key` alike, and ends the run when they are used up. `idle_polls`
// entries of "" stand for display cycles without a key; a wait for a key
// skips them. After `poll_limit` requests for a key the run ends too, so
// that no input can keep the program busy for long.
class KeyFeed : public Device {
 public:
  explicit KeyFeed(std::vector<Key> keys, std::size_t poll_limit = 1u << 30)
      : keys_(std::move(keys)), poll_limit_(poll_limit) {}

  Key poll_key(const Screen& screen) override {
    count_request();
    check_picture(screen, true);
    if (next_ == keys_.size()) throw EndProgram{0};
    return keys_[next_++];
  }

  Key wait_key(const Screen& screen) override {
    count_request();
    check_picture(screen, false);
    while (next_ < keys_.size() && keys_[next_].empty()) ++next_;
    if (next_ == keys_.size()) throw EndProgram{0};
    return keys_[next_++];
  }

  std::size_t requests() const { return requests_; }

 protected:
  // Called with the picture at every request for a key; `polling` for a
  // look at the keyboard without waiting.
  virtual void check_picture(const Screen& /*screen*/, bool /*polling*/) {}

 private:
  void count_request() {
    if (++requests_ > poll_limit_) throw EndProgram{0};
  }

  std::vector<Key> keys_;
  std::size_t next_ = 0;
  std::size_t poll_limit_;
  std::size_t requests_ = 0;
};

// The arguments of a command line from the fuzz bytes: each 0 byte ends
// one, so an argument may hold any other byte (a line feed, ESC, a byte of
// UTF-8), as a shell can pass it; the bytes after the last 0 are one more
// when there are any.
inline std::vector<std::string> split_at_nul(std::string_view text) {
  std::vector<std::string> args;
  std::string current;
  for (const char c : text) {
    if (c == '\0') {
      args.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) args.push_back(current);
  return args;
}

// The environment of a command line written as `env` takes it: leading
// arguments NAME=VALUE for one of `names` are taken out of `args` as that
// variable's value, so that a seed reads "TRIDENT_SITE=50,10", "--start", ...
inline std::map<std::string, std::string> take_environment(
    std::vector<std::string>& args, std::initializer_list<std::string_view> names) {
  std::map<std::string, std::string> environment;
  std::size_t taken = 0;
  for (; taken < args.size(); ++taken) {
    const std::string& arg = args[taken];
    const std::size_t equals = arg.find('=');
    bool known = false;
    for (const std::string_view name : names) known = known || arg.substr(0, equals) == name;
    if (equals == std::string::npos || !known) break;
    environment[arg.substr(0, equals)] = arg.substr(equals + 1);
  }
  args.erase(args.begin(), args.begin() + static_cast<std::ptrdiff_t>(taken));
  return environment;
}

// The variables of `names` set as `environment` gives them (and unset where
// it does not) for as long as it lives; all of them unset after.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const std::map<std::string, std::string>& environment,
                    std::initializer_list<std::string_view> names)
      : names_(names.begin(), names.end()) {
    for (const std::string& name : names_) {
      const auto found = environment.find(name);
      if (found != environment.end()) {
        setenv(name.c_str(), found->second.c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }
  ~ScopedEnvironment() {
    for (const std::string& name : names_) unsetenv(name.c_str());
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  std::vector<std::string> names_;
};

// The value as the environment hands it to the program: the C string stops
// at the first 0 byte, and an empty value counts as unset.
inline const char* environment_value(const std::map<std::string, std::string>& environment,
                                     const std::string& name) {
  const auto found = environment.find(name);
  if (found == environment.end() || found->second.empty() || found->second[0] == '\0') {
    return nullptr;
  }
  return found->second.c_str();
}

// The longest message a refused value may get: the message's own words
// (the longest lists the names --columns knows) with the value quoted and
// cut at 40 bytes, each escaped to at most 4 characters
// (base/quoted_word.hpp), never the value whole.
inline constexpr std::size_t longest_message = 1000;

// A message that reads as one line in a terminal: not empty, no line feed,
// carriage return, ESC or other control byte (a raw byte of the value would
// be one), and of bounded length.
inline void require_one_line(std::string_view message, std::string_view what) {
  const auto broken = [&](std::string_view why) {
    require(false, std::string(what) + " " + std::string(why) + ": '" + std::string(message) + "'");
  };
  if (message.empty()) broken("is empty");
  if (message.size() > longest_message) broken("is too long");
  for (const char c : message) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) broken("holds a control byte");
  }
}

// A command's refusal as it reaches the error stream: one line, ended.
inline void require_refusal_line(const std::string& message, const std::string& what) {
  require(!message.empty() && message.back() == '\n',
          what + ": the refusal is no line: '" + message + "'");
  require_one_line(std::string_view(message).substr(0, message.size() - 1), what + ": the refusal");
}

// The lines of a text, without their line feeds.
inline std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// Where a number is written as NaN or an infinity ("nan", "-inf", "f/inf",
// "inf\u2033"): "nan" or "inf" in either case at the start of a word. Words
// such as "Antananarivo" hold them only inside. npos where there is none.
inline std::size_t not_a_number_at(std::string_view text) {
  const auto lower = [](char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  };
  const auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
  for (std::size_t at = 0; at + 3 <= text.size(); ++at) {
    if (at > 0 && letter(text[at - 1])) continue;
    const std::string word{lower(text[at]), lower(text[at + 1]), lower(text[at + 2])};
    if (word == "nan" || word == "inf") return at;
  }
  return std::string_view::npos;
}

inline void require_numbers(std::string_view text, std::string_view what) {
  const std::size_t at = not_a_number_at(text);
  if (at == std::string_view::npos) return;
  const std::size_t line = text.rfind('\n', at);
  const std::size_t begin = line == std::string_view::npos ? 0 : line + 1;
  require(false, std::string(what) + " writes a number as NaN or infinity: '" +
                     std::string(text.substr(begin, text.find('\n', at) - begin)) + "'");
}

}  // namespace trident::fuzz
