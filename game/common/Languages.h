#pragma once
// The languages the game speaks. English is the code's own; the others are gettext catalogues
// in the resources. The language is, in order: --language for a run, the player's choice in
// the settings panel (kept under "Language"), the system's (LANGUAGE, LC_ALL, LC_MESSAGES,
// LANG), English.
#include <array>
#include <string>
#include <vector>

namespace game {

struct LanguageInfo {
  const char* code;     // the tag the state and the store hold: "en", "pt-BR"
  const char* ownName;  // the language's name for itself, as its button shows it
  const char* folder;   // the catalogue's folder under locale/: "pt_BR"
};

class Languages {
 public:
  static constexpr const char* kStoreKey = "Language";
  static const std::array<LanguageInfo, 6>& All();
  static std::vector<std::string> Codes();
  // The tag of a language however it is written ("DE", "pt_br", "pt-BR"), or empty.
  static std::string Canonical(const std::string& code);

  // At every start: the language of this run. `override_code` (from --language, already
  // canonical) wins when it is set.
  static void Start(const std::string& override_code = "");
  // The player's choice: spoken at once and kept in the store.
  static void Choose(const std::string& code);
  // The language spoken now.
  static const std::string& Current();

 private:
  static void Speak(const std::string& code);
};

}  // namespace game
