/*
 * Turns Options into a running game. Boot brings up the engine and makes the registrations that
 * are needed once, then StartProcess loads the stored state and the first scene. Restart clears
 * static state and goes through StartProcess again, so both ways of starting share one path. Frame
 * hands time to the engine and, while sound is being recorded, holds the loop to 60 frames a
 * second.
 */
#include "app/game_app.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/engine.h"
#include "engine/services/application.h"
#include "engine/services/settings_store.h"
#include "game/ads/VideoOffer.h"
#include "game/builder/CreatureHistory.h"
#include "game/builder/SurpriseCreature.h"
#include "game/common/Languages.h"
#include "game/common/TapSound.h"
#include "game/config.h"
#include "game/game.h"
#include "game/shell/ParentsGate.h"
#include "game/state/GlobalFunctions.h"
#include "scenes/scenes.h"

namespace app {
namespace {

// offline wins over headless; with neither set, network keeps the default of EngineConfig.
zn::EngineConfig EngineConfigFor(const Options& o) {
  zn::EngineConfig c;
  c.app_name = game::config::kAppName;
  c.fonts.assign(game::config::kFonts.begin(), game::config::kFonts.end());
  c.reference_size = {game::config::kReferenceWidth, game::config::kReferenceHeight};
  c.data_dir = o.data_dir;
  c.log_file = o.log_file;
  c.exe_path = o.exe_path;
  c.store_web_details = std::string(game::config::kStoreWebHost) + game::config::kStoreDetailsPath + "?";
  c.screen_w = o.screen_w;
  c.screen_h = o.screen_h;
  c.safe_insets = o.safe_insets;
  c.headless = o.headless;
  // Headless runs start reachable, so they repeat on any machine.
  if (o.offline)
    c.network = false;
  else if (o.headless)
    c.network = true;
  c.seed = o.seed;
  c.data_in_use = o.data_in_use;
  return c;
}

}  // namespace

GameApp::GameApp(Options options) : options_(std::move(options)) {}
GameApp::~GameApp() { zn::SceneManager::UnloadActive(); }

std::string GameApp::SettingsPath() const { return zn::Application::persistentDataPath() + "/settings.json"; }

bool GameApp::Boot() {
  if (!zn::Engine::Boot(EngineConfigFor(options_))) return false;
  // Before StartProcess, so that the first scene's sound is in the recording too.
  if (!options_.audio_out.empty()) RecordSound(options_.audio_out);
  game::RegisterRewards();
  game::ParentsGate::Install();
  game::TapSound::Install();
  scenes::RegisterAll();
  StartProcess();
  return true;
}

// The order matters: the language may come from the stored settings, so they are opened first, and
// the scene loads last, when all it may read is in place.
void GameApp::StartProcess() {
  zn::SettingsStore::Process().Open(SettingsPath());
  game::GlobalFunctions::StartUp();
  game::Languages::Start(options_.language);
  std::string first = options_.first_scene;
  if (!zn::SceneManager::IsRegistered(first)) {
    zn::Log::Error("Unknown scene '" + first + "'; starting in \"Intro\"");
    first = game::SceneName(game::kIntroScene);
  }
  zn::SceneManager::LoadImmediately(first);
}

// SDL's disk driver mixes into a file at the pace of the clock, as a sound card plays.
void GameApp::RecordSound(const std::string& file) {
  // SDL reads these variables when audio is opened, so they are set before Audio::Open; the 1
  // replaces values already in the environment.
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  if (zn::Audio::Open())
    zn::Log::Info("Audio: the mixed sound goes to " + file + " (raw, 16-bit stereo, 44.1 kHz)");
  else
    zn::Log::Error("Audio: the mixed sound cannot be written to " + file);
  paced_from_ = std::chrono::steady_clock::now();
  paced_frames_ = 0;
}

void GameApp::Frame(float dt) {
  zn::Engine::Frame(dt);
  if (options_.audio_out.empty()) return;
  // Keeps the game's frames in step with the sound being written.
  ++paced_frames_;
  // Each deadline counts from the start: frame 90 is due at 1.5 s. Adding a truncated 16666
  // microseconds per frame would drift 4 ms in 6000 frames. A late frame does not sleep, so the
  // loop catches up.
  std::this_thread::sleep_until(paced_from_ + std::chrono::microseconds(paced_frames_ * 1000000 / 60));
}

// Statics outlive the pretended process, so each one is reset by hand before StartProcess; a new
// static that a real restart would lose needs its reset here.
void GameApp::Restart() {
  zn::Log::Info("Restart: a new process on the same data folder");
  zn::Engine::NewProcess();
  game::ForgetProcess();
  game::ParentsGate::ResetForNewProcess();
  game::VideoOffer::ResetForNewProcess();
  game::GlobalFunctions::ForgetStartUp();
  game::CreatureHistory::undone = 0;
  game::CreatureHistory::openDepth = 0;
  game::SurpriseCreature::made = 0;
  StartProcess();
}

}  // namespace app
