#pragma once
// The browser device: the framebuffer drawn on the page's canvas, keys from
// the page's keydown events, one display cycle per frame of the browser.
// Built only for WebAssembly (Emscripten with ASYNCIFY): its waits hand the
// page back to the browser until a frame or a key comes.

#include <array>
#include <cstdint>
#include <memory>

#include "console/screen.hpp"

namespace trident {

// Takes the keyboard of the page and the canvas `Module.canvas` (640 × 480);
// one device per page. Each colour number is shown as its colour of
// `palette` (0xRRGGBB): the standard palette, or the night palette.
std::unique_ptr<Device> open_browser_device(const std::array<std::uint32_t, 16>& palette);

// Tells the page that the program has ended with `status`: it calls
// `Module.onProgramEnd(status)` when the page has set it.
void report_program_end(int status);

}  // namespace trident
