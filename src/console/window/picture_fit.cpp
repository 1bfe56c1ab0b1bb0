#include "console/window/picture_fit.hpp"

#include <algorithm>

#include "console/screen.hpp"

namespace trident {

namespace {

// The largest scale the window opens with; a user makes it larger by
// resizing or maximising the window.
constexpr int largest_opening_scale = 2;

// Room left on the desktop for the title bar and frame a window manager
// puts around the window, in desktop pixels.
constexpr int window_frame_allowance = 64;

}  // namespace

PictureRect fit_picture(int area_width, int area_height) {
  if (area_width <= 0 || area_height <= 0) return {};
  const int scale = std::min(area_width / screen_width, area_height / screen_height);
  PictureRect picture;
  if (scale >= 1) {
    picture.width = screen_width * scale;
    picture.height = screen_height * scale;
  } else if (area_width * screen_height <= area_height * screen_width) {
    picture.width = area_width;
    picture.height = area_width * screen_height / screen_width;
  } else {
    picture.width = area_height * screen_width / screen_height;
    picture.height = area_height;
  }
  picture.x = (area_width - picture.width) / 2;
  picture.y = (area_height - picture.height) / 2;
  return picture;
}

int opening_scale(int desktop_width, int desktop_height) {
  const int room_width = desktop_width - window_frame_allowance;
  const int room_height = desktop_height - window_frame_allowance;
  const int scale = std::min(room_width / screen_width, room_height / screen_height);
  return std::clamp(scale, 1, largest_opening_scale);
}

}  // namespace trident
