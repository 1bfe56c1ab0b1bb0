// Where north and east land on a picture for each of the telescope's images,
// and how the parallactic angle turns the field of an alt-azimuth mount.

#include "optics/orientation.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace trident {
namespace {

constexpr double degree = 3.14159265358979323846 / 180;

struct Image {
  const char* name;
  Orientation orientation;
  PictureOffset north;  // where a step north goes
  PictureOffset east;   // and a step east
  const char* text;
};

const Image images[] = {
    {"sky", {false, false, {}}, {0, 1}, {-1, 0}, "north up, east left"},
    {"inverted", {true, false, {}}, {0, -1}, {1, 0}, "south up, east right"},
    {"mirrored", {false, true, {}}, {0, 1}, {1, 0}, "north up, east right (mirrored)"},
    {"mirrored_inverted", {true, true, {}}, {0, -1}, {-1, 0}, "south up, east left (mirrored)"},
    // The zenith due east of north (q = 90°): east is up, so north points right.
    {"zenith_east",
     {false, false, 90.0},
     {1, 0},
     {0, 1},
     "zenith up, north 90\xC2\xB0 right of up"},
    // q = −30°: north is 30° left of up.
    {"zenith_west",
     {false, false, -30.0},
     {-0.5, 0.8660254},
     {-0.8660254, -0.5},
     "zenith up, north 30\xC2\xB0 left of up"},
    {"zenith_mirrored",
     {false, true, -30.0},
     {0.5, 0.8660254},
     {0.8660254, -0.5},
     "zenith up, north 30\xC2\xB0 right of up (mirrored)"},
};

class Images : public testing::TestWithParam<Image> {};

TEST_P(Images, PutNorthAndEastWhereTheTelescopeShowsThem) {
  const Image& image = GetParam();
  const PictureOffset north = on_picture(image.orientation, 0, 1);
  const PictureOffset east = on_picture(image.orientation, 1, 0);
  EXPECT_NEAR(north.right, image.north.right, 1e-7);
  EXPECT_NEAR(north.up, image.north.up, 1e-7);
  EXPECT_NEAR(east.right, image.east.right, 1e-7);
  EXPECT_NEAR(east.up, image.east.up, 1e-7);
  EXPECT_EQ(orientation_text(image.orientation), image.text);
}

INSTANTIATE_TEST_SUITE_P(Telescopes, Images, testing::ValuesIn(images),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ZenithUp, TheZenithIsStraightUpAndNothingIsStretched) {
  for (const double q : {-170.0, -45.0, 0.0, 12.5, 135.0}) {
    const Orientation orientation{false, false, q};
    // A step toward the zenith's position angle goes straight up.
    const PictureOffset zenith =
        on_picture(orientation, std::sin(q * degree), std::cos(q * degree));
    EXPECT_NEAR(zenith.right, 0, 1e-12) << q;
    EXPECT_NEAR(zenith.up, 1, 1e-12) << q;
    const PictureOffset any = on_picture(orientation, 3, -4);
    EXPECT_NEAR(std::hypot(any.right, any.up), 5, 1e-12) << q;
  }
}

}  // namespace
}  // namespace trident
