#include "command_line/picture_file.hpp"

#include "console/atomic_file.hpp"

namespace trident {

std::string write_picture_file(const std::string& path, const std::string& what,
                               const std::function<bool(const ChartSink&)>& draw) {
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
    if (!draw(sink)) {
      return failure.empty() ? "the " + what + " '" + path + "' could not be drawn" : failure;
    }
    file.commit();
    return {};
  } catch (const OutputError& e) {
    return e.what();
  }
}

}  // namespace trident
