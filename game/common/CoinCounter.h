#pragma once
// On the coin bar: the balance as the player sees it change. When coins arrive a few coins fly
// in from the middle of the screen, then the number counts up to the new balance while the bar
// pops and the coin jingle plays; coins spent count down at once. The hub's label ("CoinLabel")
// always holds the true balance; while the number runs, a twin label shows it instead.
#include <vector>

#include "engine/core/object.h"

namespace zn {
class AudioSource;
class Text;
}  // namespace zn

namespace game {

class CoinCounter : public zn::Component {
 public:
  zn::Ref<zn::Text> label;         // the hub's label: the true balance
  zn::Ref<zn::Text> rolling;       // its twin, shown while the number runs
  zn::Ref<zn::GameObject> target;  // where the flying coins land (the coin picture)

  static constexpr float kFlight = 0.55f;      // seconds a coin flies
  static constexpr float kCountUp = 0.6f;      // seconds the number runs up
  static constexpr float kCountDown = 0.35f;   // seconds it runs down

  void Awake() override;
  void Update() override;
  // The number on screen now (the balance once the counting is over).
  int Shown() const { return shown_; }

 private:
  struct Flyer {
    zn::Ref<zn::GameObject> coin;
    zn::Vec2 from, to;
    float delay, age;
  };
  void Launch(int coins);
  void StepFlyers(float dt);
  void StepCount(float dt);
  void ShowRolling(bool on);

  int shown_ = 0;       // the number on screen
  int from_ = 0;        // where the running number started
  int goal_ = 0;        // where it is going
  float count_age_ = -1;  // seconds into the count; below 0: not counting
  float count_time_ = 0;
  float pop_ = 0;       // seconds left of the bar's pop
  bool waiting_for_coins_ = false;
  std::vector<Flyer> flyers_;
  zn::Ref<zn::AudioSource> jingle_;
};

}  // namespace game
