#pragma once
// The dance's stage fits between the controls: the creature stands above the control row (which
// rises over a tall banner, on small and landscape windows) and stays under the top bar. It is
// lifted first, as far as the room above allows, and only then made smaller, about the point it
// stands on; where it fits, it stays where the scene put it. Pictures drawn without the controls
// (the film, the gallery's thumbnails) show the stage at that place: `DesignPlace` puts it back
// there while they are drawn.
#include "engine/ui/rect_transform.h"

namespace game {

class StageFit : public zn::Component {
 public:
  zn::Ref<zn::RectTransform> floor;    // the creature stands above this one's top edge
  zn::Ref<zn::RectTransform> ceiling;  // and stays under this one's bottom edge
  static constexpr float kSmallest = 0.5f;

  void Update() override;

  // How far the stage rises (world units) and how small it gets, for a floor and a ceiling at
  // these heights of the world.
  struct Placement {
    float lift = 0, scale = 1;
  };
  static Placement PlacementFor(float floor_y, float ceiling_y);
  Placement placement() const { return now_; }

  // While it lives the stage stands at its own place, at full size.
  class DesignPlace {
   public:
    explicit DesignPlace(StageFit* fit);
    ~DesignPlace();
    DesignPlace(const DesignPlace&) = delete;
    DesignPlace& operator=(const DesignPlace&) = delete;

   private:
    zn::Ref<StageFit> fit_;
    Placement was_;
  };

 private:
  void Apply(Placement p);

  bool designed_ = false;
  zn::Vec3 design_position_;
  zn::Vec3 design_scale_{1, 1, 1};
  Placement now_;
};

}  // namespace game
