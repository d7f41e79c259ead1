// "Dance": the player's character dancing in front of the chosen background, with the controls
// for the next dance, the next background, sharing, the garden and the way back to the builder.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/core/object.h"
#include "engine/resources/resources.h"
#include "engine/services/translations.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game/common/CommonFunctions.h"
#include "game/dance/ButtonManager_DanceScene.h"
#include "game/dance/ButtonOperations_DanceScene.h"
#include "game/dance/DanceMusicController.h"
#include "game/dance/DanceSceneController.h"
#include "game/dance/DanceStartCelebration.h"
#include "game/dance/ExportButton.h"
#include "game/dance/IntializeSelectedParts.h"
#include "game/fitting/KeepClearAbove.h"
#include "game/fitting/StageFit.h"
#include "game/gallery/GalleryDance.h"
#include "game/gallery/SaveCreatureButton.h"
#include "game/state/GameInfo.h"
#include "scenes/characters.h"
#include "scenes/dance_common.h"
#include "scenes/kit.h"
#include "scenes/scenes.h"
#include "game/state/SceneTable.h"

namespace scenes {

using namespace game;

namespace {

// Sizes are in canvas units. The row is as tall as a button plus its caption drop, 190 + 58 = 248,
// and the same 58 comes back as the layout's bottom padding, so a new drop moves both together.
constexpr float kControlSize = 190;
constexpr float kControlGap = 60;
constexpr float kCaptionDrop = 58;  // the caption hangs this far below its button

// The row of controls over the banner's place; the controls close up when one of them hides
// (the share control after a share), and the row rises when the banner is taller.
GameObject* ControlRow(zn::Transform* canvas, GameObject* banner_place) {
  // The width starts at 0 because the fitter below works it out; only the height of 248 is fixed
  // here. Without a banner place the row stays at this position, 12 above the banner's height.
  GameObject* row = kit::UiObject("DanceControls", canvas, kit::kBottom, {0, kit::kBannerHeight + 12},
                                  {0, kControlSize + kCaptionDrop});
  auto* layout = row->AddComponent<zn::HorizontalLayoutGroup>();
  layout->spacing = kControlGap;
  // Lifts the buttons off the bottom 58 units of the row, where the captions hang. Without it the
  // captions would stick out below the row and into the gap above the banner.
  layout->padding.bottom = int(kCaptionDrop);
  auto* fit = row->AddComponent<zn::ContentSizeFitter>();
  // The width follows the buttons that are showing, so the row shrinks when one is switched off.
  // The height must not be fitted, or it would no longer be the one set above.
  fit->fitWidth = true;
  fit->fitHeight = false;
  if (banner_place) {
    auto* clear = row->AddComponent<KeepClearAbove>();
    clear->below = zn::Ref<zn::RectTransform>(banner_place->GetComponent<zn::RectTransform>());
    // Same 12 as in the row's starting position, so the distance to the banner is the same in both
    // cases.
    clear->gap = 12;
  }
  return row;
}

// A round control with its picture, a caption under it and an optional video mark.
GameObject* Control(const std::string& name, GameObject* row, std::string_view plate, std::string_view icon,
                    zn::Color fallback, const std::string& caption) {
  // The position is left at zero because the row's layout group places its children; an offset
  // given here would not decide where the button ends up.
  GameObject* button =
      kit::MakeButton(name, &row->transform(), plate, kit::kCenter, {}, {kControlSize, kControlSize}, {}, fallback);
  GameObject* pic = kit::Icon("Icon", &button->transform(), icon, kit::kCenter, {0, 0}, {120, 120}, kit::colors::kWhite);
  // The picture covers the middle of the button, so it takes no pointer hits and leaves them to
  // the button's own plate.
  pic->GetComponent<zn::Image>()->raycastTarget = false;
  // Anchored to the button and not to the row, so the caption moves and hides with its control. At
  // 56 high it fits in the 58 units of bottom padding that the row keeps free.
  GameObject* label = kit::Label("Caption", &button->transform(), caption, 40, kit::kBottom, {0, -kCaptionDrop},
                                 {260, 56}, kit::colors::kWhite);
  auto* text = label->GetComponent<zn::Text>();
  text->outline = true;
  text->outlineColor = {0.2f, 0.1f, 0.3f, 0.8f};
  return button;
}

// Hangs the mark over the button's top right corner, 20 units out on both axes. The mark is
// returned for a caller that needs to switch it on and off; the dance control ignores it.
GameObject* VideoMark(const std::string& name, GameObject* control) {
  GameObject* mark = kit::Icon(name, &control->transform(), "UI/icon_video", kit::kTopRight, {20, 20}, {84, 84},
                               kit::colors::kOrange);
  mark->GetComponent<zn::Image>()->raycastTarget = false;
  kit::ShowsNetworkWait(mark);
  return mark;
}

// Makes a control act by giving it an operation of the wanted type. The three controls that use it
// share one manager, one hub and one characters panel, so they differ only in type and in the flag
// derived from it.
ButtonOperations_DanceScene* Operations(GameObject* control, int type, ButtonManager_DanceScene* manager,
                                        GameObject* hub, GameObject* characters) {
  auto* op = control->AddComponent<ButtonOperations_DanceScene>();
  op->type = type;
  // True for the dance and background changes, false for sharing. It matches the video marks:
  // BuildDance gives one to those two controls and none to the share button.
  op->reklamIster = type != ButtonOperations_DanceScene::kShare;
  op->manager = zn::Ref<ButtonManager_DanceScene>(manager);
  op->commonFunctions = zn::Ref<GameObject>(hub);
  op->CharactersPanel = zn::Ref<GameObject>(characters);
  return op;
}

// The creature stands between the control row and the top bar, whatever the screen's shape.
StageFit* FitStage(GameObject* characters, zn::Transform* canvas, GameObject* row) {
  // Nothing is drawn in this band; it only gives StageFit a rectangle whose place marks the upper
  // limit, as the control row marks the lower one.
  GameObject* top_bar = kit::UiObject("TopBand", canvas, kit::kTop, {0, 0}, {1080, kit::kTopBarHeight});
  auto* fit = characters->AddComponent<StageFit>();
  fit->floor = zn::Ref<zn::RectTransform>(row->GetComponent<zn::RectTransform>());
  fit->ceiling = zn::Ref<zn::RectTransform>(top_bar->GetComponent<zn::RectTransform>());
  return fit;
}

// Under the back button: the heart that keeps the creature and the film that records the dance.
constexpr float kKeepX = 20, kKeepSize = 150;
// The two tops are 180 apart and a button is 150 high, which leaves 30 between heart and film. A
// larger kKeepSize needs a lower kFilmY as well.
constexpr float kHeartY = -185, kFilmY = -365;

GameObject* KeepControl(const std::string& name, zn::Transform* canvas, float y, std::string_view icon,
                        zn::Color fallback) {
  return kit::MakeButton(name, canvas, icon, kit::kTopLeft, {kKeepX, y}, {kKeepSize, kKeepSize}, {}, fallback);
}

// Builds the heart together with all that its SaveCreatureButton refers to: the mark, the sound,
// the toast and two notices. The toast and the notices hang on the canvas and not on the heart, so
// they are placed independently of it.
void AddSaveButton(zn::Transform* canvas, IntializeSelectedParts* assembly, GameObject* characters) {
  GameObject* heart = KeepControl("SaveCreatureButton", canvas, kHeartY, "UI/icon_heart", kit::colors::kPink);
  auto* save = heart->AddComponent<SaveCreatureButton>();
  GameObject* mark = kit::Icon("SavedMark", &heart->transform(), "UI/check", kit::kBottomRight, {12, -8}, {72, 72},
                               kit::colors::kGreen);
  mark->GetComponent<zn::Image>()->raycastTarget = false;
  GameObject* sound = GameObject::Create("KeptSound", &heart->transform());
  auto* chime = sound->AddComponent<zn::AudioSource>();
  // The source must stay silent when the scene opens; it is there for the moment a creature is
  // kept.
  chime->playOnAwake = false;
  // If no sound file is found the source simply has no clip. The reference below is set either
  // way, so keptSound is never left unset here.
  if (!zn::Resources::FileFor("Audio/Unlock", ".ogg").empty()) chime->SetClip("Audio/Unlock");
  save->assembly = zn::Ref<IntializeSelectedParts>(assembly);
  save->savedMark = zn::Ref<GameObject>(mark);
  save->keptSound = zn::Ref<zn::AudioSource>(chime);
  // Starts 20 units right of the heart: 20 + 150 + 20 = 190.
  save->keptToast = zn::Ref<GameObject>(kit::Toast("KeptToast", canvas, zn::N_("Kept in My creatures!"), kit::kTopLeft,
                                                   {kKeepX + kKeepSize + 20, kHeartY - 15}, {560, 120}));
  // The 60 is plain text inside the message, not taken from a constant, so a different gallery
  // limit means editing this string and its translations.
  save->fullNotice = zn::Ref<GameObject>(
      kit::MakeNotice("GalleryFullPanel", canvas, zn::N_("Gallery full"),
                      zn::N_("My creatures holds 60 friends. Let one go there to keep a new one."), "UI/icon_gallery",
                      characters)
          .panel);
  save->failedNotice = zn::Ref<GameObject>(kit::MakeNotice("KeepFailedPanel", canvas, zn::N_("Oh no!"),
                                                           zn::N_("This creature could not be kept just now. Please try again."),
                                                           "UI/icon_heart", characters)
                                               .panel);
  save->CharactersPanel = zn::Ref<GameObject>(characters);
}

// Needs the finished StageFit, so FitStage has to run first. Adds the film button, its progress
// ring, a separate share button and the two result toasts.
void AddExportButton(zn::Transform* canvas, IntializeSelectedParts* assembly, StageFit* stage) {
  GameObject* film = KeepControl("ExportButton", canvas, kFilmY, "UI/icon_film", kit::colors::kSky);
  auto* recorder = film->AddComponent<ExportButton>();
  recorder->assembly = zn::Ref<IntializeSelectedParts>(assembly);
  recorder->stage = zn::Ref<StageFit>(stage);
  // The progress ring: twelve dots round the button, lit clockwise from the top.
  GameObject* ring = kit::UiObject("ProgressRing", &film->transform(), kit::kCenter, {0, 0}, {kKeepSize, kKeepSize});
  constexpr int kDots = 12;
  // 150 / 2 + 14 = 89. Dots 34 wide then reach from 72 to 106 from the centre, just touching the
  // button's edge at 75, and neighbours stand about 46 apart, so they don't overlap.
  constexpr float kRadius = kKeepSize / 2 + 14;
  for (int i = 0; i < kDots; ++i) {
    // The cast keeps the division from being done in whole numbers, which would give 0 for every
    // dot. Sine goes to x and cosine to y: dot 0 lands at (0, 89), the top, and dot 3, a quarter
    // turn on, at (89, 0), the right.
    float a = float(i) / kDots * 6.2831853f;
    GameObject* dot = kit::Icon("Dot" + std::to_string(i), &ring->transform(), "UI/ring_dot", kit::kCenter,
                                {kRadius * std::sin(a), kRadius * std::cos(a)}, {34, 34}, kit::colors::kWhite);
    auto* image = dot->GetComponent<zn::Image>();
    image->raycastTarget = false;
    // The order of this list is the order round the ring, so the dots have to be added clockwise
    // as the loop does.
    recorder->ringDots.emplace_back(image);
  }
  recorder->ring = zn::Ref<GameObject>(ring);
  // Spans x from 200 to 310, right of the film button that ends at 170.
  GameObject* share = kit::MakeButton("ShareFilmButton", canvas, "UI/icon_share", kit::kTopLeft,
                                      {kKeepX + kKeepSize + 30, kFilmY - 20}, {110, 110}, {}, kit::colors::kGreen);
  kit::FingerSized(share);
  recorder->shareButton = zn::Ref<GameObject>(share);
  // Starts at 330, past the share button's right edge, so the two can be on screen together. The
  // failure toast below starts at 190 and lies over that button's place instead.
  recorder->doneToast = zn::Ref<GameObject>(kit::Toast("FilmDoneToast", canvas, zn::N_("Your film is in Pictures!"),
                                                       kit::kTopLeft, {kKeepX + kKeepSize + 160, kFilmY - 15},
                                                       {640, 120}));
  recorder->failedToast = zn::Ref<GameObject>(kit::Toast("FilmFailedToast", canvas, zn::N_("Oops! No film this time."),
                                                         kit::kTopLeft, {kKeepX + kKeepSize + 20, kFilmY - 15},
                                                         {640, 120}));
}

}  // namespace

// Builds the scene from back to front, and later steps use what earlier ones return: the assembly
// feeds the manager, the heart and the film, the banner place positions the control row, and the
// row in turn is the floor for the stage. Moving a step means checking these links.
void BuildDance() {
  kit::Root root = kit::CreateRoot(kit::colors::kPurple);
  kit::CommonOptions options;
  options.scene_number = game::kDanceScene;
  options.settings_position = kit::kBesideBackButton;
  kit::Common common = kit::AddCommon(root, options);

  // Behind the world: the background picture over the whole screen, in its own colours.
  int shown = GameInfo::DanceBackgroundIndex;
  // Stays null when the index is negative or past the end of the list, for example 4 with four
  // backgrounds; Backdrop then gets no picture, only the sky colour.
  std::shared_ptr<zn::Sprite> picture;
  if (shown >= 0 && shown < int(GameInfo::DanceBackgrounds.size())) picture = GameInfo::DanceBackgrounds[size_t(shown)];
  GameObject* background = kit::Backdrop("danceBackground", &root.back->transform(), picture, kit::colors::kSky);
  common.functions->danceBackground = zn::Ref<GameObject>(background);

  // The stage: every character object on one point, dancing the starting dance.
  GameObject* characters = GameObject::Create("CharactersPanel");
  kit::CharacterOptions character_options;
  // The builder flag stays false, so the layers are not lowered and the face parts get no
  // colliders or Draggers.
  character_options.dance = true;
  std::vector<GameObject*> objects = kit::BuildCharacters(&characters->transform(), character_options);

  GameObject* dance_manager = GameObject::Create("DanceManager");
  // The same assembly goes to the manager, the heart and the film button, so all three work on one
  // creature.
  IntializeSelectedParts* assembly = AddDanceAssembly(dance_manager, objects);
  // A creature from the gallery dances the dance it was kept with.
  if (GalleryDance::active) assembly->PlayDance(GalleryDance::dance);
  auto* manager = dance_manager->AddComponent<ButtonManager_DanceScene>();
  manager->bodyParts = zn::Ref<IntializeSelectedParts>(assembly);
  manager->commonFunctions = zn::Ref<GameObject>(common.hub);
  manager->CharactersPanel = zn::Ref<GameObject>(characters);

  auto* links = GameObject::Create("DanceSceneController")->AddComponent<DanceSceneController>();

  AddDanceSongs(common.music);

  // The controls.
  GameObject* row = ControlRow(&root.front->transform(), common.banner_place);
  GameObject* dance = Control("ChangeDanceButton", row, "UI/button_pink", "UI/icon_dance", kit::colors::kPink, zn::N_("Dance"));
  VideoMark("AdIconDance", dance);
  Operations(dance, ButtonOperations_DanceScene::kChangeDance, manager, common.hub, characters);

  GameObject* change_background =
      Control("ChangeBackgroundButton", row, "UI/button_blue", "UI/icon_background", kit::colors::kPurple, zn::N_("Scene"));
  GameObject* mark = VideoMark("AdIconBackGround", change_background);
  // Sets the starting state from the counter: hidden at 0, 1 and 2, showing from 3 on. The
  // reference handed over next lets the common functions reach the mark after the build.
  mark->SetActive(GameInfo::backgroundChangeCounter > 2);
  common.functions->AdIconBackGround = zn::Ref<GameObject>(mark);
  Operations(change_background, ButtonOperations_DanceScene::kChangeBackground, manager, common.hub, characters);

  GameObject* share = Control("ShareButton", row, "UI/button_green", "UI/icon_share", kit::colors::kGreen, zn::N_("Share"));
  Operations(share, ButtonOperations_DanceScene::kShare, manager, common.hub, characters);
  manager->shareButton = zn::Ref<GameObject>(share);
  // Above the controls, where the player's eyes are after the tap.
  manager->shareFailedToast = zn::Ref<GameObject>(
      kit::Toast("ShareFailedToast", &root.front->transform(), zn::N_("Oops! No picture to share this time."), kit::kBottom,
                 {0, kit::kBannerHeight + kControlSize + kCaptionDrop + 120}, {820, 120}));

  // Both listeners below capture this reference by value and test it on every tap, so a tap that
  // comes when the controller is gone does nothing. A raw pointer could not be tested that way.
  zn::Ref<DanceSceneController> links_ref(links);
  GameObject* garden = Control("GardenButton", row, "UI/button_orange", "UI/icon_garden", kit::colors::kOrange, zn::N_("Garden"));
  // The garden control has no operation component; its tap goes straight to the scene controller,
  // as the back button's does.
  garden->GetComponent<zn::Button>()->onClick.AddListener([links_ref] {
    if (links_ref) links_ref->GardenDance();
  });

  kit::BackButton(&root.front->transform(), [links_ref] {
    if (links_ref) links_ref->Back();
  });
  AddSaveButton(&root.front->transform(), assembly, characters);
  // Has to come after the row, which it takes as its floor, and before the film button, which
  // keeps the result.
  StageFit* stage = FitStage(characters, &root.front->transform(), row);
  AddExportButton(&root.front->transform(), assembly, stage);

  auto* party = GameObject::Create("DanceStartCelebration")->AddComponent<DanceStartCelebration>();
  party->canvas = zn::Ref<GameObject>(root.front);
  party->controls = zn::Ref<GameObject>(row);

  // The characters did not exist yet when AddCommon ran, so the common part is given them here.
  kit::SetCharactersPanel(common, characters);
  kit::RaisePopups(common);
}

}  // namespace scenes
