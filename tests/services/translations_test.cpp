// The catalogues: reading compiled .mo files (and refusing damaged ones), the lookup, the
// locale names of the system, and the patterns with numbered blanks.
#include "engine/services/translations.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/core/log.h"
#include "engine/services/plural_rule.h"

namespace {

namespace fs = std::filesystem;

// The tags the tests let Match and FromEnvironment choose from. Their answers are expected in
// exactly this spelling, so pt-BR has a hyphen here while its catalogue folder and the system's
// locale names have an underscore.
const std::vector<std::string> kTags = {"en", "tr", "es", "fr", "de", "pt-BR"};

std::string Catalogue(const std::string& folder) {
  return std::string(ZANDRIMO_RESOURCES) + "/locale/" + folder + "/LC_MESSAGES/zandrimo.mo";
}

// Takes the bytes as they are, NULs included. A file that cannot be opened gives an empty string
// instead of an error, so the failure shows up later, in what Parse says of it.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A .mo file of the given pairs, written as msgfmt does (little-endian unless `big`).
std::string Mo(const std::vector<std::pair<std::string, std::string>>& pairs, bool big = false) {
  // Appends v as four bytes: highest first when big, lowest first otherwise. Every number in the
  // file goes through here, so one flag turns the byte order of the header and both tables
  // together.
  auto word = [&](std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out += char(big ? (v >> (24 - 8 * i)) & 0xff : (v >> (8 * i)) & 0xff);
  };
  // The header is seven words, so the table of originals starts at byte 28. Each table holds 8
  // bytes per text, a length and an offset. For one pair the translations' table is at 36 and the
  // texts begin at 44.
  uint32_t n = uint32_t(pairs.size()), originals = 28, translations = originals + 8 * n, texts = translations + 8 * n;
  std::string head, tables_o, tables_t, body;
  // The offset in the finished file of the next text. It runs on through both loops, because all
  // originals are laid down first and the translations follow them in the same body.
  uint32_t at = texts;
  for (auto& [o, t] : pairs) {
    // The stored length leaves out the ending NUL, while the offset steps over it. With the single
    // pair Yes and Ja, Yes has length 3 at 44 and Ja has length 2 at 48, which makes a file of 51
    // bytes.
    word(tables_o, uint32_t(o.size()));
    word(tables_o, at);
    body += o + '\0';
    at += uint32_t(o.size() + 1);
  }
  for (auto& [o, t] : pairs) {
    word(tables_t, uint32_t(t.size()));
    word(tables_t, at);
    body += t + '\0';
    at += uint32_t(t.size() + 1);
  }
  word(head, 0x950412de);
  // These six words after the magic complete the 28 bytes that the offsets above count on. Adding
  // or dropping one would shift every text.
  for (uint32_t v : {0u, n, originals, translations, 0u, 0u}) word(head, v);
  return head + tables_o + tables_t + body;
}

class TranslationsTest : public testing::Test {
 protected:
  // Tests below expect exact error counts, so each has to start with an empty log.
  void SetUp() override { zn::Log::Clear(); }
  // The chosen language is shared by the whole process. Without this, a test that loaded German
  // would leave its words to the next one.
  void TearDown() override { zn::Translations::UseEnglish(); }
};

TEST_F(TranslationsTest, ACompiledCatalogueTranslatesWhatItHoldsAndLeavesTheRestInEnglish) {
  ASSERT_TRUE(zn::Translations::Use("de", Catalogue("de")));
  EXPECT_EQ(zn::Translations::Language(), "de");
  EXPECT_EQ(zn::Tr("Free coins!"), "Gratis-Münzen!");
  EXPECT_EQ(zn::Tr("Settings"), "Einstellungen");
  EXPECT_EQ(zn::Tr("37"), "37");
  EXPECT_EQ(zn::Tr(""), "");
  uint64_t before = zn::Translations::Generation();
  zn::Translations::UseEnglish();
  // Going back to English has to raise the number as well, not only loading a catalogue.
  EXPECT_GT(zn::Translations::Generation(), before);
  EXPECT_EQ(zn::Tr("Free coins!"), "Free coins!");
}

TEST_F(TranslationsTest, EveryCatalogueOfTheBuildReads) {
  for (const char* folder : {"tr", "es", "fr", "de", "pt_BR"}) {
    SCOPED_TRACE(folder);
    std::string why;
    auto c = zn::Translations::Parse(Read(Catalogue(folder)), &why);
    ASSERT_TRUE(c) << why;
    EXPECT_GT(c->size(), 40u);
    EXPECT_EQ(c->count(""), 0u) << "the header is not a text";
  }
}

TEST_F(TranslationsTest, BothByteOrdersReadAndPluralsGiveTheirSingular) {
  // Texts with a plural hold both forms with a NUL between them. The length must be given, since a
  // string built from the bare literal would end at that NUL: coin, NUL and coins make 4 + 1 + 5 =
  // 10 bytes.
  std::vector<std::pair<std::string, std::string>> pairs = {
      {"", "Content-Type: text/plain; charset=UTF-8\n"}, {"Yes", "Evet"}, {std::string("coin\0coins", 10), std::string("altın\0altınlar", 15)}};
  for (bool big : {false, true}) {
    auto c = zn::Translations::Parse(Mo(pairs, big));
    ASSERT_TRUE(c) << big;
    EXPECT_EQ(c->at("Yes"), "Evet");
    EXPECT_EQ(c->at("coin"), "altın");
    // Three pairs go in and two texts come out: the header is dropped, and a plural pair counts
    // once, under its singular.
    EXPECT_EQ(c->size(), 2u);
  }
}

TEST_F(TranslationsTest, DamagedCataloguesAreRefusedWithAReason) {
  std::string good = Mo({{"Yes", "Ja"}});
  // Each copy is spoiled in one place only, so a refusal can be put down to that damage. The byte
  // positions below rely on the one-pair, little-endian layout that Mo writes.
  std::string wrong_magic = good, outside = good, no_nul = good, too_many = good;
  wrong_magic[0] = 'X';
  // Byte 32 is the low byte of the first original's offset. It turns 44 into 255, in a file of 51
  // bytes.
  outside[28 + 4] = char(0xff);             // the first text's offset points past the end
  no_nul[good.size() - 1] = 'x';            // the last text is not ended
  // Bytes 8 and 9 are the low half of the count, which becomes 65535. The cut header in the list
  // below keeps 12 bytes, so it ends right after the count and lacks the table offsets.
  too_many[8] = char(0xff), too_many[9] = char(0xff);  // more texts than bytes
  for (auto& [name, bytes] : std::vector<std::pair<std::string, std::string>>{{"empty", ""},
                                                                              {"header cut", good.substr(0, 12)},
                                                                              {"magic", wrong_magic},
                                                                              {"offset", outside},
                                                                              {"unended", no_nul},
                                                                              {"count", too_many}}) {
    std::string why;
    EXPECT_FALSE(zn::Translations::Parse(bytes, &why)) << name;
    EXPECT_FALSE(why.empty()) << name;
  }
}

TEST_F(TranslationsTest, AMissingOrDamagedFileKeepsTheTextsInEnglishAndSaysSo) {
  fs::path dir = fs::temp_directory_path() / ("zn-mo-" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "bad.mo") << "not a catalogue";
  EXPECT_FALSE(zn::Translations::Use("fr", (dir / "missing.mo").string()));
  EXPECT_EQ(zn::Translations::Language(), "fr");  // the choice stands; its words are missing
  EXPECT_EQ(zn::Tr("Yes"), "Yes");
  EXPECT_FALSE(zn::Translations::Use("fr", (dir / "bad.mo").string()));
  EXPECT_EQ(zn::Tr("Yes"), "Yes");
  // One line for each of the two failed loads; the lookups that fell back to English add none.
  EXPECT_EQ(zn::Log::ErrorCount(), 2);
  fs::remove_all(dir);
}

TEST_F(TranslationsTest, PatternsFillTheirBlanksInTheTranslationsOrder) {
  EXPECT_EQ(zn::TrFormat("Reward in {0} s", {"3"}), "Reward in 3 s");
  // Blanks are filled by their number, not by their place in the pattern, which lets a translation
  // reorder them.
  EXPECT_EQ(zn::TrFormat("{1} before {0}", {"a", "b"}), "b before a");
  // A number with no argument becomes nothing, so two spaces remain, while braces without a number
  // stay as written.
  EXPECT_EQ(zn::TrFormat("{0} and {5} and {x}", {"a"}), "a and  and {x}");
  ASSERT_TRUE(zn::Translations::Use("de", Catalogue("de")));
  // The lookup takes the pattern with its blank still open. German then puts the name first, where
  // English has it last.
  EXPECT_EQ(zn::TrFormat("Share {0}", {"Zandrimo"}), "Zandrimo teilen");
}

TEST_F(TranslationsTest, SystemLocaleNamesFindTheirLanguage) {
  // Encoding, modifier and letter case do not matter, and a region the game lacks falls back to
  // its language: pt_PT gives pt-BR. C and POSIX mean English, whereas an unknown language such as
  // ja_JP gives an empty answer, not English.
  const std::pair<const char*, const char*> cases[] = {
      {"de_DE.UTF-8", "de"}, {"de_AT@euro", "de"}, {"pt_BR.UTF-8", "pt-BR"}, {"pt_PT", "pt-BR"}, {"pt", "pt-BR"},
      {"tr_TR", "tr"},       {"es_MX", "es"},      {"fr_CA.utf8", "fr"},     {"en_GB", "en"},   {"EN_us", "en"},
      {"C", "en"},           {"POSIX", "en"},      {"C.UTF-8", "en"},        {"ja_JP", ""},     {"", ""},
      {".UTF-8", ""}};
  for (auto [locale, tag] : cases) EXPECT_EQ(zn::Translations::Match(locale, kTags), tag) << locale;
}

class EnvironmentTest : public TranslationsTest {
 protected:
  // Replaces the base fixture's SetUp, as TearDown below does, so here the log is not cleared and
  // English is not restored. A test that loads a catalogue under this fixture would have to see to
  // both.
  void SetUp() override {
    for (const char* name : kNames) {
      const char* v = std::getenv(name);
      // Copied before unsetenv, because the pointer from getenv may not outlive the change. Unset
      // is kept apart from empty, so that TearDown can restore either.
      saved_.emplace_back(v ? std::optional<std::string>(v) : std::nullopt);
      unsetenv(name);
    }
  }
  void TearDown() override {
    for (size_t i = 0; i < 4; ++i) {
      if (saved_[i])
        setenv(kNames[i], saved_[i]->c_str(), 1);
      else
        unsetenv(kNames[i]);
    }
  }
  // saved_ is filled in this order and read back by the same index, so the loop bound in TearDown
  // has to match the number of names.
  static constexpr const char* kNames[4] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
  std::vector<std::optional<std::string>> saved_;
};

TEST_F(EnvironmentTest, TheLanguageListComesFirstThenTheFirstLocaleSet) {
  // With none of the four set there is no answer; English is not assumed.
  EXPECT_EQ(zn::Translations::FromEnvironment(kTags), "");
  // Each step sets a stronger variable and leaves the weaker ones in place, so every new answer
  // also proves which one wins.
  setenv("LANG", "es_ES.UTF-8", 1);
  EXPECT_EQ(zn::Translations::FromEnvironment(kTags), "es");
  setenv("LC_MESSAGES", "fr_FR.UTF-8", 1);
  EXPECT_EQ(zn::Translations::FromEnvironment(kTags), "fr");
  setenv("LC_ALL", "tr_TR.UTF-8", 1);
  EXPECT_EQ(zn::Translations::FromEnvironment(kTags), "tr");
  // The list is tried from left to right: ja is passed over, pt_BR matches, and de is not reached.
  setenv("LANGUAGE", "ja:pt_BR:de", 1);
  EXPECT_EQ(zn::Translations::FromEnvironment(kTags), "pt-BR");
  // A list of languages the game does not speak leaves the choice to the locale.
  setenv("LANGUAGE", "ja:ko", 1);
  EXPECT_EQ(zn::Translations::FromEnvironment(kTags), "tr");
  // The first locale set decides, even when it is one the game does not speak.
  setenv("LC_ALL", "ja_JP.UTF-8", 1);
  // LC_MESSAGES still says French and LANG Spanish, yet neither is asked once LC_ALL is set.
  EXPECT_EQ(zn::Translations::FromEnvironment(kTags), "");
}

TEST(PluralRuleTest, EachLanguagesFormulaGivesTheFormGettextGives) {
  // The teens are the hard part: 21 ends in 1 and takes form 0, but 11 and 111 leave 11 after
  // n%100 and fall through to form 2. Likewise 24 takes form 1 and 13 form 2.
  const std::string russian =
      "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);";
  struct Case {
    std::string header;
    std::vector<std::pair<uint64_t, unsigned>> counts;  // n, its form
  };
  // In the last case the two truth values are added as numbers: n=5 gives 1 + 1 = 2, n=2 gives 1 +
  // 0 = 1 and n=1 gives 0. With n+5 even n=0 asks for form 5 of two, hence form 0.
  const Case cases[] = {
      {"", {{0, 1}, {1, 0}, {2, 1}, {21, 1}}},  // no Plural-Forms: English
      {"Content-Type: text/plain\nPlural-Forms: nplurals=2; plural=(n != 1);\n", {{0, 1}, {1, 0}, {2, 1}}},
      {"Plural-Forms: nplurals=2; plural=(n > 1);", {{0, 0}, {1, 0}, {2, 1}, {100, 1}}},
      {"Plural-Forms: nplurals=1; plural=0;", {{0, 0}, {1, 0}, {7, 0}}},
      {"Plural-Forms: " + russian, {{1, 0}, {11, 2}, {21, 0}, {3, 1}, {13, 2}, {24, 1}, {5, 2}, {111, 2}, {101, 0}}},
      // A formula that points past the last form, or divides by zero, gives the first.
      {"Plural-Forms: nplurals=2; plural=n+5;", {{0, 0}, {1, 0}}},
      {"Plural-Forms: nplurals=2; plural=(n/0 ? 1 : n%0);", {{3, 0}}},
      {"Plural-Forms: nplurals=3; plural=!(n==1) + !!(n>=5) ;", {{1, 0}, {2, 1}, {5, 2}}},
  };
  for (const Case& c : cases) {
    std::string why;
    auto rule = zn::PluralRule::FromHeader(c.header, &why);
    ASSERT_TRUE(rule) << c.header << ": " << why;
    for (auto [n, form] : c.counts) EXPECT_EQ(rule->Form(n), form) << c.header << " n=" << n;
  }
}

TEST(PluralRuleTest, FormulasThatCannotBeReadAreRefusedWithAReason) {
  // The brackets balance and the formula is otherwise sound, so it is the depth alone that must be
  // refused.
  const std::string nested = "Plural-Forms: nplurals=2; plural=" + std::string(500, '(') + "n" + std::string(500, ')') + ";";
  for (const std::string& header :
       {std::string("Plural-Forms: nplurals=2;"), std::string("Plural-Forms: nplurals=0; plural=0;"),
        std::string("Plural-Forms: nplurals=2; plural=(n != 1;"), std::string("Plural-Forms: nplurals=2; plural=n ? 1;"),
        std::string("Plural-Forms: nplurals=2; plural=n = 1;"), std::string("Plural-Forms: nplurals=2; plural=x;"),
        std::string("Plural-Forms: nplurals=2; plural=99999999999999999999999;"), nested}) {
    std::string why;
    EXPECT_FALSE(zn::PluralRule::FromHeader(header, &why)) << header;
    EXPECT_FALSE(why.empty()) << header;
  }
}

TEST_F(TranslationsTest, CountsTakeTheFormTheirLanguageGives) {
  fs::path dir = fs::temp_directory_path() / ("zn-plural-" + std::to_string(getpid()));
  fs::create_directories(dir);
  // Both catalogues hold the same words and differ only in their Plural-Forms line, so any
  // difference in the answers comes from the rule.
  auto write = [&](const char* name, const std::string& plural_forms) {
    std::ofstream(dir / name, std::ios::binary)
        << Mo({{"", "Content-Type: text/plain; charset=UTF-8\n" + plural_forms},
               {std::string("{0} coin\0{0} coins", 18), std::string("{0} pièce\0{0} pièces", 22)}});
  };
  write("fr.mo", "Plural-Forms: nplurals=2; plural=(n > 1);\n");
  write("odd.mo", "Plural-Forms: nplurals=2; plural=(n > ;\n");
  EXPECT_EQ(zn::Translations::Plural("{0} coin", "{0} coins", 0), "{0} coins");  // English
  EXPECT_EQ(zn::Translations::Plural("{0} coin", "{0} coins", 1), "{0} coin");
  ASSERT_TRUE(zn::Translations::Use("fr", (dir / "fr.mo").string()));
  // The French rule is n > 1, so 0 takes the singular, where English gave the plural above.
  EXPECT_EQ(zn::Translations::Plural("{0} coin", "{0} coins", 0), "{0} pièce");
  EXPECT_EQ(zn::Translations::Plural("{0} coin", "{0} coins", 2), "{0} pièces");
  EXPECT_EQ(zn::Tr("{0} coin"), "{0} pièce");
  EXPECT_EQ(zn::Translations::Plural("{0} heart", "{0} hearts", 2), "{0} hearts");  // not in the catalogue
  // A Plural-Forms line that cannot be read keeps the catalogue, with English's rule and a line saying so.
  ASSERT_TRUE(zn::Translations::Use("fr", (dir / "odd.mo").string()));
  EXPECT_EQ(zn::Log::ErrorCount(), 1);
  // The words are still French but the rule is now English's n != 1, so 0 takes the plural, unlike
  // with fr.mo.
  EXPECT_EQ(zn::Translations::Plural("{0} coin", "{0} coins", 0), "{0} pièces");
  EXPECT_EQ(zn::Translations::Plural("{0} coin", "{0} coins", 1), "{0} pièce");
  fs::remove_all(dir);
}

}  // namespace
