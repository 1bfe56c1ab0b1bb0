// The web edition has no cairo: the page draws the chart from its scene
// (web_tools.cpp), and no drawing module can be loaded, so a command that
// would write a picture (tonight --plot) says so in one line.

#include "chart/drawing.hpp"

namespace trident {

const Drawing* load_drawing(std::string& error) {
  error = "pictures are not drawn in the web page";
  return nullptr;
}

void use_drawing(const Drawing&) {}

}  // namespace trident
