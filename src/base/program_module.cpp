#include "base/program_module.hpp"

#include <dlfcn.h>
#include <unistd.h>

#include "base/program_path.hpp"

namespace trident {

namespace {

// The folder of the running program, with its final '/'; empty when the
// system does not say.
std::string program_folder() {
  const std::string program = running_executable_path();
  const std::size_t slash = program.rfind('/');
  return slash == std::string::npos ? std::string() : program.substr(0, slash + 1);
}

}  // namespace

void* open_program_module(const ProgramModule& module, std::string& error) {
  const std::string folder = program_folder();
  const std::string installed = folder + module.folder_from_program;
  const std::string places[] = {folder + module.file_name, installed + "/" + module.file_name};
  for (const std::string& place : places) {
    if (access(place.c_str(), F_OK) != 0) continue;
    // Never closed: the libraries it brings keep threads' keys and caches.
    // Bound lazily, as the libraries a program links are: a chart calls a
    // small part of cairo and of what cairo brings (the X libraries, the
    // font libraries), and binding all of it up front took a chart's run
    // 1.4 M instructions more. The module and its libraries are built and
    // installed together, so a function missing from them is not expected.
    void* handle = dlopen(place.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (handle == nullptr) {
      const char* reason = dlerror();
      error = std::string("cannot load ") + module.what + " " + place + " (" +
              (reason != nullptr ? reason : "unknown reason") + ")";
      return nullptr;
    }
    void* entry = dlsym(handle, module.entry_name);
    if (entry == nullptr) {
      error = std::string(module.what) + " " + place + " has no " + module.entry_name;
      return nullptr;
    }
    return entry;
  }
  error = std::string("cannot find ") + module.what + " " + module.file_name + " beside " +
          (folder.empty() ? std::string("the program") : folder) + " nor in " + installed;
  return nullptr;
}

}  // namespace trident
