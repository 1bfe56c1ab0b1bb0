#pragma once
// What the charts' and the night plot's drawing share on a cairo page: a
// colour and setting it, and a text set at a point and measured.

#include <cairo.h>

#include <string>

namespace trident::page_drawing {

struct Colour {
  double r = 0, g = 0, b = 0;
};

inline void set(cairo_t* cr, const Colour& c) {
  cairo_set_source_rgb(cr, c.r, c.g, c.b);
}

// The text with its baseline's left end at (x, y).
inline void text_at(cairo_t* cr, const std::string& text, double x, double y) {
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, text.c_str());
}

// How far the text advances in the current face and size.
inline double text_width(cairo_t* cr, const std::string& text) {
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  return extents.x_advance;
}

}  // namespace trident::page_drawing
