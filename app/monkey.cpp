#include "app/monkey.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <sstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>

#include "app/scenario.h"
#include "app/state_dump.h"
#include "app/targets.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "engine/services/app_life.h"
#include "engine/services/safe_file.h"
#include "engine/services/screen.h"
#include "engine/share/share_sheet.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game/ads/VideoOffer.h"
#include "game/gallery/GalleryDance.h"
#include "game/shell/ParentsGate.h"
#include "game/state/GameInfo.h"
#include "game/state/SceneTable.h"

namespace app {
namespace {

using nlohmann::json;

const char* const kScenes[] = {game::kSceneNames[0], game::kSceneNames[1], game::kSceneNames[2], game::kSceneNames[3],
                               game::kSceneNames[4], game::GalleryDance::kSceneName};
// CheckBuilderExtras puts these names together from a prefix and a type number from 1 to 5, so
// both parts of the spelling matter.
const char* const kLockLists[] = {"Coin1",   "Coin2",   "Coin3",   "Coin4",   "Coin5",
                                  "Reklam1", "Reklam2", "Reklam3", "Reklam4", "Reklam5"};
// Part numbers in the lock lists run from 1 to this count, while Selected_Body_Parts holds indexes
// from 0 to one less.
constexpr int kCharacters = 15;

// The upper end is left out, so {0, 5} allows 0 to 4. Where `stored_as` is set, a value equal to
// that settings key passes even outside the range.
struct IndexRange {
  const char* field;
  int min, max_exclusive;
  const char* stored_as = nullptr;  // the settings key it mirrors, if any
};
const IndexRange kIndexes[] = {
    {"Selection_Body_Part", 0, 5},
    {"DanceBackgroundIndex", 0, 26},
    {"DansMuzikNumarasi", 0, 3},
    {"SceneNumberIndex", 0, 6},  // the gallery's number beside the five
    {"oncekiRasgeleCikisIndex", -1, 12},
    {"UygulamaKendiIndexBilgisi", 0, 12},
    {"MusicAcikKapaliBilgisi", 1, 3, "MusicAcikKapali"},
    {"SoundAcikKapaliBilgisi", 1, 3, "SoundAcikKapali"},
};

// One decimal goes into the script line, and the live run acts on that same text, so a replay
// presses the same rounded point.
std::string Fmt(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", double(v));
  return buf;
}

// Tells whether an enabled component of the object handles pointers. For a Button, `interactable`
// decides; without the `continue`, a button that cannot be pressed would still be tested against
// the handler interfaces below.
bool TakesPointer(const zn::GameObject& go) {
  for (const auto& c : go.components()) {
    if (!c->enabled()) continue;
    zn::Component* p = c.get();
    if (auto* button = dynamic_cast<zn::Button*>(p)) {
      if (button->interactable) return true;
      continue;
    }
    if (dynamic_cast<zn::PointerListeners*>(p) || dynamic_cast<zn::IPointerDownHandler*>(p) ||
        dynamic_cast<zn::IPointerUpHandler*>(p) || dynamic_cast<zn::IPointerClickHandler*>(p) ||
        dynamic_cast<zn::IBeginDragHandler*>(p) || dynamic_cast<zn::IDragHandler*>(p) ||
        dynamic_cast<zn::BoxCollider2D*>(p))
      return true;
  }
  return false;
}

using Wanted = bool (*)(const zn::GameObject&);

// The press points on screen of the active objects below `go` that take presses and are wanted.
void Collect(zn::GameObject* go, Wanted wanted, std::vector<zn::Vec2>& out) {
  // An inactive object takes its whole subtree out of play, so the walk stops here.
  if (!go->activeInHierarchy()) return;
  if (wanted(*go) && TakesPointer(*go)) {
    zn::Vec2 p = PressPoint(go);
    // A press point off the screen is dropped, but the children are still visited, since theirs
    // may lie on it.
    if (p.x >= 0 && p.y >= 0 && p.x < float(zn::Screen::width()) && p.y < float(zn::Screen::height())) out.push_back(p);
  }
  for (const auto& child : go->transform().children()) Collect(child.get(), wanted, out);
}

bool Anything(const zn::GameObject&) { return true; }

// The ways onward through the game (start, choose a part, next step, done, the dance controls),
// so that random play also reaches the scenes at the end of the main road.
bool LeadsOnward(const zn::GameObject& go) {
  static const char* const kOnward[] = {"StartButton",       "ForwardButton",      "DoneButton",
                                        "SurpriseButton",    "ChangeBackgroundButton", "ChangeDanceButton",
                                        "ShareButton",       "GardenButton",       "DraggablePanel",
                                        "GalleryButton",     "SaveCreatureButton", "ExportButton"};
  for (const char* name : kOnward)
    if (go.name() == name) return true;
  const zn::Transform* parent = go.transform().parent();
  // The digit right after the eight letters decides: `Creature3` matches and `CreatureList` does
  // not. The length is tested before that character is read, and the cast is there because isdigit
  // is undefined for negative values.
  if (go.name().rfind("Creature", 0) == 0 && go.name().size() > 8 && std::isdigit(static_cast<unsigned char>(go.name()[8])))
    return true;  // a kept creature dances
  // A name such as `PartList` also starts with `Part`, so the parent test is what tells the
  // entries of a list from the list itself.
  return go.name().rfind("Part", 0) == 0 && parent && parent->gameObject()->name().rfind("PartList", 0) == 0;
}

// The builder's extras: surprise, colours, turns, undo, start again with its question, the step
// icons.
bool BuilderTool(const zn::GameObject& go) {
  static const char* const kTools[] = {"SurpriseButton", "UndoButton",      "StartAgainButton", "YesButton",
                                       "NoButton",       "TurnLeftButton",  "TurnRightButton"};
  for (const char* name : kTools)
    if (go.name() == name) return true;
  // The step icons too: a passed step's icon takes the builder back to it.
  const zn::Transform* parent = go.transform().parent();
  if (parent && parent->gameObject()->name() == "StepBar") return true;
  return go.name().rfind("ColourButton", 0) == 0;
}

// The error_code overloads report a missing folder without throwing. An empty folder counts as no
// resources, so that errors about pictures and sounds not found are then excused.
bool ResourcesPresent() {
  std::error_code ec;
  const std::string& root = zn::Resources::Root();
  return !root.empty() && std::filesystem::is_directory(root, ec) && !std::filesystem::is_empty(root, ec);
}

// Gives null both for a missing key and for a value that is not an object, so lookups can be
// chained without throwing. The pointer leads into `j` and must not be kept once that value is
// assigned again.
const json* Field(const json& j, const char* name) {
  if (!j.is_object()) return nullptr;
  auto it = j.find(name);
  return it == j.end() ? nullptr : &*it;
}

enum class Kind { TapObject, TapOnward, TapTool, TapAnywhere, DragObject, DragAnywhere, Back, Focus, Network, Fill, Idle, Restart, TwoFingers, Life };
struct Weighted {
  Kind kind;
  int weight;
};
const Weighted kKinds[] = {
    {Kind::TapObject, 90}, {Kind::TapOnward, 70}, {Kind::TapTool, 24}, {Kind::TapAnywhere, 16}, {Kind::DragObject, 24}, {Kind::DragAnywhere, 8},
    {Kind::Back, 12},      {Kind::Focus, 8},        {Kind::Network, 6},     {Kind::Fill, 6},
    {Kind::Idle, 20},      {Kind::Restart, 1},      {Kind::TwoFingers, 12},  {Kind::Life, 3},
};

// The eyes, mouth and ears that two fingers pinch and twist.
bool FacePart(const zn::GameObject& go) { return go.name() == "goz" || go.name() == "agiz" || go.name() == "kulak"; }

class Monkey {
 public:
  Monkey(GameApp& game, uint64_t seed) : runner_(game), gen_(seed), seed_(seed) {}

