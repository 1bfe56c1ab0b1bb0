/*
 * Tries places in order: a non-empty environment value is returned without a look at the disk, the
 * installed path only if a regular file is there, and the source path unchecked as the last
 * resort.
 */
#include "stars/catalogue_path.hpp"

#include <filesystem>
#include <system_error>

namespace trident {

std::string star_catalogue_path(const char* environment_value, const std::string& executable_path) {
  if (environment_value != nullptr && *environment_value != '\0') return environment_value;
  if (!executable_path.empty()) {
    const std::filesystem::path installed =
        std::filesystem::path(executable_path).parent_path() / TRIDENT_INSTALLED_STARS;
    // With an error code, a path that cannot be examined counts as absent instead of throwing.
    std::error_code error;
    if (std::filesystem::is_regular_file(installed, error))
      return installed.lexically_normal().string();
  }
  return TRIDENT_SOURCE_STARS;
}

}  // namespace trident
