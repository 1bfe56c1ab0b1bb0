#pragma once
// A device with no keys, for drawing on a Screen directly.

#include "console/screen.hpp"

namespace trident::testing {

class QuietDevice : public Device {
 public:
  Key poll_key(const Screen&) override { return ""; }
  Key wait_key(const Screen&) override { throw EndProgram{0}; }
};

}  // namespace trident::testing
