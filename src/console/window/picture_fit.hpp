#pragma once
// Where the 640 × 480 picture stands in the window.

namespace trident {

// A rectangle of the window's drawable area, in its pixels from the top left.
struct PictureRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// The picture's place in a drawable area of `area_width` × `area_height`
// pixels: scaled by the largest whole factor that fits, so that every screen
// pixel is a square of equal window pixels, and centred, the rest black. An
// area smaller than the picture has no whole factor; it gets the largest
// rectangle of the picture's 4:3 shape that fits. An empty area gives an
// empty rectangle.
PictureRect fit_picture(int area_width, int area_height);

// The whole factor the window opens with on a desktop whose usable area is
// `desktop_width` × `desktop_height` pixels: 2 where that area holds it with
// room for a title bar and frame, else 1.
int opening_scale(int desktop_width, int desktop_height);

}  // namespace trident
