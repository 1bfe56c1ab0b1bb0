// The drawing module's one entry point, which the program finds by name
// once it has opened the module (drawing_module.cpp).

#include "chart/drawing.hpp"

extern "C" __attribute__((visibility("default"))) const trident::Drawing* trident_drawing() {
  return &trident::linked_drawing();
}
