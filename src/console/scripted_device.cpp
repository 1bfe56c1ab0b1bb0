#include "console/scripted_device.hpp"

#include <array>
#include <fstream>
#include <sstream>
#include <utility>

#include "console/atomic_file.hpp"
#include "console/png_writer.hpp"

namespace trident {

namespace {

struct NamedKey {
  std::string_view name;
  Key key;
};

Key scan_key(int scan_code) {
  return Key{'\0', static_cast<char>(scan_code)};
}

// The keys a script names, with the texts the console reports for them:
// ordinary keys as their character, the others as code 0 and the PC scan code.
const std::array<NamedKey, 25>& named_keys() {
  static const std::array<NamedKey, 25> keys = {{
      {"ENTER", "\r"},        {"ESC", "\x1b"},        {"BACKSPACE", "\b"},
      {"SPACE", " "},         {"TAB", "\t"},          {"UP", scan_key(72)},
      {"DOWN", scan_key(80)}, {"LEFT", scan_key(75)}, {"RIGHT", scan_key(77)},
      {"HOME", scan_key(71)}, {"END", scan_key(79)},  {"PGUP", scan_key(73)},
      {"PGDN", scan_key(81)}, {"INS", scan_key(82)},  {"DEL", scan_key(83)},
      {"F1", scan_key(59)},   {"F2", scan_key(60)},   {"F3", scan_key(61)},
      {"F4", scan_key(62)},   {"F5", scan_key(63)},   {"F6", scan_key(64)},
      {"F7", scan_key(65)},   {"F8", scan_key(66)},   {"F9", scan_key(67)},
      {"F10", scan_key(68)},
  }};
  return keys;
}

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

ScriptedDevice::Step key_step(Key key) {
  return {ScriptedDevice::Step::Kind::key, std::move(key), 0, {}};
}

// Key names are read in any case; a single character is that character.
Key read_key(int line_number, std::string_view argument) {
  if (argument.empty()) throw ScriptError(line_number, "key: missing key");
  if (argument.size() == 1) {
    const char c = argument[0];
    if (c < ' ' || c > '~') throw ScriptError(line_number, "key: not a printable character");
    return Key(1, c);
  }
  const std::string name = upper(argument);
  for (const NamedKey& named : named_keys()) {
    if (named.name == name) return named.key;
  }
  throw ScriptError(line_number, "key: unknown key name \"" + std::string(argument) + "\"");
}

long long read_idle_count(int line_number, std::string_view argument) {
  if (argument.empty()) throw ScriptError(line_number, "idle: missing count");
  constexpr std::size_t most_digits = 18;  // stays within a long long
  for (const char c : argument) {
    if (c < '0' || c > '9') {
      throw ScriptError(line_number,
                        "idle: count \"" + std::string(argument) + "\" is not a whole number >= 0");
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

}  // namespace

ScriptError::ScriptError(int line_number, const std::string& message)
    : std::runtime_error(line_number > 0 ? "line " + std::to_string(line_number) + ": " + message
                                         : message),
      line_number(line_number) {}

ScriptedDevice ScriptedDevice::from_text(std::string_view script) {
  std::deque<Step> steps;
  int line_number = 0;
  while (!script.empty()) {
    const std::size_t line_end = script.find('\n');
    std::string_view line = script.substr(0, line_end);
    script = line_end == std::string_view::npos ? std::string_view{} : script.substr(line_end + 1);
    ++line_number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::string_view content = trim(line);
    if (content.empty() || content.front() == '#') continue;

    std::size_t command_end = 0;
    while (command_end < content.size() && !is_blank(content[command_end])) ++command_end;
    const std::string_view command = content.substr(0, command_end);
    const std::string_view argument = trim(content.substr(command_end));

    if (command == "type") {
      // The text is taken as written after the one blank that follows
      // "type", so it may begin or end with blanks; "type" alone is Enter.
      const std::size_t at = line.find("type") + 4;
      const std::string_view text = at < line.size() ? line.substr(at + 1) : std::string_view{};
      for (const char c : text) steps.push_back(key_step(Key(1, c)));
      steps.push_back(key_step("\r"));
    } else if (command == "key") {
      steps.push_back(key_step(read_key(line_number, argument)));
    } else if (command == "idle") {
      steps.push_back({Step::Kind::idle, {}, read_idle_count(line_number, argument), {}});
    } else if (command == "shot" || command == "text" || command == "state") {
      if (argument.empty()) {
        throw ScriptError(line_number, std::string(command) + ": missing file name");
      }
      const Step::Kind kind = command == "shot"   ? Step::Kind::shot
                              : command == "text" ? Step::Kind::text
                                                  : Step::Kind::state;
      steps.push_back({kind, {}, 0, std::string(argument)});
    } else {
      throw ScriptError(line_number, "unknown command \"" + std::string(command) + "\"");
    }
  }
  return ScriptedDevice(std::move(steps));
}

ScriptedDevice ScriptedDevice::from_file(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw ScriptError(0, "cannot read the script \"" + path + "\"");
  std::ostringstream content;
  content << file.rdbuf();
  return from_text(content.str());
}

void ScriptedDevice::attach_state_dump(std::function<std::string()> dump) {
  state_dump_ = std::move(dump);
}

// Every output step at the front of the script is taken now, in order.
void ScriptedDevice::take_outputs(const Screen& screen) {
  while (!steps_.empty()) {
    const Step& step = steps_.front();
    switch (step.kind) {
      case Step::Kind::shot:
        write_png(screen, step.path);
        break;
      case Step::Kind::text:
        write_file_atomically(step.path, text_grid(screen), "text grid");
        break;
      case Step::Kind::state:
        write_file_atomically(step.path, state_dump_ ? state_dump_() : std::string("{}\n"),
                              "state dump");
        break;
      case Step::Kind::key:
      case Step::Kind::idle:
        return;
    }
    steps_.pop_front();
  }
}

Key ScriptedDevice::poll_key(const Screen& screen) {
  for (;;) {
    take_outputs(screen);
    if (steps_.empty()) throw EndProgram{0};
    Step& step = steps_.front();
    if (step.kind == Step::Kind::idle) {
      if (step.count == 0) {
        steps_.pop_front();
        continue;
      }
      if (--step.count == 0) steps_.pop_front();
      return "";
    }
    Key key = std::move(step.key);
    steps_.pop_front();
    return key;
  }
}

// A wait for a key skips what is left of an idle.
Key ScriptedDevice::wait_key(const Screen& screen) {
  for (;;) {
    take_outputs(screen);
    if (steps_.empty()) throw EndProgram{0};
    if (steps_.front().kind == Step::Kind::idle) {
      steps_.pop_front();
      continue;
    }
    Key key = std::move(steps_.front().key);
    steps_.pop_front();
    return key;
  }
}

}  // namespace trident
