/*
 * Builds one JSON object describing the running game and finds values in it by dotted path.
 * Collect writes the built-in keys first and then runs the registered sections, so a section
 * replaces a built-in key of the same name. Lookup walks such an object and returns a pointer into
 * it, which is good only while that object lives.
 */
#include "app/state_dump.h"

#include <map>

#include "app/ui_layout.h"

#include "engine/audio/audio.h"
#include "engine/core/covers.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/services/application.h"
#include "engine/services/settings_store.h"
#include "engine/services/translations.h"
#include "game/state/StateJson.h"

namespace app {
namespace {

std::map<std::string, StateDump::Section>& Sections() {
  static std::map<std::string, StateDump::Section> s;
  return s;
}

}  // namespace

void StateDump::AddSection(const std::string& name, Section section) { Sections()[name] = std::move(section); }

nlohmann::json StateDump::Collect(bool layout) {
  nlohmann::json j;
  zn::Scene* scene = zn::SceneManager::Active();
  j["scene"] = scene ? scene->name() : "";
  j["frame"] = zn::Time::frameCount;
  j["language"] = zn::Translations::Language();
  j["GameInfo"] = game::GameInfoJson();
  j["GlobalFunctions"] = game::GlobalFunctionsJson();
  j["builder"] = game::BuilderJson();
  j["screen"] = ScreenJson();
  if (layout) {
    if (auto face = FaceArea()) j["builder"]["faceArea"] = RectJson(*face);
    j["ui"] = UiJson();
  }
  // Text that does not parse becomes a discarded value instead of an exception.
  j["prefs"] = nlohmann::json::parse(zn::SettingsStore::Process().SavedJson(), nullptr, false);
  j["urls"] = zn::Application::OpenedURLs();
  j["quit"] = zn::Application::QuitRequested();
  j["errors"] = zn::Log::ErrorCount();
  j["covers"] = zn::Covers::Names();  // what covers the game, bottom to top
  j["music"] = {{"holds", zn::Audio::MusicHolds()}};  // what keeps the music waiting
  // Empty defaults, so that both paths exist even if no section fills them.
  j["ads"] = nlohmann::json::object();
  j["shares"] = nlohmann::json::array();
  for (auto& [name, section] : Sections()) j[name] = section();
  return j;
}

const nlohmann::json* StateDump::Lookup(const nlohmann::json& state, const std::string& path) {
  const nlohmann::json* at = &state;
  size_t start = 0;
  // The test is <= so that a trailing dot still gives one last, empty part: "a." looks for an
  // empty key inside a and does not settle for a itself.
  while (start <= path.size()) {
    size_t dot = path.find('.', start);
    std::string part = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    if (at->is_object()) {
      auto it = at->find(part);
      if (it == at->end()) return nullptr;
      at = &*it;
    } else if (at->is_array()) {
      // An index is one to nine digits, which keeps stoul from throwing; -1 or 1x finds nothing.
      if (part.empty() || part.size() > 9 || part.find_first_not_of("0123456789") != std::string::npos) return nullptr;
      size_t i = std::stoul(part);
      if (i >= at->size()) return nullptr;
      at = &(*at)[i];
    } else {
      return nullptr;
    }
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return at;
}

}  // namespace app
