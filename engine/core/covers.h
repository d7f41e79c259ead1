#pragma once
// What covers the game: a full-screen ad, the share sheet, a pop-up, a prompt, a screen that
// stands in front of the play. Covers form one stack, and whatever takes input asks it first:
//
//   the back key goes to the topmost cover (Covers::RouteBack, once a frame, before Update);
//   only with nothing covering does Input::GetBackKeyUp() report it to the game;
//   the banner is shown only while no cover that hides it is up (Covers::BannerAllowed).
//
// Platform pieces push and remove entries by hand (Covers::Push / Remove); scene objects carry
// a Cover component, which is on the stack exactly while its object is active.
//
//   auto id = Covers::Push("share sheet", {.back = CoverBack::Close, .close = [] { Sheet::Close(); }});
//   Covers::Remove(id);
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace zn {

// What the back key does while a cover is on top.
enum class CoverBack {
  Ignore,       // nothing: the cover has its own way out (a full-screen ad's close control)
  Close,        // the cover's close action runs
  LetThrough,   // the game's own back key runs, as if nothing covered it (a whole screen)
};

struct CoverRules {
  CoverBack back = CoverBack::Close;
  std::function<void()> close = {};  // for CoverBack::Close
  bool hidesBanner = false;
  // Platform pieces (ads, system sheets) stand over every scene cover, whenever they came.
  bool system = false;
};

class Covers {
 public:
  using Id = uint64_t;

  static Id Push(std::string name, CoverRules rules);
  static void Remove(Id id);  // unknown or removed ids are ignored

  static bool Any();
  // Names from the bottom to the top, for the state dump and the logs.
  static std::vector<std::string> Names();
  static std::string Top();  // empty when nothing covers the game
  static bool BannerAllowed();

  // Gives a back key pressed this frame to the topmost cover. True when a cover took it; the
  // game then does not see it.
  static bool RouteBack();

  static void Reset();  // a new process, tests
};

// Makes its object a cover while the object is active and the component enabled. The object's
// name names the cover.
class Cover : public Component {
 public:
  CoverRules rules;

  void OnEnable() override;
  void OnDisable() override;

 private:
  Covers::Id id_ = 0;
};

}  // namespace zn
