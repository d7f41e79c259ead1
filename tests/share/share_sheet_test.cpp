// The share sheet's preview: the still picture shared shows in it; a film (a GIF) is shared
// without a preview, and without an error.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/png_io.h"
#include "engine/share/share_sheet.h"

namespace fs = std::filesystem;

namespace {

TEST(ShareSheet, AFilmSharesWithoutAPreviewAndWithoutAnError) {
  fs::path dir = fs::temp_directory_path() / ("zn-share-" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "dance.gif", std::ios::binary) << "GIF89a\x10\x00\x10\x00 and the rest of a film";
  zn::Log::Clear();
  zn::ShareSheet::ResetForNewProcess();
  zn::NativeShare().SetText("Look").AddFile((dir / "dance.gif").string(), "image/gif").Share();
  EXPECT_TRUE(zn::ShareSheet::IsOpen());
  EXPECT_EQ(zn::Log::ErrorCount(), 0);
  zn::ShareSheet::ResetForNewProcess();
  fs::remove_all(dir);
}

// "Save picture" on a disk that takes only part of the picture (here a file-size limit) leaves
// nothing in the Pictures folder: no cut picture under its name, no temporary.
TEST(ShareSheet, ASaveThatFailsLeavesNoCutPicture) {
  fs::path dir = fs::temp_directory_path() / ("zn-share-full-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "Pictures");
  // A noisy picture, so it stays large once compressed.
  std::vector<uint32_t> pixels(400 * 400);
  uint32_t x = 12345;
  for (uint32_t& p : pixels) p = 0xff000000u | ((x = x * 1664525u + 1013904223u) >> 8);
  std::string png, error;
  ASSERT_TRUE(zn::WritePng(pixels.data(), 400, 400, 400, "", &png, &error)) << error;
  ASSERT_GT(png.size(), 200000u);
  std::ofstream(dir / "Screenshot.png", std::ios::binary) << png;
  zn::Log::Clear();
  zn::ShareSheet::ResetForNewProcess();
  zn::ShareSheet::SetPicturesFolder((dir / "Pictures").string());
  zn::NativeShare().SetSubject("Zandrimo").AddFile((dir / "Screenshot.png").string(), "image/png").Share();
  ASSERT_TRUE(zn::ShareSheet::IsOpen());
  auto handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit before{};
  ::getrlimit(RLIMIT_FSIZE, &before);
  rlimit small = before;
  small.rlim_cur = 100000;
  ::setrlimit(RLIMIT_FSIZE, &small);
  bool saved = zn::ShareSheet::SavePictureToPictures();
  ::setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, handler);
  EXPECT_FALSE(saved);
  ASSERT_EQ(zn::Log::ErrorCount(), 1);
  EXPECT_NE(zn::Log::Lines().back().text.find("could not save the picture"), std::string::npos) << zn::Log::Lines().back().text;
  EXPECT_TRUE(fs::is_empty(dir / "Pictures"));
  // With room, the same save is whole.
  std::string to;
  ASSERT_TRUE(zn::ShareSheet::SavePictureToPictures(&to)) << zn::Log::Lines().back().text;
  EXPECT_EQ(fs::file_size(to), png.size());
  zn::ShareSheet::ResetForNewProcess();
  zn::ShareSheet::SetPicturesFolder("");
  fs::remove_all(dir);
}

}  // namespace
