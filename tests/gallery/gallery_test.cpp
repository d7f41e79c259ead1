// The gallery's folder: creatures kept, named, renamed and let go, one file each, written whole;
// what does not belong there is skipped, and a full gallery or a failed write loses nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/services/application.h"
#include "game/gallery/CreatureGallery.h"
#include "game/state/GameInfo.h"

namespace fs = std::filesystem;

using namespace game;

namespace {

class GalleryTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("zn-gallery-" + std::to_string(getpid()) + "-" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    GameInfo::SetStartValues();
    zn::Log::Clear();
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Folder() const { return (dir_ / "creatures").string(); }
  static Creature Look(int head) {
    Creature c;
    c.parts = {head, 1, 2, 3, 0};
    c.face[0].place = {0.1f * float(head), 4.8f, 0};
    return c;
  }
  size_t Files() const {
    std::error_code ec;
    return size_t(std::distance(fs::directory_iterator(Folder(), ec), fs::directory_iterator()));
  }
  void Write(const std::string& name, const std::string& text) const {
    fs::create_directories(Folder());
    std::ofstream(fs::path(Folder()) / name) << text;
  }

  fs::path dir_;
};

}  // namespace

TEST_F(GalleryTest, KeptCreaturesComeBackNewestFirstWithTheirNamesAndThumbnails) {
  CreatureGallery g;
  g.Open(Folder());
  EXPECT_EQ(g.count(), 0);
  auto first = g.Add(Look(0), "png one");
  auto second = g.Add(Look(1), "png two");
  ASSERT_TRUE(first && second);
  EXPECT_NE(first->id, second->id);
  EXPECT_FALSE(first->name.empty());
  EXPECT_GT(second->order, first->order);
  EXPECT_EQ(Files(), 4u);

  CreatureGallery again;
  again.Open(Folder());
  ASSERT_EQ(again.count(), 2);
  EXPECT_EQ(again.creatures()[0].id, second->id);
  EXPECT_EQ(again.creatures()[1].name, first->name);
  std::ifstream png(again.ThumbnailPath(first->id));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(png), {}), "png one");
}

TEST_F(GalleryTest, ANewCreatureNeverTakesTheNameOfAFileAlreadyThere) {
  Write("creature-0.json", R"({"kind": "someone else's"})");
  CreatureGallery g;
  g.Open(Folder());
  auto c = g.Add(Look(0), "thumb");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->id, "creature-0-2");
  std::ifstream kept(fs::path(Folder()) / "creature-0.json");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), R"({"kind": "someone else's"})");
  // A picture of some other name is never taken for a lone thumbnail.
  Write("holiday.png", "someone's picture");
  CreatureGallery again;
  again.Open(Folder());
  EXPECT_TRUE(fs::exists(fs::path(Folder()) / "holiday.png"));
}

TEST_F(GalleryTest, WhatDoesNotBelongIsSkippedAndNeverStopsTheGallery) {
  CreatureGallery g;
  g.Open(Folder());
  ASSERT_TRUE(g.Add(Look(0), "thumb"));
  Write("creature-7.json", R"({"format": 1, "kind": "zandrimo-creature", "name": "Half)");
  Write("other.json", R"({"format": 1, "ints": {}})");
  Write("readme.txt", "hello");
  Write("creature-3.json.tmp-4242-1", "an interrupted save");
  Write("creature-9.png", "a thumbnail whose record never came");
  Write("big.json", std::string(CreatureGallery::kMaxFileBytes + 1, ' '));
  fs::create_directories(fs::path(Folder()) / "folder.json");
  fs::create_symlink("/etc/hostname", fs::path(Folder()) / "link.json");

  CreatureGallery again;
  again.Open(Folder());
  EXPECT_EQ(again.count(), 1);
  // The damaged creature, the too-large file, the folder and the link are errors; the foreign
  // file and the note are only noted; a temporary is passed over (the start of the game clears
  // the leftovers of other processes), and the thumbnail without a creature goes.
  EXPECT_EQ(zn::Log::ErrorCount(), 4);
  EXPECT_FALSE(fs::exists(fs::path(Folder()) / "creature-9.png"));
  EXPECT_TRUE(fs::exists(fs::path(Folder()) / (again.creatures()[0].id + ".png")));
  EXPECT_TRUE(fs::exists(fs::path(Folder()) / "other.json"));
}

