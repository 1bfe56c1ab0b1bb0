#pragma once
// The desktop window device: the framebuffer in a window, keys from it.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "console/screen.hpp"

namespace trident {

struct WindowOptions {
  // The colours the colour numbers are shown in (0xRRGGBB), the standard
  // palette unless another is given; it must outlive the device.
  const std::array<std::uint32_t, 16>* palette = nullptr;
  bool full_screen = false;  // open full screen (Alt+Enter toggles it)
};

// Opens the window on the user's display. Without a display (no X or
// Wayland), or without SDL, it returns nullptr and says why in `error`.
std::unique_ptr<Device> open_window_device(const WindowOptions& options, std::string& error);

// The version of SDL the window would run on, "2.26.5"; the one it was
// built with when SDL cannot be loaded.
std::string window_library_version();

}  // namespace trident
