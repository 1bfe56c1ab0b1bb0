// The desktop window device: the screen's framebuffer shown in an SDL window,
// one frame per display cycle, and the keys typed into that window.

#include "console/window/window_device.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <optional>
#include <utility>

#include "console/png_writer.hpp"
#include "console/stop_signals.hpp"
#include "console/window/frame_pacing.hpp"
#include "console/window/picture_fit.hpp"
#include "console/window/window_keys.hpp"

namespace trident {

namespace {

constexpr const char* headless_hint = "to run without a window use: trident --headless SCRIPT";

// The SDL video drivers that draw into memory only: a window there is one
// nobody can see, so they count as no display.
bool is_invisible_driver(const char* driver) {
  return driver == nullptr || std::strcmp(driver, "offscreen") == 0 ||
         std::strcmp(driver, "dummy") == 0;
}

bool is_set(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && value[0] != '\0';
}

// How long a hidden window is kept before it is destroyed, in milliseconds.
constexpr Uint32 window_close_grace_ms = 20;

// Takes down whatever part of SDL has been set up, in the reverse order.
struct SdlParts {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;

  void release() {
    if (texture != nullptr) SDL_DestroyTexture(texture);
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (window != nullptr) {
      // SDL wakes its own wait for events with a message to the window, sent
      // over a second connection to the X server; the last one may still be
      // on its way when the window is closed, and a message to a window that
      // no longer exists is an error that Xlib makes fatal (exit status 1).
      // The window is hidden first and lives a moment longer, so that the
      // server delivers that message while the window is still there.
      SDL_HideWindow(window);
      SDL_Delay(window_close_grace_ms);
      SDL_DestroyWindow(window);
    }
    texture = nullptr;
    renderer = nullptr;
    window = nullptr;
    SDL_Quit();
  }
};

// The texture holds the picture as 0xRRGGBB words, the format of the usual
// 24-bit desktop, so that drawing it into the window needs no conversion.
SDL_Texture* create_screen_texture(SDL_Renderer* renderer) {
  return SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                           screen_width, screen_height);
}

class WindowDevice final : public Device {
 public:
  explicit WindowDevice(SdlParts parts)
      : parts_(parts), statistics_wanted_(is_set("TRIDENT_WINDOW_STATS")) {
    read_refresh_rate();
  }
  ~WindowDevice() override {
    if (statistics_wanted_) write_statistics();
    parts_.release();
  }
  WindowDevice(const WindowDevice&) = delete;
  WindowDevice& operator=(const WindowDevice&) = delete;

  // One display cycle is one frame: the keys typed meanwhile are queued, the
  // cycle waits for its frame's deadline, and the picture is shown. When
  // neither the picture nor the program's state has changed since the last
  // cycle (the pause, the eyepiece menu, a still view), the program is only
  // waiting for a key, and the window sleeps until one comes.
  Key poll_key(const Screen& screen) override {
    if (cycles_ == 0) first_cycle_ = FrameClock::now();
    ++cycles_;
    take_waiting_events();
    take_events_until(deadline_);
    const bool picture_changed = show(screen);
    deadline_ = next_frame_deadline(deadline_, FrameClock::now(), period_);
    if (keys_.empty() && is_waiting_for_key(picture_changed)) wait_for_key();
    return take_key();
  }

  Key wait_key(const Screen& screen) override {
    take_waiting_events();
    show(screen);
    wait_for_key();
    return take_key();
  }

  void attach_state_dump(std::function<std::string()> dump) override {
    state_dump_ = std::move(dump);
    last_state_.reset();
  }

 private:
  Key take_key() {
    if (keys_.empty()) return "";
    Key key = std::move(keys_.front());
    keys_.pop_front();
    return key;
  }

