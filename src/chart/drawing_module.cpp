#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "chart/drawing.hpp"

namespace trident {

namespace {

const Drawing* given_drawing = nullptr;

// The folder of the running program, with its final '/'; empty when the
// system does not say.
std::string program_folder() {
  std::vector<char> path(4096);
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
  if (length <= 0) return {};
  const std::string program(path.data(), static_cast<std::size_t>(length));
  const std::size_t slash = program.rfind('/');
  return slash == std::string::npos ? std::string() : program.substr(0, slash + 1);
}

// Opens the module from the first of its places that has it: beside the
// program (the build tree), then the install's library folder as seen from
// its program folder.
const Drawing* open_drawing_module(std::string& error) {
  const std::string folder = program_folder();
  const std::string places[] = {
      folder + drawing_module_name,
      folder + TRIDENT_DRAWING_MODULE_FROM_PROGRAM + "/" + drawing_module_name,
  };
  std::string reasons;
  for (const std::string& place : places) {
    if (access(place.c_str(), F_OK) != 0) continue;
    // Never closed: cairo and fontconfig keep threads' keys and caches.
    void* handle = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
      const char* reason = dlerror();
      error = "cannot load the drawing module " + place + " (" +
              (reason != nullptr ? reason : "unknown reason") + ")";
      return nullptr;
    }
    using Entry = const Drawing* (*)();
    const auto entry = reinterpret_cast<Entry>(dlsym(handle, "trident_drawing"));
    if (entry == nullptr) {
      error = "the drawing module " + place + " has no trident_drawing";
      return nullptr;
    }
    return entry();
  }
  error = std::string("cannot find the drawing module ") + drawing_module_name + " beside " +
          (folder.empty() ? std::string("the program") : folder) + " nor in " + folder +
          TRIDENT_DRAWING_MODULE_FROM_PROGRAM;
  return nullptr;
}

}  // namespace

const Drawing* load_drawing(std::string& error) {
  if (given_drawing != nullptr) return given_drawing;
  static std::string load_error;
  static const Drawing* const loaded = open_drawing_module(load_error);
  if (loaded == nullptr) error = load_error;
  return loaded;
}

void use_drawing(const Drawing& drawing) {
  given_drawing = &drawing;
}

}  // namespace trident