  int Run(long events, const std::string& replay_path) {
    zn::Log::SetEcho(false);  // the log file keeps every line; stderr stays readable
    zn::Log::SetMemoryLimit(kLogLimit);
    resources_present_ = ResourcesPresent();
    runner_.after_frame = [this] { AfterFrame(); };
    // The state the start-up sequence left. A prepared data folder may hold damaged files: the
    // error lines reading them now are what the folder brought, and the same lines are expected
    // whenever it is read again (after a restart).
    starting_ = true;
    Observe();
    starting_ = false;
    long sent = 0;
    for (; sent < events && violation_.empty(); ++sent) Send(NextEvent());
    zn::Log::SetEcho(true);
    std::printf("%s\n", Summary(sent).c_str());
    std::fflush(stdout);
    if (violation_.empty()) return 0;
    std::fprintf(stderr, "monkey: seed %llu: %s at frame %ld (game frame %ld, event %ld)\n", (unsigned long long)seed_,
                 violation_.c_str(), violation_frame_, violation_game_frame_, sent);
    if (WriteReplay(replay_path))
      std::fprintf(stderr, "monkey: the replay is in %s\n", replay_path.c_str());
    else
      std::fprintf(stderr, "monkey: could not write the replay to %s\n", replay_path.c_str());
    return 1;
  }

 private:
  // ScanLog works out from this number how far the remaining lines have moved, so it must stay the
  // limit that is given to the log.
  static constexpr size_t kLogLimit = 20000;

  bool Chance(double p) { return gen_.Chance(p); }
  // Both `lo` and `hi` can come up; the integer Range stops short of its upper end, hence the + 1.
  int Between(int lo, int hi) { return gen_.Range(lo, hi + 1); }
  float Real(float lo, float hi) { return gen_.Range(lo, hi); }

  // Also gives `none` when the section or the field is missing, so callers have one value to test.
  std::string FullScreenAd() const {
    const json* ads = Field(state_, "ads");
    const json* fs = ads ? Field(*ads, "fullscreen") : nullptr;
    return fs && fs->is_string() ? fs->get<std::string>() : "none";
  }

