// The gallery's folder: creatures kept, named, renamed and let go, one file each, written whole;
// what does not belong there is skipped, and a full gallery or a failed write loses nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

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
  // Where a folder above the gallery's should be there is a file: nothing can be written (a
  // file in the gallery's own place is moved aside: see below).
  fs::create_directories(dir_);
  std::ofstream(dir_ / "in-the-way") << "in the way";
  CreatureGallery g;
  g.Open((dir_ / "in-the-way" / "creatures").string());
  EXPECT_FALSE(g.Add(Look(0), "thumb"));
  EXPECT_EQ(g.count(), 0);
  EXPECT_GE(zn::Log::ErrorCount(), 1);
  EXPECT_TRUE(fs::is_regular_file(dir_ / "in-the-way"));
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

namespace {

std::string CreatureText(const std::string& name_json, int64_t order) {
  return R"({"format": 1, "kind": "zandrimo-creature", "name": )" + name_json + R"(, "order": )" +
         std::to_string(order) +
         R"(, "parts": [0, 1, 2, 3, 0], "eyes": {"place": [0, 4.8, 0], "scale": 1, "mirror": false},)"
         R"( "mouth": {"place": [0, 3, 0], "scale": 1, "mirror": false},)"
         R"( "ears": {"place": [0, 6, 0], "scale": 1, "mirror": false}, "background": 3, "dance": 1})";
}

bool ValidUtf8(const std::string& s) {
  return !nlohmann::json::parse("\"" + s + "\"", nullptr, false).is_discarded();
}

}  // namespace

// A "creatures" that is a link (to a folder of someone else's files, to nowhere) or not a folder
// is damaged: it is moved aside and nothing is read, written or deleted through it; the next
// creature kept goes into a real folder of its own.
TEST_F(GalleryTest, ALinkedOrNotAFolderCreaturesIsMovedAsideAndNeverUsed) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& creatures, const fs::path& elsewhere)> plant;
  } cases[] = {
      {"a link to a folder", [](const fs::path& c, const fs::path& e) { fs::create_directory_symlink(e, c); }},
      {"a link to nowhere", [](const fs::path& c, const fs::path& e) { fs::create_symlink(e / "nothing", c); }},
      {"a file", [](const fs::path& c, const fs::path&) { std::ofstream(c) << "not a folder"; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_);
    fs::path elsewhere = dir_ / "elsewhere", creatures = Folder();
    fs::create_directories(elsewhere);
    std::ofstream(elsewhere / "creature-1.json") << CreatureText("\"Not Yours\"", 1);
    std::ofstream(elsewhere / "creature-9.png") << "a thumbnail without its creature";
    c.plant(creatures, elsewhere);
    zn::Log::Clear();
    CreatureGallery g;
    g.Open(Folder());
    EXPECT_EQ(g.count(), 0);
    EXPECT_EQ(zn::Log::ErrorCount(), 1);
    bool aside = false;
    for (auto& e : fs::directory_iterator(dir_)) aside |= e.path().filename().string().rfind("creatures.damaged-", 0) == 0;
    EXPECT_TRUE(aside);
    ASSERT_TRUE(g.Add(Look(2), "thumb"));
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(creatures)));
    EXPECT_EQ(Files(), 2u);
    EXPECT_TRUE(fs::exists(elsewhere / "creature-9.png")) << "nothing deleted through the link";
    size_t there = size_t(std::distance(fs::directory_iterator(elsewhere), fs::directory_iterator()));
    EXPECT_EQ(there, 2u) << "nothing written through the link";
  }
}

// A creature file that is a link is skipped unread, even when it points at a good creature.
TEST_F(GalleryTest, ALinkedCreatureFileIsNotRead) {
  fs::create_directories(dir_ / "elsewhere");
  std::ofstream(dir_ / "elsewhere" / "good.json") << CreatureText("\"Linked Lou\"", 3);
  fs::create_directories(Folder());
  fs::create_symlink(dir_ / "elsewhere" / "good.json", fs::path(Folder()) / "creature-3.json");
  CreatureGallery g;
  g.Open(Folder());
  EXPECT_EQ(g.count(), 0);
  EXPECT_EQ(zn::Log::ErrorCount(), 1);
}

