// The picture's place in the window and the window's opening size.

#include <gtest/gtest.h>

#include "console/window/picture_fit.hpp"

namespace trident {
namespace {

struct FitCase {
  const char* name;
  int area_width;
  int area_height;
  PictureRect expected;
};

// The smaller whole number of times that 640 by 480 goes into the area, across or down, sets the
// scale, and half the leftover goes before the picture, rounded down. An area of 1920 by 1000
// holds three across but two down, so 1280 by 960 sits at (320, 20). Below 640 by 480 the scale is
// a fraction: 320 by 400 gives 320 by 240 at (0, 80).
const FitCase fit_cases[] = {
    {"ExactlyOnce", 640, 480, {0, 0, 640, 480}},
    {"ExactlyTwice", 1280, 960, {0, 0, 1280, 960}},
    {"WideWindowLetterboxedLeftAndRight", 1500, 960, {110, 0, 1280, 960}},
    {"TallWindowLetterboxedAboveAndBelow", 1280, 1100, {0, 70, 1280, 960}},
    {"JustShortOfTwiceStaysOnce", 1279, 959, {319, 239, 640, 480}},
    {"WidthDecidesTheScale", 1920, 1000, {320, 20, 1280, 960}},
    {"LargeWindowThreeTimes", 1920, 1440, {0, 0, 1920, 1440}},
    {"SmallerThanThePictureKeepsItsShapeByWidth", 320, 400, {0, 80, 320, 240}},
    {"SmallerThanThePictureKeepsItsShapeByHeight", 600, 300, {100, 0, 400, 300}},
    {"EmptyArea", 0, 480, {0, 0, 0, 0}},
    {"NegativeArea", -5, -5, {0, 0, 0, 0}},
};

class FitPictureTest : public testing::TestWithParam<FitCase> {};

TEST_P(FitPictureTest, PlacesThePicture) {
  const FitCase& c = GetParam();
  const PictureRect fit = fit_picture(c.area_width, c.area_height);
  EXPECT_EQ(fit.x, c.expected.x);
  EXPECT_EQ(fit.y, c.expected.y);
  EXPECT_EQ(fit.width, c.expected.width);
  EXPECT_EQ(fit.height, c.expected.height);
}

// GoogleTest needs these names to be unique and made of letters, digits and underscores, so a new
// row cannot have spaces in its name.
INSTANTIATE_TEST_SUITE_P(Areas, FitPictureTest, testing::ValuesIn(fit_cases),
                         [](const auto& info) { return std::string(info.param.name); });

struct OpeningCase {
  const char* name;
  int desktop_width;
  int desktop_height;
  int scale;
};

// Bare room for 1280 by 960 is not enough for scale 2, as 1300 by 1000 shows. A desktop of 3840 by
// 2100 could hold three times but still opens at 2, and one too small for the picture gets 1, not
// 0.
const OpeningCase opening_cases[] = {
    {"FullHd", 1920, 1050, 2},
    {"VirtualScreenOfTheTests", 1600, 1200, 2},
    {"FourK", 3840, 2100, 2},
    {"Laptop", 1366, 740, 1},
    {"NoRoomForTheFrameAtTwice", 1300, 1000, 1},
    {"DesktopSmallerThanThePicture", 600, 400, 1},
};

class OpeningScaleTest : public testing::TestWithParam<OpeningCase> {};

TEST_P(OpeningScaleTest, OpensAtTwiceWhereTheDesktopHoldsIt) {
  const OpeningCase& c = GetParam();
  EXPECT_EQ(opening_scale(c.desktop_width, c.desktop_height), c.scale);
}

INSTANTIATE_TEST_SUITE_P(Desktops, OpeningScaleTest, testing::ValuesIn(opening_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace trident