  zn::Vec2 RandomScreenPoint() {
    return {Real(0, float(zn::Screen::width()) - 1), Real(0, float(zn::Screen::height()) - 1)};
  }

  // A point on a wanted object that takes presses; none when there is none.
  std::optional<zn::Vec2> PointOn(Wanted wanted) {
    std::vector<zn::Vec2> points;
    if (zn::Scene* scene = zn::SceneManager::Active()) {
      // The layout is brought up to date first, so the press points come from current positions.
      zn::LayoutAll();
      auto roots = scene->roots();
      for (const auto& r : roots) Collect(r.get(), wanted, points);
    }
    if (points.empty()) return std::nullopt;
    // Each collected point is equally likely, however large or small its object is.
    return points[size_t(Between(0, int(points.size()) - 1))];
  }

  // A point on something that takes presses, else anywhere.
  zn::Vec2 InteractivePoint() {
    auto p = PointOn(Anything);
    return p ? *p : RandomScreenPoint();
  }
  // A point on a way onward, or on one of the builder's extras, else on anything that takes presses.
  zn::Vec2 OnwardPoint() {
    auto p = PointOn(LeadsOnward);
    return p ? *p : InteractivePoint();
  }
  // One of the builder's extras: first the kind of tool (the nine colours count as one, as do
  // the step icons and the two turns), then one of its buttons, so the many colour buttons do
  // not crowd out undo and the others.
  zn::Vec2 ToolPoint() {
    std::map<std::string, std::vector<zn::Vec2>> by_kind;
    if (zn::Scene* scene = zn::SceneManager::Active()) {
      zn::LayoutAll();
      for (const auto& r : scene->roots()) CollectTools(r.get(), by_kind);
    }
    if (by_kind.empty()) return InteractivePoint();
    auto kind = by_kind.begin();
    std::advance(kind, Between(0, int(by_kind.size()) - 1));
    return kind->second[size_t(Between(0, int(kind->second.size()) - 1))];
  }
  static void CollectTools(zn::GameObject* go, std::map<std::string, std::vector<zn::Vec2>>& by_kind) {
    if (!go->activeInHierarchy()) return;
    if (BuilderTool(*go) && TakesPointer(*go)) {
      zn::Vec2 p = PressPoint(go);
      if (p.x >= 0 && p.y >= 0 && p.x < float(zn::Screen::width()) && p.y < float(zn::Screen::height()))
        by_kind[ToolKind(*go)].push_back(p);
    }
    for (const auto& child : go->transform().children()) CollectTools(child.get(), by_kind);
  }
  static std::string ToolKind(const zn::GameObject& go) {
    const std::string& name = go.name();
    if (name.rfind("ColourButton", 0) == 0) return "colour";
    if (name.rfind("Turn", 0) == 0) return "turn";
    const zn::Transform* parent = go.transform().parent();
    if (parent && parent->gameObject()->name() == "StepBar") return "step";
    return name;
  }

  // Script lines carry canvas coordinates, so the screen point is converted before it is printed.
  std::string TapLine(zn::Vec2 screen) {
    zn::Vec2 c = zn::ScreenToCanvas(screen);
    return "tapat " + Fmt(c.x) + " " + Fmt(c.y);
  }

  std::string DragLine(zn::Vec2 screen) {
    zn::Vec2 c = zn::ScreenToCanvas(screen);
    // The draws one at a time: inside one expression their order is the compiler's, and differs
    // between processors, so the same seed would make other drags.
    const int frames = Between(2, 20);
    const float dy = Real(-500, 500);
    const float dx = Real(-500, 500);
    return "dragat " + Fmt(c.x) + " " + Fmt(c.y) + " " + Fmt(dx) + " " + Fmt(dy) + " " + std::to_string(frames);
  }

  std::string FingerLine(const char* what, int finger, zn::Vec2 canvas) {
    return std::string("finger ") + what + " " + std::to_string(finger) + " " + Fmt(canvas.x) + " " + Fmt(canvas.y);
  }

  // Two fingers either side of a point (on a face part or anything that takes presses) spread
  // or close and turn over a few steps, then lift; sometimes one lifts first and the other moves
  // on alone. The lines go out one event at a time.
  void QueueTwoFingers() {
    auto on = Chance(0.5) ? PointOn(FacePart) : std::nullopt;
    zn::Vec2 centre = zn::ScreenToCanvas(on ? *on : InteractivePoint());
    const float reach = Real(30, 300), start = Real(0, 6.2832f), turn = Real(-1.6f, 1.6f), factor = Real(0.3f, 2.5f);
    const int steps = Between(1, 8);
    auto arm = [&](float t) {
      float r = reach * (1 + (factor - 1) * t), a = start + turn * t;
      return zn::Vec2{r * std::cos(a), r * std::sin(a)};
    };
    queued_.push_back(FingerLine("down", 0, centre - arm(0)));
    queued_.push_back(FingerLine("down", 1, centre + arm(0)));
    for (int i = 1; i <= steps; ++i) {
      zn::Vec2 a = arm(float(i) / float(steps));
      queued_.push_back(FingerLine("move", 0, centre - a));
      queued_.push_back(FingerLine("move", 1, centre + a));
    }
    const int first = Between(0, 1), other = 1 - first;
    queued_.push_back("finger up " + std::to_string(first));
    if (Chance(0.4)) {
      zn::Vec2 at = centre + (other == 1 ? arm(1) : arm(1) * -1.f);
      for (int i = Between(1, 4); i > 0; --i) {
        at = at + zn::Vec2{Real(-150, 150), Real(-150, 150)};
        queued_.push_back(FingerLine("move", other, at));
      }
    }
    queued_.push_back("finger up " + std::to_string(other));
  }

