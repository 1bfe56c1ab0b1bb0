#pragma once
// Writing a drawn picture to its file whole or not at all.

#include <functional>
#include <string>

#include "chart/drawing.hpp"

namespace trident {

// Hands `draw` the drawing functions (loaded on the first picture) and a
// sink into an atomic file at `path`, so that a failed run leaves any
// earlier file as it was and no partial one behind; `draw` returns false
// when the picture could not be drawn or the sink refused its bytes. Empty
// on success, else the line that says what went wrong ("cannot write the
// plot "PATH": No such file or directory", or the drawing module that
// cannot be loaded); `what` names the picture in it ("plot").
std::string write_picture_file(const std::string& path, const std::string& what,
                               const std::function<bool(const Drawing&, const ChartSink&)>& draw);

}  // namespace trident
