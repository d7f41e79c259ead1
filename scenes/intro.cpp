// The home screen: loading sequence on the first visit, then the logo, the ever-changing intro
// character over a recolouring background, the swaying flag, the turning sunburst, the pulsing
// start button, "My creatures", settings, rating, coins, the banner's place and the exit prompts.
#include "engine/core/scene.h"
#include "engine/services/translations.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game/common/ColorChanger.h"
#include "game/common/CommonFunctions.h"
#include "game/fitting/FullScreenBack.h"
#include "game/fitting/KeepClearAbove.h"
#include "game/gallery/GalleryDance.h"
#include "game/menus/FlagAnimation.h"
#include "game/menus/IntroPageLoading.h"
#include "game/menus/OyundanCikisManager.h"
#include "game/menus/PSBLayerRandomizer.h"
#include "game/menus/RotationAnimation.h"
#include "game/menus/StartButtonAnimation.h"
#include "game/menus/settings/SettingsController.h"
#include "scenes/characters.h"
#include "scenes/kit.h"
#include "scenes/prompts.h"
#include "scenes/scenes.h"
#include "game/state/SceneTable.h"

namespace scenes {

using namespace game;

namespace {

// A picture the size of the screen (fitted to its shape on every size change), centred; the
// picture covers it without being stretched.
GameObject* FullScreenPicture(const std::string& name, zn::Transform* parent, std::string_view sprite, zn::Color color) {
  GameObject* go = kit::UiObject(name, parent, kit::kCenter, {0, 0}, {1080, 1920});
  auto* image = kit::AddImage(go, sprite, color);
  image->raycastTarget = false;
  image->cover = true;
  go->AddComponent<FullScreenBack>();
  go->AddComponent<zn::FillScreen>();
  return go;
}

struct Backdrop {
  zn::Image* recoloured = nullptr;
};

Backdrop AddBackdrop(zn::Transform* back) {
  Backdrop b;
  GameObject* bg = FullScreenPicture("Background", back, "UI/intro_background", colors::kWhite);
  b.recoloured = bg->GetComponent<zn::Image>();
  // A pale veil keeps any random colour soft behind the characters.
  FullScreenPicture("BackgroundVeil", back, "", zn::Color{1, 1, 1, 0.45f});
  // Eighteen pale rays, fading out from the middle, that turn for ever.
  GameObject* sun = kit::UiObject("TurningElement", back, kit::kCenter, {0, 60}, {1693, 1693});
  auto* rays = sun->AddComponent<zn::RayBurst>();
  rays->count = 18;
  rays->share = 0.5f;
  rays->fadeFrom = 60.f / 510;
  rays->color = zn::Color{1, 0.953f, 0.69f, 0.9f * 0.55f};
  // Turning 40° a second, they move on 30 times a second: the screen is drawn half as often.
  rays->turnStep = 1.f / 15;
  sun->AddComponent<RotationAnimation>();
  return b;
}

GameObject* AddIntroCharacters(zn::Image* background) {
  GameObject* holder = GameObject::Create("PSBLayerRandomizer");
  holder->transform().SetLocalPosition({0, -6.1f, 0});
  holder->transform().SetLocalScale({1.15f, 1.15f, 1});
  auto* randomizer = holder->AddComponent<PSBLayerRandomizer>();
  for (GameObject* c : kit::BuildCharacters(&holder->transform(), {}))
    randomizer->psbObjects.push_back(Ref<GameObject>(c));
  randomizer->backgroundImage = Ref<zn::Image>(background);
  holder->SetActive(false);
  return holder;
}

GameObject* AddLogo(zn::Transform* front) {
  GameObject* logo = kit::Icon("GameLogo", front, "UI/logo", kit::kTop, {0, -150}, {740, 252}, colors::kOrange);
  if (!logo->GetComponent<zn::Image>()->sprite) {
    auto* name = kit::Label("LogoText", &logo->transform(), "Zandrimo", 130, kit::kCenter, {0, 0}, {740, 252},
                            colors::kWhite)
                     ->GetComponent<zn::Text>();
    name->outline = true;
    name->translate = false;  // the game's name is the same everywhere
  }
  logo->SetActive(false);
  return logo;
}

void AddFlag(zn::Transform* front) {
  GameObject* flag = kit::Icon("Flag", front, "UI/intro_flag", kit::kTop, {0, -400}, {1800, 170}, colors::kPink);
  flag->GetComponent<zn::Image>()->preserveAspect = false;
  flag->GetComponent<zn::Image>()->raycastTarget = false;
  flag->AddComponent<FlagAnimation>()->flagRect = Ref<zn::RectTransform>(flag->GetComponent<zn::RectTransform>());
}

StartButtonAnimation* AddStartButton(zn::Transform* front, GameObject* internet, GameObject* banner_place) {
  GameObject* start = kit::MakeButton("StartButton", front, "UI/button_green", kit::kBottom, {0, kit::kBannerHeight + 110},
                                      {620, 240}, {}, colors::kGreen, zn::N_("PLAY"));
  if (banner_place) {
    auto* clear = start->AddComponent<KeepClearAbove>();
    clear->below = Ref<zn::RectTransform>(banner_place->GetComponent<zn::RectTransform>());
    clear->gap = 110;
  }
  auto* anim = start->AddComponent<StartButtonAnimation>();
  anim->startButton = Ref<zn::Button>(start->GetComponent<zn::Button>());
  anim->goInternet = Ref<GameObject>(internet);
  start->SetActive(false);
  return anim;
}

// "My creatures": a round button with a caption, beside the character above the start button.
GameObject* AddGalleryButton(zn::Transform* front, GameObject* banner_place) {
  GameObject* gallery = kit::MakeButton("GalleryButton", front, "UI/icon_gallery", kit::kBottom,
                                        {415, kit::kBannerHeight + 420}, {170, 170},
                                        [] { zn::SceneManager::LoadScene(GalleryDance::kSceneName); }, colors::kPurple);
  gallery->GetComponent<zn::Image>()->preserveAspect = true;
  // It rises with the start button when the banner is taller.
  if (banner_place) {
    auto* clear = gallery->AddComponent<KeepClearAbove>();
    clear->below = Ref<zn::RectTransform>(banner_place->GetComponent<zn::RectTransform>());
    clear->gap = 420;
  }
  // The caption's box keeps 30 units inside the screen's right edge (the button stands 40 in).
  auto* caption = kit::Label("Caption", &gallery->transform(), zn::N_("My creatures"), 34, kit::kBottom, {-10, -50}, {210, 52},
                             colors::kWhite)
                      ->GetComponent<zn::Text>();
  caption->outline = true;
  caption->outlineColor = {0.2f, 0.1f, 0.3f, 0.8f};
  gallery->SetActive(false);
  return gallery;
}

GameObject* AddRateButton(zn::Transform* front, CommonFunctions* hub) {
  Ref<CommonFunctions> ref(hub);
  GameObject* rate = kit::MakeButton("RateButton", front, "UI/icon_star", kit::kTopLeft, {170, -35}, {120, 120},
                                     [ref] {
                                       if (CommonFunctions* f = ref.get()) f->RateGame();
                                     },
                                     colors::kGold);
  kit::FingerSized(rate);
  rate->GetComponent<zn::Image>()->preserveAspect = true;
  rate->SetActive(false);
  return rate;
}

struct Loading {
  GameObject* mask = nullptr;
  GameObject* bar = nullptr;
  GameObject* front = nullptr;
};

Loading AddLoading(zn::Transform* front) {
  Loading l;
  l.mask = FullScreenPicture("BackgroundMask", front, "UI/loading_mask", colors::kPurple);
  l.mask->GetComponent<zn::Image>()->raycastTarget = true;  // nothing is tapped through it while it fades
  l.bar = kit::Box("LoadingBar", front, kit::kCenter, {0, -420}, {820, 90}, colors::kInk, "UI/loading_bar_frame");
  l.front = kit::UiObject("LoadingBarFront", &l.bar->transform(), kit::kLeft, {12, 0}, {796, 62});
  // The filling keeps the green of its picture while it grows: a bar that changes colour as it
  // fills reads as a warning.
  auto* fill = kit::AddImage(l.front, "UI/loading_bar_fill", colors::kGreen);
  if (fill->sprite) fill->color = colors::kWhite;
  l.front->transform().SetLocalScale({0.02f, 1, 1});
  kit::Icon("LoadingLogo", &l.bar->transform(), "UI/logo", kit::kCenter, {0, 640}, {880, 300}, colors::kOrange);
  kit::Label("LoadingLabel", &l.bar->transform(), zn::N_("Loading..."), 56, kit::kTop, {0, 90}, {600, 80}, colors::kWhite)
      ->GetComponent<zn::Text>()
      ->outline = true;
  return l;
}

}  // namespace

void BuildIntro() {
  kit::Root root = kit::CreateRoot(colors::kSky);
  zn::Transform* front = &root.front->transform();
  Backdrop backdrop = AddBackdrop(&root.back->transform());
  GameObject* characters = AddIntroCharacters(backdrop.recoloured);
  GameObject* logo = AddLogo(front);
  AddFlag(front);

  kit::CommonOptions options;
  options.scene_number = game::kIntroScene;
  kit::Common common = kit::AddCommon(root, options);
  // Found by name only while active: the intro keeps it off until loading ends, so wire it.
  Ref<GameObject> internet(common.internet);
  common.functions->goInternet = internet;
  if (common.settings_controller) common.settings_controller->goInternet = internet;
  if (common.coin_controller) common.coin_controller->goInternet = internet;

  StartButtonAnimation* start = AddStartButton(front, common.internet, common.banner_place);
  GameObject* rate = AddRateButton(front, common.functions);
  GameObject* gallery = AddGalleryButton(front, common.banner_place);

  OyundanCikisManager* exits = prompts::AddExitPrompts(front, characters);
  common.functions->exitManager = Ref<GameObject>(exits->gameObject());
  kit::SetCharactersPanel(common, characters);
  kit::RaisePopups(common);

  // Revealed by the loading sequence.
  for (GameObject* go : {common.banner_place, common.settings_button, common.internet})
    if (go) go->SetActive(false);

  Loading loading = AddLoading(front);
  auto* intro = GameObject::Create("IntroPageLoading")->AddComponent<IntroPageLoading>();
  intro->loadingBarFront = Ref<zn::RectTransform>(loading.front->GetComponent<zn::RectTransform>());
  intro->backgroundMask = Ref<zn::Image>(loading.mask->GetComponent<zn::Image>());
  intro->loadingBar = Ref<zn::Image>(loading.bar->GetComponent<zn::Image>());
  intro->PSBLayerRandomizer = Ref<GameObject>(characters);
  intro->StartButton = Ref<GameObject>(start->gameObject());
  intro->BannerPlace = Ref<GameObject>(common.banner_place);
  intro->SettingsButton = Ref<GameObject>(common.settings_button);
  intro->InternetManager = internet;
  intro->rateButton = Ref<GameObject>(rate);
  intro->gameLogo = Ref<GameObject>(logo);
  intro->alsoRevealed.push_back(Ref<GameObject>(gallery));
}

}  // namespace scenes
