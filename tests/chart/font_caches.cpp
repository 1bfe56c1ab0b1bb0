// Cairo and fontconfig keep the fonts they have loaded until the process
// ends, which LeakSanitizer reports as leaks; the tests give them back once
// every test has run, so that a real leak still shows.

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

namespace {

class FontCaches : public testing::Environment {
 public:
  void TearDown() override {
    cairo_debug_reset_static_data();
    FcFini();
  }
};

const testing::Environment* const font_caches = testing::AddGlobalTestEnvironment(new FontCaches);

}  // namespace
