#include "command_line/chart_file.hpp"

#include "console/atomic_file.hpp"
#include "console/errors.hpp"

namespace trident {

std::string write_chart_file(const std::string& path,
                             const std::function<bool(const Drawing&, const ChartSink&)>& render) {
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
    AtomicFile file(path, "chart");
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
    if (!render(*drawing, sink)) {
      return failure.empty() ? "the chart '" + path + "' could not be drawn" : failure;
    }
    file.commit();
    return {};
  } catch (const OutputError& e) {
    return e.what();
  }
}

}  // namespace trident
