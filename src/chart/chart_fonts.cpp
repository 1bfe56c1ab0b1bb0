#include "chart/chart_fonts.hpp"

#include <cairo-ft.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <unistd.h>

namespace trident {

namespace {

// Where fonts-dejavu-core installs the two faces.
constexpr const char* regular_file = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* bold_file = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// The faces opened so far, regular and bold; nullptr until the first use.
cairo_font_face_t* faces[2] = {nullptr, nullptr};

// The face of the file, described as fontconfig describes DejaVu Sans on a
// stock system: cairo reads the file and these options from the pattern
// alone, without fontconfig's configuration, and draws the glyphs as it
// would for the face fontconfig finds by name.
cairo_font_face_t* face_of_file(const char* file) {
  if (access(file, R_OK) != 0) return nullptr;
  FcPattern* pattern = FcPatternCreate();
  if (pattern == nullptr) return nullptr;
  const bool described =
      FcPatternAddString(pattern, FC_FILE, reinterpret_cast<const FcChar8*>(file)) &&
      FcPatternAddInteger(pattern, FC_INDEX, 0) &&
      FcPatternAddBool(pattern, FC_ANTIALIAS, FcTrue) &&
      FcPatternAddBool(pattern, FC_HINTING, FcTrue) &&
      FcPatternAddInteger(pattern, FC_HINT_STYLE, FC_HINT_SLIGHT) &&
      FcPatternAddBool(pattern, FC_AUTOHINT, FcFalse) &&
      FcPatternAddInteger(pattern, FC_LCD_FILTER, FC_LCD_DEFAULT) &&
      FcPatternAddBool(pattern, FC_EMBEDDED_BITMAP, FcTrue);
  cairo_font_face_t* face = described ? cairo_ft_font_face_create_for_pattern(pattern) : nullptr;
  FcPatternDestroy(pattern);
  if (face != nullptr && cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS) {
    cairo_font_face_destroy(face);
    return nullptr;
  }
  return face;
}

}  // namespace

void set_chart_face(cairo_t* cr, bool bold) {
  cairo_font_face_t*& face = faces[bold ? 1 : 0];
  if (face == nullptr) face = face_of_file(bold ? bold_file : regular_file);
  if (face != nullptr) {
    cairo_set_font_face(cr, face);
  } else {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  }
}

void release_chart_faces() {
  for (cairo_font_face_t*& face : faces) {
    if (face != nullptr) cairo_font_face_destroy(face);
    face = nullptr;
  }
}

}  // namespace trident