// A name that is not valid text keeps its creature, under a new name; the rest of the file is
// read as it is. A file too large stays refused.
TEST_F(GalleryTest, ACreatureWithABadNameIsKeptUnderANewName) {
  struct Case {
    const char* what;
    std::string name_json;
  } cases[] = {
      {"a stray byte", "\"Zippy \xff Bubblefoot\""},
      {"a cut-off character", "\"Zippy \xc3\""},
      {"an overlong slash", "\"Zippy \xc0\xaf\""},
      {"an encoded surrogate", "\"Zippy \xed\xa0\x80\""},
      {"a lone high surrogate", "\"Zippy \\ud83d\""},
      {"a lone low surrogate", "\"Zippy \\ude00 x\""},
      {"a high surrogate before another escape", "\"Zippy \\ud83d\\u0041\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_);
    Write("creature-4.json", CreatureText(c.name_json, 4));
    zn::Log::Clear();
    CreatureGallery g;
    g.Open(Folder());
    ASSERT_EQ(g.count(), 1);
    const Creature& k = g.creatures()[0];
    EXPECT_FALSE(k.name.empty());
    EXPECT_EQ(k.name.find("Zippy"), std::string::npos) << k.name;
    EXPECT_TRUE(ValidUtf8(k.name)) << k.name;
    EXPECT_EQ(k.order, 4);
    EXPECT_EQ(k.parts[1], 1);
    EXPECT_EQ(zn::Log::ErrorCount(), 0);
    CreatureGallery again;
    again.Open(Folder());
    ASSERT_EQ(again.count(), 1);
    EXPECT_EQ(again.creatures()[0].name, k.name) << "the new name is kept";
  }
  // A good pair of surrogates is a good name.
  fs::remove_all(dir_);
  Write("creature-4.json", CreatureText("\"Zippy \\ud83d\\ude00\"", 4));
  CreatureGallery good;
  good.Open(Folder());
  ASSERT_EQ(good.count(), 1);
  EXPECT_EQ(good.creatures()[0].name, "Zippy \xf0\x9f\x98\x80");
  fs::remove_all(dir_);
  Write("creature-4.json", CreatureText("\"" + std::string(10 << 20, 'a') + "\xff\"", 4));
  CreatureGallery big;
  big.Open(Folder());
  EXPECT_EQ(big.count(), 0);
}

// With thousands of creature files the gallery shows the newest it can hold, says once that
// the rest were left alone, and never reads them (they are damaged here: reading one would log
// an error).
TEST_F(GalleryTest, ThousandsOfFilesShowTheNewestSixtyAndLeaveTheRestUnread) {
  constexpr int kFiles = 9999;
  const int newest_first_read = kFiles - CreatureGallery::kMaxCreatures;
  fs::create_directories(Folder());
  for (int i = 0; i < kFiles; ++i)
    std::ofstream(fs::path(Folder()) / ("creature-" + std::to_string(i) + ".json"))
        << (i >= newest_first_read ? CreatureText("\"Kept Kim\"", i) : std::string("{ never read"));
  CreatureGallery g;
  g.Open(Folder());
  EXPECT_EQ(g.count(), CreatureGallery::kMaxCreatures);
  EXPECT_EQ(g.creatures().front().id, "creature-9998");
  EXPECT_EQ(g.creatures().back().id, "creature-" + std::to_string(newest_first_read));
  EXPECT_EQ(zn::Log::ErrorCount(), 0) << "an older file was read";
  int told = 0;
  for (const auto& l : zn::Log::Lines()) told += l.text.find("left alone") != std::string::npos;
  EXPECT_EQ(told, 1);
}

// A creature kept at the highest place a file may hold: the next one kept is still the newest
// after a restart, because the places are numbered again first.
TEST_F(GalleryTest, TheNextCreatureIsNewestEvenAfterTheHighestPlace) {
  Write("creature-1.json", CreatureText("\"Old Olly\"", 1));
  Write("creature-top.json", CreatureText("\"Top Tam\"", Creature::kMaxOrder));
  CreatureGallery g;
  g.Open(Folder());
  ASSERT_EQ(g.count(), 2);
  auto kept = g.Add(Look(5), "thumb");
  ASSERT_TRUE(kept);
  EXPECT_LE(kept->order, Creature::kMaxOrder);
  CreatureGallery again;
  again.Open(Folder());
  ASSERT_EQ(again.count(), 3);
  EXPECT_EQ(again.creatures()[0].id, kept->id);
  EXPECT_EQ(again.creatures()[1].name, "Top Tam");
  EXPECT_EQ(again.creatures()[2].name, "Old Olly");
  EXPECT_EQ(zn::Log::ErrorCount(), 0);
}
