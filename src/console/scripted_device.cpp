#include "console/scripted_device.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

#include "base/quoted_word.hpp"
#include "console/atomic_file.hpp"
#include "console/keys.hpp"
#include "console/png_writer.hpp"
#include "console/stop_signals.hpp"

namespace trident {

namespace {

bool is_blank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view trim(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

std::string upper(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return result;
}

// Key names are read in any case; a single character is that character.
Key read_key(std::int64_t line_number, std::string_view argument) {
  if (argument.empty()) throw ScriptError(line_number, "key: missing key");
  if (argument.size() == 1) {
    const char c = argument[0];
    if (c < ' ' || c > '~') throw ScriptError(line_number, "key: not a printable character");
    return Key(1, c);
  }
  const std::string name = upper(argument.substr(0, 16));
  if (argument.size() == name.size()) {
    if (const std::optional<Key> key = key_named(name)) return *key;
  }
  throw ScriptError(line_number, "key: unknown key name " + quoted_word(argument));
}

long long read_idle_count(std::int64_t line_number, std::string_view argument) {
  if (argument.empty()) throw ScriptError(line_number, "idle: missing count");
  constexpr std::size_t most_digits = 18;  // stays within a long long
  for (const char c : argument) {
    if (c < '0' || c > '9') {
      throw ScriptError(line_number,
                        "idle: count " + quoted_word(argument) + " is not a whole number >= 0");
    }
  }
  if (argument.size() > most_digits) throw ScriptError(line_number, "idle: count too large");
  long long count = 0;
  for (const char c : argument) count = count * 10 + (c - '0');
  return count;
}

// The 30 rows of the text grid, each without its trailing blanks.
std::string text_grid(const Screen& screen) {
  std::string grid;
  for (int row = 1; row <= text_rows; ++row) {
    const std::string text = screen.text_row(row);
    grid.append(text, 0, text.find_last_not_of(' ') + 1);
    grid += '\n';
  }
  return grid;
}

// One line of the script, which starts at offset `line_start` of it: its
// step, or none for a blank line or a comment. Throws ScriptError.
std::optional<ScriptedDevice::Step> read_line(std::string_view line, std::size_t line_start,
                                              std::int64_t line_number) {
  using Step = ScriptedDevice::Step;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  const std::string_view content = trim(line);
  if (content.empty() || content.front() == '#') return std::nullopt;

  std::size_t command_end = 0;
  while (command_end < content.size() && !is_blank(content[command_end])) ++command_end;
  const std::string_view command = content.substr(0, command_end);
  const std::string_view argument = trim(content.substr(command_end));

  Step step{};
  if (command == "type") {
    // The text is taken as written after the one blank that follows
    // "type", so it may begin or end with blanks; "type" alone is Enter.
    const std::size_t at = line.find("type") + 4;
    step.kind = Step::Kind::type;
    step.next = line_start + (at < line.size() ? at + 1 : line.size());
    step.text_end = line_start + line.size();
  } else if (command == "key") {
    step.kind = Step::Kind::key;
    step.key = read_key(line_number, argument);
  } else if (command == "idle") {
    step.kind = Step::Kind::idle;
    step.count = read_idle_count(line_number, argument);
  } else if (command == "shot" || command == "text" || command == "state") {
    if (argument.empty()) {
      throw ScriptError(line_number, std::string(command) + ": missing file name");
    }
    step.kind = command == "shot"   ? Step::Kind::shot
                : command == "text" ? Step::Kind::text
                                    : Step::Kind::state;
    step.path = std::string(argument);
  } else {
    throw ScriptError(line_number, "unknown command " + quoted_word(command));
  }
  return step;
}

// The line of `script` that starts at `start`, without its line end; `start`
// moves to the next line.
std::string_view next_line(std::string_view script, std::size_t& start) {
  const std::size_t end = script.find('\n', start);
  const std::size_t line_end = end == std::string_view::npos ? script.size() : end;
  const std::string_view line = script.substr(start, line_end - start);
  start = end == std::string_view::npos ? script.size() : end + 1;
  return line;
}

[[noreturn]] void cannot_read(const std::string& path, int error_number) {
  throw ScriptError(0, "cannot read the script " + quoted_word(path, '"', path_shown_limit) + ": " +
                           std::strerror(error_number));
}

}  // namespace

ScriptError::ScriptError(std::int64_t line_number, const std::string& message)
    : std::runtime_error(line_number > 0 ? "line " + std::to_string(line_number) + ": " + message
                                         : message),
      line_number(line_number) {}

ScriptedDevice ScriptedDevice::from_text(std::string_view script) {
  return from_script(std::string(script));
}

ScriptedDevice ScriptedDevice::from_script(std::string script) {
  std::uint64_t steps = 0;
  std::int64_t line_number = 0;
  for (std::size_t start = 0; start < script.size();) {
    const std::size_t line_start = start;
    const std::string_view line = next_line(script, start);
    const std::optional<Step> step = read_line(line, line_start, ++line_number);
    if (!step) continue;
    steps += step->kind == Step::Kind::type ? step->text_end - step->next + 1 : 1;
  }
  return ScriptedDevice(std::move(script), steps);
}

ScriptedDevice ScriptedDevice::from_file(const std::string& path) {
  int fd = -1;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) cannot_read(path, errno);
  std::string script;
  struct stat status {};
  int error = 0;
  if (::fstat(fd, &status) != 0) {
    error = errno;
  } else if (S_ISDIR(status.st_mode)) {
    error = EISDIR;
  } else {
    // Room for the whole file and the one read that finds its end, so that
    // the text is never copied while it grows.
    constexpr std::size_t chunk = 1 << 16;
    if (S_ISREG(status.st_mode)) script.reserve(static_cast<std::size_t>(status.st_size) + chunk);
    for (;;) {
      const std::size_t held = script.size();
      script.resize(held + chunk);
      const ssize_t got = ::read(fd, script.data() + held, chunk);
      script.resize(held + (got > 0 ? static_cast<std::size_t>(got) : 0));
      if (got == 0) break;
      if (got < 0 && errno != EINTR) {
        error = errno;
        break;
      }
    }
  }
  ::close(fd);
  if (error != 0) cannot_read(path, error);
  return from_script(std::move(script));
}

void ScriptedDevice::attach_state_dump(std::function<std::string()> dump) {
  state_dump_ = std::move(dump);
}

ScriptedDevice::Step* ScriptedDevice::front() {
  // Every line was read through once already, so none can fail here.
  while (!front_ && next_line_ < script_.size()) {
    const std::size_t line_start = next_line_;
    const std::string_view line = next_line(script_, next_line_);
    front_ = read_line(line, line_start, 0);
  }
  return front_ ? &*front_ : nullptr;
}

void ScriptedDevice::pop() {
  front_.reset();
  --steps_left_;
}

// The key of the step in front: a key, or the next key of a "type" line.
Key ScriptedDevice::take_key() {
  Step& step = *front_;
  if (step.kind == Step::Kind::key) {
    Key key = std::move(step.key);
    pop();
    return key;
  }
  if (step.next < step.text_end) {
    --steps_left_;
    return Key(1, script_[step.next++]);
  }
  pop();
  return "\r";
}

// Every output step at the front of the script is taken now, in order.
void ScriptedDevice::take_outputs(const Screen& screen) {
  while (Step* step = front()) {
    switch (step->kind) {
      case Step::Kind::shot:
        write_png(screen, step->path, *palette_);
        break;
      case Step::Kind::text:
        write_file_atomically(step->path, text_grid(screen), "text grid");
        break;
      case Step::Kind::state:
        write_file_atomically(step->path, state_dump_ ? state_dump_() : std::string("{}\n"),
                              "state dump");
        break;
      case Step::Kind::key:
      case Step::Kind::type:
      case Step::Kind::idle:
        return;
    }
    pop();
  }
}

Key ScriptedDevice::poll_key(const Screen& screen) {
  for (;;) {
    if (stop_signal() != 0) throw EndProgram{ending_status()};
    take_outputs(screen);
    Step* step = front();
    if (step == nullptr) throw EndProgram{0};
    if (step->kind == Step::Kind::idle) {
      if (step->count == 0) {
        pop();
        continue;
      }
      if (--step->count == 0) pop();
      return "";
    }
    return take_key();
  }
}

// A wait for a key skips what is left of an idle.
Key ScriptedDevice::wait_key(const Screen& screen) {
  for (;;) {
    if (stop_signal() != 0) throw EndProgram{ending_status()};
    take_outputs(screen);
    Step* step = front();
    if (step == nullptr) throw EndProgram{0};
    if (step->kind == Step::Kind::idle) {
      pop();
      continue;
    }
    return take_key();
  }
}

}  // namespace trident
