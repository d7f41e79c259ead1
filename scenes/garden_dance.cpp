// "GardenDance": the player's character dancing in a garden, in a panel the player can carry
// around (it wiggles while held and dances again where it is dropped), with a way back.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "engine/services/translations.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game/common/CommonFunctions.h"
#include "game/dance/DanceMusicController.h"
#include "game/dance/DraggablePanel.h"
#include "game/dance/IntializeSelectedParts.h"
#include "game/dance/SceneControl.h"
#include "scenes/characters.h"
#include "scenes/dance_common.h"
#include "scenes/kit.h"
#include "scenes/scenes.h"
#include "game/state/SceneTable.h"

namespace scenes {

using namespace game;

namespace {

// The panel around the figure, in world units relative to the stage point.
constexpr float kPanelWidth = 5.6f, kPanelHeight = 10.8f, kPanelLift = 3.2f;

}  // namespace

void BuildGardenDance() {
  kit::Root root = kit::CreateRoot(kit::colors::kGreen);
  kit::CommonOptions options;
  options.scene_number = game::kGardenScene;
  options.coins = false;
  options.settings = false;
  kit::Common common = kit::AddCommon(root, options);

  kit::Backdrop("GardenBackground", &root.back->transform(), kit::UiSprite("Garden/garden"), kit::colors::kGreen);

  // The stage is a world-space rectangle, so the figure draws among the world sprites and the
  // panel is pressed through its collider; sizes are in world units.
  GameObject* stage = GameObject::Create("GardenStage");
  auto* stage_rect = stage->AddComponent<zn::RectTransform>();
  stage_rect->SetRootSize({10.8f, 19.2f});
  stage_rect->SetSizeDelta({10.8f, 19.2f});
  GameObject* panel = GameObject::Create("DraggablePanel", &stage->transform());
  auto* panel_rect = panel->AddComponent<zn::RectTransform>();
  panel_rect->SetSizeDelta({kPanelWidth, kPanelHeight});
  panel_rect->SetAnchoredPosition({kDanceStage.x, kDanceStage.y + kPanelLift});
  panel->AddComponent<zn::BoxCollider2D>()->size = {kPanelWidth, kPanelHeight};

  GameObject* holder = GameObject::Create("CharactersPanel", &panel->transform());
  auto* holder_rect = holder->AddComponent<zn::RectTransform>();
  holder_rect->SetSizeDelta({0, 0});
  holder_rect->SetAnchoredPosition({0, 0});

  kit::CharacterOptions character_options;
  character_options.dance = true;
  std::vector<GameObject*> objects = kit::BuildCharacters(&holder->transform(), character_options);

  GameObject* dance_manager = GameObject::Create("DanceManager");
  AddDanceAssembly(dance_manager, objects);
  for (GameObject* character : objects) {
    // A rectangle makes the character one of the panel's animated children.
    Vec3 local = character->transform().localPosition();
    auto* rt = character->AddComponent<zn::RectTransform>();
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({local.x, local.y});
  }
  panel->AddComponent<DraggablePanel>();

  zn::Transform* canvas = &root.front->transform();
  AddDanceSongs(common.music);

  GameObject* hint = kit::Label("HintLabel", canvas, zn::N_("Drag your friend around the garden!"), 46, kit::kTop,
                                {0, -190}, {1000, 90}, kit::colors::kWhite);
  auto* text = hint->GetComponent<zn::Text>();
  text->outline = true;
  text->outlineColor = {0.15f, 0.3f, 0.1f, 0.85f};

  auto* control = GameObject::Create("SceneControl")->AddComponent<SceneControl>();
  zn::Ref<SceneControl> control_ref(control);
  kit::BackButton(canvas, [control_ref] {
    if (control_ref) control_ref->Back();
  });

  kit::SetCharactersPanel(common, holder);
  kit::RaisePopups(common);
}

}  // namespace scenes
