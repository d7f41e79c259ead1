#include "engine/engine.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/ads/mobile_ads.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/core/covers.h"
#include "engine/core/log.h"
#include "engine/core/main_queue.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/capture.h"
#include "engine/render/font.h"
#include "engine/render/recolor.h"
#include "engine/resources/resources.h"
#include "engine/services/app_life.h"
#include "engine/services/application.h"
#include "engine/services/input.h"
#include "engine/services/network.h"
#include "engine/services/screen.h"
#include "engine/services/safe_file.h"
#include "engine/services/settings_store.h"
#include "engine/share/capture/screen_capture.h"
#include "engine/share/share_sheet.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_system.h"

namespace zn {
namespace {

// No window: nothing comes in, and a frame is drawn in memory only for whoever waits for it.
class Headless : public Platform {
 public:
  void PollEvents() override {}
  void Render() override {
    if (AppLife::InBackground()) AppLife::CountFrameInBackground();
    FrameCapture::DeliverFromMemory();
  }
  void Present() override {}
  void ResetRendering() override { FrameCapture::DiscardPictures(); }
};

struct EngineState {
  EngineConfig config;
  Headless headless;
  Platform* platform = &headless;
  DataFolderLock folder_lock;
  bool focused_before_background = true;
};

EngineState& E() {
  static EngineState s;
  return s;
}

// A save killed halfway leaves its temporary behind. With the folder's lock held no other game
// writes there, so those of other processes are leftovers: in the data folder and in the folders
// its writers keep inside it.
void ClearInterruptedSaves(const std::string& folder) {
  std::vector<std::string> folders{folder};
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (std::error_code kind; it->is_directory(kind) && !it->is_symlink(kind)) folders.push_back(it->path().string());
  for (const std::string& f : folders)
    for (const std::string& name : RemoveLeftoverTemporaries(f))
      Log::Info("Removed '" + f + "/" + name + "', left over from a save that was interrupted");
}

// The data folder must exist, be the player's own, and be this process's alone: a second game on
// the same folder runs without saving rather than both writing over each other.
bool PrepareDataFolder(const std::string& folder, const std::string& app_name, const std::string& log_file,
                       bool known_in_use) {
  if (folder.empty() || !MakeFolders(folder)) return false;
  if (std::string problem = DataFolderProblem(folder); !problem.empty()) {
    Log::Error("The data folder '" + folder + "' " + problem + ", so nothing is kept there; choose another one");
    return false;
  }
  bool in_use = E().folder_lock.Take(folder) == DataFolderLock::Result::InUse || known_in_use;
  Application::SetPersistentDataPath(folder);
  Log::SetFile(log_file.empty() ? folder + "/" + app_name + ".log" : log_file);
  if (in_use)
    Log::Error(app_name + " is already running with the data folder '" + folder + "'; this one runs without saving");
  SettingsStore::Process().RefuseSaves(in_use ? SaveTrouble::FolderInUse : SaveTrouble::None);
  Application::SetDataFolderOwned(!in_use);
  if (!in_use) ClearInterruptedSaves(folder);
  return true;
}

// ---- the app's life (engine/services/app_life.h)

constexpr const char* kBackgroundPause = "background";

void SavePending() {
  SettingsStore& store = SettingsStore::Process();
  if (store.HasUnsavedChanges()) store.Save();
}

std::string Megabytes(size_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MB", double(bytes) / (1 << 20));
  return text;
}

// Every cache that can be made again goes, except what the screen shows now.
void LetGoOfCaches() {
  size_t pictures = E().platform->ReleaseIdlePictures();
  size_t textures = Resources::CachedTextureCount();
  Resources::UnloadUnusedAssets();
  textures -= std::min(textures, Resources::CachedTextureCount());
  size_t recoloured_parts = 0;
  size_t recoloured = Recolor::ReleaseUnused(&recoloured_parts);
  size_t sounds = Audio::ReleaseIdleClips();
  Log::Info("Low memory: let go of " + Megabytes(pictures + recoloured + sounds) + " (pictures not on screen " +
            Megabytes(pictures) + ", " + std::to_string(recoloured_parts) + " recoloured parts " + Megabytes(recoloured) +
            ", decoded sounds " + Megabytes(sounds) + ") and " + std::to_string(textures) +
            " textures nothing used; playing on");
}

// The system ends the game: what is pending is saved, the data folder is given up (nothing
// writes there any more) and the game quits.
void Terminate() {
  Log::Info("The system ends the game: saving and leaving");
  SavePending();
  Application::SetDataFolderOwned(false);
  SettingsStore::Process().RefuseSaves(SaveTrouble::FolderInUse);
  E().folder_lock.Release();
  Application::Quit();
}

// The game has had its last frame in front of the player: as it loses focus (already
// dispatched this frame), it saves, its sound holds, and its time stops until it comes back.
void GoToBackground() {
  SavePending();
  Audio::Pause(kBackgroundPause);
  AppLife::SetState(LifeState::Background);
  Log::Info("In the background: saved, sound paused, no frames until the game is shown again");
}

void ComeToForeground() {
  AppLife::SetState(LifeState::Foreground);
  Audio::Resume(kBackgroundPause);
  if (E().focused_before_background) Application::NotifyFocus(true);
  Log::Info("Back in the foreground");
}

struct LifeSteps {
  bool to_background = false;  // at the end of this frame, before it is drawn
  bool terminated = false;     // nothing more of this frame
};

// What the platform reported since it was last asked, in its order, onto this frame's steps.
void ActOnLifeEvents(LifeSteps& steps) {
  for (LifeEvent event : AppLife::TakeEvents()) {
    switch (event) {
      case LifeEvent::EnterBackground:
        if (AppLife::InBackground() || steps.to_background) break;
        // The focus goes first, exactly as any focus loss (dispatched later in this frame).
        E().focused_before_background = Application::isFocused();
        Application::NotifyFocus(false);
        steps.to_background = true;
        break;
      case LifeEvent::EnterForeground:
        if (steps.to_background) {
          // Back before the frame that would have gone: a focus loss and gain, nothing more.
          steps.to_background = false;
          if (E().focused_before_background) Application::NotifyFocus(true);
        } else if (AppLife::InBackground()) {
          ComeToForeground();
        }
        break;
      case LifeEvent::Terminate:
        Terminate();
        steps.terminated = true;
        return;
      case LifeEvent::LowMemory:
        LetGoOfCaches();
        break;
      case LifeEvent::RenderReset:
        Engine::ResetRendering();
        break;
    }
  }
}

}  // namespace

bool Engine::Boot(const EngineConfig& config) {
  E().config = config;
#ifdef SIGXFSZ
  // Past a file-size limit a write fails (EFBIG), which every writer handles, instead of the
  // signal ending the game mid-film.
  ::signal(SIGXFSZ, SIG_IGN);
#endif
  // The home folder's name is often the player's: the log never spells it out.
  Log::Hide(HomeFolder(), "~");
  if (!PrepareDataFolder(config.data_dir.empty() ? DefaultDataFolder(config.app_name) : config.data_dir,
                         config.app_name, config.log_file, config.data_in_use))
    return false;
  Application::SetStoreWebDetails(config.store_web_details);
  Resources::SetRoot(Resources::FindRootFor(config.exe_path, config.app_name));
  Fonts::SetPackedFolder(Resources::Root() + "/../fonts");
  Fonts::SetFamilies(config.fonts);
  Screen::SetReferenceSize(config.reference_size);
  if (config.screen_w > 0) Screen::SetSize(config.screen_w, config.screen_h);
  // A platform that knows the device's own insets (a phone, a page) says so once it runs.
  Screen::SetSafeInsets(config.safe_insets);
  if (config.network) Network::SetOverride(*config.network);
  if (config.seed)
    Random::Seed(*config.seed);
  else
    Random::SeedFromClock();
  // The ads' overlay first, so a share sheet opened over an ad's reward shows on top of it.
  AdNetwork::Install();
  ShareSheet::Install();
  // Headless runs are tests and demos: unless told where ($XDG_PICTURES_DIR), the pictures they
  // save stay in their data folder, never among the player's own.
  if (config.headless && ShareSheet::PicturesFolderFromEnvironment().empty())
    ShareSheet::SetPicturesFolder(Application::persistentDataPath() + "/Pictures");
  // A film or picture cut short by a stopped game leaves its temporary among the pictures: ours
  // (named after the game) whose writer has ended go; nothing else there is touched.
  for (const std::string& name : RemoveEndedWritersTemporaries(ShareSheet::PicturesFolder(), config.app_name))
    Log::Info("Removed '" + ShareSheet::PicturesFolder() + "/" + name + "', left over from a save that was interrupted");
  if (config.headless) Audio::SetHeadless();
  return true;
}

void Engine::Frame(float dt) {
  LifeSteps life;
  if (AppLife::InBackground()) {
    // No time passes and nothing is drawn: only the events that may bring the game back.
    E().platform->PollEvents();
    ActOnLifeEvents(life);
    if (life.terminated || AppLife::InBackground()) return;
    dt = std::min(dt, Time::kFixedStep);  // the time away is not the game's
  }
  Time::Advance(dt);
  Input::BeginFrame();
  E().platform->PollEvents();  // pointer, back key, focus, size, quit, the app's life
  ActOnLifeEvents(life);
  if (life.terminated) return;
  Audio::Poll();               // a sound device opened in the background takes over
  Audio::HoldMusic("full-screen ad", AdNetwork::Shown() != nullptr);  // the ad's sound alone
  ScreenCapture::Step();       // pictures loaded back for the game
  Application::ReapEndedOpeners();  // link openers that have finished
  Input::LatchEvents();        // a back press made so far belongs to this frame
  // Whatever covers the game owns the back key; the game sees it only with nothing covering.
  if (Input::GetBackKeyUp() && Covers::RouteBack()) Input::ConsumeBack();
  MainQueue::Drain();          // ad SDK completions and events, capture callbacks
  AdNetwork::Tick();           // loads that land now, the shown ad's timeline...
  MainQueue::Drain();          // ...and what they posted, still in this frame
  for (bool focus : Application::TakeFocusChanges()) SceneManager::DispatchFocus(focus);
  EventSystem::ProcessPending();  // overlays, then the interface, then colliders
  SceneManager::RunStartAndUpdate();
  Tweens::Step(Time::deltaTime, Time::unscaledDeltaTime);
  Animators::Step(Time::deltaTime);
  SceneManager::EndOfFrame();  // destroyed objects go, the requested scene loads
  if (life.to_background) return GoToBackground();  // saved, sound held, no frame drawn
  E().platform->Render();
  E().platform->Present();
}

void Engine::NewProcess() {
  SceneManager::UnloadActive();
  MainQueue::Clear();
  Time::Reset();
  Input::Reset();
  Application::ResetForNewProcess();
  Resources::ClearCache();
  Recolor::ClearCache();
  Tweens::Reset();
  Animators::Reset();
  Audio::Reset();
  EventSystem::Reset();
  AdNetwork::ResetForNewProcess();
  ShareSheet::ResetForNewProcess();
  ScreenCapture::ResetForNewProcess();
  Covers::Reset();
  AppLife::Reset();
  // A seeded run stays repeatable across restarts without replaying the first process's draws.
  if (E().config.seed) Random::Seed(*E().config.seed + uint64_t(SceneManager::LoadCount()));
}

void Engine::SetPlatform(Platform* platform) {
  E().platform = platform ? platform : &E().headless;
  if (platform)
    FrameCapture::SetSnapshotSource([platform] { return platform->Snapshot(); });
  else
    FrameCapture::SetSnapshotSource(nullptr);
}

void Engine::ResetRendering() {
  Log::Info("The rendering device was reset: every picture is made again");
  E().platform->ResetRendering();
}

const EngineConfig& Engine::Config() { return E().config; }

}  // namespace zn
