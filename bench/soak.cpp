// A long headless run of the whole program on a seeded random stream of
// keys: every command key, hundreds of Z and M in a row, every eyepiece and
// the telescope's focal length, the pause, ESC with new dates and extreme
// steps, trails on and off. The run must end normally, and its peak memory
// must not depend on how long it ran.
//
//   trident_soak CYCLES [SEED]
//
// A display cycle is one look at the keyboard. After CYCLES of them the
// stream ends with ESC and, at the date entry, Q. What the stream did, the
// program's exit status and the process's peak resident memory (VmHWM, kB)
// are written to standard output; any fault is written to standard error
// with exit status 1.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <exception>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

#include "console/screen.hpp"
#include "controller/program.hpp"
#include "render/panel.hpp"

namespace {

using trident::Key;

// The program did what the stream did not prepare for: it waited for a key
// no answer was planned for, or did not leave the view on ESC.
struct SoakFault {
  std::string what;
};

// The peak resident memory of this process so far, kB (0 if unknown).
long peak_memory_kb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return 0;
}

class SoakKeyboard : public trident::Device {
 public:
  SoakKeyboard(std::uint64_t cycles, std::uint64_t seed) : cycles_(cycles), random_(seed) {
    enter_new_date();
  }

  Key poll_key(const trident::Screen& screen) override {
    ++polls_;
    if (screen.text_row(trident::time_notice_row).rfind(trident::time_stopped_notice, 0) == 0) {
      ++stopped_cycles_;
    }
    if (!pending_.empty()) return take();
    if (polls_ > cycles_) return finish();
    if (below(40) != 0) return "";
    choose_action();
    return take();
  }

  Key wait_key(const trident::Screen& screen) override {
    if (!pending_.empty()) return take();
    // ESC has led back to the date entry: its menu ends the program.
    if (finishing_ > 0) return "Q";
    std::string rows;
    for (int row = 1; row <= trident::text_rows; ++row) rows += screen.text_row(row) + "\n";
    throw SoakFault{"an unexpected wait for a key, after " + std::to_string(polls_) +
                    " cycles; the screen:\n" + rows};
  }

  // What the stream did, for the report.
  std::string summary() const {
    return "cycles " + std::to_string(polls_) + " keys " + std::to_string(keys_) + " dates " +
           std::to_string(dates_) + " zoom_runs " + std::to_string(zoom_runs_) + " eyepieces " +
           std::to_string(eyepieces_) + " pauses " + std::to_string(pauses_) +
           " cycles_at_span_edge " + std::to_string(stopped_cycles_);
  }

 private:
  Key take() {
    Key key = pending_.front();
    if (!key.empty()) ++keys_;
    pending_.pop_front();
    return key;
  }

  // ESC until the view leaves for the date entry (a pause or the eyepiece
  // menu may take the first one).
  Key finish() {
    if (++finishing_ > 10) throw SoakFault{"the view did not leave for the date entry on ESC"};
    ++keys_;
    return "\x1b";
  }

  std::uint64_t below(std::uint64_t n) { return random_() % n; }

  template <std::size_t N>
  std::string_view pick(const std::string_view (&choices)[N]) {
    return choices[below(N)];
  }

  void type(std::string_view text) {
    for (const char c : text) pending_.emplace_back(1, c);
    pending_.emplace_back("\r");
  }

  void press(std::string_view key, std::uint64_t times = 1) {
    for (std::uint64_t i = 0; i < times; ++i) pending_.emplace_back(key);
  }

