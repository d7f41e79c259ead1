// The log: every line stays one line, long values and lines are cut saying how long they were,
// and the file is rotated at its size, keeping one older file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/log.h"
#include "tests/support/test_folder.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

TEST(LogLines, ControlCharactersAreEscapedAndLongLinesCut) {
  struct Case {
    const char* what;
    std::string text, shown;
  } cases[] = {
      {"newline", "name 'a\nE forged line'", "name 'a\\nE forged line'"},
      {"nul", std::string("name 'a\0b'", 10), "name 'a\\x00b'"},
      {"tab and return", "a\tb\rc", "a\\tb\\rc"},
      {"escape and delete", "\x1b[31mred\x7f", "\\x1b[31mred\\x7f"},
      {"utf-8 stays", "Gr\xc3\xbc\xc3\x9f dich \xe2\x9c\x93", "Gr\xc3\xbc\xc3\x9f dich \xe2\x9c\x93"},
  };
  zn::Log::SetEcho(false);
  for (const auto& c : cases) {
    zn::Log::Clear();
    zn::Log::Info(c.text);
    ASSERT_EQ(zn::Log::Lines().size(), 1u) << c.what;
    EXPECT_EQ(zn::Log::Lines()[0].text, c.shown) << c.what;
  }
  zn::Log::Clear();
  zn::Log::Info(std::string(60000, 'x'));
  const std::string& cut = zn::Log::Lines()[0].text;
  EXPECT_LT(cut.size(), zn::Log::kLineBytes + 60);
  EXPECT_NE(cut.find("60000 bytes"), std::string::npos) << cut.substr(cut.size() - 40);
  // A value cut inside a character keeps the character whole or leaves it out.
  std::string stored = std::string(zn::Log::kValueBytes - 1, 'a') + "\xc3\xbc" + std::string(5000, 'b');
  std::string shown = zn::Log::Value(stored);
  EXPECT_EQ(shown.substr(0, zn::Log::kValueBytes - 1), std::string(zn::Log::kValueBytes - 1, 'a'));
  EXPECT_EQ(shown.substr(zn::Log::kValueBytes - 1, 3), "\xe2\x80\xa6") << "cut before the split character";
  EXPECT_NE(shown.find("(5121 bytes)"), std::string::npos) << shown;
  EXPECT_EQ(zn::Log::Value("short"), "short");
  zn::Log::SetEcho(true);
}

TEST(LogFile, RotatesAtItsSizeKeepingOneOlderFile) {
  fs::path dir = testsupport::FreshTestFolder("log");
  fs::path file = dir / "game.log";
  zn::Log::SetEcho(false);
  zn::Log::SetFile(file.string());
  const std::string line(1000, 'y');
  for (int i = 0; i < 3500; ++i) zn::Log::Info(line);  // about 3.4 MB in all
  zn::Log::SetFile("");
  zn::Log::SetEcho(true);
  EXPECT_LE(fs::file_size(file), size_t(zn::Log::kRotateBytes));
  ASSERT_TRUE(fs::exists(dir / "game.log.1"));
  EXPECT_LE(fs::file_size(dir / "game.log.1"), size_t(zn::Log::kRotateBytes) + 2000);
  EXPECT_GT(fs::file_size(dir / "game.log.1"), size_t(zn::Log::kRotateBytes) - 2000);
  int files = 0;
  for (auto& e : fs::directory_iterator(dir)) files += e.is_regular_file();
  EXPECT_EQ(files, 2) << "one older file only";
  EXPECT_EQ(ReadAll(file).substr(0, 2), "I ") << "the new file begins with a whole line";
  // A big log found at the start is rotated before anything is added.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(size_t(zn::Log::kRotateBytes) + 10, 'z');
  zn::Log::SetFile(file.string());
  zn::Log::SetFile("");
  EXPECT_EQ(fs::file_size(file), 0u);
  fs::remove_all(dir);
}

}  // namespace
