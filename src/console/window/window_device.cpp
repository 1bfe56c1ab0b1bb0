// The desktop window device: the screen's framebuffer shown in an SDL window,
// one frame per display cycle, and the keys typed into that window.
//
// The picture is painted into the window's own pixels (its surface) and only
// the rectangles that changed are sent to the display. A display cycle
// changes a few dozen pixels (the moons, the header's numbers), so a frame
// costs next to nothing where the picture is drawn in software (a machine
// without a GPU, a remote desktop, a virtual display), where a renderer would
// copy and scale the whole frame every frame. Where the desktop has no
// window pixels of its own (Wayland), SDL gives the surface a GPU texture.

#include "console/window/window_device.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "console/key_wait.hpp"
#include "console/png_writer.hpp"
#include "console/stop_signals.hpp"
#include "console/window/frame_pacing.hpp"
#include "console/window/picture_fit.hpp"
#include "console/window/picture_painter.hpp"
#include "console/window/sdl_library.hpp"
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
  const SdlLibrary* sdl = nullptr;
  SDL_Window* window = nullptr;

  void release() {
    if (window != nullptr) {
      // SDL wakes its own wait for events with a message to the window, sent
      // over a second connection to the X server; the last one may still be
      // on its way when the window is closed, and a message to a window that
      // no longer exists is an error that Xlib makes fatal (exit status 1).
      // The window is hidden first and lives a moment longer, so that the
      // server delivers that message while the window is still there.
      sdl->SDL_HideWindow(window);
      sdl->SDL_Delay(window_close_grace_ms);
      sdl->SDL_DestroyWindow(window);
    }
    window = nullptr;
    if (sdl != nullptr) sdl->SDL_Quit();
  }
};

class WindowDevice final : public Device {
 public:
  WindowDevice(SdlParts parts, const std::array<std::uint32_t, 16>& palette)
      : parts_(parts),
        sdl_(*parts.sdl),
        palette_rgb_(palette),
        statistics_wanted_(is_set("TRIDENT_WINDOW_STATS")) {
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
    if (keys_.empty() && key_wait_.is_waiting_for_key(picture_changed)) wait_for_key();
    return take_key();
  }

  Key wait_key(const Screen& screen) override {
    take_waiting_events();
    show(screen);
    wait_for_key();
    return take_key();
  }

  void attach_state_dump(std::function<std::string()> dump) override {
    key_wait_.attach_state_dump(std::move(dump));
  }

