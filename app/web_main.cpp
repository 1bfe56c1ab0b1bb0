// trident in a web page: the telescope view on the browser device. The page
// passes its options as the program's arguments (`Module.arguments`), with
// the names they have on the command line.

#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "console/web/browser_device.hpp"
#include "controller/program.hpp"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  trident::ViewOptions options;
  bool night = false;
  for (const std::string& arg : args) {
    if (arg == "--light-time") {
      options.light_time = true;
    } else if (arg == "--diagonal") {
      options.mirrored = true;
    } else if (arg == "--night") {
      night = true;
    } else {
      std::fprintf(stderr, "trident: unknown page option '%s'\n", arg.c_str());
      trident::report_program_end(2);
      return 2;
    }
  }
  int status = 1;
  try {
    std::unique_ptr<trident::Device> device = trident::open_browser_device(night);
    status = trident::run_program(*device, options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "trident: %s\n", e.what());
  }
  trident::report_program_end(status);
  return status;
}
