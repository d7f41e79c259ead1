// Resources by path: pictures are measured at once and decoded when first drawn; bad files and
// bad paths are an error line, never a crash.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/services/pending_files.h"

namespace fs = std::filesystem;

namespace {

// A 1 × 1 RGBA PNG.
const unsigned char kPng[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
                              0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00,
                              0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x44, 0x41, 0x54, 0x78,
                              0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0x00, 0x05, 0x00, 0x01, 0xff, 0x89, 0x99,
                              0x3d, 0x1d, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

class ResourcesTest : public testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("zn-res-" + std::to_string(getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "UI");
    std::ofstream(root_ / "UI" / "dot.png", std::ios::binary).write((const char*)kPng, sizeof kPng);
    // Header intact, pixels cut off.
    std::ofstream(root_ / "UI" / "cut.png", std::ios::binary).write((const char*)kPng, 40);
    std::ofstream(root_ / "UI" / "junk.png") << "not a picture";
    zn::Resources::SetRoot(root_.string());
    zn::Resources::ClearCache();
    zn::Log::Clear();
  }
  void TearDown() override {
    zn::Resources::ClearCache();
    zn::Resources::SetRoot(ZANDRIMO_RESOURCES);
    fs::remove_all(root_);
  }
  fs::path root_;
};

TEST_F(ResourcesTest, PicturesAreMeasuredNowAndDecodedOnFirstUse) {
  auto sprite = zn::Resources::LoadSprite("UI/dot");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->texture->width(), 1);
  EXPECT_FALSE(sprite->texture->decoded());
  ASSERT_NE(sprite->texture->surface(), nullptr);
  EXPECT_TRUE(sprite->texture->decoded());
  EXPECT_EQ(zn::Resources::LoadTexture("UI/dot"), sprite->texture);  // cached by path
  EXPECT_EQ(zn::Log::ErrorCount(), 0);
}

// The cache keeps the most recently loaded textures, finds again every one still held, and
// lets the others go when asked.
TEST_F(ResourcesTest, TheCacheHoldsTheRecentOnesAndFindsEveryOneAlive) {
  const zn::Texture* first = zn::Resources::LoadTexture("UI/dot").get();
  EXPECT_EQ(zn::Resources::LoadTexture("UI/dot").get(), first);  // nobody else held it: still cached
  EXPECT_EQ(zn::Resources::CachedTextureCount(), 1u);
  zn::Resources::UnloadUnusedAssets();
  EXPECT_EQ(zn::Resources::CachedTextureCount(), 0u);
  auto held = zn::Resources::LoadTexture("UI/dot");
  zn::Resources::UnloadUnusedAssets();  // someone holds it: it stays
  EXPECT_EQ(zn::Resources::LoadTexture("UI/dot"), held);
  zn::Resources::UnloadAsset(held);
  EXPECT_NE(zn::Resources::LoadTexture("UI/dot"), held);  // a new one, the old one kept by its holder
  EXPECT_EQ(zn::Log::ErrorCount(), 0);
}

TEST_F(ResourcesTest, BadFilesAndPathsAreErrorLines) {
  auto cut = zn::Resources::LoadTexture("UI/cut");
  ASSERT_NE(cut, nullptr);  // its header is fine
  EXPECT_EQ(cut->surface(), nullptr);
  EXPECT_EQ(cut->surface(), nullptr);  // tried once, said once
  EXPECT_EQ(zn::Log::ErrorCount(), 1);
  zn::Log::Clear();
  EXPECT_EQ(zn::Resources::LoadTexture("UI/junk"), nullptr);
  EXPECT_EQ(zn::Resources::LoadSprite("UI/missing"), nullptr);
  EXPECT_EQ(zn::Resources::LoadSprite("../etc/passwd"), nullptr);
  EXPECT_EQ(zn::Resources::LoadSprite("/etc/passwd"), nullptr);
  EXPECT_EQ(zn::Log::ErrorCount(), 4);
}

