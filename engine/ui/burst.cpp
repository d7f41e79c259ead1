/*
 * Creates a set of image objects and moves them by simple physics until they expire. Spawn only
 * builds the holder; Start reads the public fields and creates the pieces, so the fields must be
 * set before it runs. Update then ages and moves the pieces, and destroys the holder once none is
 * left.
 */
#include "engine/ui/burst.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace zn {

Burst* Burst::Spawn(Transform* parent, Vec2 position) {
  GameObject* go = GameObject::Create("Burst", parent);
  auto* rect = go->AddComponent<RectTransform>();
  rect->SetSizeDelta({0, 0});
  rect->SetAnchoredPosition(position);
  return go->AddComponent<Burst>();
}

float Burst::Next() {
  // xorshift32: plenty for where a sparkle goes.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // The low 24 bits fit a float exactly, so the result can be exactly 1.
  return float(state_ & 0xFFFFFF) / float(0xFFFFFF);
}

void Burst::Start() {
  // Zero would stay zero under xorshift, so seed 0 gets a constant. The multiplier is odd, so a
  // non-zero seed cannot wrap to zero.
  state_ = seed ? seed * 2654435761u : 0x9E3779B9u;
  for (int i = 0; i < count; ++i) {
    GameObject* go = GameObject::Create("Piece", &transform());
    auto* rect = go->AddComponent<RectTransform>();
    float s = size * (0.6f + 0.4f * Next());
    rect->SetSizeDelta({s, s});
    rect->SetAnchoredPosition({0, 0});
    auto* image = go->AddComponent<Image>();
    image->raycastTarget = false;
    image->preserveAspect = true;
    // The modulo catches a draw of exactly 1, which would otherwise index one past the end.
    if (!sprites.empty()) image->sprite = sprites[size_t(Next() * float(sprites.size())) % sprites.size()];
    Color color = colors.empty() ? Color::White() : colors[size_t(Next() * float(colors.size())) % colors.size()];
    image->color = color;
    float angle = (direction + (Next() - 0.5f) * spread) * kDegToRad;
    float v = speed * (0.45f + 0.55f * Next());
    pieces_.push_back({Ref<GameObject>(go), {std::cos(angle) * v, std::sin(angle) * v}, (Next() - 0.5f) * 720,
                       0, lifetime * (0.6f + 0.4f * Next()), color});
  }
}

void Burst::Update() {
  float dt = Time::deltaTime;
  bool alive = false;
  for (Piece& p : pieces_) {
    GameObject* go = p.object.get();
    // Pieces that expired or were destroyed elsewhere are skipped and don't keep the burst alive.
    if (!go) continue;
    p.age += dt;
    if (p.age >= p.life) {
      Destroy(go);
      p.object.reset();
      continue;
    }
    alive = true;
    p.velocity.y -= gravity * dt;
    auto* rect = go->GetComponent<RectTransform>();
    rect->SetAnchoredPosition(rect->anchoredPosition() + p.velocity * dt);
    Vec3 turn = go->transform().localEulerAngles();
    go->transform().SetLocalEulerAngles({0, 0, turn.z + p.spin * dt});
    // Full size and colour at first, then shrinking and fading over the last third.
    float left = (p.life - p.age) / (p.life / 3);
    // With life 0.9 and age 0.75, left is 0.15 / 0.3, so the piece is at half scale and half
    // alpha.
    float k = left < 1 ? std::max(0.f, left) : 1.f;
    go->transform().SetLocalScale({k, k, 1});
    go->GetComponent<Image>()->color = {p.color.r, p.color.g, p.color.b, p.color.a * k};
  }
  if (!alive) Destroy(gameObject());
}

}  // namespace zn
