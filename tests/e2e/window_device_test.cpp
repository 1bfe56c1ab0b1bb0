// The window device's dealings with SDL, through a stand-in for the SDL
// library that records the calls: whatever part of SDL was set up is taken
// down in reverse order, the window hidden a moment before it is destroyed,
// and the window's pixels are fitted and mapped once for each size and
// format of its surface, not at every frame.

#include "console/window/window_device.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "console/palette.hpp"
#include "console/quiet_device.hpp"
#include "console/window/picture_fit.hpp"
#include "console/window/sdl_library.hpp"

namespace trident {
namespace {

// What the stand-in does and what it was asked.
struct FakeSdl {
  bool init_fails = false;
  const char* driver = "x11";
  bool window_fails = false;
  bool surface_fails = false;
  std::vector<std::string> calls;  // Init, CreateWindow, Hide, Delay, Destroy, Quit
  int colours_mapped = 0;
  int surface_width = screen_width;
  int surface_height = screen_height;
  Uint32 surface_format = SDL_PIXELFORMAT_RGB888;
  std::vector<std::uint32_t> pixels;
  SDL_PixelFormat format{};
  SDL_Surface surface{};
};

FakeSdl* fake = nullptr;
char window_object;  // the window handle the stand-in gives out

SDL_Surface* fake_surface() {
  if (fake->surface_fails) return nullptr;
  fake->pixels.assign(static_cast<std::size_t>(fake->surface_width) * fake->surface_height, 0);
  fake->format = SDL_PixelFormat{};
  fake->format.format = fake->surface_format;
  fake->format.BytesPerPixel = 4;
  fake->format.BitsPerPixel = 32;
  fake->surface = SDL_Surface{};
  fake->surface.format = &fake->format;
  fake->surface.w = fake->surface_width;
  fake->surface.h = fake->surface_height;
  fake->surface.pitch = 4 * fake->surface_width;
  fake->surface.pixels = fake->pixels.data();
  return &fake->surface;
}

SdlLibrary fake_library() {
  SdlLibrary sdl;
  sdl.SDL_Init = [](Uint32) {
    fake->calls.push_back("Init");
    return fake->init_fails ? -1 : 0;
  };
  sdl.SDL_Quit = [] { fake->calls.push_back("Quit"); };
  sdl.SDL_SetHint = [](const char*, const char*) { return SDL_TRUE; };
  sdl.SDL_GetError = [] { return "refused by the stand-in"; };
  sdl.SDL_GetCurrentVideoDriver = [] { return fake->driver; };
  sdl.SDL_GetDisplayUsableBounds = [](int, SDL_Rect* rect) {
    *rect = SDL_Rect{0, 0, 1920, 1080};
    return 0;
  };
  sdl.SDL_CreateWindow = [](const char*, int, int, int, int, Uint32) {
    fake->calls.push_back("CreateWindow");
    return fake->window_fails ? nullptr : reinterpret_cast<SDL_Window*>(&window_object);
  };
  sdl.SDL_DestroyWindow = [](SDL_Window*) { fake->calls.push_back("Destroy"); };
  sdl.SDL_HideWindow = [](SDL_Window*) { fake->calls.push_back("Hide"); };
  sdl.SDL_Delay = [](Uint32) { fake->calls.push_back("Delay"); };
  sdl.SDL_GetWindowSurface = [](SDL_Window*) { return fake_surface(); };
  sdl.SDL_UpdateWindowSurface = [](SDL_Window*) { return 0; };
  sdl.SDL_UpdateWindowSurfaceRects = [](SDL_Window*, const SDL_Rect*, int) { return 0; };
  sdl.SDL_LockSurface = [](SDL_Surface*) { return 0; };
  sdl.SDL_UnlockSurface = [](SDL_Surface*) {};
  sdl.SDL_MapRGB = [](const SDL_PixelFormat*, Uint8 r, Uint8 g, Uint8 b) {
    ++fake->colours_mapped;
    return static_cast<Uint32>(r << 16 | g << 8 | b);
  };
  sdl.SDL_PollEvent = [](SDL_Event*) { return 0; };
  sdl.SDL_WaitEvent = [](SDL_Event* event) {
    // Only when the device waits for a key: the stand-in's user closes it.
    event->type = SDL_QUIT;
    return 1;
  };
  sdl.SDL_WaitEventTimeout = [](SDL_Event*, int timeout_ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(timeout_ms));
    return 0;
  };
  sdl.SDL_GetWindowDisplayMode = [](SDL_Window*, SDL_DisplayMode* mode) {
    mode->refresh_rate = 500;  // short frames, for a quick test
    return 0;
  };
  sdl.SDL_StartTextInput = [] {};
  sdl.SDL_SetWindowFullscreen = [](SDL_Window*, Uint32) { return 0; };
  sdl.SDL_GetWindowFlags = [](SDL_Window*) { return Uint32{0}; };
  sdl.SDL_GetVersion = [](SDL_version* version) { *version = SDL_version{2, 0, 0}; };
  sdl.SDL_SetWindowTitle = [](SDL_Window*, const char*) {};
  return sdl;
}

// An environment variable set or unset for one test, and put back as it was.
class EnvironmentVariable {
 public:
  EnvironmentVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) saved_ = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~EnvironmentVariable() {
    if (saved_) {
      setenv(name_, saved_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  EnvironmentVariable(const EnvironmentVariable&) = delete;
  EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

// The device opened on the stand-in, with a display named and the library
// the device loads replaced for the test, then put back.
class WindowOnStandIn : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    const SdlLibrary* loaded = load_sdl_library(error);
    if (loaded == nullptr) GTEST_SKIP() << error;
    library_ = const_cast<SdlLibrary*>(loaded);
    real_ = *library_;
    *library_ = fake_library();
    fake = &fake_;
  }
  void TearDown() override {
    if (library_ != nullptr) *library_ = real_;
    fake = nullptr;
  }
  std::unique_ptr<Device> open(std::string& error) const {
    return open_window_device(WindowOptions{}, error);
  }

  FakeSdl fake_;
  EnvironmentVariable display_{"DISPLAY", ":7"};
  EnvironmentVariable wayland_{"WAYLAND_DISPLAY", nullptr};
  EnvironmentVariable driver_{"SDL_VIDEODRIVER", nullptr};
  EnvironmentVariable statistics_{"TRIDENT_WINDOW_STATS", nullptr};

 private:
  SdlLibrary* library_ = nullptr;
  SdlLibrary real_;
};

TEST_F(WindowOnStandIn, TakesDownWhatWasSetUpWhenOpeningFails) {
  struct Case {
    const char* name;
    void (*arrange)(FakeSdl&);
    std::vector<std::string> calls;
    const char* error_start;
  };
  const Case cases[] = {
      {"no_connection",
       [](FakeSdl& f) { f.init_fails = true; },
       {"Init", "Quit"},
       "cannot connect to the display DISPLAY=:7 (refused by the stand-in)"},
      {"an_invisible_driver",
       [](FakeSdl& f) { f.driver = "offscreen"; },
       {"Init", "Quit"},
       "no display found (SDL's 'offscreen' video driver shows no window)"},
      {"no_window",
       [](FakeSdl& f) { f.window_fails = true; },
       {"Init", "CreateWindow", "Quit"},
       "cannot open a window on the display"},
      {"a_window_without_pixels",
       [](FakeSdl& f) { f.surface_fails = true; },
       {"Init", "CreateWindow", "Hide", "Delay", "Destroy", "Quit"},
       "cannot open a window on the display"},
  };
  for (const Case& c : cases) {
    fake_ = FakeSdl{};
    c.arrange(fake_);
    std::string error;
    EXPECT_EQ(open(error), nullptr) << c.name;
    EXPECT_EQ(fake_.calls, c.calls) << c.name;
    EXPECT_TRUE(error.starts_with(c.error_start)) << c.name << ": " << error;
  }
}

TEST_F(WindowOnStandIn, HidesTheWindowAMomentBeforeItIsDestroyedAndThenShutsSdlDown) {
  std::string error;
  std::unique_ptr<Device> device = open(error);
  ASSERT_NE(device, nullptr) << error;
  EXPECT_EQ(fake_.calls, (std::vector<std::string>{"Init", "CreateWindow"}));
  device.reset();
  EXPECT_EQ(fake_.calls,
            (std::vector<std::string>{"Init", "CreateWindow", "Hide", "Delay", "Destroy", "Quit"}));
}

TEST_F(WindowOnStandIn, MapsThePaletteOnceForEachSizeAndFormatOfTheWindow) {
  std::string error;
  std::unique_ptr<Device> device = open(error);
  ASSERT_NE(device, nullptr) << error;
  testing::QuietDevice quiet;
  Screen screen(quiet);
  const int colours = 16 + 1;  // the palette and the black of the margins
  const auto frame = [&](int x, int colour) {
    screen.set_pixel(x, 10, colour);
    device->poll_key(screen);
  };
  frame(10, 15);
  EXPECT_EQ(fake_.colours_mapped, colours);
  // Each window pixel shows its screen pixel in the palette's colour.
  EXPECT_EQ(fake_.pixels[10 * screen_width + 10], palette_rgb[15]);
  for (int x = 11; x < 20; ++x) frame(x, 14);
  EXPECT_EQ(fake_.colours_mapped, colours) << "mapped again for an unchanged window";

  // Wider only: fitted anew, the picture in the middle of the window.
  fake_.surface_width = 1000;
  frame(30, 13);
  EXPECT_EQ(fake_.colours_mapped, 2 * colours);
  const PictureRect wider = fit_picture(1000, screen_height);
  ASSERT_EQ(wider.width, screen_width);
  EXPECT_EQ(fake_.pixels[10 * 1000 + wider.x + 30], palette_rgb[13]);

  // Twice the size: fitted anew, each screen pixel two by two.
  fake_.surface_width = 2 * screen_width;
  fake_.surface_height = 2 * screen_height;
  frame(31, 12);
  EXPECT_EQ(fake_.colours_mapped, 3 * colours);
  EXPECT_EQ(fake_.pixels[21 * 2 * screen_width + 63], palette_rgb[12]);
  frame(32, 12);
  EXPECT_EQ(fake_.colours_mapped, 3 * colours);

  // Another pixel format at the same size: mapped anew.
  fake_.surface_format = SDL_PIXELFORMAT_BGR888;
  frame(33, 11);
  EXPECT_EQ(fake_.colours_mapped, 4 * colours);
}

}  // namespace
}  // namespace trident
