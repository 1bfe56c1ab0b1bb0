// The commands run in the tests' own process draw with the renderer linked
// into the tests, not with the program's drawing module. Cairo and
// fontconfig keep the fonts they have loaded until the process ends, which
// LeakSanitizer reports as leaks; the tests give them back once every test
// has run, so that a real leak still shows.

#include <gtest/gtest.h>

#include "chart/drawing.hpp"

namespace {

class FontCaches : public testing::Environment {
 public:
  void SetUp() override { trident::use_drawing(trident::linked_drawing()); }
  void TearDown() override { trident::release_font_caches(); }
};

const testing::Environment* const font_caches = testing::AddGlobalTestEnvironment(new FontCaches);

}  // namespace
