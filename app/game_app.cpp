#include "app/game_app.h"

#include <map>

#include "engine/ads/mobile_ads.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/loop.h"
#include "engine/core/main_queue.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/capture.h"
#include "engine/resources/resources.h"
#include "engine/services/application.h"
#include "engine/services/input.h"
#include "engine/services/network.h"
#include "engine/services/screen.h"
#include "engine/services/settings_store.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_system.h"
#include "game/config.h"
#include "game/state/GlobalFunctions.h"

namespace app {
namespace {

std::map<std::string, std::function<void()>>& NewProcessHooks() {
  static std::map<std::string, std::function<void()>> hooks;
  return hooks;
}

}  // namespace

void GameApp::OnNewProcess(const std::string& name, std::function<void()> reset) {
  NewProcessHooks()[name] = std::move(reset);
}

GameApp::GameApp(Options options) : options_(std::move(options)) {}
GameApp::~GameApp() { zn::SceneManager::UnloadActive(); }

std::string GameApp::SettingsPath() const { return zn::Application::persistentDataPath() + "/settings.json"; }

bool GameApp::Boot() {
  std::string data = options_.data_dir.empty() ? zn::DefaultDataFolder("zandrimo") : options_.data_dir;
  if (!zn::MakeFolders(data)) return false;
  zn::Application::SetPersistentDataPath(data);
  zn::Log::SetFile(options_.log_file.empty() ? data + "/zandrimo.log" : options_.log_file);
  zn::Application::SetStoreWebDetails(std::string(config::kStoreWebHost) + config::kStoreDetailsPath + "?");
  zn::Resources::SetRoot(zn::Resources::FindRootFor(options_.exe_path, "zandrimo"));
  if (options_.screen_w > 0) zn::Screen::SetSize(options_.screen_w, options_.screen_h);
  // Headless runs start reachable, so they repeat on any machine.
  if (options_.offline)
    zn::Network::SetOverride(false);
  else if (options_.headless)
    zn::Network::SetOverride(true);
  if (options_.seed)
    zn::Random::Seed(*options_.seed);
  else
    zn::Random::SeedFromClock();
  zn::Loop::InstallCore();
  // The engine's frame work the game relies on, whatever runs it (window, scenario, test).
  zn::EventSystem::Install();
  zn::AdNetwork::Install();
  zn::InstallTweens();
  zn::InstallAnimation();
  if (options_.headless) {
    zn::Audio::SetHeadless();
    zn::FrameCapture::InstallHeadless();
  }
  OnNewProcess("tweens", [] { zn::Tweens::Reset(); });
  OnNewProcess("animators", [] { zn::Animators::Reset(); });
  OnNewProcess("audio", [] { zn::Audio::Reset(); });
  RegisterScenes();
  StartProcess();
  return true;
}

void GameApp::StartProcess() {
  zn::SettingsStore::Process().Open(SettingsPath());
  GlobalFunctions::StartUp();
  std::string first = options_.first_scene;
  if (!zn::SceneManager::IsRegistered(first)) {
    zn::Log::Error("Unknown scene '" + first + "'; starting in \"Intro\"");
    first = "Intro";
  }
  zn::SceneManager::LoadImmediately(first);
}

void GameApp::Frame(float dt) { zn::Loop::RunFrame(dt); }

void GameApp::Restart() {
  zn::Log::Info("Restart: a new process on the same data folder");
  zn::SceneManager::UnloadActive();
  zn::MainQueue::Clear();
  zn::Time::Reset();
  zn::Input::Reset();
  zn::Application::ResetForNewProcess();
  zn::Resources::ClearCache();
  for (auto& [name, reset] : NewProcessHooks()) reset();
  GlobalFunctions::ForgetStartUp();
  if (options_.seed) zn::Random::Seed(*options_.seed + uint64_t(zn::SceneManager::LoadCount()));
  StartProcess();
}

}  // namespace app
