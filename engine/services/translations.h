#pragma once
// The words the player reads, in the player's language. Texts are written in English in the
// code and looked up, by that English text, in a compiled gettext catalogue (.mo) of the
// language in use; English, or a text the catalogue does not hold, shows as written.
//
//   Translations::Use("de", catalogue_path);   // at boot, and when the player chooses
//   label->text = "Free coins!";                // a Text shows "Gratis-Münzen!"
//   zn::Tr("Settings");                          // the same for things drawn by hand
//   zn::TrFormat("What is {0} + {1}?", {"3", "4"});
//   zn::Translations::Plural("{0} coin", "{0} coins", n);     // the form the language gives n
//
// Log lines, stored values and what tests read stay in English: only drawing translates.
//
// The catalogues are read here rather than through gettext's own functions: the player picks a
// language in the game, whatever the machine's locale, while gettext translates only under a
// locale the system has installed (under "C" it ignores LANGUAGE altogether), and a headless or
// fresh machine often has none but "C". Reading a catalogue is one pass at start-up.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zn {

// A compiled catalogue: English text to translation.
using Catalogue = std::map<std::string, std::string, std::less<>>;
// The texts that have plural forms: the English singular to every form of its translation.
using PluralForms = std::map<std::string, std::vector<std::string>, std::less<>>;

class Translations {
 public:
  static constexpr size_t kMaxCatalogueBytes = 4 << 20;

  // Reads the catalogue at `path` and speaks `language` from now on. A missing or damaged file
  // logs why and leaves the texts in English (the language is still `language`, so a choice is
  // kept); false then.
  static bool Use(const std::string& language, const std::string& path);
  // English, the texts as written.
  static void UseEnglish();
  // The language in use ("en" until told otherwise).
  static const std::string& Language();
  // The translation of `english`, or `english` itself.
  static const std::string& Get(const std::string& english);
  // The form of a text that goes with the count `n`, by the rule of the catalogue's
  // Plural-Forms line ("1 coin", "5 coins"; French says "0 pièce"); English's rule, and the
  // English texts, where the catalogue has no translation.
  static const std::string& Plural(const std::string& singular, const std::string& plural, uint64_t n);
  // Whether the catalogue in use holds a translation of `english` (one may read the same).
  static bool Has(const std::string& english);
  // Counts every change of language, for whoever keeps a translated text of its own.
  static uint64_t Generation();

  // The contents of a .mo file; nullopt and the reason when they are not one.
  static std::optional<Catalogue> Parse(std::string_view bytes, std::string* why = nullptr);

  // The best of `supported` (language tags such as "en", "pt-BR") for a locale name as the
  // system writes it ("pt_BR.UTF-8", "de_AT@euro", "C"), or empty when none fits. A language
  // without its region fits the region's tag ("pt" is "pt-BR"); "C" and "POSIX" are English.
  static std::string Match(std::string_view locale, const std::vector<std::string>& supported);
  // The system's language as gettext finds it: the first of LANGUAGE's list (colon-separated)
  // that fits, else the first set of LC_ALL, LC_MESSAGES and LANG; empty when nothing fits.
  static std::string FromEnvironment(const std::vector<std::string>& supported);
};

// Marks an English text for the catalogues (tools/update-po.sh finds it) where it is only
// stored, to be translated when it is drawn.
inline constexpr const char* N_(const char* english) { return english; }
inline const std::string& Tr(const std::string& english) { return Translations::Get(english); }
// The translation of `pattern` with {0}, {1}… replaced by `args` (a translation may reorder them).
std::string TrFormat(const std::string& pattern, const std::vector<std::string>& args);

}  // namespace zn
