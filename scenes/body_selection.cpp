// The builder "BodySelection": the five steps with their indicators, the character panel with
// the fifteen characters stacked in it, the drag hint and the scale slider, the scrolling part
// lists, the step buttons, and the standard coin, settings, music and banner objects.
#include <algorithm>
#include <functional>
#include <string>

#include "engine/audio/audio.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "engine/services/input.h"
#include "engine/services/translations.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game/builder/Animation_SelectedButton.h"
#include "game/builder/BodyPartSelectOperation.h"
#include "game/builder/BodySelectionManager.h"
#include "game/builder/ChosenMark.h"
#include "game/builder/ColorSelectedButon.h"
#include "game/builder/ColourPalette.h"
#include "game/builder/CreatureHistory.h"
#include "game/builder/IleriGeriButonOperations.h"
#include "game/builder/PartListIntro.h"
#include "game/builder/PartGesture.h"
#include "game/builder/PartTurner.h"
#include "game/builder/PointingHand.h"
#include "game/builder/PartUnlockCelebration.h"
#include "game/builder/SoundEffectSelections.h"
#include "game/builder/SurpriseCreature.h"
#include "game/builder/TapToPlace.h"
#include "game/builder/TextAnimationDragMove.h"
#include "game/builder/ZoomHandler.h"
#include "game/common/PartColours.h"
#include "game/fitting/FigureFit.h"
#include "game/fitting/KeepClearAbove.h"
#include "game/fitting/PartListsFit.h"
#include "game/fitting/WideStage.h"
#include "game/menus/settings/SettingsPanelKapat.h"
#include "scenes/characters.h"
#include "scenes/kit.h"
#include "scenes/prompts.h"
#include "scenes/scenes.h"
#include "game/state/SceneTable.h"

