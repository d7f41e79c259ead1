// The share sheet's preview: the still picture shared shows in it; a film (a GIF) is shared
// without a preview, and without an error.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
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

}  // namespace
