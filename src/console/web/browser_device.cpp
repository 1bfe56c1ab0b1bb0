// The browser device. The page's JavaScript side lives in the EM_JS blocks
// below: one key queue that the keydown listener and the page's on-screen
// keys both fill with keys by name, the wait for a key or a frame (each a
// promise that ASYNCIFY lets the C++ side await as if it blocked), and the
// blit of the colour numbers through the day or the night palette into the
// canvas.

#include "console/web/browser_device.hpp"

#include <emscripten.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <utility>

#include "console/key_wait.hpp"
#include "console/keys.hpp"
#include "console/night_palette.hpp"

// clang-format off
EM_JS(void, start_browser_keys_and_canvas,
      (const std::uint8_t* shown, const std::uint32_t* day, const std::uint32_t* night,
       int night_at_start), {
  const canvas = Module.canvas;
  const context = canvas.getContext('2d', {alpha: false});
  // The keys that bring no printable character, by the names of the
  // console's key table; printable keys go as their character.
  const named = {
    Escape: 'ESC', Enter: 'ENTER', Backspace: 'BACKSPACE', Tab: 'TAB',
    ArrowUp: 'UP', ArrowDown: 'DOWN', ArrowLeft: 'LEFT', ArrowRight: 'RIGHT',
    Home: 'HOME', End: 'END', PageUp: 'PGUP', PageDown: 'PGDN',
    Insert: 'INS', Delete: 'DEL',
    F1: 'F1', F2: 'F2', F3: 'F3', F4: 'F4', F5: 'F5',
    F6: 'F6', F7: 'F7', F8: 'F8', F9: 'F9', F10: 'F10',
  };
  const device = {
    keys: [],          // typed and not yet taken, oldest first
    wake: null,        // resolves the wait for a key
    waiting: false,    // the program sleeps until a key comes
    frames: 0,         // display cycles run
    wants: null,       // 'answer' while a dialog waits, 'view' while the view polls
    context: context,
    image: context.createImageData(640, 480),
    shown: shown,      // the colour numbers on the canvas, 640 x 480
    palettes: [day, night],
    night: night_at_start !== 0,
  };
  // A key by the name the console's key table gives it, or its character:
  // the same queue for the keyboard and the page's own keys.
  device.press = (key) => {
    device.keys.push(key);
    if (device.wake !== null) {
      const wake = device.wake;
      device.wake = null;
      wake();
    }
  };
  // The picture shown again through the other palette: the colour numbers
  // are the program's, only the colours they are shown in change.
  device.setNight = (on) => {
    device.night = on;
    device.paint(0, 480);
  };
  device.paint = (first_row, end_row) => {
    const rgba = device.image.data;
    const colours = HEAPU8.subarray(device.shown, device.shown + 640 * 480);
    const palette = device.palettes[device.night ? 1 : 0];
    const rgb = HEAPU32.subarray(palette >> 2, (palette >> 2) + 16);
    for (let i = first_row * 640, at = 4 * i; i < end_row * 640; i += 1, at += 4) {
      const colour = rgb[colours[i] & 15];
      rgba[at] = (colour >> 16) & 255;
      rgba[at + 1] = (colour >> 8) & 255;
      rgba[at + 2] = colour & 255;
      rgba[at + 3] = 255;
    }
    device.context.putImageData(device.image, 0, 0, 0, first_row, 640, end_row - first_row);
  };
  window.addEventListener('keydown', (event) => {
    // Shortcuts of the browser (Ctrl, Alt, the command key) stay the
    // browser's; AltGr, which some keyboards report as Ctrl+Alt, types.
    const altGraph = event.getModifierState && event.getModifierState('AltGraph');
    if (event.isComposing || event.metaKey || ((event.ctrlKey || event.altKey) && !altGraph)) return;
    const code = event.key.length === 1 ? event.key.charCodeAt(0) : 0;
    const key = code >= 32 && code <= 126 ? event.key : named[event.key];
    if (key === undefined) return;
    event.preventDefault();  // no scrolling, no focus moving, no page search
    device.press(key);
  });
  Module.tridentDevice = device;
});

// Writes the next key's name into `buffer`; its length, 0 when none waits.
EM_JS(int, take_browser_key, (char* buffer, int capacity), {
  const key = Module.tridentDevice.keys.shift();
  if (key === undefined) return 0;
  stringToUTF8(key, buffer, capacity);
  return lengthBytesUTF8(key);
});

EM_JS(int, browser_keys_waiting, (), { return Module.tridentDevice.keys.length; });

