#pragma once
// A short burst of little pictures (sparkles, confetti) flying out from the middle of the
// object's rectangle, falling, turning and fading away; the object removes itself when the last
// piece has gone. A burst has randomness of its own, so showing one never moves the game's
// seeded draws.
//
//   Burst* b = Burst::Spawn(canvas, at_canvas_point);
//   b->sprites = {star}; b->colors = {gold, white}; b->count = 18;
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/sprite.h"

namespace zn {

class Burst : public Component {
 public:
  std::vector<std::shared_ptr<Sprite>> sprites;  // one picked for each piece; none: small squares
  std::vector<Color> colors{Color::White()};     // one picked for each piece
  int count = 16;
  float speed = 900;      // canvas units per second, the fastest piece
  float gravity = 1600;   // canvas units per second squared, downwards
  float lifetime = 0.9f;  // seconds, the longest-lived piece
  float size = 56;        // canvas units
  float direction = 90;   // degrees: 90 flies up
  float spread = 360;     // degrees round `direction`
  uint32_t seed = 1;

  // An empty object with a Burst under `parent` (a canvas or one of its rectangles), centred
  // on `position` in the parent's local units.
  static Burst* Spawn(Transform* parent, Vec2 position);

  void Start() override;
  void Update() override;

 private:
  struct Piece {
    Ref<GameObject> object;
    Vec2 velocity;
    float spin, age, life;
    Color color;
  };
  float Next();  // 0..1 from the burst's own generator
  std::vector<Piece> pieces_;
  uint32_t state_ = 0;
};

}  // namespace zn
