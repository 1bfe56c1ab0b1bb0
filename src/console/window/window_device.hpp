#pragma once
// The desktop window device: the framebuffer in a window, keys from it.

#include <memory>
#include <string>

#include "console/screen.hpp"

namespace trident {

// Opens the window on the user's display. Without a display (no X or
// Wayland) it returns nullptr and says why in `error`.
std::unique_ptr<Device> open_window_device(std::string& error);

}  // namespace trident
