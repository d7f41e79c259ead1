// The other-apps screen: a shuffled grid of the maker's apps and page, a home button and a
// share button, with the banner kept out of sight.
#include "engine/core/covers.h"
#include "engine/services/translations.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game/fitting/FullScreenBack.h"
#include "game/menus/UygulamaButon.h"
#include "game/menus/UygulamalarContent.h"
#include "game/menus/UygulamalarEkraniButonlar.h"
#include "scenes/kit.h"
#include "scenes/scenes.h"
#include "game/state/SceneTable.h"

namespace scenes {

using namespace game;

namespace {

constexpr float kFooterArea = 60;   // breathing room above the banner
constexpr float kCell = 290;

zn::Prefab<UygulamaButon> AppButtonTemplate() {
  return {[](zn::Transform* parent) {
    GameObject* go = kit::UiObject("AppButton", parent, kit::kTopLeft, {0, 0}, {kCell, kCell});
    auto* image = kit::AddImage(go, "UI/button_white", colors::kWhite);
    image->preserveAspect = true;
    go->AddComponent<zn::Button>();  // the press tint
    go->AddComponent<UygulamaButon>();
    return go;
  }};
}

}  // namespace

void BuildDigerUygulamalar() {
  kit::Root root = kit::CreateRoot(colors::kSky);
  zn::Transform* front = &root.front->transform();
  GameObject* bg = kit::UiObject("Background", &root.back->transform(), kit::kCenter, {0, 0}, {1080, 1920});
  // A lighter shade of the home picture, covering the screen at any shape.
  auto* picture = kit::AddImage(bg, "UI/intro_background", zn::Color{0.80f, 0.90f, 1.0f, 1});
  picture->raycastTarget = false;
  picture->cover = true;
  bg->AddComponent<FullScreenBack>();
  bg->AddComponent<zn::FillScreen>();

  kit::CommonOptions options;
  options.scene_number = game::kOtherAppsScene;
  options.coins = false;
  options.settings = false;
  options.music = false;
  kit::Common common = kit::AddCommon(root, options);
  // The banner stays hidden here: its place shows no plate either.
  if (common.banner_place) common.banner_place->GetComponent<zn::Image>()->color = zn::Color{1, 1, 1, 0};

  GameObject* bar = kit::TitleBar(front, zn::N_("More games"));
  kit::ScrollGrid list = kit::MakeScrollGrid("AppList", front, 1000, kit::kBannerHeight + kFooterArea + 20,
                                             {kCell, kCell}, {36, 36}, zn::Color{1, 1, 1, 0.6f});
  list.grid->padding = {30, 30, 36, 36};
  list.grid->centerHorizontally = true;
  GameObject* content = list.content;
  content->AddComponent<UygulamalarContent>()->uygulamaButon = AppButtonTemplate();

  bar->transform().SetAsLastSibling();  // drawn over the list, which scrolls beneath it
  GameObject* home = kit::MakeButton("HomeButton", &bar->transform(), "UI/icon_home", kit::kLeft, {40, -10},
                                     {150, 150}, {}, colors::kGreen);
  GameObject* share = kit::MakeButton("ShareButton", &bar->transform(), "UI/icon_share", kit::kRight, {-40, -10},
                                      {150, 150}, {}, colors::kOrange);
  auto* buttons = GameObject::Create("ScreenButtons")->AddComponent<UygulamalarEkraniButonlar>();
  buttons->anasayfaButon = Ref<GameObject>(home);
  buttons->paylasButon = Ref<GameObject>(share);

  // The whole screen stands in front of the game: no banner over it, whatever recreates one;
  // its back key is the screen's own.
  auto* cover = GameObject::Create("OtherAppsScreen")->AddComponent<zn::Cover>();
  cover->rules.back = zn::CoverBack::LetThrough;
  cover->rules.hidesBanner = true;
}

}  // namespace scenes
