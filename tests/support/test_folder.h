#pragma once
// A fresh, empty folder for the running test: <temp>/zn-<kind>-<pid>-<test name>.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace testsupport {

inline std::filesystem::path FreshTestFolder(const std::string& kind) {
  const auto* test = testing::UnitTest::GetInstance()->current_test_info();
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("zn-" + kind + "-" + std::to_string(getpid()) + "-" + (test ? test->name() : "none"));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace testsupport
