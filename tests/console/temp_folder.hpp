#pragma once
// A fixture that gives each test a folder of its own for its files, removed
// afterwards, and reads a file back whole.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

namespace trident {

class TempFolderTest : public ::testing::Test {
 protected:
  // The folder's name starts with `prefix`; the process number keeps two
  // runs of the suite on one machine apart.
  explicit TempFolderTest(std::string prefix) : prefix_(std::move(prefix)) {}

  std::filesystem::path folder;

  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder = std::filesystem::temp_directory_path() /
             (prefix_ + std::to_string(::getpid()) + "-" + test->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  std::string file(const std::string& name) const { return (folder / name).string(); }

  static std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
  }

 private:
  std::string prefix_;
};

}  // namespace trident