  // The answers of the date entry dialog, now and then after a menu key
  // that means nothing, a reply that is not a number, or an instant outside
  // the accepted span.
  void enter_new_date() {
    ++dates_;
    if (below(8) == 0) press("X");  // REENTER, then the menu again
    if (below(10) == 0) {
      press("J");
      type("1e12");  // out of range, then the menu again
    }
    if (below(2) == 0) {
      press(below(2) == 0 ? "D" : "d");
      if (below(6) == 0) type("1,2");  // Redo from start
      const long long year = below(10) == 0 ? static_cast<long long>(below(190000)) - 95000
                                            : static_cast<long long>(below(6000)) - 2000;
      type(std::to_string(1 + below(12)) + "," + std::to_string(1 + below(31)) + "," +
           std::to_string(year));
      if (below(6) == 0) type("abc");  // Redo from start
      type(std::to_string(below(24)) + "." + std::to_string(below(60)));
    } else {
      press(below(2) == 0 ? "J" : "j");
      const long long jd = static_cast<long long>(below(5'000'000)) - 1'100'000;
      type(std::to_string(jd) + ".25");
    }
    // Ordinary steps, a still view, tiny ones, and steps beyond the span of
    // a full redraw (every instant shown twice, each with a repaint) that
    // run into an edge of the accepted span and stop there.
    static constexpr std::string_view steps[] = {
        "1",   "24",  "0",     "-1",      "0.001", "-24",  "1e-9",
        "168", "0.5", "-0.25", "10519.2", "1e6",   "-1e6", "876600",
    };
    type(pick(steps));
    press(below(2) == 0 ? "Y" : "N");
  }

  // E, then an eyepiece in turn (every one of A to S comes up), sometimes
  // after the telescope's focal length or a key the menu does not know; or
  // ESC to leave the menu.
  void choose_eyepiece() {
    ++eyepieces_;
    press(below(2) == 0 ? "E" : "e");
    switch (below(8)) {
      case 0:
        press("\x1b");
        return;
      case 1:
        press("T");
        if (below(3) == 0) type("0");  // refused, asked again
        type(std::to_string(1 + below(200)));
        break;
      case 2:
        press("7");  // the menu again
        break;
      default:
        break;
    }
    const char letter = static_cast<char>('A' + next_eyepiece_);
    next_eyepiece_ = (next_eyepiece_ + 1) % 19;
    press(std::string(1, below(2) == 0 ? letter : static_cast<char>(letter + ('a' - 'A'))));
  }

  void choose_action() {
    static constexpr std::string_view plain_keys[] = {"Z", "z", "M", "m", "G", "g", "R", "r",
                                                      "B", "b", "T", "t", "F", "f", "S", "s"};
    const std::uint64_t roll = below(1000);
    if (roll < 640) {
      press(pick(plain_keys));
    } else if (roll < 645) {
      // Hundreds of zoom presses in a row, to the limits of the scale.
      press(below(2) == 0 ? "Z" : "M", 50 + below(1100));
      ++zoom_runs_;
    } else if (roll < 650) {
      press(below(2) == 0 ? "F" : "S", 10 + below(2000));
    } else if (roll < 840) {
      choose_eyepiece();
    } else if (roll < 980) {
      // The pause: a key that is no command, a few quiet cycles, then any
      // key goes on and does nothing else.
      static constexpr std::string_view pause_keys[] = {
          "X", "7", " ", "\r", std::string_view("\0H", 2), std::string_view("\0;", 2)};
      press(pick(pause_keys));
      press("", below(5));
      ++pauses_;
      press(below(2) == 0 ? "Z" : pick(pause_keys));
    } else {
      press("\x1b");
      enter_new_date();
    }
  }

  std::uint64_t cycles_;
  std::mt19937_64 random_;
  std::deque<Key> pending_;
  std::uint64_t polls_ = 0;
  std::uint64_t keys_ = 0;
  int next_eyepiece_ = 0;
  int finishing_ = 0;
  std::uint64_t dates_ = 0;
  std::uint64_t zoom_runs_ = 0;
  std::uint64_t eyepieces_ = 0;
  std::uint64_t pauses_ = 0;
  std::uint64_t stopped_cycles_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: trident_soak CYCLES [SEED]\n");
    return 2;
  }
  const std::uint64_t cycles = std::strtoull(argv[1], nullptr, 10);
  const std::uint64_t seed = argc == 3 ? std::strtoull(argv[2], nullptr, 10) : 1;
  SoakKeyboard keyboard(cycles, seed);
  try {
    const int status = trident::run_program(keyboard);
    std::printf("%s status %d peak_kb %ld\n", keyboard.summary().c_str(), status, peak_memory_kb());
    return status == 0 ? 0 : 1;
  } catch (const SoakFault& fault) {
    std::fprintf(stderr, "trident_soak: %s\n", fault.what.c_str());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "trident_soak: the program failed: %s\n", error.what());
  }
  return 1;
}
