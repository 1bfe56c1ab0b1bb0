#include "command_line/chart_file.hpp"

#include "console/atomic_file.hpp"
#include "console/errors.hpp"

namespace trident {

std::string write_chart_file(const std::string& path,
                             const std::function<bool(const ChartSink&)>& render) {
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
    if (!render(sink)) {
      return failure.empty() ? "the chart '" + path + "' could not be drawn" : failure;
    }
    file.commit();
    return {};
  } catch (const OutputError& e) {
    return e.what();
  }
}

}  // namespace trident
