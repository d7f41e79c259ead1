#pragma once
// The home screen's characters: head, eyes, ears and mouth are swapped between the character
// objects at random every half second; every fifth swap also recolours the background.
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/graphic.h"

namespace zn {
class Renderer;
}

namespace game {

class PSBLayerRandomizer : public zn::Component {
 public:
  std::vector<zn::Ref<zn::GameObject>> psbObjects;
  float randomizationInterval = 0.5f;
  zn::Ref<zn::Image> backgroundImage;
  float timer = 0;
  int secilenKafa = 0, secilenGoz = 0, secilenKulak = 0, secilenAgiz = 0;
  int secilenKafaOnceki = 0, secilenGozOnceki = 0, secilenKulakOnceki = 0, secilenAgizOnceki = 0;
  int counter = 0;

  void Start() override;
  void Update() override;

 private:
  struct Layer {
    const char* name;
    int* latest;
    int* shown;
  };
  std::vector<Layer> Layers();
  zn::Renderer* LayerRenderer(int character, const char* layer) const;
  void SetLayerVisible(int character, const char* layer, bool visible) const;
};

}  // namespace game
