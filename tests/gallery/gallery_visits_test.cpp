// The gallery screen over visits: a creature without a thumbnail (or with a link in its place)
// is told in the log once per run, however often the gallery is filled.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "tests/support/game_fixture.h"

namespace {

class GalleryVisits : public testsupport::GameFixture {
 protected:
  GalleryVisits() : GameFixture("gallery-visits") {}
};

TEST_F(GalleryVisits, AMissingThumbnailIsToldOncePerRun) {
  std::filesystem::path creatures = dir_ / "data" / "creatures";
  std::filesystem::create_directories(creatures);
  for (int i = 1; i <= 3; ++i)
    std::ofstream(creatures / ("creature-" + std::to_string(i) + ".json"))
        << R"({"format": 1, "kind": "zandrimo-creature", "name": "Bare Bo", "order": )" << i
        << R"(, "parts": [0, 1, 2, 3, 0], "eyes": {"place": [0, 4.8, 0], "scale": 1, "mirror": false},)"
           R"( "mouth": {"place": [0, 3, 0], "scale": 1, "mirror": false},)"
           R"( "ears": {"place": [0, 6, 0], "scale": 1, "mirror": false}, "background": 3, "dance": 1})";
  // A thumbnail that is a link, even to a good picture, is not one.
  std::filesystem::create_symlink(std::filesystem::path(ZANDRIMO_RESOURCES) / "UI" / "check.png", creatures / "creature-1.png");
  BootGame("Gallery");
  Frames(3);
  for (int visit = 0; visit < 4; ++visit) {
    zn::SceneManager::LoadScene("Intro");
    Frames(3);
    zn::SceneManager::LoadScene("Gallery");
    Frames(3);
  }
  int told = 0;
  for (const auto& l : zn::Log::Lines()) told += l.text.find("no thumbnail for 'creature-") != std::string::npos;
  EXPECT_EQ(told, 3);
}

}  // namespace