// A few bytes whose header claims a picture of w × h: refused before anything is decoded, so a
// damaged file cannot take the machine's memory (a 60000 × 60000 claim once meant 14 GB).
TEST_F(ResourcesTest, PicturesClaimingAHugeSizeAreRefusedUndecoded) {
  auto claim = [&](uint32_t w, uint32_t h) {
    std::string png(reinterpret_cast<const char*>(kPng), sizeof kPng);
    for (int i = 0; i < 4; ++i) {
      png[size_t(16 + i)] = char(w >> (24 - 8 * i));
      png[size_t(20 + i)] = char(h >> (24 - 8 * i));
    }
    return png;
  };
  const std::pair<uint32_t, uint32_t> sizes[] = {{60000, 60000}, {16385, 1}, {7000, 6000}, {0xffffffffu, 2}};
  for (auto [w, h] : sizes) {
    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
    zn::Log::Clear();
    zn::Resources::ClearCache();
    std::ofstream(root_ / "UI" / "huge.png", std::ios::binary) << claim(w, h);
    EXPECT_EQ(zn::Resources::LoadTexture("UI/huge"), nullptr);
    // The screenshot loader reads files of the data folder, where anything may be planted.
    EXPECT_EQ(zn::Texture::FromFile((root_ / "UI" / "huge.png").string(), "capture"), nullptr);
    EXPECT_EQ(zn::Log::ErrorCount(), 2);
    EXPECT_NE(zn::Log::Lines().back().text.find("beyond the limit"), std::string::npos) << zn::Log::Lines().back().text;
  }
}

// Shared pictures may be GIFs: the share sheet previews their first picture, under the same limits,
// read from the first frame's own header (a damaged one may claim more than the screen).
TEST_F(ResourcesTest, GifPreviewsAreDecodedWithinTheLimits) {
  // A 1 × 1 GIF, then the same with its first frame claiming 65535 × 65535.
  std::string gif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00"
                  "\x21\xf9\x04\x00\x00\x00\x00\x00"  // a graphic control extension before the frame
                  "\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3b",
                  43);
  fs::path file = root_ / "share.gif";
  std::ofstream(file, std::ios::binary) << gif;
  auto tex = zn::Texture::FromFile(file.string(), "share-preview");
  ASSERT_NE(tex, nullptr);
  EXPECT_EQ(tex->width(), 1);
  EXPECT_EQ(zn::Log::ErrorCount(), 0);
  gif[32] = gif[33] = gif[34] = gif[35] = '\xff';
  std::ofstream(file, std::ios::binary) << gif;
  EXPECT_EQ(zn::Texture::FromFile(file.string(), "share-preview"), nullptr);
  ASSERT_EQ(zn::Log::ErrorCount(), 1);
  EXPECT_NE(zn::Log::Lines().back().text.find("65535 x 65535"), std::string::npos) << zn::Log::Lines().back().text;
}

}  // namespace

// A file the platform is still fetching is no missing file: its picture is a handle of the size
// told ahead, without pixels or an error line until the file is here; a file that comes at
// another size than told is refused then. The same file under another spelling of its path is
// the same file.
TEST_F(ResourcesTest, AFileStillComingIsAHandleFilledWhenItArrives) {
  const std::string file = root_.string() + "/UI/../UI/late.png";
  zn::PendingFiles::Expect(file, 1, 1);
  zn::PendingFiles::Expect(root_.string() + "/UI/wrong.png", 5, 5);
  EXPECT_EQ(zn::Resources::FileFor("UI/late", ".png"), root_.string() + "/UI/late.png");
  EXPECT_EQ(zn::Resources::FileFor("UI/never", ".png"), "");
  auto late = zn::Resources::LoadTexture("UI/late");
  auto wrong = zn::Resources::LoadTexture("UI/wrong");
  ASSERT_NE(late, nullptr);
  ASSERT_NE(wrong, nullptr);
  EXPECT_EQ(late->width(), 1);
  EXPECT_EQ(wrong->height(), 5);
  EXPECT_EQ(late->surface(), nullptr);
  EXPECT_EQ(late->surface(), nullptr);  // asked again, still quietly
  EXPECT_EQ(zn::Log::ErrorCount(), 0);

  for (const char* name : {"late.png", "wrong.png"})
    std::ofstream(root_ / "UI" / name, std::ios::binary).write((const char*)kPng, sizeof kPng);
  zn::PendingFiles::Arrived(root_.string() + "/UI/late.png");
  zn::PendingFiles::Arrived(root_.string() + "/UI/wrong.png");
  EXPECT_EQ(zn::PendingFiles::Count(), 0u);
  EXPECT_NE(late->surface(), nullptr);
  EXPECT_EQ(zn::Log::ErrorCount(), 0);
  EXPECT_EQ(wrong->surface(), nullptr);  // 1 × 1, not the 5 × 5 told
  EXPECT_EQ(zn::Log::ErrorCount(), 1);
}