  // Takes each weight off the roll until the rest falls within one. A roll of 165 loses 90 and
  // then 70, and the remaining 5 is below 24, which picks TapTool. The roll stays below the total,
  // so with positive weights the last return is not reached.
  Kind PickKind() {
    int total = 0;
    for (const auto& k : kKinds) total += k.weight;
    int roll = Between(0, total - 1);
    for (const auto& k : kKinds) {
      if (roll < k.weight) return k.kind;
      roll -= k.weight;
    }
    return Kind::Idle;
  }

  std::string NextEvent() {
    const json* quit = Field(state_, "quit");
    // A game that quit is started again by the player.
    if (quit && quit->is_boolean() && quit->get<bool>()) {
      queued_.clear();
      return "restart";
    }
    if (!queued_.empty()) {
      std::string line = std::move(queued_.front());
      queued_.pop_front();
      return line;
    }
    // The parents' gate is tapped like the rest: right, wrong or closed, as fingers fall.
    if (game::ParentsGate::IsOpen() && Chance(0.8)) {
      auto buttons = game::ParentsGate::ButtonRects();
      zn::Rect b = buttons[size_t(Between(0, int(buttons.size()) - 1))];
      zn::Vec2 top_left{b.x + b.width / 2, b.y + b.height / 2};
      return TapLine({top_left.x, float(zn::Screen::height()) - top_left.y});
    }
    // The card before a video is answered as a child would: mostly yes, sometimes no.
    if (game::VideoOffer::IsOpen() && Chance(0.8)) {
      auto buttons = game::VideoOffer::ButtonRects();
      zn::Rect b = buttons[Chance(0.7) ? 0 : 1];
      return TapLine({b.x + b.width / 2, float(zn::Screen::height()) - (b.y + b.height / 2)});
    }
    bool has_ads = ScenarioRunner::FindCommand("ads") != nullptr;
    if (has_ads && FullScreenAd() != "none" && Chance(0.75)) return Chance(0.5) ? "ads finish" : "ads close";
    if (ScenarioRunner::FindCommand("share") && zn::ShareSheet::IsOpen() && Chance(0.75)) return "share return";
    // In the background no finger reaches the game: the system brings it back, or tells it more.
    bool has_life = ScenarioRunner::FindCommand("app") != nullptr;
    if (has_life && zn::AppLife::InBackground()) {
      if (Chance(0.7)) return "app foreground";
      return Chance(0.4) ? "app lowmemory" : Chance(0.5) ? "render reset" : "wait 2";
    }
    switch (PickKind()) {
      case Kind::TapObject: return TapLine(InteractivePoint());
      case Kind::TapOnward: return TapLine(OnwardPoint());
      case Kind::TapTool: return TapLine(ToolPoint());
      case Kind::TapAnywhere: return TapLine(RandomScreenPoint());
      case Kind::DragObject: return DragLine(InteractivePoint());
      case Kind::DragAnywhere: return DragLine(RandomScreenPoint());
      case Kind::Back: return "back";
      case Kind::Focus:
        focus_lost_ = !focus_lost_;
        return focus_lost_ ? "focus lost" : "focus gained";
      case Kind::Network:
        network_on_ = !network_on_;
        return network_on_ ? "network on" : "network off";
      case Kind::Fill:
        if (!has_ads) return "frames 1";
        fill_on_ = !fill_on_;
        return fill_on_ ? "ads fill on" : "ads fill off";
      case Kind::Idle: return Chance(0.1) ? "wait 2" : "frames " + std::to_string(Between(1, 30));
      case Kind::Restart:
        // A new process starts focused.
        focus_lost_ = false;
        return "restart";
      case Kind::TwoFingers:
        QueueTwoFingers();
        return NextEvent();
      case Kind::Life:
        if (!has_life) return "frames 1";
        return Chance(0.6) ? "app background" : Chance(0.6) ? "app lowmemory" : "render reset";
    }
    return "frames 1";
  }

  void Violation(const std::string& why) {
    // Later violations are ignored, so the report names the first one and the frame it was noticed
    // in.
    if (!violation_.empty()) return;
    violation_ = why;
    violation_frame_ = frames_;
    const json* f = Field(state_, "frame");
    // -1 stands for a state without a numeric frame. frames_ is the monkey's own count and goes on
    // across restarts.
    violation_game_frame_ = f && f->is_number() ? f->get<long>() : -1;
  }

