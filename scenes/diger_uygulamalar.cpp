// The other-apps screen: a shuffled grid of the maker's apps and page, a home button and a
// share button, with the banner kept out of sight.
#include "engine/core/covers.h"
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

namespace scenes {

using namespace game;

using zn::GameObject;
using zn::Ref;
using zn::Vec2;
namespace colors = kit::colors;

namespace {

constexpr float kTopArea = 260;     // the bar with the title and the buttons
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

GameObject* AddTopBar(zn::Transform* front) {
  GameObject* bar = kit::UiObject("TopBar", front, kit::kTop, {0, 0}, {1080, kTopArea});
  auto* rt = bar->GetComponent<zn::RectTransform>();
  rt->SetAnchors({0, 1}, {1, 1});
  rt->SetSizeDelta({0, kTopArea});
  rt->SetAnchoredPosition({0, 0});
  kit::AddImage(bar, "UI/panel_purple", colors::kPurple);
  kit::Label("Title", &bar->transform(), "More games", 84, kit::kCenter, {0, -10}, {620, 150}, colors::kWhite)
      ->GetComponent<zn::Text>()
      ->outline = true;
  return bar;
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

  kit::CommonOptions options;
  options.scene_number = 4;
  options.coins = false;
  options.settings = false;
  options.music = false;
  kit::Common common = kit::AddCommon(root, options);
  // The banner stays hidden here: its place shows no plate either.
  if (common.banner_place) common.banner_place->GetComponent<zn::Image>()->color = zn::Color{1, 1, 1, 0};

  GameObject* bar = AddTopBar(front);
  // The list fills the height between the bar and the banner on every screen. (The main-scroll
  // fitting measures the screen by its width, which leaves a third of a 4:3 tablet empty.)
  constexpr float kTopGap = kTopArea + 20, kBottomGap = kit::kBannerHeight + kFooterArea + 20;
  GameObject* area = GameObject::Create("AppList", front);
  auto* area_rect = area->AddComponent<zn::RectTransform>();
  area_rect->SetAnchors({0.5f, 0}, {0.5f, 1});
  area_rect->SetPivot({0.5f, 0.5f});
  area_rect->SetSizeDelta({1000, -(kTopGap + kBottomGap)});
  area_rect->SetAnchoredPosition({0, (kBottomGap - kTopGap) * 0.5f});
  kit::AddImage(area, "UI/panel_white", zn::Color{1, 1, 1, 0.6f});
  area->AddComponent<zn::RectMask2D>();
  auto* scroll = area->AddComponent<zn::ScrollRect>();

  GameObject* content = kit::UiObject("Content", &area->transform(), kit::kTop, {0, 0}, {1000, 1300});
  auto* content_rect = content->GetComponent<zn::RectTransform>();
  content_rect->SetAnchors({0, 1}, {1, 1});
  content_rect->SetSizeDelta({0, 1300});
  auto* grid = content->AddComponent<zn::GridLayoutGroup>();
  grid->cellSize = {kCell, kCell};
  grid->spacing = {36, 36};
  grid->padding = {30, 30, 36, 36};
  grid->constraint = zn::GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 3;
  grid->centerHorizontally = true;
  content->AddComponent<zn::ContentSizeFitter>();
  scroll->SetContent(content_rect);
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
