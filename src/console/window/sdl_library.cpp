#include "console/window/sdl_library.hpp"

#include <dlfcn.h>

namespace trident {

namespace {

// SDL 2's name for its shared library, the same in every release of SDL 2.
constexpr const char* sdl_soname = "libSDL2-2.0.so.0";

}  // namespace

const SdlLibrary* load_sdl_library(std::string& error) {
  static SdlLibrary library;
  static bool loaded = false;
  if (loaded) return &library;
  // Never closed: SDL leaves threads and exit handlers behind it.
  void* handle = dlopen(sdl_soname, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* reason = dlerror();
    error = std::string("cannot load the window library ") + sdl_soname + " (" +
            (reason != nullptr ? reason : "not found") + ")";
    return nullptr;
  }
  bool complete = true;
#define TRIDENT_SDL_LOAD(name)                                                  \
  library.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name));     \
  if (library.name == nullptr && complete) {                                    \
    error = std::string("the window library ") + sdl_soname + " has no " #name; \
    complete = false;                                                           \
  }
  TRIDENT_SDL_FUNCTIONS(TRIDENT_SDL_LOAD)
#undef TRIDENT_SDL_LOAD
  if (!complete) return nullptr;
  loaded = true;
  return &library;
}

}  // namespace trident