  void Send(const std::string& text) {
    std::string error;
    auto words = SplitWords(text, &error);
    const ScenarioCommand* cmd = words && !words->empty() ? ScenarioRunner::FindCommand((*words)[0]) : nullptr;
    // The number is the place this line will take among the sent ones, counted from 1.
    ScriptLine line{"monkey", int(sent_.size() + 1), words ? *words : std::vector<std::string>{}};
    if (!cmd || !cmd->check(line).empty()) {
      Violation("the monkey made a line the runner refuses: '" + text + "'");
      return;
    }
    // Recorded before it runs, so a line that fails or breaks a rule is the last one in the
    // replay. Lines refused above are left out, as the runner would refuse them again.
    sent_.push_back(text);
    bool closing_ad = text == "ads finish" || text == "ads close";
    // What covered the game when the back key went down: it must keep the scene.
    std::string covered_by;
    if (text == "back" && FullScreenAd() != "none") covered_by = "a full-screen ad";
    if (text == "back" && zn::ShareSheet::IsOpen()) covered_by = "the share sheet";
    // Copied before the command runs, because the frames it plays replace state_ through the hook.
    std::string scene_before = SceneName();
    std::string why = cmd->run(runner_, line);
    if (!why.empty()) {
      Violation(closing_ad ? "a full-screen ad could not be closed: " + why : "'" + text + "' failed: " + why);
      return;
    }
    Observe();
    if (closing_ad && FullScreenAd() != "none")
      Violation("a full-screen ad (" + FullScreenAd() + ") still shows after '" + text + "'");
    if (!covered_by.empty() && SceneName() != scene_before)
      Violation("the back key changed the scene from " + scene_before + " to " + SceneName() + " while " + covered_by +
                " was up");
  }

  std::string SceneName() const {
    const json* scene = Field(state_, "scene");
    return scene && scene->is_string() ? scene->get<std::string>() : "";
  }

  // New log lines since the last frame: error lines nothing explains, and rewards paid.
  std::vector<std::string> ScanLog() {
    const auto& lines = zn::Log::Lines();
    // The log drops its older half when full.
    if (lines.size() < log_cursor_) log_cursor_ = log_cursor_ > kLogLimit / 2 ? log_cursor_ - kLogLimit / 2 : 0;
    if (log_cursor_ > lines.size()) log_cursor_ = 0;
    std::vector<std::string> unexplained;
    for (; log_cursor_ < lines.size(); ++log_cursor_) {
      const auto& l = lines[log_cursor_];
      if (l.error) {
        if (MonkeyExplainsError(l.text, resources_present_)) continue;
        if (starting_ && MonkeyDamagedDataLine(l.text))
          brought_damage_.insert(l.text);
        else if (!brought_damage_.count(l.text))
          unexplained.push_back(l.text);
      } else if (l.text.rfind("Reward ", 0) == 0 && l.text.find(" paid on ") != std::string::npos) {
        ++rewards_;
      }
    }
    return unexplained;
  }

  void AfterFrame() {
    ++frames_;
    Observe();
  }

  // Reads the state and checks it: after each frame, and after events that run no frame
  // (a restart, a network flip), so the next event sees the state they left.
  void Observe() {
    state_ = StateDump::Collect();
    // The log, the scenes and the coins are followed even after a violation, which keeps the
    // summary's figures complete. Just the rules at the end are skipped then.
    auto unexplained = ScanLog();
    if (const json* scene = Field(state_, "scene"); scene && scene->is_string()) scenes_.insert(scene->get<std::string>());
    if (const json* gi = Field(state_, "GameInfo")) {
      const json* coins = Field(*gi, "CoinAdetBilgisi");
      if (coins && coins->is_number_integer()) {
        long c = coins->get<long>();
        // The first reading sets the base and counts as neither. After that, going from 50 to 80
        // adds 30 to earned_ and from 80 to 65 adds 15 to spent_. Changes between two observations
        // are seen as their net sum.
        if (have_coins_) (c > last_coins_ ? earned_ : spent_) += std::labs(c - last_coins_);
        last_coins_ = c;
        have_coins_ = true;
      }
    }
    ReportSave();
    if (!violation_.empty()) return;
    if (std::string why = invariants_.Check(state_, unexplained); !why.empty()) Violation(why);
  }

  // The stored settings as this frame left them, each time they change: whatever a crash
  // does from here on must not lose them.
  void ReportSave() {
    const json* prefs = Field(state_, "prefs");
    if (!prefs) return;
    std::string now = prefs->dump();
    if (now == last_saved_) return;
    last_saved_ = now;
    std::printf("monkey: saved %s\n", now.c_str());
    // Flushed at once, because a line still in the buffer would be lost in a crash.
    std::fflush(stdout);
  }

