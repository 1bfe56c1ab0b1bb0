#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "chart/chart_render.hpp"
#include "chart/chart_scene.hpp"
#include "observer/chart_input.hpp"
#include "observer/chart_options.hpp"
#include "observer/commands.hpp"

namespace trident {

namespace {

constexpr int status_ok = 0;
constexpr int status_output_failed = 1;
constexpr int status_bad_arguments = 2;

// Writes the picture beside its final name and renames it into place once it
// is whole, so that a failed run leaves any earlier file as it was and no
// partial one behind. Empty on success, else what went wrong.
std::string write_picture(const std::string& path, ChartFormat format, const ChartScene& scene) {
  std::string temporary = path + ".partial-XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return std::strerror(errno);
  int write_error = 0;
  const ChartSink sink = [&](const unsigned char* data, unsigned int length) {
    while (length > 0) {
      const ssize_t written = ::write(fd, data, length);
      if (written < 0) {
        if (errno == EINTR) continue;
        write_error = errno;
        return false;
      }
      data += written;
      length -= static_cast<unsigned int>(written);
    }
    return true;
  };
  const bool drawn = render_chart(scene, format, sink);
  if (drawn && ::fsync(fd) != 0) write_error = errno;
  if (::close(fd) != 0 && write_error == 0) write_error = errno;
  if (drawn && write_error == 0) {
    // Created with 0600; a picture is for anyone to read, as the umask allows.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(temporary.c_str(), 0666 & ~mask);
    if (std::rename(temporary.c_str(), path.c_str()) == 0) return {};
    write_error = errno;
  }
  ::unlink(temporary.c_str());
  return write_error != 0 ? std::strerror(write_error) : "the picture could not be drawn";
}

}  // namespace

int run_chart_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  constexpr const char* command = "trident chart";
  const ParseResult<ChartOptions> parsed = parse_chart_options(args, std::getenv("TRIDENT_SITE"));
  if (!parsed.ok()) {
    err << command << ": " << parsed.error << "\n";
    return status_bad_arguments;
  }
  const ChartOptions& options = parsed.value;
  if (options.help) {
    out << chart_help;
    return status_ok;
  }
  const ChartScene scene = chart_scene(chart_input(options));
  const std::string error = write_picture(options.output, options.format, scene);
  if (!error.empty()) {
    err << command << ": cannot write '" << options.output << "': " << error << "\n";
    return status_output_failed;
  }
  return status_ok;
}

}  // namespace trident
