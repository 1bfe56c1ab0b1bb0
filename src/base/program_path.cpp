/*
 * Asks the kernel's link to the running executable through the non-throwing overload, so failure
 * becomes an empty string.
 */
#include "base/program_path.hpp"

#include <filesystem>
#include <system_error>

namespace trident {

std::string running_executable_path() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : self.string();
}

}  // namespace trident