  void show_title(std::string_view title) override {
    sdl_.SDL_SetWindowTitle(parts_.window, std::string(title).c_str());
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
        if (is_full_screen_toggle(event.key.keysym.sym, event.key.keysym.mod)) {
          if (event.key.repeat == 0) toggle_full_screen();
          break;
        }
        Key key = key_of_keycode(event.key.keysym.sym);
        if (!key.empty()) keys_.push_back(std::move(key));
        break;
      }
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
            event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          repaint_pending_ = true;
        } else if (event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) {
          read_refresh_rate();
        }
        break;
      default:
        break;
    }
  }

  void toggle_full_screen() {
    const bool full = (sdl_.SDL_GetWindowFlags(parts_.window) & SDL_WINDOW_FULLSCREEN) != 0;
    sdl_.SDL_SetWindowFullscreen(parts_.window, full ? 0u : Uint32{SDL_WINDOW_FULLSCREEN_DESKTOP});
    repaint_pending_ = true;
  }

  void take_waiting_events() {
    SDL_Event event;
    while (sdl_.SDL_PollEvent(&event) != 0) take_event(event);
  }

  // Sleeps until `deadline`, taking the events that come meanwhile; a key
  // does not end the sleep, as each cycle takes one frame.
  void take_events_until(FrameClock::time_point deadline) {
    for (;;) {
      const FrameClock::time_point now = FrameClock::now();
      if (now >= deadline) return;
      const auto wait = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
      SDL_Event event;
      if (sdl_.SDL_WaitEventTimeout(&event, static_cast<int>(wait.count())) != 0) {
        take_event(event);
      }
      if (repaint_pending_) repaint_all();
    }
  }

  // Sleeps until a key has been typed, repainting only when the desktop asks.
  void wait_for_key() {
    while (keys_.empty()) {
      SDL_Event event;
      if (sdl_.SDL_WaitEvent(&event) != 0) {
        take_event(event);
      } else {
        sdl_.SDL_Delay(10);  // the event queue failed; do not spin on it
      }
      if (repaint_pending_) repaint_all();
    }
  }

  // Shows the screen's picture; returns whether it differed from the one
  // shown before. Only what the screen wrote since the last frame is
  // compared, and only what changed is painted and sent to the display.
  bool show(const Screen& screen) {
    if (!picture_shown_) {
      shown_ = screen.pixels();
      picture_shown_ = true;
      repaint_all();
      return true;
    }
    const std::vector<ScreenRect> changes = take_changes(screen, shown_);
    if (repaint_pending_) {
      repaint_all();
    } else if (!changes.empty()) {
      paint_changes(changes);
    }
    return !changes.empty();
  }

  // The window's pixels as they are now, with a painter fitted to their
  // size and the palette in their format; nullptr when the window has none.
  SDL_Surface* window_surface() {
    SDL_Surface* surface = sdl_.SDL_GetWindowSurface(parts_.window);
    if (surface == nullptr) return nullptr;
    if (!painter_ || painter_->area_width() != surface->w ||
        painter_->area_height() != surface->h || surface_format_ != surface->format->format) {
      painter_.emplace(surface->w, surface->h);
      surface_format_ = surface->format->format;
      for (std::size_t colour = 0; colour < mapped_.size(); ++colour) {
        const std::uint32_t rgb = palette_rgb_[colour];
        mapped_[colour] = sdl_.SDL_MapRGB(surface->format, static_cast<Uint8>(rgb >> 16),
                                          static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb));
      }
      black_ = sdl_.SDL_MapRGB(surface->format, 0, 0, 0);
    }
    return surface;
  }

  static PixelMemory memory_of(SDL_Surface* surface) {
    return {static_cast<std::uint8_t*>(surface->pixels), surface->w, surface->h, surface->pitch,
            surface->format->BytesPerPixel};
  }

  // The whole window anew: after it was exposed, resized or made full
  // screen, and for the first frame.
  void repaint_all() {
    repaint_pending_ = false;
    SDL_Surface* surface = window_surface();
    if (surface == nullptr) return;
    if (SDL_MUSTLOCK(surface) && sdl_.SDL_LockSurface(surface) != 0) return;
    painter_->paint_all(shown_, mapped_, black_, memory_of(surface));
    if (SDL_MUSTLOCK(surface)) sdl_.SDL_UnlockSurface(surface);
    sdl_.SDL_UpdateWindowSurface(parts_.window);
    ++frames_presented_;
  }

  void paint_changes(const std::vector<ScreenRect>& changes) {
    SDL_Surface* surface = window_surface();
    if (surface == nullptr) return;
    if (SDL_MUSTLOCK(surface) && sdl_.SDL_LockSurface(surface) != 0) return;
    const PixelMemory memory = memory_of(surface);
    rects_.clear();
    for (const ScreenRect& change : changes) {
      const PictureRect painted = painter_->paint(shown_, mapped_, change, memory);
      if (painted.width > 0 && painted.height > 0) {
        rects_.push_back({painted.x, painted.y, painted.width, painted.height});
        painted_pixels_ += static_cast<long long>(painted.width) * painted.height;
      }
    }
    if (SDL_MUSTLOCK(surface)) sdl_.SDL_UnlockSurface(surface);
    if (!rects_.empty()) {
      sdl_.SDL_UpdateWindowSurfaceRects(parts_.window, rects_.data(),
                                        static_cast<int>(rects_.size()));
      ++frames_presented_;
    }
  }

  void read_refresh_rate() {
    SDL_DisplayMode mode{};
    const int refresh_rate_hz =
        sdl_.SDL_GetWindowDisplayMode(parts_.window, &mode) == 0 ? mode.refresh_rate : 0;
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
                 "%lld frames presented, %lld window pixels painted for changes, "
                 "frame period %.3f ms\n",
                 cycles_, seconds, seconds > 0.0 ? static_cast<double>(cycles_) / seconds : 0.0,
                 frames_presented_, painted_pixels_,
                 std::chrono::duration<double, std::milli>(period_).count());
  }

  SdlParts parts_;
  const SdlLibrary& sdl_;
  const std::array<std::uint32_t, 16>& palette_rgb_;
  std::deque<Key> keys_;  // typed and not yet taken, oldest first
  ScreenPixels shown_{};  // the colour numbers the window shows
  bool picture_shown_ = false;
  bool repaint_pending_ = false;           // the window was exposed, resized or made full screen
  std::optional<PicturePainter> painter_;  // for the window's size
  Uint32 surface_format_ = 0;
  MappedPalette mapped_{};  // the palette in the surface's pixel format
  std::uint32_t black_ = 0;
  std::vector<SDL_Rect> rects_;  // painted in this frame, in window pixels
  FrameClock::duration period_{};
  FrameClock::time_point deadline_{};  // when the current frame is due
  KeyWait key_wait_;
  bool statistics_wanted_ = false;
  long long cycles_ = 0;
  long long frames_presented_ = 0;
  long long painted_pixels_ = 0;
  FrameClock::time_point first_cycle_{};
};

}  // namespace