  std::string Summary(long sent) const {
    std::string names;
    for (const auto& s : scenes_) names += (names.empty() ? "" : " ") + s;
    return "monkey: seed " + std::to_string(seed_) + ": " + std::to_string(sent) + " events, " +
           std::to_string(frames_) + " frames, " + std::to_string(scenes_.size()) + " scenes visited (" + names +
           "), " + std::to_string(rewards_) + " rewards paid, " + std::to_string(earned_) + " coins earned, " +
           std::to_string(spent_) + " coins spent: " + (violation_.empty() ? "no violation" : "VIOLATION");
  }

  bool WriteReplay(const std::string& path) const {
    std::ostringstream out;
    // The header lines start with `#` to keep them apart from the commands. The seed is named
    // again in the command line because the lines alone do not settle what the game's own random
    // choices will be.
    out << "# The monkey, seed " << seed_ << ": " << violation_ << "\n"
        << "# at frame " << violation_frame_ << " (game frame " << violation_game_frame_ << ") after " << sent_.size()
        << " events. Replay on a data folder like the run's (a fresh one if the run started fresh):\n"
        << "#   zandrimo --headless --script " << path << " --seed " << seed_ << " --data-dir DIR\n";
    for (const auto& line : sent_) out << line << "\n";
    std::string why;
    if (zn::WriteFileAtomically(path, out.str(), &why, {.durable = false})) return true;
    std::fprintf(stderr, "monkey: %s\n", why.c_str());
    return false;
  }

