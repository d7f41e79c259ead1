#include "app/life_commands.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "app/scenario.h"
#include "app/state_dump.h"
#include "engine/audio/audio.h"
#include "engine/engine.h"
#include "engine/render/png_io.h"
#include "engine/render/software_blit.h"
#include "engine/services/app_life.h"

namespace app {
namespace {

const std::map<std::string, zn::LifeEvent>& AppEvents() {
  static const std::map<std::string, zn::LifeEvent> events{
      {"background", zn::LifeEvent::EnterBackground},
      {"foreground", zn::LifeEvent::EnterForeground},
      {"lowmemory", zn::LifeEvent::LowMemory},
      {"terminate", zn::LifeEvent::Terminate},
  };
  return events;
}

std::string CheckApp(const ScriptLine& l) {
  if (l.words.size() != 2 || !AppEvents().count(l.words[1]))
    return "usage: app background | app foreground | app lowmemory | app terminate";
  return {};
}

// As the platform reports it, then the frame that acts on it. Ended by the system, the game
// plays no more lines: the run ends there, passed.
std::string RunApp(ScenarioRunner& r, const ScriptLine& l) {
  zn::LifeEvent event = AppEvents().at(l.words[1]);
  zn::AppLife::Notify(event);
  r.Frames(1);
  if (event == zn::LifeEvent::Terminate) r.Finish();
  return {};
}

std::string CheckRender(const ScriptLine& l) {
  return l.words.size() == 2 && l.words[1] == "reset" ? "" : "usage: render reset";
}

// At once, without a frame, so that a `shot` before and one after show the same moment.
std::string RunRender(ScenarioRunner&, const ScriptLine&) {
  zn::Engine::ResetRendering();
  return {};
}

std::string CheckCompare(const ScriptLine& l) { return l.words.size() == 3 ? "" : "usage: compare FILE FILE"; }

// Two pictures the run wrote (`shot`), pixel for pixel.
std::string RunCompare(ScenarioRunner& r, const ScriptLine& l) {
  std::shared_ptr<zn::SoftImage> pictures[2];
  for (int i = 0; i < 2; ++i) {
    std::string error;
    zn::PngSource source;
    source.file = r.OutPath(l.words[size_t(i) + 1]);
    pictures[i] = zn::ReadPngImage(source, 0, 0, &error);
    if (!pictures[i]) return "cannot read '" + l.words[size_t(i) + 1] + "': " + error;
  }
  const zn::SoftImage &a = *pictures[0], &b = *pictures[1];
  if (a.w != b.w || a.h != b.h)
    return "the pictures differ in size: " + std::to_string(a.w) + "x" + std::to_string(a.h) + " and " +
           std::to_string(b.w) + "x" + std::to_string(b.h);
  size_t differ = 0;
  for (size_t i = 0; i < a.px.size(); ++i) differ += a.px[i] != b.px[i];
  if (differ) return std::to_string(differ) + " pixels of " + std::to_string(a.px.size()) + " differ";
  return {};
}

double Hundredths(double seconds) { return std::round(seconds * 100) / 100; }

nlohmann::json AppJson() {
  return {{"state", zn::AppLife::InBackground() ? "background" : "foreground"},
          {"framesInBackground", zn::AppLife::framesInBackground()}};
}

// The game's own idea of its sound, the same with a sound device, without one, or headless.
nlohmann::json AudioJson() {
  const zn::AudioSource* song = zn::Audio::Song();
  nlohmann::json j;
  j["music"] = !song ? "off" : zn::Audio::MusicPaused() ? "paused" : "playing";
  j["song"] = song && song->clip() ? song->clip()->path() : "";
  j["position"] = song ? Hundredths(song->position()) : 0.0;
  j["effects"] = zn::Audio::EffectsPlaying();
  // What holds the song: the whole sound's reasons, then the music's own.
  nlohmann::json reasons(zn::Audio::PauseReasons());
  for (const std::string& hold : zn::Audio::MusicHolds()) reasons.push_back(hold);
  j["pausedFor"] = reasons;
  return j;
}

}  // namespace

void InstallLifeCommands() {
  ScenarioRunner::AddCommand("app", {"app background|foreground|lowmemory|terminate", CheckApp, RunApp});
  ScenarioRunner::AddCommand("render", {"render reset", CheckRender, RunRender});
  ScenarioRunner::AddCommand("compare", {"compare FILE FILE", CheckCompare, RunCompare});
  StateDump::AddSection("app", AppJson);
  StateDump::AddSection("audio", AudioJson);
}

}  // namespace app
