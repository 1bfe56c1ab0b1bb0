#pragma once
// The browser device: the framebuffer drawn on the page's canvas, keys from
// the page's keydown events and its on-screen keys, one display cycle per
// frame of the browser.
// Built only for WebAssembly (Emscripten with ASYNCIFY): its waits hand the
// page back to the browser until a frame or a key comes.

#include <memory>

#include "console/screen.hpp"

namespace trident {

// Takes the keyboard of the page and the canvas `Module.canvas` (640 × 480);
// one device per page. Each colour number is shown as its colour of the
// standard palette, or of the night palette when `night`; the page switches
// between them with `Module.tridentDevice.setNight(on)`, which shows the
// same picture again in the other. The page's own keys go into the
// keyboard's queue through `Module.tridentDevice.press(name)`, a key named
// as the console's key table names it or a printable character; whether
// the program waits for a dialog's answer or polls the view's keys comes
// to `Module.onKeysWanted('answer' | 'view')` when it changes.
std::unique_ptr<Device> open_browser_device(bool night);

// Tells the page that the program has ended with `status`: it calls
// `Module.onProgramEnd(status)` when the page has set it.
void report_program_end(int status);

}  // namespace trident
