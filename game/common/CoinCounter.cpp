/*
 * Polls the balance every frame and animates the difference, so code that changes coins need not
 * call the counter. For a gain, Update sends coins off through Launch, the first landing in
 * StepFlyers starts the count, and StepCount moves shown_ from from_ to goal_; a loss skips the
 * flight. A negative count_age_ means that no count runs, and waiting_for_coins_ covers the time
 * between launch and landing.
 */
#include "game/common/CoinCounter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/time.h"
#include "engine/resources/resources.h"
#include "engine/tween/ease.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/common/Celebrations.h"
#include "game/state/GameInfo.h"

namespace game {

void CoinCounter::Awake() {
  // The balance the scene opens with: coins paid on entering (the dance's ten) fly in.
  shown_ = goal_ = GameInfo::CoinAdetBilgisi;
  jingle_ = zn::Ref<zn::AudioSource>(celebrations::AddSound(gameObject(), "Audio/Coin"));
  ShowRolling(false);
}

void CoinCounter::ShowRolling(bool on) {
  if (zn::Text* twin = rolling.get()) twin->SetEnabled(on);
  if (zn::Text* truth = label.get()) truth->SetEnabled(!on);
}

void CoinCounter::Launch(int coins) {
  zn::Vec2 to;
  zn::Transform* canvas = celebrations::CanvasOf(target.get(), &to);
  if (!canvas) return;
  std::shared_ptr<zn::Sprite> picture;
  if (!zn::Resources::FileFor("UI/coin", ".png").empty()) picture = zn::Resources::LoadSprite("UI/coin");
  for (int i = 0; i < coins; ++i) {
    zn::GameObject* coin = zn::GameObject::Create("FlyingCoin", canvas);
    auto* rect = coin->AddComponent<zn::RectTransform>();
    rect->SetSizeDelta({110, 110});
    // Spreads the coins evenly about the middle, 90 units apart: three coins start at x = -90, 0
    // and 90.
    zn::Vec2 from{(float(i) - float(coins - 1) / 2) * 90, -120};
    rect->SetAnchoredPosition(from);
    auto* image = coin->AddComponent<zn::Image>();
    image->sprite = picture;
    image->color = picture ? zn::Color::White() : zn::Color{1, 0.8f, 0.2f, 1};
    image->raycastTarget = false;
    image->preserveAspect = true;
    // Starts at zero size, so a coin stays unseen until its own delay has passed.
    coin->transform().SetLocalScale({0, 0, 1});
    flyers_.push_back({zn::Ref<zn::GameObject>(coin), from, to, 0.08f * float(i), 0});
  }
}

void CoinCounter::StepFlyers(float dt) {
  bool landed = false;
  for (Flyer& f : flyers_) {
    zn::GameObject* coin = f.coin.get();
    if (!coin) continue;
    f.age += dt;
    float t = std::clamp((f.age - f.delay) / kFlight, 0.f, 1.f);
    if (t >= 1) {
      zn::Destroy(coin);
      // The reference is cleared by hand because the sweep after the loop drops exactly the flyers
      // whose reference is empty.
      f.coin.reset();
      landed = true;
      continue;
    }
    // Up out of the middle, then swooping into the bar along a curve.
    float k = zn::Evaluate(zn::Ease::InOutSine, t);
    zn::Vec2 p = f.from + (f.to - f.from) * k;
    p.y += std::sin(t * 3.14159265f) * 220;
    coin->GetComponent<zn::RectTransform>()->SetAnchoredPosition(p);
    // The coin grows to 1.2 times its size in the first 0.12 seconds or so, then shrinks towards
    // 0.7 as it nears the bar.
    float grow = f.age < f.delay ? 0.f : std::min(1.f, (f.age - f.delay) / 0.12f);
    float s = grow * (1.2f - 0.5f * t);
    coin->transform().SetLocalScale({s, s, 1});
  }
  std::erase_if(flyers_, [](const Flyer& f) { return !f.coin; });
  // Only the first landing of a batch gets in here; the later coins find the flag down and just
  // vanish.
  if (landed && waiting_for_coins_) {
    waiting_for_coins_ = false;
    count_age_ = 0;
    count_time_ = kCountUp;
    pop_ = 0.3f;
    celebrations::Play(jingle_.get());
  }
}

void CoinCounter::StepCount(float dt) {
  if (count_age_ < 0) return;
  count_age_ += dt;
  float t = count_time_ > 0 ? std::min(1.f, count_age_ / count_time_) : 1.f;
  // Counting from 10 to 35, an eased fraction of 0.75 gives 10 + round(18.75) = 29.
  shown_ = from_ + int(std::lround(float(goal_ - from_) * zn::Evaluate(zn::Ease::OutQuad, t)));
  if (zn::Text* twin = rolling.get()) twin->SetText(std::to_string(shown_));
  ShowRolling(true);
  if (t >= 1) {
    shown_ = goal_;
    count_age_ = -1;
    ShowRolling(false);
  }
}

void CoinCounter::Update() {
  float dt = zn::Time::deltaTime;
  int balance = GameInfo::CoinAdetBilgisi;
  // Coins a video paid wait behind the closing ad: they fly in when the player sees them.
  const bool held = balance > goal_ && !celebrations::InView();
  if (balance != goal_ && !held) {
    // A new run starts from the number on screen, so a change in the middle of a count causes no
    // jump. While coins are still awaited only goal_ moves, and the coming count takes in both
    // gains.
    from_ = shown_;
    if (balance > goal_) {
      // Coins arriving: the number waits for the first coin to land (a count already running
      // carries on towards the new balance).
      if (count_age_ < 0 && !waiting_for_coins_) {
        // One coin for every five gained, within 3 to 5: a gain of 10 sends 3, 20 sends 4 and 25
        // sends 5.
        Launch(std::clamp((balance - goal_) / 5, 3, 5));
        waiting_for_coins_ = !flyers_.empty();
        // With no canvas nothing flies and no landing would ever start the count, so it starts
        // here.
        if (!waiting_for_coins_) count_age_ = 0, count_time_ = kCountUp;
        // The old number stays up until the coins are in.
        if (zn::Text* twin = rolling.get()) twin->SetText(std::to_string(shown_));
        ShowRolling(waiting_for_coins_);
      } else if (count_age_ >= 0) {
        count_age_ = 0;
        count_time_ = kCountUp;
      }
    } else {
      // With the flag down, coins still in the air land without starting a count upwards.
      waiting_for_coins_ = false;
      count_age_ = 0;
      count_time_ = kCountDown;
    }
    goal_ = balance;
  }
  // Flyers step first, so a landing starts the count within the same frame.
  StepFlyers(dt);
  StepCount(dt);
  if (pop_ > 0) {
    pop_ = std::max(0.f, pop_ - dt);
    // Half a sine wave: the scale is 1 at the start, 1.18 with 0.15 seconds left, and 1 again at
    // the end.
    float s = 1 + 0.18f * std::sin((1 - pop_ / 0.3f) * 3.14159265f);
    transform().SetLocalScale({s, s, 1});
  }
}

}  // namespace game
