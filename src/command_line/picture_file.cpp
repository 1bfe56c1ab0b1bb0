#include "command_line/picture_file.hpp"

#include "console/atomic_file.hpp"

namespace trident {

std::string write_picture_file(const std::string& path, const std::string& what,
                               const std::function<bool(const Drawing&, const ChartSink&)>& draw) {
  std::string load_error;
  const Drawing* drawing = load_drawing(load_error);
  if (drawing == nullptr) return load_error;
  // The fonts are given back once the picture is drawn: a leak checker at
  // the end of the run would take them for leaks.
  struct FontRelease {
    const Drawing& drawing;
    ~FontRelease() { drawing.release_font_caches(); }
  } release{*drawing};
  try {
    AtomicFile file(path, what);
    std::string failure;
    const ChartSink sink = [&](const unsigned char* data, unsigned int length) {
      try {
        file.write({reinterpret_cast<const char*>(data), length});
        return true;
      } catch (const OutputError& e) {
        failure = e.what();
        return false;
      }
    };
    if (!draw(*drawing, sink)) {
      return failure.empty() ? "the " + what + " '" + path + "' could not be drawn" : failure;
    }
    file.commit();
    return {};
  } catch (const OutputError& e) {
    return e.what();
  }
}

}  // namespace trident