  // Closing the window (or SIGTERM and SIGINT, which SDL turns into the
  // same event) ends the program at once, from whatever it was doing: with
  // status 0 when closed, 128 + the signal's number after a stop signal.
  void take_event(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        throw EndProgram{ending_status()};
      case SDL_TEXTINPUT:
        for (Key& key : keys_of_text(event.text.text)) keys_.push_back(std::move(key));
        break;
      case SDL_KEYDOWN: {
        Key key = key_of_keycode(event.key.keysym.sym);
        if (!key.empty()) keys_.push_back(std::move(key));
        break;
      }
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
            event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          redraw_pending_ = true;
        } else if (event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) {
          read_refresh_rate();
        }
        break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        // The texture's contents (or the texture itself) are gone: make it
        // anew and upload the picture again at the next frame.
        if (event.type == SDL_RENDER_DEVICE_RESET) {
          SDL_DestroyTexture(parts_.texture);
          parts_.texture = create_screen_texture(parts_.renderer);
        }
        picture_shown_ = false;
        break;
      default:
        break;
    }
  }

  void take_waiting_events() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) take_event(event);
  }

  // Sleeps until `deadline`, taking the events that come meanwhile; a key
  // does not end the sleep, as each cycle takes one frame.
  void take_events_until(FrameClock::time_point deadline) {
    for (;;) {
      const FrameClock::time_point now = FrameClock::now();
      if (now >= deadline) return;
      const auto wait = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
      SDL_Event event;
      if (SDL_WaitEventTimeout(&event, static_cast<int>(wait.count())) != 0) take_event(event);
      if (redraw_pending_) present();
    }
  }

  // Sleeps until a key has been typed, redrawing only when the desktop asks.
  void wait_for_key() {
    while (keys_.empty()) {
      SDL_Event event;
      if (SDL_WaitEvent(&event) != 0) {
        take_event(event);
      } else {
        SDL_Delay(10);  // the event queue failed; do not spin on it
      }
      if (redraw_pending_) present();
    }
  }

  // The program is waiting for a key when a cycle has changed neither the
  // picture nor the state: the cycles that follow would be the same until a
  // key comes. Without the state to compare (a slow moon may move no pixel
  // for many cycles while its time runs on), the cycles keep their pace.
  bool is_waiting_for_key(bool picture_changed) {
    if (picture_changed || !state_dump_) {
      last_state_.reset();
      return false;
    }
    std::string state = state_dump_();
    const bool state_same = last_state_.has_value() && *last_state_ == state;
    last_state_ = std::move(state);
    return state_same;
  }

  // Shows the screen's picture; returns whether it differed from the one
  // shown before. Only the band of rows that changed is uploaded again (a
  // display cycle changes the moons and the header), none when nothing did.
  bool show(const Screen& screen) {
    const auto& pixels = screen.pixels();
    int first_row = 0;
    int end_row = screen_height;
    if (picture_shown_) {
      const auto row_same = [&](int y) {
        const std::size_t at = static_cast<std::size_t>(y) * screen_width;
        return std::memcmp(pixels.data() + at, shown_pixels_.data() + at, screen_width) == 0;
      };
      while (first_row < end_row && row_same(first_row)) ++first_row;
      while (end_row > first_row && row_same(end_row - 1)) --end_row;
    }
    const bool changed = first_row < end_row;
    if (changed) {
      upload(pixels, first_row, end_row);
      const std::size_t from = static_cast<std::size_t>(first_row) * screen_width;
      const std::size_t to = static_cast<std::size_t>(end_row) * screen_width;
      std::copy(pixels.begin() + from, pixels.begin() + to, shown_pixels_.begin() + from);
      picture_shown_ = true;
    }
    if (changed || redraw_pending_) present();
    return changed;
  }

  // Writes rows `first_row` up to `end_row` (not included) of the colour
  // numbers into the streaming texture as their palette colours.
  void upload(const std::array<std::uint8_t, screen_width * screen_height>& pixels,
              int first_row, int end_row) {
    // Lock the rows of the texture: SDL hands out their memory and the
    // length of a row; the rows outside keep the picture they hold.
    const SDL_Rect band{0, first_row, screen_width, end_row - first_row};
    void* texture_pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(parts_.texture, &band, &texture_pixels, &pitch) != 0) return;
    // Write each pixel as its colour of the standard 16-colour palette.
    for (int y = first_row; y < end_row; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(
          static_cast<std::uint8_t*>(texture_pixels) +
          static_cast<std::ptrdiff_t>(y - first_row) * pitch);
      const std::uint8_t* colours = pixels.data() + static_cast<std::ptrdiff_t>(y) * screen_width;
      for (int x = 0; x < screen_width; ++x) row[x] = palette_rgb[colours[x] & 15u];
    }
    // Unlock: SDL sends the new rows to the renderer.
    SDL_UnlockTexture(parts_.texture);
  }

  void present() {
    // Fit the picture to the window as it is now: a whole scale, centred.
    int area_width = 0;
    int area_height = 0;
    SDL_GetRendererOutputSize(parts_.renderer, &area_width, &area_height);
    const PictureRect fit = fit_picture(area_width, area_height);
    const SDL_Rect target{fit.x, fit.y, fit.width, fit.height};
    // Black behind it, for the margins of a window of another shape.
    SDL_SetRenderDrawColor(parts_.renderer, 0, 0, 0, 255);
    SDL_RenderClear(parts_.renderer);
    // Copy the texture, nearest-pixel scaled so each pixel stays a crisp square.
    SDL_RenderCopy(parts_.renderer, parts_.texture, nullptr, &target);
    // Present: the frame becomes visible.
    SDL_RenderPresent(parts_.renderer);
    redraw_pending_ = false;
    ++frames_presented_;
  }

  void read_refresh_rate() {
    SDL_DisplayMode mode{};
    const int refresh_rate_hz =
        SDL_GetWindowDisplayMode(parts_.window, &mode) == 0 ? mode.refresh_rate : 0;
    period_ = frame_period(refresh_rate_hz);
  }

  // The measurement asked for by TRIDENT_WINDOW_STATS: how many display
  // cycles ran since the first, and how many frames were drawn.
  void write_statistics() const {
    const double seconds =
        cycles_ == 0 ? 0.0
                     : std::chrono::duration<double>(FrameClock::now() - first_cycle_).count();
    std::fprintf(stderr,
                 "trident: window: %lld display cycles in %.2f s (%.1f per second), "
                 "%lld frames presented, frame period %.3f ms\n",
                 cycles_, seconds, seconds > 0.0 ? static_cast<double>(cycles_) / seconds : 0.0,
                 frames_presented_, std::chrono::duration<double, std::milli>(period_).count());
  }

  SdlParts parts_;
  std::deque<Key> keys_;  // typed and not yet taken, oldest first
  std::array<std::uint8_t, screen_width * screen_height> shown_pixels_{};
  bool picture_shown_ = false;   // the texture holds shown_pixels_
  bool redraw_pending_ = false;  // the window was exposed or resized
  FrameClock::duration period_{};
  FrameClock::time_point deadline_{};  // when the current frame is due
  std::function<std::string()> state_dump_;
  std::optional<std::string> last_state_;  // at the last cycle that changed no pixel
  bool statistics_wanted_ = false;
  long long cycles_ = 0;
  long long frames_presented_ = 0;
  FrameClock::time_point first_cycle_{};
};

}  // namespace

