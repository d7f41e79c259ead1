// Every text of every screen fits its box, in every language the game speaks and at every
// screen size it is made for: shrunk where it must be, never below half its size, and never
// left in English.
#include "app/text_check.h"
#include "engine/services/translations.h"
#include "game/common/Languages.h"
#include "home_fixture.h"

namespace {

struct Size {
  int w, h;
};

class TextsFit : public HomeTest, public testing::WithParamInterface<Size> {
 protected:
  void TearDown() override {
    HomeTest::TearDown();
    zn::Translations::UseEnglish();
  }
};

TEST_P(TextsFit, OnEveryScreenInEveryLanguage) {
  Boot(GetParam().w, GetParam().h);
  PastLoading();
  for (const char* scene : {"Intro", "BodySelection", "Dance", "GardenDance", "DigerUygulamalar", "Gallery"}) {
    Load(scene);
    Frames(3);  // the pop-ups are made from their templates before their first frame
    for (const game::LanguageInfo& language : game::Languages::All()) {
      SCOPED_TRACE(std::string(scene) + " in " + language.code);
      game::Languages::Start(language.code);
      // Hidden panels too: each one shows, sooner or later, at this size.
      nlohmann::json texts = app::CheckTexts(true);
      EXPECT_GT(texts["shown"].get<int>(), 0);
      EXPECT_EQ(texts["cut"], nlohmann::json::array());
      EXPECT_EQ(texts["untranslated"], nlohmann::json::array());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, TextsFit,
                         testing::Values(Size{720, 1280}, Size{1080, 1920}, Size{1080, 2400}, Size{1536, 2048},
                                         Size{1920, 1080}),
                         [](const testing::TestParamInfo<Size>& info) {
                           return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

}  // namespace