std::unique_ptr<Device> open_window_device(const WindowOptions& options, std::string& error) {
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
  std::string load_error;
  const SdlLibrary* sdl = load_sdl_library(load_error);
  if (sdl == nullptr) {
    error = load_error + "; " + headless_hint;
    return nullptr;
  }
  // Only the desktops the environment names: left to itself, SDL would try
  // every driver it has and settle on an invisible one when none answers.
  // A driver the user chose with SDL_VIDEODRIVER is kept.
  if (!is_set("SDL_VIDEODRIVER")) {
    sdl->SDL_SetHint(SDL_HINT_VIDEODRIVER, has_x && has_wayland ? "x11,wayland"
                                           : has_x              ? "x11"
                                                                : "wayland");
  }
  // The window's pixels go straight to the display where the desktop can
  // take them so (X11: shared memory); handing them to OpenGL first costs
  // more than the drawing where OpenGL itself draws in software.
  sdl->SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (sdl->SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::string named;
    if (has_x) named += std::string(" DISPLAY=") + std::getenv("DISPLAY");
    if (has_wayland) named += std::string(" WAYLAND_DISPLAY=") + std::getenv("WAYLAND_DISPLAY");
    error = "cannot connect to the display" + named + " (" + sdl->SDL_GetError() + "); " +
            headless_hint;
    sdl->SDL_Quit();
    return nullptr;
  }
  SdlParts parts;
  parts.sdl = sdl;
  const char* driver = sdl->SDL_GetCurrentVideoDriver();
  if (is_invisible_driver(driver)) {
    error = std::string("no display found (SDL's '") + (driver != nullptr ? driver : "") +
            "' video driver shows no window); " + headless_hint;
    parts.release();
    return nullptr;
  }

  SDL_Rect desktop{0, 0, screen_width, screen_height};
  sdl->SDL_GetDisplayUsableBounds(0, &desktop);
  const int scale = opening_scale(desktop.w, desktop.h);
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  if (options.full_screen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  parts.window = sdl->SDL_CreateWindow("Trident", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       screen_width * scale, screen_height * scale, flags);
  if (parts.window == nullptr || sdl->SDL_GetWindowSurface(parts.window) == nullptr) {
    error = std::string("cannot open a window on the display (") + sdl->SDL_GetError() + "); " +
            headless_hint;
    parts.release();
    return nullptr;
  }
  sdl->SDL_StartTextInput();
  return std::make_unique<WindowDevice>(
      parts, options.palette != nullptr ? *options.palette : palette_rgb);
}

std::string window_library_version() {
  std::string error;
  SDL_version version{};
  if (const SdlLibrary* sdl = load_sdl_library(error)) {
    sdl->SDL_GetVersion(&version);
  } else {
    SDL_VERSION(&version);
  }
  return std::to_string(version.major) + "." + std::to_string(version.minor) + "." +
         std::to_string(version.patch);
}

}  // namespace trident
