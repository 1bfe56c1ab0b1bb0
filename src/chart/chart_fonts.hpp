#pragma once
// The one typeface of the charts and the night plot, DejaVu Sans, opened
// from its file where the system keeps it, so that the first text of a run
// does not wait for fontconfig to read the system's whole configuration.

typedef struct _cairo cairo_t;

namespace trident {

// Sets DejaVu Sans, bold or regular, as `cr`'s face: from its file in the
// fonts-dejavu-core package's folder, with the hinting the system's
// fontconfig gives it (slight, grey anti-aliasing), else through fontconfig
// by its name when the file is not there.
void set_chart_face(cairo_t* cr, bool bold);

// Gives the faces opened by set_chart_face back to cairo; the next call
// opens them again.
void release_chart_faces();

}  // namespace trident
