/*
 * Checks the order in which star_catalogue_path chooses a file: a non-empty first argument, then
 * share/trident beside the program's bin folder, then the source tree. The single test adds the
 * installed file midway, so the fallback checks must run before it.
 */
#include "stars/catalogue_path.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "console/temp_folder.hpp"

namespace trident {
namespace {

class CataloguePath : public TempFolderTest {
 protected:
  CataloguePath() : TempFolderTest("trident-stars-path-") {}
};

TEST_F(CataloguePath, TheEnvironmentThenTheInstallThenTheSourceTree) {
  const std::filesystem::path program = folder / "bin" / "trident";
  const std::filesystem::path installed = folder / "share" / "trident" / "neptune-band.stars";
  const std::string source = std::string(TRIDENT_SOURCE_DIR) + "/data/stars/neptune-band.stars";
  // Only the bin folder is made, never the program itself: its path alone leads to the install.
  std::filesystem::create_directories(program.parent_path());
  // Nothing installed yet: the source tree's file.
  EXPECT_EQ(star_catalogue_path(nullptr, program.string()), source);
  // An empty override counts as none.
  EXPECT_EQ(star_catalogue_path("", program.string()), source);
  EXPECT_EQ(star_catalogue_path(nullptr, ""), source);
  std::filesystem::create_directories(installed.parent_path());
  std::ofstream(installed.string()) << "stars";
  EXPECT_EQ(star_catalogue_path(nullptr, program.string()), installed.string());
  // The override wins over the installed file and comes back as given, though the test never
  // creates it.
  EXPECT_EQ(star_catalogue_path("/my/band.stars", program.string()), "/my/band.stars");
}

}  // namespace
}  // namespace trident