std::unique_ptr<Device> open_window_device(std::string& error) {
  const bool has_x = is_set("DISPLAY");
  const bool has_wayland = is_set("WAYLAND_DISPLAY");
  if (!has_x && !has_wayland) {
    // A variable set to nothing is named as such: it is not the same
    // mistake as one never set.
    const auto state = [](const char* variable) {
      return std::getenv(variable) != nullptr ? " is empty" : " is unset";
    };
    error = std::string("no display found (DISPLAY") + state("DISPLAY") + ", WAYLAND_DISPLAY" +
            state("WAYLAND_DISPLAY") + "); " + headless_hint;
    return nullptr;
  }
  // Only the desktops the environment names: left to itself, SDL would try
  // every driver it has and settle on an invisible one when none answers.
  // A driver the user chose with SDL_VIDEODRIVER is kept.
  if (!is_set("SDL_VIDEODRIVER")) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, has_x && has_wayland ? "x11,wayland"
                                      : has_x              ? "x11"
                                                           : "wayland");
  }
  // Where the picture is drawn in software, it goes straight to the display:
  // handing the window's pixels to OpenGL first costs more than the drawing.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::string named;
    if (has_x) named += std::string(" DISPLAY=") + std::getenv("DISPLAY");
    if (has_wayland) named += std::string(" WAYLAND_DISPLAY=") + std::getenv("WAYLAND_DISPLAY");
    error = "cannot connect to the display" + named + " (" + SDL_GetError() + "); " +
            headless_hint;
    SDL_Quit();
    return nullptr;
  }
  SdlParts parts;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (is_invisible_driver(driver)) {
    error = std::string("no display found (SDL's '") + (driver != nullptr ? driver : "") +
            "' video driver shows no window); " + headless_hint;
    parts.release();
    return nullptr;
  }

  SDL_Rect desktop{0, 0, screen_width, screen_height};
  SDL_GetDisplayUsableBounds(0, &desktop);
  const int scale = opening_scale(desktop.w, desktop.h);
  parts.window = SDL_CreateWindow("Trident", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  screen_width * scale, screen_height * scale,
                                  SDL_WINDOW_RESIZABLE);
  // No SDL_RENDERER_PRESENTVSYNC: many drivers pace nothing with it, so the
  // device keeps the frame deadlines itself.
  if (parts.window != nullptr) parts.renderer = SDL_CreateRenderer(parts.window, -1, 0);
  // Nearest-pixel scaling, so that the screen's pixels stay sharp squares.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  if (parts.renderer != nullptr) parts.texture = create_screen_texture(parts.renderer);
  if (parts.texture == nullptr) {
    error = std::string("cannot open a window on the display (") + SDL_GetError() + "); " +
            headless_hint;
    parts.release();
    return nullptr;
  }
  SDL_StartTextInput();
  return std::make_unique<WindowDevice>(parts);
}

}  // namespace trident