namespace scenes {

using namespace game;

namespace {

constexpr float kPartCell = 180;
constexpr float kPartSpacing = 22;
constexpr float kListHeight = 210;
// Centre-relative heights of the middle band (the camera looks at the canvas centre).
constexpr float kPanelCentreY = 80, kPanelHeight = 1030;
constexpr float kHintY = -395;
constexpr float kControlsY = -490;
constexpr float kStepBarY = 715;
// The builder's extras sit in the character panel's corners and along its sides, clear of the
// widest head (about 360 units either side at the head close-up) and of the step bar above.
constexpr float kToolSize = 130;  // 48 dp on a 1080-wide phone: room for a small finger
constexpr float kSideX = 445;
// Where face parts are dragged and placed ("PSBContainerPanel"): the panel between the colour
// columns, under the corner buttons and over the step controls, so no control lies over it.
constexpr float kFaceHalfWidth = kSideX - kToolSize / 2 - 10, kFaceTopY = 430, kFaceBottomY = -420;
constexpr float kCornerY = kPanelCentreY + kPanelHeight / 2 - 75;
constexpr float kSwatchTopY = 360, kSwatchSpacing = 145;
constexpr float kTurnX = 305;  // either side of the slider, between it and the step buttons
constexpr float kSliderWidth = 460, kTrackWidth = 300;

const char* const kStepNames[5] = {"head", "eyes", "mouth", "ears", "body"};
const char* const kStepTitles[5] = {zn::N_("Head"), zn::N_("Eyes"), zn::N_("Mouth"), zn::N_("Ears"), zn::N_("Body")};

struct Layout {
  kit::Root root;
  kit::Common common;
  BodySelectionManager* manager = nullptr;
  GameObject* characters = nullptr;
  CreatureHistory* history = nullptr;
  GameObject* character_clip = nullptr;
  GameObject* panel = nullptr;  // "PSBContainerPanel", where face parts go
  GameObject* frame = nullptr;  // the panel's frame the character shows in
  PartListIntro* intro = nullptr;
  PartTurner* turner = nullptr;
};

void BuildBackground(Layout& l) {
  zn::Transform* back = &l.root.back->transform();
  GameObject* bg = kit::Stretch("Background", back);
  kit::AddImage(bg, "", colors::kSky)->raycastTarget = false;
  bg->AddComponent<zn::FillScreen>();
  GameObject* frame = kit::Box("PanelFrame", back, kit::kCenter, {0, kPanelCentreY}, {1020, kPanelHeight},
                               zn::Color{1, 1, 1, 0.5f}, "UI/panel_white");
  frame->GetComponent<zn::Image>()->raycastTarget = false;
  // The figure shows inside the panel's frame only.
  l.character_clip = kit::Stretch("CharacterClip", &frame->transform(), 10);
  GameObject* face = kit::UiObject("PSBContainerPanel", back, kit::kCenter, {0, (kFaceTopY + kFaceBottomY) / 2},
                                   {2 * kFaceHalfWidth, kFaceTopY - kFaceBottomY});
  kit::AddImage(face, "", zn::Color{1, 1, 1, 0})->raycastTarget = false;
  l.panel = face;
  l.frame = frame;
}

void BuildCharacters(Layout& l) {
  l.characters = GameObject::Create("CharactersPanel");
  // Drawn inside the panel only; on the body step the stage shrinks until the whole figure fits
  // it (the framings themselves, each character's own scale and place, are the builder's).
  zn::Ref<zn::RectTransform> inside(l.character_clip->GetComponent<zn::RectTransform>());
  l.characters->AddComponent<zn::SpriteClipRect>()->area = inside;
  l.characters->AddComponent<FigureFit>()->area = inside;
  kit::CharacterOptions options;
  options.builder = true;
  for (GameObject* character : kit::BuildCharacters(&l.characters->transform(), options)) {
    // The head close-up framing; the builder changes it only on the body step.
    character->transform().SetLocalScale({1.3f, 1.3f, 0});
    character->transform().SetPosition({0, -5.4f, 0});
    l.manager->psbObjects.emplace_back(character);
  }
}

void BuildSounds(Layout& l) {
  GameObject* go = GameObject::Create("SelectionSounds");
  auto* sounds = go->AddComponent<SoundEffectSelections>();
  for (int k = 0; k < 10; ++k) {
    auto* source = go->AddComponent<zn::AudioSource>();
    source->playOnAwake = false;
    std::string path = "Audio/Select" + std::to_string(k);
    if (!zn::Resources::FileFor(path, ".ogg").empty()) source->SetClip(path);
    sounds->soundEffects.emplace_back(source);
  }
  l.manager->soundEffectSelections = zn::Ref<SoundEffectSelections>(sounds);
}

void BuildStepBar(Layout& l) {
  // Held to the middle band, so on tall screens the steps stay right above the character.
  GameObject* bar = kit::UiObject("StepBar", &l.root.front->transform(), kit::kCenter, {0, kStepBarY}, {880, 230});
  GameObject* plate = kit::Box("StepPlate", &bar->transform(), kit::kCenter, {0, -50}, {880, 124},
                               zn::Color{1, 1, 1, 0.55f}, "UI/button_white");
  plate->GetComponent<zn::Image>()->raycastTarget = false;
  for (int k = 0; k < 5; ++k) {
    std::string n = std::to_string(k);
    std::string step = kStepNames[k];
    Vec2 at{(k - 2) * 170.f, -50};
    // The bubble names the current step above its icon; the check marks a step already passed.
    GameObject* bubble = kit::Icon("StepBubble" + n, &bar->transform(), "UI/step_bubble_wide", kit::kCenter,
                                   at + Vec2{0, 108}, {150, 102}, colors::kGold);
    kit::Label("Name", &bubble->transform(), kStepTitles[k], 34, kit::kCenter, {0, 14}, {132, 58});
    GameObject* white = kit::Icon("StepWhite" + n, &bar->transform(), "UI/step_" + step + "_white", kit::kCenter, at,
                                  {104, 104}, colors::kWhite);
    GameObject* green = kit::Icon("StepGreen" + n, &bar->transform(), "UI/step_" + step + "_green", kit::kCenter, at,
                                  {118, 118}, colors::kGreen);
    GameObject* check = kit::Icon("StepCheck" + n, &bar->transform(), "UI/check", kit::kCenter, at + Vec2{42, -38},
                                  {52, 52}, colors::kGreen);
    for (GameObject* go : {bubble, white, green, check}) go->GetComponent<zn::Image>()->raycastTarget = false;
    // The icon takes presses: a passed step's takes the builder back to it.
    GameObject* press = kit::UiObject("Step" + n, &bar->transform(), kit::kCenter, at, {120, 120});
    kit::AddImage(press, "", zn::Color{1, 1, 1, 0});
    kit::FingerSized(press);
    zn::Ref<BodySelectionManager> manager(l.manager);
    press->AddComponent<zn::Button>()->onClick.AddListener([manager, k] {
      if (BodySelectionManager* m = manager.get()) m->BackToStep(k);
    });
    l.manager->secimAsamasiBaloncukList[k] = zn::Ref<GameObject>(bubble);
    l.manager->secimAsamasiBeyazList[k] = zn::Ref<GameObject>(white);
    l.manager->secimAsamasiYesilList[k] = zn::Ref<GameObject>(green);
    l.manager->checkList[k] = zn::Ref<GameObject>(check);
  }
}

void BuildHint(Layout& l) {
  GameObject* hint = kit::Label("DragAndMoveText", &l.root.front->transform(), zn::N_("Drag it to move it!"), 52, kit::kCenter,
                                {0, kHintY}, {900, 80}, colors::kInk);
  auto* label = hint->GetComponent<zn::Text>();
  label->outline = true;
  label->outlineColor = zn::Color{1, 1, 1, 0.9f};
  auto* fade = hint->AddComponent<TextAnimationDragMove>();
  fade->hintLabel = zn::Ref<zn::Text>(label);
  l.manager->DragAndMoveText = zn::Ref<GameObject>(hint);
}

void BuildSlider(Layout& l) {
  zn::Transform* canvas = &l.root.front->transform();
  GameObject* go = kit::UiObject("ZoomSlider", canvas, kit::kCenter, {0, kControlsY}, {kSliderWidth, 110});
  // A small and a big dot at the two ends say which way makes the part smaller.
  GameObject* small = kit::Icon("SmallIcon", &go->transform(), "UI/icon_star", kit::kLeft, {20, 0}, {44, 44},
                                colors::kPurple);
  GameObject* big = kit::Icon("BigIcon", &go->transform(), "UI/icon_star", kit::kRight, {-4, 0}, {80, 80},
                              colors::kPurple);
  small->GetComponent<zn::Image>()->raycastTarget = false;
  big->GetComponent<zn::Image>()->raycastTarget = false;
  GameObject* area = kit::UiObject("SlideArea", &go->transform(), kit::kCenter, {0, 0}, {kTrackWidth, 110});
  GameObject* track = kit::Box("Background", &area->transform(), kit::kCenter, {0, 0}, {kTrackWidth, 48},
                               colors::kWhite, "UI/slider_track");
  track->GetComponent<zn::Image>()->raycastTarget = true;
  // The fill stretches over the height of its own area, the track's.
  GameObject* fill_area = kit::UiObject("FillArea", &area->transform(), kit::kCenter, {0, 0}, {kTrackWidth, 48});
  GameObject* fill = kit::Box("Fill", &fill_area->transform(), kit::kLeft, {0, 0}, {kTrackWidth / 2, 48},
                              colors::kWhite, "UI/slider_fill");
  GameObject* handle = kit::Icon("Handle", &area->transform(), "UI/slider_knob", kit::kCenter, {0, 0}, {96, 96},
                                 colors::kOrange);
  // The slider stretches the fill and the handle over their areas' heights.
  fill->GetComponent<zn::RectTransform>()->SetAnchors({0, 0}, {0.5f, 1});
  fill->GetComponent<zn::RectTransform>()->SetSizeDelta({0, 0});
  handle->GetComponent<zn::RectTransform>()->SetAnchors({0.5f, 0}, {0.5f, 1});
  handle->GetComponent<zn::RectTransform>()->SetSizeDelta({96, -14});
  // A press anywhere along the slider moves it, over a finger's height.
  kit::AddImage(go, "", zn::Color{1, 1, 1, 0});
  kit::FingerSized(go);
  auto* slider = go->AddComponent<zn::Slider>();
  slider->SetMinValue(0.35f);
  slider->SetMaxValue(1.65f);
  slider->SetValueWithoutNotify(1);
  slider->fillRect = zn::Ref<zn::RectTransform>(fill->GetComponent<zn::RectTransform>());
  slider->handleRect = zn::Ref<zn::RectTransform>(handle->GetComponent<zn::RectTransform>());
  slider->handleSlideArea = zn::Ref<zn::RectTransform>(area->GetComponent<zn::RectTransform>());
  go->AddComponent<ZoomHandler>()->slider = zn::Ref<zn::Slider>(slider);
  l.manager->ZoomSlider = zn::Ref<GameObject>(go);
}

GameObject* StepButton(Layout& l, const std::string& name, std::string_view sprite, Vec2 pos, Vec2 size, int type,
                       zn::Color fallback, const std::string& caption) {
  GameObject* go = kit::MakeButton(name, &l.root.front->transform(), sprite, kit::kCenter, pos, size, {}, fallback,
                                   caption);
  auto* step = go->AddComponent<IleriGeriButonOperations>();
  step->manager = zn::Ref<BodySelectionManager>(l.manager);
  step->type = type;
  return go;
}

void BuildStepButtons(Layout& l) {
  l.manager->geriButon = zn::Ref<GameObject>(
      StepButton(l, "BackButton", "UI/icon_back", {-450, kControlsY}, {130, 130}, -1, colors::kOrange, ""));
  l.manager->ileriButon = zn::Ref<GameObject>(
      StepButton(l, "ForwardButton", "UI/icon_forward", {450, kControlsY}, {130, 130}, 1, colors::kGreen, ""));
  l.manager->doneButon = zn::Ref<GameObject>(
      StepButton(l, "DoneButton", "UI/button_green", {330, kControlsY}, {360, 130}, 0, colors::kGreen, zn::N_("Dance!")));
}

GameObject* Badge(const std::string& name, zn::Transform* parent, std::string_view icon, const std::string& text,
                  zn::Color plate) {
  GameObject* badge = kit::Icon(name, parent, icon, kit::kTopRight, {14, 14}, {92, 92}, plate);
  badge->GetComponent<zn::Image>()->raycastTarget = false;
  // The lock pictures carry their own price; a plain plate needs the label.
  if (!text.empty() && !badge->GetComponent<zn::Image>()->sprite) {
    auto* label = kit::Label("Price", &badge->transform(), text, 40, kit::kRight, {-10, 2}, {64, 60}, colors::kWhite)
                      ->GetComponent<zn::Text>();
    label->outline = true;
  }
  badge->SetActive(false);
  return badge;
}

GameObject* PartButton(Layout& l, zn::Transform* list, int step, int index) {
  GameObject* go = kit::UiObject("Part" + std::to_string(index), list, kit::kLeft, {}, {kPartCell, kPartCell});
  kit::AddImage(go, "UI/part_button", colors::kWhite);
  auto* button = go->AddComponent<zn::Button>();
  kit::Icon("Thumb", &go->transform(), "Thumbs/" + std::to_string(step) + "/" + std::to_string(index), kit::kCenter,
            {0, 4}, {kPartCell - 24, kPartCell - 24}, zn::Color{0.85f, 0.85f, 0.9f, 1})
      ->GetComponent<zn::Image>()
      ->raycastTarget = false;
  Badge("GetWithCoinPanel", &go->transform(), "UI/lock_coin", "30", colors::kGold);
  kit::ShowsNetworkWait(Badge("GetWithAdsPanel", &go->transform(), "UI/lock_video", "", colors::kPurple));

  auto* part = go->AddComponent<BodyPartSelectOperation>();
  part->manager = zn::Ref<BodySelectionManager>(l.manager);
  part->bodyPartType = step + 1;
  part->partIndex = index;
  GameObject* tick = kit::Icon("ChosenMark", &go->transform(), "UI/check", kit::kBottomLeft, {-8, -8}, {66, 66},
                               colors::kGreen);
  tick->GetComponent<zn::Image>()->raycastTarget = false;
  tick->SetActive(false);
  auto* chosen = go->AddComponent<ChosenMark>();
  chosen->part = zn::Ref<BodyPartSelectOperation>(part);
  chosen->mark = zn::Ref<GameObject>(tick);
  zn::Ref<BodyPartSelectOperation> ref(part);
  // A tapped part glides to the middle of the list, bringing its neighbours into view: a child
  // reaches the whole list by tapping, without dragging it.
  zn::GameObject* view = l.manager->BodyPartsScrollView.get();
  zn::Ref<zn::ScrollRect> scroll(view ? view->GetComponent<zn::ScrollRect>() : nullptr);
  zn::Ref<zn::RectTransform> rect(go->GetComponent<zn::RectTransform>());
  button->onClick.AddListener([ref, scroll, rect] {
    if (auto* p = ref.get()) p->ButtonClick();
    if (zn::ScrollRect* s = scroll.get()) s->CenterOn(rect.get());
  });
  go->AddComponent<PartUnlockCelebration>()->part = zn::Ref<BodyPartSelectOperation>(part);
  auto* pulse = go->AddComponent<Animation_SelectedButton>();
  pulse->button = zn::Ref<zn::Button>(button);
  pulse->SetEnabled(false);  // enabled it would shrink an unselected button to nothing
  go->AddComponent<ColorSelectedButon>();
  return go;
}

void BuildPartLists(Layout& l) {
  GameObject* view = kit::UiObject("BodyPartsScrollView", &l.root.front->transform(), kit::kBottom, {}, {});
  auto* rect = view->GetComponent<zn::RectTransform>();
  // Held to the middle with the character and its controls, just above the banner place on a
  // 9:16 screen: on taller screens the extra height goes below the list, not inside the group.
  rect->SetAnchors({0, 0.5f}, {1, 0.5f});
  rect->SetPivot({0.5f, 0});
  rect->SetSizeDelta({0, kListHeight + 20});
  rect->SetAnchoredPosition({0, -960 + kit::kBannerHeight + 4});
  kit::AddImage(view, "UI/white", zn::Color{1, 1, 1, 0.4f});
  view->AddComponent<zn::RectMask2D>();
  // Where the banner is taller than its place (small windows, landscape) the strip rises over it
  // and, to stay under the step controls, grows smaller.
  GameObject* controls = nullptr;
  if (l.common.banner_place) {
    controls = kit::UiObject("StepControlsBand", &l.root.front->transform(), kit::kCenter, {0, kControlsY},
                                         {1080, 130});
    auto* clear = view->AddComponent<KeepClearAbove>();
    clear->below = zn::Ref<zn::RectTransform>(l.common.banner_place->GetComponent<zn::RectTransform>());
    clear->ceiling = zn::Ref<zn::RectTransform>(controls->GetComponent<zn::RectTransform>());
    clear->gap = 4;
  }
  auto* scroll = view->AddComponent<zn::ScrollRect>();
  scroll->horizontal = true;
  scroll->vertical = false;
  l.manager->BodyPartsScrollView = zn::Ref<GameObject>(view);
  // A landscape window puts the lists beside the character; a tall phone makes them taller.
  auto* beside = view->AddComponent<PartListsFit>();
  beside->scroll = zn::Ref<zn::ScrollRect>(scroll);
  beside->keepClear = zn::Ref<KeepClearAbove>(view->GetComponent<KeepClearAbove>());
  if (l.common.banner_place)
    beside->bannerPlace = zn::Ref<zn::RectTransform>(l.common.banner_place->GetComponent<zn::RectTransform>());
  if (controls) beside->ceiling = zn::Ref<zn::RectTransform>(controls->GetComponent<zn::RectTransform>());
  beside->besideX = 1020 / 2 + 40;
  beside->topGap = kit::kTopBarHeight + 20;
  beside->cell = kPartCell;
  beside->spacing = kPartSpacing;

  const float width = 15 * kPartCell + 14 * kPartSpacing + 2 * 24;
  for (int step = 0; step < 5; ++step) {
    GameObject* list = kit::UiObject("PartList" + std::to_string(step), &view->transform(), kit::kLeft, {0, 0},
                                     {width, kListHeight});
    auto* row = list->AddComponent<zn::HorizontalLayoutGroup>();
    row->spacing = kPartSpacing;
    row->padding = {24, 24, int((kListHeight - kPartCell) / 2), int((kListHeight - kPartCell) / 2)};
    // Beside the character (a landscape window) the same parts stand in a grid instead.
    list->AddComponent<zn::GridLayoutGroup>()->SetEnabled(false);
    auto* fitter = list->AddComponent<zn::ContentSizeFitter>();
    fitter->fitWidth = true;
    fitter->fitHeight = false;
    for (int i = 0; i < kit::kCharacterCount; ++i) PartButton(l, &list->transform(), step, i);
    list->SetActive(step == 0);  // the lists of the later steps start hidden
    l.manager->contentlist_Objects[step] = zn::Ref<GameObject>(list);
    beside->lists[size_t(step)] = zn::Ref<GameObject>(list);
  }
  // The head list bounces in and a hint asks for a head. The pointing hand that shows the way
  // to the first part starts from the intro's onShown.
  GameObject* hint = kit::Label("PickHeadHint", &l.root.front->transform(), zn::N_("Pick a head!"), 84, kit::kCenter,
                                {0, kPanelCentreY + 40}, {900, 140}, colors::kInk);
  auto* hint_text = hint->GetComponent<zn::Text>();
  hint_text->outline = true;
  hint_text->outlineColor = zn::Color{1, 1, 1, 0.9f};
  hint_text->outlineWidth = 6;
  auto* intro = l.intro = GameObject::Create("PartListIntro")->AddComponent<PartListIntro>();
  intro->list = l.manager->contentlist_Objects[0];
  intro->hint = zn::Ref<GameObject>(hint);
  }

// A round button of the builder's extras (its click taps, as every button's does).
GameObject* ToolButton(Layout& l, const std::string& name, std::string_view sprite, Vec2 pos, float size,
                       zn::Color fallback, std::function<void()> action) {
  return kit::MakeButton(name, &l.root.front->transform(), sprite, kit::kCenter, pos, {size, size}, std::move(action),
                         fallback);
}

template <class C>
std::function<void()> Call(C* component, void (C::*method)()) {
  zn::Ref<C> ref(component);
  return [ref, method] {
    if (C* c = ref.get()) (c->*method)();
  };
}

// Eight colours and "as drawn" down the two sides of the character, as drawn first.
void BuildPalette(Layout& l, GameObject* tools) {
  auto* palette = tools->AddComponent<ColourPalette>();
  palette->manager = zn::Ref<BodySelectionManager>(l.manager);
  zn::Ref<ColourPalette> ref(palette);
  for (int k = 0; k < PartColours::kCount; ++k) {
    const bool left = k < 5;
    const int row = left ? k : k - 5;
    Vec2 at{left ? -kSideX : kSideX, kSwatchTopY - row * kSwatchSpacing};
    GameObject* button = ToolButton(l, "ColourButton" + std::to_string(k), "UI/swatch", at, kToolSize,
                                    PartColours::Swatch(k), [ref, k] {
                                      if (ColourPalette* p = ref.get()) p->Choose(k);
                                    });
    button->GetComponent<zn::Image>()->color = PartColours::Swatch(k);
    if (k == PartColours::kAsDrawn) {
      GameObject* picture = kit::Icon("Picture", &button->transform(), "", kit::kCenter, {0, 2}, {98, 98});
      auto* image = picture->GetComponent<zn::Image>();
      image->raycastTarget = false;
      image->preserveAspect = true;
      palette->asDrawnPicture = zn::Ref<zn::Image>(image);
    }
    kit::Icon("Shine", &button->transform(), "UI/swatch_shine", kit::kCenter, {0, 0}, {kToolSize, kToolSize},
              zn::Color{1, 1, 1, 0})
        ->GetComponent<zn::Image>()
        ->raycastTarget = false;
    GameObject* ring = kit::Icon("Ring", &button->transform(), "UI/swatch_ring", kit::kCenter, {0, 0},
                                 {kToolSize + 34, kToolSize + 34}, colors::kWhite);
    ring->GetComponent<zn::Image>()->raycastTarget = false;
    ring->SetActive(false);
    button->SetActive(false);  // shown once the step holds a part
    palette->buttons[size_t(k)] = zn::Ref<GameObject>(button);
  }
}

void BuildTurnButtons(Layout& l, GameObject* tools) {
  auto* turner = l.turner = tools->AddComponent<PartTurner>();
  turner->manager = zn::Ref<BodySelectionManager>(l.manager);
  turner->ZoomSlider = l.manager->ZoomSlider;
  zn::Ref<PartTurner> ref(turner);
  auto turn = [ref](int direction) {
    return [ref, direction] {
      if (PartTurner* t = ref.get()) t->TurnBy(direction);
    };
  };
  GameObject* left = ToolButton(l, "TurnLeftButton", "UI/icon_turn_left", {-kTurnX, kControlsY}, kToolSize,
                                colors::kPurple, turn(1));
  GameObject* right = ToolButton(l, "TurnRightButton", "UI/icon_turn_right", {kTurnX, kControlsY}, kToolSize,
                                 colors::kPurple, turn(-1));
  left->SetActive(false);
  right->SetActive(false);
  turner->TurnLeftButton = zn::Ref<GameObject>(left);
  turner->TurnRightButton = zn::Ref<GameObject>(right);
}

void BuildSurprise(Layout& l, GameObject* tools) {
  auto* surprise = tools->AddComponent<SurpriseCreature>();
  surprise->manager = zn::Ref<BodySelectionManager>(l.manager);
  auto* sound = tools->AddComponent<zn::AudioSource>();
  sound->playOnAwake = false;
  if (!zn::Resources::FileFor("Audio/Surprise", ".ogg").empty()) sound->SetClip("Audio/Surprise");
  surprise->sound = zn::Ref<zn::AudioSource>(sound);
  ToolButton(l, "SurpriseButton", "UI/icon_dice", {kSideX - 10, kCornerY - 10}, kToolSize + 20, colors::kPink,
             Call(surprise, &SurpriseCreature::Roll));
}

// Undo and start again in the upper left corner; start again asks first.
void BuildHistory(Layout& l, GameObject* tools) {
  auto* history = l.history = tools->AddComponent<CreatureHistory>();
  history->manager = zn::Ref<BodySelectionManager>(l.manager);
  history->CharactersPanel = zn::Ref<GameObject>(l.characters);
  history->UndoButton = zn::Ref<GameObject>(ToolButton(l, "UndoButton", "UI/icon_undo", {-kSideX, kCornerY},
                                                       kToolSize, colors::kPurple,
                                                       Call(history, &CreatureHistory::Undo)));
  history->StartAgainButton = zn::Ref<GameObject>(
      ToolButton(l, "StartAgainButton", "UI/icon_start_again", {-kSideX + kToolSize + 10, kCornerY}, kToolSize,
                 colors::kPink, Call(history, &CreatureHistory::AskStartAgain)));
}

// With an eyes, mouth or ears part on the face, a tap on the panel moves it there: no drag needed.
void BuildTapToPlace(Layout& l) {
  // Behind the world: a press on the part itself still drags it.
  l.panel->GetComponent<zn::Image>()->raycastTarget = true;
  l.panel->AddComponent<TapToPlace>()->manager = zn::Ref<BodySelectionManager>(l.manager);
}

// With a face part on the face, two fingers on the panel pinch, twist and move it.
void BuildPartGesture(Layout& l) {
  auto* gesture = l.panel->AddComponent<PartGesture>();
  gesture->manager = zn::Ref<BodySelectionManager>(l.manager);
  gesture->turner = zn::Ref<PartTurner>(l.turner);
}

// The hand that shows what to do next; over the builder's controls, under its pop-ups.
void BuildPointingHand(Layout& l) {
  GameObject* picture = kit::Icon("PointingHand", &l.root.front->transform(), "UI/hand", kit::kCenter, {}, {190, 228},
                                  colors::kWhite);
  picture->GetComponent<zn::Image>()->raycastTarget = false;
  auto* rect = picture->GetComponent<zn::RectTransform>();
  rect->SetPivot({70.f / 200, 1 - 18.f / 240});  // the fingertip of the picture
  auto* hand = GameObject::Create("PointingHandGuide")->AddComponent<PointingHand>();
  hand->manager = zn::Ref<BodySelectionManager>(l.manager);
  hand->hand = zn::Ref<zn::RectTransform>(rect);
  hand->listIntro = zn::Ref<PartListIntro>(l.intro);
}

void BuildStartAgainQuestion(Layout& l, CreatureHistory* history) {
  kit::Popup question = kit::MakePopup("StartAgainPanel", &l.root.front->transform(), zn::N_("Start again?"),
                                       zn::N_("Clear this creature and make a new one?"), {860, 700});
  question.closer->CharactersPanel = zn::Ref<GameObject>(l.characters);
  zn::Transform* card = &question.card->transform();
  // As every question of the game: the answer that takes something away is orange, keeping is green.
  kit::MakeButton("YesButton", card, "UI/button_orange", kit::kBottom, {-190, 70}, {330, 150},
                  Call(history, &CreatureHistory::StartAgain), colors::kOrange, zn::N_("Yes"));
  kit::MakeButton("NoButton", card, "UI/button_green", kit::kBottom, {190, 70}, {330, 150},
                  Call(history, &CreatureHistory::KeepCreature), colors::kGreen, zn::N_("No"));
  history->StartAgainPanel = zn::Ref<GameObject>(question.panel);
}

// A way home from every step without the system's back key (some phones and browsers have
// none): the back key's own action, beside the settings button and clear of the step bar.
void BuildHomeButton(Layout& l) {
  GameObject* home = kit::MakeButton("HomeButton", &l.root.front->transform(), "UI/icon_home", kit::kTopLeft,
                                     {165, -28}, {100, 100}, [] { zn::Input::PressBack(); }, colors::kGreen);
  kit::FingerSized(home);
}

// On an upright tablet the character grows into the room at the sides, its panel and side
// buttons spreading with it.
void BuildWideStage(Layout& l) {
  auto* wide = kit::UiObject("WideStage", &l.root.front->transform(), kit::kCenter, {}, {0, 0})
                   ->AddComponent<WideStage>();
  wide->camera = zn::Ref<zn::Camera>(l.root.camera->GetComponent<zn::Camera>());
  std::vector<std::string> side = {"UndoButton", "StartAgainButton", "SurpriseButton"};
  for (int k = 0; k < PartColours::kCount; ++k) side.push_back("ColourButton" + std::to_string(k));
  for (const auto& child : l.root.front->transform().children())
    if (std::find(side.begin(), side.end(), child->name()) != side.end())
      wide->spread.emplace_back(child->GetComponent<zn::RectTransform>());
  for (GameObject* go : {l.frame, l.panel}) wide->widened.emplace_back(go->GetComponent<zn::RectTransform>());
  wide->outerEdge = kSideX + kToolSize / 2;
}

void BuildExtras(Layout& l) {
  GameObject* tools = GameObject::Create("BuilderTools");
  BuildPalette(l, tools);
  BuildTurnButtons(l, tools);
  BuildSurprise(l, tools);
  BuildHistory(l, tools);
}

}  // namespace

void BuildBodySelection() {
  Layout l;
  l.root = kit::CreateRoot(colors::kSky);
  kit::CommonOptions options;
  options.scene_number = game::kBuilderScene;
  l.common = kit::AddCommon(l.root, options);
  BuildBackground(l);
  // The builder's object comes before the characters so its creation sees the whole scene wired.
  GameObject* builder = GameObject::Create("BodySelectionManager");
  l.manager = builder->AddComponent<BodySelectionManager>();
  BuildCharacters(l);
  BuildSounds(l);
  BuildStepBar(l);
  BuildHint(l);
  BuildSlider(l);
  BuildStepButtons(l);
  BuildPartLists(l);
  BuildExtras(l);
  BuildHomeButton(l);
  BuildWideStage(l);
  BuildTapToPlace(l);
  BuildPartGesture(l);
  BuildPointingHand(l);
  kit::SetCharactersPanel(l.common, l.characters);
  // The rate prompt, asked each time the builder starts.
  prompts::AddRatePrompt(&l.root.front->transform(), l.characters, l.common.scene_number_setter);
  BuildStartAgainQuestion(l, l.history);
  kit::RaisePopups(l.common);
}

}  // namespace scenes