TEST_F(GalleryTest, AFullGalleryKeepsNoMoreAndLettingOneGoMakesRoom) {
  CreatureGallery g;
  g.Open(Folder());
  for (int i = 0; i < CreatureGallery::kMaxCreatures; ++i) ASSERT_TRUE(g.Add(Look(i % 15), "")) << i;
  EXPECT_TRUE(g.Full());
  size_t files = Files();
  EXPECT_FALSE(g.Add(Look(3), "thumb"));
  EXPECT_EQ(Files(), files);
  std::string oldest = g.creatures().back().id;
  ASSERT_TRUE(g.Remove(oldest));
  EXPECT_FALSE(fs::exists(fs::path(Folder()) / (oldest + ".json")));
  EXPECT_FALSE(g.Full());
  EXPECT_TRUE(g.Add(Look(3), "thumb"));
  EXPECT_FALSE(g.Remove("no-such-creature"));
}

TEST_F(GalleryTest, ARenameIsKeptAndALetGoCreatureLeavesNoFile) {
  CreatureGallery g;
  g.Open(Folder());
  auto a = g.Add(Look(0), "a");
  auto b = g.Add(Look(1), "b");
  ASSERT_TRUE(a && b);
  auto renamed = g.Rename(a->id);
  ASSERT_TRUE(renamed);
  EXPECT_NE(*renamed, a->name);
  ASSERT_TRUE(g.Remove(b->id));
  CreatureGallery again;
  again.Open(Folder());
  ASSERT_EQ(again.count(), 1);
  EXPECT_EQ(again.creatures()[0].name, *renamed);
  EXPECT_EQ(Files(), 2u);
}

TEST_F(GalleryTest, AFailedWriteLeavesNothingHalfKept) {
  // Where the folder should be there is a file: nothing can be written.
  fs::create_directories(dir_);
  std::ofstream(Folder()) << "in the way";
  CreatureGallery g;
  g.Open(Folder());
  EXPECT_FALSE(g.Add(Look(0), "thumb"));
  EXPECT_EQ(g.count(), 0);
  EXPECT_GE(zn::Log::ErrorCount(), 1);
  EXPECT_TRUE(fs::is_regular_file(Folder()));
}

TEST_F(GalleryTest, TheSameLookIsFoundWhateverTheDanceOrBackground) {
  CreatureGallery g;
  g.Open(Folder());
  Creature kept = Look(2);
  kept.background = 4;
  ASSERT_TRUE(g.Add(kept, ""));
  Creature same = Look(2);
  same.background = 9;
  same.dance = 0;
  EXPECT_NE(g.FindSameLook(same), nullptr);
  Creature moved = Look(2);
  moved.face[0].place.x += 0.5f;
  EXPECT_EQ(g.FindSameLook(moved), nullptr);
  Creature recoloured = Look(2);
  recoloured.colours[4] = 6;
  EXPECT_EQ(g.FindSameLook(recoloured), nullptr);
}

// A second game on a data folder that another one owns plays without saving: it keeps, renames
// and lets go of nothing, and leaves even a lone thumbnail for the owner.
TEST_F(GalleryTest, AGameThatDoesNotOwnTheDataFolderWritesNothingThere) {
  CreatureGallery g;
  g.Open(Folder());
  auto kept = g.Add(Look(0), "thumb");
  ASSERT_TRUE(kept);
  Write("creature-9.png", "a thumbnail whose record never came");
  zn::Application::SetDataFolderOwned(false);
  CreatureGallery second;
  second.Open(Folder());
  size_t files = Files();
  EXPECT_FALSE(second.Add(Look(1), "thumb"));
  EXPECT_FALSE(second.Rename(kept->id));
  EXPECT_FALSE(second.Remove(kept->id));
  zn::Application::SetDataFolderOwned(true);
  EXPECT_EQ(Files(), files);
  EXPECT_EQ(second.count(), 1);
  EXPECT_TRUE(fs::exists(fs::path(Folder()) / "creature-9.png"));
}

// Where files live in memory (the browser), the platform copies the folder to lasting storage
// whenever it changes: after every keep, rename and let-go, and never for a failed one.
TEST_F(GalleryTest, EveryChangeOfTheFolderIsAnnouncedToThePlatform) {
  int changes = 0;
  zn::Application::SetOnDataChanged([&changes] { ++changes; });
  CreatureGallery g;
  g.Open(Folder());
  auto c = g.Add(Look(0), "thumb");
  ASSERT_TRUE(c);
  EXPECT_EQ(changes, 1);
  ASSERT_TRUE(g.Update(*c, "thumb again"));
  ASSERT_TRUE(g.Rename(c->id));
  ASSERT_TRUE(g.Remove(c->id));
  EXPECT_EQ(changes, 4);
  EXPECT_FALSE(g.Remove(c->id));
  EXPECT_EQ(changes, 4);
  zn::Application::SetOnDataChanged(nullptr);
}
