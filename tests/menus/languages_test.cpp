// The game's languages: where the language of a run comes from, the settings panel's buttons
// that change it and keep it, and the numbers the parents' gate writes out in each language.
#include <cstdlib>
#include <fstream>
#include <optional>
#include <vector>

#include "app/state_dump.h"
#include "engine/services/settings_store.h"
#include "engine/services/translations.h"
#include "engine/ui/graphic.h"
#include "game/common/Languages.h"
#include "game/shell/NumberWords.h"
#include "home_fixture.h"

namespace {

// Checks which language a run speaks: the run's own language_ beats the choice stored in
// settings.json, which beats the system's locale variables. Tests set the variables or write the
// store first and then boot or restart, because a start is when these are read. Dumped tells what
// is spoken and Stored what is kept, so a language that is only followed can be told from one that
// was chosen. The fixture puts the four variables and the English texts back afterwards, since
// both belong to the whole process.
class Languages : public HomeTest {
 protected:
  void SetUp() override {
    HomeTest::SetUp();
    for (const char* name : kLocale) {
      const char* v = std::getenv(name);
      // An unset variable is kept as nullopt, not as an empty text, so that TearDown can unset it
      // again. Entries pair with kLocale by index.
      saved_.emplace_back(v ? std::optional<std::string>(v) : std::nullopt);
    }
  }
  void TearDown() override {
    for (size_t i = 0; i < saved_.size(); ++i) {
      if (saved_[i])
        setenv(kLocale[i], saved_[i]->c_str(), 1);
      else
        unsetenv(kLocale[i]);
    }
    HomeTest::TearDown();
    zn::Translations::UseEnglish();
  }
  // Listed from the strongest to the weakest, as gettext ranks them.
  static constexpr const char* kLocale[4] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
  // Replaces the whole settings file, so call it before the start that should read it. The stream
  // is a temporary and closes at the end of its statement, which leaves the file complete for the
  // next Boot.
  void Store(const std::string& json) {
    fs::create_directories(dir_ / "data");
    std::ofstream(dir_ / "data" / "settings.json") << json;
  }
  static std::string Dumped() { return app::StateDump::Collect()["language"].get<std::string>(); }
  // The fallback text tells a key that was never written from a stored language.
  static std::string Stored() { return zn::SettingsStore::Process().GetString("Language", "(none)"); }
  std::vector<std::optional<std::string>> saved_;
};

TEST_F(Languages, TheSystemsLanguageThenTheStoredChoiceThenTheRunsOwn) {
  setenv("LANGUAGE", "tr", 1);
  Boot();
  EXPECT_EQ(Dumped(), "tr");
  EXPECT_EQ(zn::Tr("Settings"), "Ayarlar");
  EXPECT_EQ(Stored(), "(none)") << "following the system is not a choice";
  // Ends this run before the file is rewritten, so that the next Boot is a new run that reads it.
  app_.reset();

  Store(R"({"ints": {}, "texts": {"Language": "es"}})");
  Boot();
  EXPECT_EQ(Dumped(), "es");
  app_.reset();

  language_ = "pt-BR";
  Boot();
  EXPECT_EQ(Dumped(), "pt-BR");
  EXPECT_EQ(Stored(), "es") << "a run's language is not kept";
}

TEST_F(Languages, AStoredLanguageTheGameDoesNotSpeakIsLeftAndTheSystemsIsUsed) {
  setenv("LANGUAGE", "fr_FR", 1);
  Store(R"({"ints": {}, "texts": {"Language": "klingon"}})");
  Boot();
  EXPECT_EQ(Dumped(), "fr");
  EXPECT_TRUE(zn::Log::Contains("The stored language 'klingon' is not one the game speaks; following the system's"));
  // Now no source gives a language the game speaks: ja is not offered, C names none and LC_ALL is
  // gone, so the run ends up in English.
  setenv("LANGUAGE", "ja", 1);
  unsetenv("LC_ALL");
  setenv("LANG", "C", 1);
  app_->Restart();
  EXPECT_EQ(Dumped(), "en");
}

TEST_F(Languages, TheSettingsPanelsButtonsSpeakAtOnceAndKeepTheChoice) {
  Boot();
  PastLoading();
  Tap("SettingsButton");
  ASSERT_TRUE(Active("Language_en/Check"));
  EXPECT_FALSE(Active("Language_de/Check"));
  // Held across the switch: this same Text must show the new language without the scene being
  // loaded again.
  auto* title = Obj("SettingsPanel/Card/Title")->GetComponent<zn::Text>();
  EXPECT_EQ(title->Shown(), "Settings");
  Tap("Language_de");
  EXPECT_EQ(Dumped(), "de");
  EXPECT_EQ(Stored(), "de");
  EXPECT_EQ(title->text, "Settings") << "what the game and its tests read stays English";
  EXPECT_EQ(title->Shown(), "Einstellungen");
  EXPECT_TRUE(Active("Language_de/Check"));
  EXPECT_FALSE(Active("Language_en/Check"));
  // The buttons name themselves in their own language, whatever is spoken.
  EXPECT_EQ(Obj("Language_tr/Name")->GetComponent<zn::Text>()->Shown(), "Türkçe");
  app_->Restart();
  EXPECT_EQ(Dumped(), "de");
}

TEST_F(Languages, LanguageTagsAreReadHoweverTheyAreWritten) {
  EXPECT_EQ(game::Languages::Canonical("DE"), "de");
  EXPECT_EQ(game::Languages::Canonical("pt_br"), "pt-BR");
  EXPECT_EQ(game::Languages::Canonical("pt-BR"), "pt-BR");
  // An empty result means no match; a bare pt is not widened to pt-BR.
  EXPECT_EQ(game::Languages::Canonical("pt"), "");
  EXPECT_EQ(game::Languages::Canonical(""), "");
}

TEST(NumberWords, EachLanguageCountsItsOwnWay) {
  // The picks sit where counting is irregular. French builds 71 as 60 and 11 and 91 as 80 and 11,
  // and 80 has an s that 81 drops; German puts the unit first, so 72 is two-and-seventy. The last
  // rows fall back to digits: 120 in German, an unknown language and a negative number.
  const struct {
    const char* language;
    int n;
    const char* words;
  } cases[] = {{"en", 72, "seventy-two"},   {"en", 13, "thirteen"},        {"en", 150, "one hundred and fifty"},
               {"tr", 72, "yetmiş iki"},    {"tr", 10, "on"},              {"tr", 3, "üç"},
               {"es", 21, "veintiuno"},     {"es", 16, "dieciséis"},       {"es", 72, "setenta y dos"},
               {"fr", 21, "vingt et un"},   {"fr", 71, "soixante et onze"}, {"fr", 72, "soixante-douze"},
               {"fr", 80, "quatre-vingts"}, {"fr", 81, "quatre-vingt-un"},  {"fr", 91, "quatre-vingt-onze"},
               {"fr", 99, "quatre-vingt-dix-neuf"}, {"de", 21, "einundzwanzig"}, {"de", 72, "zweiundsiebzig"},
               {"de", 30, "dreißig"},       {"de", 17, "siebzehn"},        {"pt-BR", 16, "dezesseis"},
               {"pt-BR", 72, "setenta e dois"}, {"pt-BR", 90, "noventa"},  {"de", 120, "120"},
               {"xx", 7, "7"},              {"fr", -3, "-3"}};
  for (const auto& c : cases) EXPECT_EQ(game::NumberInWords(c.n, c.language), c.words) << c.language << " " << c.n;
}

}  // namespace