// What the program waits for, told to the page when it changes, so that it
// can offer the keys that answer it: `answer` 1 while a dialog waits for a
// key (a menu's letter, a number's digits), 0 while the view polls them.
EM_JS(void, tell_page_keys_wanted, (int answer), {
  const device = Module.tridentDevice;
  const wants = answer !== 0 ? 'answer' : 'view';
  if (device.wants === wants) return;
  device.wants = wants;
  if (typeof Module.onKeysWanted === 'function') Module.onKeysWanted(wants);
});

EM_ASYNC_JS(void, wait_for_browser_key, (), {
  const device = Module.tridentDevice;
  if (device.keys.length > 0) return;
  device.waiting = true;
  await new Promise((resolve) => { device.wake = resolve; });
  device.waiting = false;
});

// The browser's next frame; in a hidden tab the browser holds it back, so
// the view rests there until the tab is shown again.
EM_ASYNC_JS(void, wait_for_browser_frame, (), {
  Module.tridentDevice.frames += 1;
  await new Promise((resolve) => requestAnimationFrame(() => resolve()));
});

// Rows `first_row` up to `end_row` (not included) of the colour numbers
// shown become their colours in the palette chosen (day or night), fully
// opaque, in the canvas; the other rows keep what they show.
EM_JS(void, show_browser_rows, (int first_row, int end_row), {
  Module.tridentDevice.paint(first_row, end_row);
});

EM_JS(void, tell_page_program_ended, (int status), {
  if (typeof Module.onProgramEnd === 'function') Module.onProgramEnd(status);
});
// clang-format on

namespace trident {

namespace {

class BrowserDevice final : public Device {
 public:
  explicit BrowserDevice(bool night) {
    start_browser_keys_and_canvas(shown_pixels_.data(), output_palette(false).data(),
                                  output_palette(true).data(), night ? 1 : 0);
  }

  // One display cycle is one frame of the browser: the picture is shown,
  // the cycle waits for the next frame, and the keys typed meanwhile are
  // taken. When a cycle has changed neither the picture nor the program's
  // state (the pause, the eyepiece menu, a still view), the program is only
  // waiting for a key, and the page sleeps until one comes.
  Key poll_key(const Screen& screen) override {
    tell_page_keys_wanted(0);
    const bool picture_changed = show(screen);
    wait_for_browser_frame();
    if (browser_keys_waiting() == 0 && key_wait_.is_waiting_for_key(picture_changed)) {
      wait_for_browser_key();
    }
    return take_key();
  }

  Key wait_key(const Screen& screen) override {
    tell_page_keys_wanted(1);
    show(screen);
    wait_for_browser_key();
    return take_key();
  }

  void attach_state_dump(std::function<std::string()> dump) override {
    key_wait_.attach_state_dump(std::move(dump));
  }

 private:
  // The next key as the console reports it: a character stands for itself,
  // a name for the key of that name.
  static Key take_key() {
    std::array<char, 16> name{};
    const int length = take_browser_key(name.data(), static_cast<int>(name.size()));
    if (length <= 0) return "";
    if (length == 1) return Key(1, name[0]);
    return key_named(std::string_view(name.data(), static_cast<std::size_t>(length))).value_or("");
  }

  // Draws the screen's picture on the canvas; returns whether it differed
  // from the one drawn before. Only the band of rows that changed is drawn
  // again (a display cycle changes the moons and the header), none when
  // nothing did. A row the screen has not written since the last frame is
  // the one shown, and is not compared.
  bool show(const Screen& screen) {
    const auto& pixels = screen.pixels();
    int first_row = 0;
    int end_row = screen_height;
    if (picture_shown_) {
      const auto row_same = [&](int y) {
        if (screen.written_columns(y).empty()) return true;
        const std::size_t at = static_cast<std::size_t>(y) * screen_width;
        return std::memcmp(pixels.data() + at, shown_pixels_.data() + at, screen_width) == 0;
      };
      while (first_row < end_row && row_same(first_row)) ++first_row;
      while (end_row > first_row && row_same(end_row - 1)) --end_row;
    }
    if (first_row == end_row) return false;
    // The rows outside the band are the ones shown already.
    const std::size_t band_at = static_cast<std::size_t>(first_row) * screen_width;
    std::memcpy(shown_pixels_.data() + band_at, pixels.data() + band_at,
                static_cast<std::size_t>(end_row - first_row) * screen_width);
    picture_shown_ = true;
    show_browser_rows(first_row, end_row);
    return true;
  }

  std::array<std::uint8_t, screen_width * screen_height> shown_pixels_{};
  bool picture_shown_ = false;
  KeyWait key_wait_;
};

}  // namespace

std::unique_ptr<Device> open_browser_device(bool night) {
  return std::make_unique<BrowserDevice>(night);
}

void report_program_end(int status) {
  tell_page_program_ended(status);
}

}  // namespace trident
