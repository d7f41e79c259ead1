/*
 * Chooses the language of the run and switches the translations to it. Start takes the first
 * usable source and Choose takes the player's pick; both end in Speak, which matches tags exactly.
 * Text from the store or the player therefore goes through Canonical first, which turns loose
 * spellings into the table's own tags.
 */
#include "game/common/Languages.h"

#include <cctype>

#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/services/settings_store.h"
#include "engine/services/translations.h"
#include "game/state/GlobalFunctions.h"

namespace game {

// The code is the tag that is compared and stored, while the folder is only used in the
// catalogue's path: pt-BR is read from locale/pt_BR.
const std::array<LanguageInfo, 6>& Languages::All() {
  static const std::array<LanguageInfo, 6> all = {{{"en", "English", "en"},
                                                   {"tr", "Türkçe", "tr"},
                                                   {"es", "Español", "es"},
                                                   {"fr", "Français", "fr"},
                                                   {"de", "Deutsch", "de"},
                                                   {"pt-BR", "Português (Brasil)", "pt_BR"}}};
  return all;
}

std::vector<std::string> Languages::Codes() {
  std::vector<std::string> codes;
  for (const LanguageInfo& l : All()) codes.emplace_back(l.code);
  return codes;
}

// Both sides are lower-cased and underscores become hyphens, so "PT_br" and "pt-BR" both fold to
// "pt-br" and the table's "pt-BR" is returned.
std::string Languages::Canonical(const std::string& code) {
  auto folded = [](std::string s) {
    // The cast matters: tolower is undefined for negative values, which bytes of non-ASCII text
    // can have where char is signed.
    for (char& c : s) c = c == '_' ? '-' : char(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  for (const LanguageInfo& l : All())
    if (folded(l.code) == folded(code)) return l.code;
  return {};
}

void Languages::Speak(const std::string& code) {
  for (const LanguageInfo& l : All()) {
    if (code != l.code) continue;
    if (code == "en")
      zn::Translations::UseEnglish();
    else
      zn::Translations::Use(code, zn::Resources::Root() + "/locale/" + l.folder + "/LC_MESSAGES/zandrimo.mo");
    return;
  }
  // A tag missing from the table falls back to English, which needs no catalogue.
  zn::Translations::UseEnglish();
}

void Languages::Start(const std::string& override_code) {
  // Returns without touching the store, so an override lasts for this run and the player's choice
  // survives it.
  if (!override_code.empty()) return Speak(override_code);
  if (GlobalFunctions::HasStoredText(kStoreKey)) {
    std::string stored = zn::SettingsStore::Process().GetString(kStoreKey);
    // An unknown stored tag is logged and falls through to the system's language; the stored value
    // itself is left as it is.
    if (std::string code = Canonical(stored); !code.empty()) return Speak(code);
    zn::Log::Error("The stored language '" + zn::Log::Value(stored) + "' is not one the game speaks; following the system's");
  }
  std::string system = zn::Translations::FromEnvironment(Codes());
  Speak(system.empty() ? "en" : system);
}

void Languages::Choose(const std::string& code) {
  std::string known = Canonical(code);
  // Rejected before anything changes, so both the spoken language and the stored choice stay.
  if (known.empty()) {
    zn::Log::Error("No language '" + code + "'; the game keeps speaking " + Current());
    return;
  }
  Speak(known);
  zn::SettingsStore& store = zn::SettingsStore::Process();
  store.SetString(kStoreKey, known);
  store.Save();
  zn::Log::Info("The player chose the language " + known);
}

const std::string& Languages::Current() { return zn::Translations::Language(); }

}  // namespace game
