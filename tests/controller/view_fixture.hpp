#pragma once
// Runs the whole program on a script, in-process, and keeps what a person
// would see at the end (the pixels and the text rows) and the state dumps.

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/screen.hpp"
#include "console/scripted_device.hpp"
#include "controller/program.hpp"

namespace trident::testing {

// The start of every view: D, the date, the UT, the step in hours and the
// orientation key.
inline std::string date_entry(std::string_view date, std::string_view ut, std::string_view hours,
                              char orientation_key = 'N') {
  std::string script = "key D\ntype ";
  script += date;
  script += "\ntype ";
  script += ut;
  script += "\ntype ";
  script += hours;
  script += "\nkey ";
  script += orientation_key;
  script += "\n";
  return script;
}

// n presses of one key.
inline std::string presses(char key, int n) {
  std::string script;
  for (int i = 0; i < n; ++i) {
    script += "key ";
    script += key;
    script += "\n";
  }
  return script;
}

// One number of a flat JSON object by its name; NaN for null.
inline double json_number(const std::string& json, std::string_view name) {
  const std::string key = "\"" + std::string(name) + "\": ";
  const std::size_t at = json.find(key);
  if (at == std::string::npos) return std::nan("");
  return std::strtod(json.c_str() + at + key.size(), nullptr);
}

// The numbers of an array (or an array of arrays, flattened) by its name.
inline std::vector<double> json_numbers(const std::string& json, std::string_view name) {
  const std::string key = "\"" + std::string(name) + "\": ";
  std::vector<double> values;
  std::size_t at = json.find(key);
  if (at == std::string::npos) return values;
  at += key.size();
  int depth = 0;
  const char* p = json.c_str() + at;
  do {
    if (*p == '[') {
      ++depth;
      ++p;
    } else if (*p == ']') {
      --depth;
      ++p;
    } else if (*p == ',' || *p == ' ') {
      ++p;
    } else if (std::string_view(p, 4) == "null") {
      values.push_back(std::nan(""));
      p += 4;
    } else {
      char* end = nullptr;
      values.push_back(std::strtod(p, &end));
      p = end;
    }
  } while (depth > 0 && *p != '\0');
  return values;
}

// Forwards to a scripted device; keeps the state dump of every key poll when
// asked, and the screen as it stands when the script runs out.
class RecordingDevice : public Device {
 public:
  RecordingDevice(ScriptedDevice inner, bool record_polls)
      : inner_(std::move(inner)), record_polls_(record_polls) {}

  Key poll_key(const Screen& screen) override {
    if (record_polls_ && dump_) polls.push_back(dump_());
    return forward(screen, [&] { return inner_.poll_key(screen); });
  }
  Key wait_key(const Screen& screen) override {
    return forward(screen, [&] { return inner_.wait_key(screen); });
  }
  void show_title(std::string_view shown) override { title = shown; }
  void attach_state_dump(std::function<std::string()> dump) override {
    dump_ = dump;
    inner_.attach_state_dump(std::move(dump));
  }

  std::vector<std::string> polls;
  std::array<std::uint8_t, screen_width * screen_height> pixels{};
  std::array<std::string, text_rows> rows;
  std::string final_state;
  std::string title;  // the last title the program gave the window

 private:
  template <typename Request>
  Key forward(const Screen& screen, Request request) {
    try {
      return request();
    } catch (const EndProgram&) {
      pixels = screen.pixels();
      for (int r = 1; r <= text_rows; ++r) rows[r - 1] = screen.text_row(r);
      if (dump_) final_state = dump_();
      throw;
    }
  }

  ScriptedDevice inner_;
  bool record_polls_;
  std::function<std::string()> dump_;
};

struct ViewRun {
  int status = -1;
  std::array<std::uint8_t, screen_width * screen_height> pixels{};
  std::array<std::string, text_rows> rows;
  std::string state;               // the state dump at the end
  std::vector<std::string> polls;  // the state dump at each key poll, when recorded
  std::string title;               // the window's title, if the program gave one

  int pixel(int x, int y) const { return pixels[y * screen_width + x]; }
  // Text row 1..30 without its trailing blanks.
  std::string row(int r) const {
    std::string text = rows[r - 1];
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }
  double number(std::string_view name) const { return json_number(state, name); }
  std::vector<double> numbers(std::string_view name) const { return json_numbers(state, name); }
  // Pixels of a colour within a rectangle, edges included.
  int count(int colour, int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) n += pixel(x, y) == colour;
    }
    return n;
  }
};

// Runs the program on a script until the script runs out.
inline ViewRun run_view_script(std::string_view script, bool record_polls = false,
                               ViewOptions options = {}) {
  RecordingDevice device(ScriptedDevice::from_text(script), record_polls);
  ViewRun run;
  run.status = run_program(device, options);
  run.pixels = device.pixels;
  run.rows = device.rows;
  run.state = device.final_state;
  run.polls = std::move(device.polls);
  run.title = device.title;
  return run;
}

}  // namespace trident::testing
