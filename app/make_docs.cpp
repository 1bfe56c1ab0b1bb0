// Writes the manual page trident.1 and the bash completion of trident from
// the same tables as their --help texts; run by the build.
//
//   trident_docs MANUAL_PAGE BASH_COMPLETION

#include <fstream>
#include <iostream>
#include <string>

#include "command_line/trident_commands.hpp"

namespace {

bool write_file(const char* path, const std::string& text) {
  std::ofstream file(path, std::ios::binary);
  file << text;
  file.close();
  if (!file) std::cerr << "trident_docs: cannot write " << path << "\n";
  return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: trident_docs MANUAL_PAGE BASH_COMPLETION\n";
    return 2;
  }
  const bool written = write_file(argv[1], trident::manual_page(trident::trident_commands(),
                                                                trident::trident_version())) &&
                       write_file(argv[2], trident::bash_completion(trident::trident_commands()));
  return written ? 0 : 1;
}