  ScenarioRunner runner_;
  zn::RandomGenerator gen_;
  uint64_t seed_;
  MonkeyInvariants invariants_;
  json state_ = json::object();
  std::vector<std::string> sent_;
  std::deque<std::string> queued_;  // the rest of a two-finger gesture
  std::string violation_;
  long violation_frame_ = 0, violation_game_frame_ = 0;
  long frames_ = 0;
  size_t log_cursor_ = 0;
  bool resources_present_ = false;
  bool starting_ = false;
  std::set<std::string> brought_damage_;  // error lines of the damaged files the folder began with
  std::set<std::string> scenes_;
  int rewards_ = 0;
  long earned_ = 0, spent_ = 0, last_coins_ = 0;
  bool have_coins_ = false;
  std::string last_saved_;
  bool focus_lost_ = false, network_on_ = true, fill_on_ = true;
};

// A missing field or one that is not a boolean counts as false.
bool Flag(const json& record, const char* name) {
  const json* v = Field(record, name);
  return v && v->is_boolean() && v->get<bool>();
}

// The banner never draws over a full-screen ad, the exit prompt or the other-apps screen.
std::string BannerOverCovers(const json& state, const json& game_info) {
  const json* ads = Field(state, "ads");
  const json* banner = ads ? Field(*ads, "banner") : nullptr;
  if (!banner || *banner != "shown") return {};
  const json* fullscreen = Field(*ads, "fullscreen");
  if (fullscreen && fullscreen->is_string() && *fullscreen != "none") return "a banner shows over a full-screen ad";
  if (Flag(game_info, "OyundanCikisPopUpAcikInternetli") || Flag(game_info, "OyundanCikisPopUpAcikInternetsiz"))
    return "a banner shows over the exit prompt";
  const json* scene = Field(state, "scene");
  if (scene && *scene == game::SceneName(game::kOtherAppsScene)) return "a banner shows over the other-apps screen";
  const json* gate = Field(state, "gate");
  if (gate && Flag(*gate, "open")) return "a banner shows over the parents' gate";
  return {};
}

}  // namespace

bool MonkeyDamagedDataLine(const std::string& line) {
  for (const char* start : {"Gallery: skipped '", "Gallery: '", "Settings file '"})
    if (line.rfind(start, 0) == 0) return true;
  return false;
}

// Errors are excused by their wording, so a message that is reworded in the engine becomes an
// unexplained one and ends the run.
bool MonkeyExplainsError(const std::string& line, bool resources_present) {
  auto has = [&](const char* s) { return line.find(s) != std::string::npos; };
  // Offline or unfilled, loads fail with "No fill" and shows find nothing ready.
  if (has("failed to load an ad with error") && has("No fill")) return true;
  if (has("ad is not ready yet.")) return true;
  // Missing pictures and sounds are excused just when there is no resource folder; with one
  // present, the same line is a violation.
  if (!resources_present &&
      ((line.rfind("Resource '", 0) == 0 && has("' not found")) || (line.rfind("Audio clip '", 0) == 0 && has("' not found"))))
    return true;
  // The machine may lack the font; the game goes on without text.
  if (line.rfind("No font found", 0) == 0) return true;
  return false;
}

std::string MonkeyInvariants::Check(const json& state, const std::vector<std::string>& new_errors) {
  if (!new_errors.empty()) return "an error line nothing explains: \"" + new_errors.front() + "\"";
  const json* scene = Field(state, "scene");
  bool known = false;
  for (const char* s : kScenes) known |= scene && scene->is_string() && scene->get<std::string>() == s;
  if (!known) return "the loaded scene " + (scene ? scene->dump() : std::string("(none)")) + " is not one of the five";

  const json* gi = Field(state, "GameInfo");
  const json* prefs = Field(state, "prefs");
  if (!gi || !prefs || !prefs->is_object()) return "the state has no GameInfo or prefs";

  const json* coins = Field(*gi, "CoinAdetBilgisi");
  if (!coins || !coins->is_number_integer()) return "GameInfo.CoinAdetBilgisi is missing";
  if (coins->get<long>() < 0) return "the coin count is negative: " + coins->dump();
  const json* stored = Field(*prefs, "CoinAdet");
  if (!stored) return "CoinAdet is not stored";
  if (*stored != *coins) return "GameInfo.CoinAdetBilgisi is " + coins->dump() + " but the stored CoinAdet is " + stored->dump();

  for (const char* name : kLockLists) {
    const json* list = Field(*gi, name);
    if (!list || !list->is_array()) return std::string("GameInfo.") + name + " is missing";
    game::GameInfo::TextList entries;
    std::set<std::string> now;
    std::string stray;
    for (const auto& e : *list) {
      if (!e.is_string()) return std::string("GameInfo.") + name + " holds a non-text entry";
      const std::string& s = e.get_ref<const std::string&>();
      entries.push_back(s);
      // An emptied list reads back as one empty entry, which names no part.
      if (s.empty()) continue;
      long n = s.size() <= 2 && s.find_first_not_of("0123456789") == std::string::npos ? std::stol(s) : 0;
      if ((n < 1 || n > kCharacters || s[0] == '0') && stray.empty()) stray = s;
      now.insert(s);
    }
    const json* text = Field(*prefs, name);
    if (text && (!text->is_string() || game::GameInfo::JoinLockList(entries) != text->get<std::string>()))
      return std::string("GameInfo.") + name + " is " + list->dump() + " but the stored " + name + " is " + text->dump();
    // A stored list is loaded piece by piece, pieces that name no part included (they lock
    // nothing); anywhere else such a piece is the game's own mistake.
    if (!stray.empty() && !text) return std::string("GameInfo.") + name + " holds \"" + stray + "\", not a part number";
    if (auto before = previous_lists_.find(name); before != previous_lists_.end()) {
      for (const auto& s : now)
        if (!before->second.count(s)) return std::string("the lock list ") + name + " got \"" + s + "\" back: " + list->dump();
    }
    previous_lists_[name] = std::move(now);
  }

  for (const auto& r : kIndexes) {
    const json* v = Field(*gi, r.field);
    if (!v || !v->is_number_integer()) return std::string("GameInfo.") + r.field + " is missing";
    long i = v->get<long>();
    // A switch reads any stored number (all but 1 mean off), so one that mirrors its key is fine.
    if (r.stored_as && Field(*prefs, r.stored_as) && *Field(*prefs, r.stored_as) == *v) continue;
    if (i < r.min || i >= r.max_exclusive)
      return std::string("GameInfo.") + r.field + " is " + std::to_string(i) + ", outside " + std::to_string(r.min) +
             " to " + std::to_string(r.max_exclusive - 1);
  }
  const json* parts = Field(*gi, "Selected_Body_Parts");
  if (!parts || !parts->is_array() || parts->size() != 5) return "GameInfo.Selected_Body_Parts is not five entries";
  for (const auto& p : *parts)
    if (!p.is_number_integer() || p.get<long>() < -1 || p.get<long>() >= kCharacters)
      return "GameInfo.Selected_Body_Parts holds " + p.dump() + ", not a character index or -1";
  if (std::string why = CheckBackground(state); !why.empty()) return why;
  if (std::string why = BannerOverCovers(state, *gi); !why.empty()) return why;
  if (std::string why = CheckGate(state); !why.empty()) return why;
  if (std::string why = CheckBuilderExtras(state, *gi, *coins); !why.empty()) return why;
  const json* names = Field(*gi, "SceneNames");
  if (!names || !names->is_array() || names->size() != 5) return "GameInfo.SceneNames is not the five scenes";
  const json* apps = Field(*gi, "UygulamaPaketAdresleri");
  if (!apps || !apps->is_array() || apps->size() != 12) return "GameInfo.UygulamaPaketAdresleri is not twelve apps";
  return {};
}

// In the background nothing is drawn and no time passes for the game.
std::string MonkeyInvariants::CheckBackground(const json& state) {
  const json* life = Field(state, "app");
  if (!life) return {};  // a runner without the app's commands
  const json* drawn = Field(*life, "framesInBackground");
  if (drawn && drawn->is_number() && drawn->get<long>() != 0) return "frames were drawn in the background: " + drawn->dump();
  const json* where = Field(*life, "state");
  const json* frame = Field(state, "frame");
  bool away = where && *where == "background";
  long now = frame && frame->is_number() ? frame->get<long>() : -1;
  if (away && background_frame_ >= 0 && now != background_frame_)
    return "the game's frame moved from " + std::to_string(background_frame_) + " to " + std::to_string(now) + " in the background";
  background_frame_ = away ? now : -1;
  return {};
}

// Every URL opened and every share asked for follows a right answer at the parents' gate, a
// moment before; each answer lets one through.
std::string MonkeyInvariants::CheckGate(const json& state) {
  const json* gate = Field(state, "gate");
  const json* passes = gate ? Field(*gate, "passes") : nullptr;
  const json* urls = Field(state, "urls");
  const json* shares = Field(state, "shares");
  if (!passes || !passes->is_number_integer() || !urls || !urls->is_array() || !shares || !shares->is_array()) return {};
  const json* f = Field(state, "frame");
  long frame = f && f->is_number() ? f->get<long>() : 0;
  size_t now_passes = passes->get<size_t>();
  // A new process starts every count again.
  if (now_passes < passes_ || urls->size() < urls_ || shares->size() < shares_) {
    // Setting the counts to zero makes what the new process has counted so far look new below.
    // Passes from before the restart are dropped, so they cannot excuse a URL opened after it.
    passes_ = urls_ = shares_ = 0;
    gate_passes_.clear();
  }
  // Each new pass is stamped with the frame it was noticed in. The oldest stamps are at the front,
  // where those older than kGateFrames are dropped next.
  for (; passes_ < now_passes; ++passes_) gate_passes_.push_back(frame);
  while (!gate_passes_.empty() && frame - gate_passes_.front() > kGateFrames) gate_passes_.pop_front();
  // Uses up the oldest pass. With one pass and two new URLs, the first URL takes the pass and the
  // second is reported.
  auto let_through = [&](const std::string& what) -> std::string {
    if (gate_passes_.empty()) return what + " with no parents' gate passed just before";
    gate_passes_.pop_front();
    return {};
  };
  for (; urls_ < urls->size(); ++urls_)
    if (std::string why = let_through("the URL " + (*urls)[urls_].dump() + " was opened"); !why.empty()) return why;
  for (; shares_ < shares->size(); ++shares_)
    if (std::string why = let_through("a share sheet was asked for"); !why.empty()) return why;
  return {};
}

// A surprise never spends coins nor picks a locked part; an undo never changes the coins or the
// unlocks. Each is checked on the frame its counter moved.
std::string MonkeyInvariants::CheckBuilderExtras(const json& state, const json& gi, const json& coins) {
  const json* builder = Field(state, "builder");
  const json* surprises = builder ? Field(*builder, "surprises") : nullptr;
  const json* undos = builder ? Field(*builder, "undos") : nullptr;
  if (!surprises || !undos || !surprises->is_number_integer() || !undos->is_number_integer())
    return "the state has no builder.surprises or builder.undos";
  const long now_coins = coins.get<long>(), now_surprises = surprises->get<long>(), now_undos = undos->get<long>();
  std::map<std::string, json> locks;
  for (const char* name : kLockLists)
    if (const json* list = Field(gi, name)) locks[name] = *list;
  std::string why;
  // The first call just records values, as there are none to compare with. A counter that stays
  // the same or falls, as on a restart, triggers no check.
  if (have_extras_ && now_surprises > surprises_) {
    // Just a loss is wrong here; coins gained in the same frame pass. An undo is held to an equal
    // count below.
    if (now_coins < coins_) why = "a surprise spent " + std::to_string(coins_ - now_coins) + " coins";
    const json* parts = Field(gi, "Selected_Body_Parts");
    for (int t = 0; why.empty() && parts && t < int(parts->size()); ++t) {
      long index = (*parts)[size_t(t)].get<long>();
      if (index < 0) continue;
      // Indexes count from 0 and lock lists from 1. Index 4 at position 1 is part `5` of type `2`,
      // looked up in `Reklam2` and `Coin2`.
      std::string number = std::to_string(index + 1), type = std::to_string(t + 1);
      for (const std::string& list : {"Reklam" + type, "Coin" + type})
        for (const auto& e : locks[list])
          if (e.is_string() && e.get<std::string>() == number)
            why = "a surprise picked the locked part " + number + " of " + list;
    }
  }
  if (why.empty() && have_extras_ && now_undos > undos_) {
    if (now_coins != coins_) why = "an undo changed the coins from " + std::to_string(coins_) + " to " + std::to_string(now_coins);
    for (const auto& [name, list] : locks)
      if (why.empty() && list != locks_[name]) why = "an undo changed the lock list " + name + " to " + list.dump();
  }
  // Stored even when a rule was broken, so the next call compares with this frame and not with an
  // older one.
  coins_ = now_coins;
  surprises_ = now_surprises;
  undos_ = now_undos;
  locks_ = std::move(locks);
  have_extras_ = true;
  return why;
}


// The monkey and the values its rules remember last for this one call, so a second run starts with
// nothing to compare against.
int RunMonkey(GameApp& game, long events, uint64_t seed, const std::string& replay_path) {
  Monkey monkey(game, seed);
  return monkey.Run(events, replay_path);
}

}  // namespace app
