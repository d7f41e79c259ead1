/*
 * Builds the interface pieces the scenes share, from a single rectangle up to the coin bar, the
 * settings, the pop-ups and the manager objects. UiObject and AddImage are the base, Box, Icon and
 * MakeButton add to them, and pop-ups, title bars and lists are put together from those. A scene
 * calls CreateRoot, then AddCommon, which returns the objects it made and skips those the options
 * turn off. Once the characters exist, SetCharactersPanel hands them to the controllers and
 * closers, and RaisePopups lifts the pop-ups over the widgets built before it. A missing picture
 * leaves a plain coloured shape.
 */
#include "scenes/kit.h"

#include <algorithm>
#include <tuple>

#include "engine/audio/audio.h"
#include "engine/core/covers.h"
#include "engine/render/camera.h"
#include "engine/resources/resources.h"
#include "engine/services/translations.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game/ads/BannerRefit.h"
#include "game/ads/InternetManager.h"
#include "game/ads/RewardController.h"
#include "game/ads/VideoBadge.h"
#include "game/common/CoinCounter.h"
#include "game/common/CoinPanelInfo.h"
#include "game/common/CommonFunctions.h"
#include "game/common/SaveProblemNotice.h"
#include "game/common/SceneNumberSetter.h"
#include "game/common/TapSound.h"
#include "game/fitting/BannerPlaceSize.h"
#include "game/common/Languages.h"
#include "game/menus/settings/LanguageButton.h"
#include "game/menus/settings/MuzikAcKapa.h"
#include "game/menus/settings/SesAcKapa.h"
#include "game/menus/settings/SettingsController.h"
#include "game/menus/settings/SettingsPanelKapat.h"

namespace scenes::kit {

using namespace game;

std::shared_ptr<zn::Sprite> UiSprite(std::string_view path) {
  if (path.empty() || zn::Resources::FileFor(path, ".png").empty()) return nullptr;
  return zn::Resources::LoadSprite(path);
}

// Makes the camera and two canvases, one for what lies behind and one for the controls. Both
// canvases are refreshed before they are returned, so a scene can build under them at once.
Root CreateRoot(zn::Color background) {
  Root root;
  root.camera = GameObject::Create("Main Camera");
  auto* cam = root.camera->AddComponent<zn::Camera>();
  cam->backgroundColor = background;
  root.back = GameObject::Create("BackCanvas");
  root.back->AddComponent<zn::RectTransform>();
  auto* back = root.back->AddComponent<zn::Canvas>();
  // Below the front canvas's 0, so the order between the two does not hang on which was created
  // first.
  back->sortingOrder = -10;
  // Sized now, so rectangles built under it start from the screen's real size.
  back->Refresh();
  root.front = GameObject::Create("Canvas");
  root.front->AddComponent<zn::RectTransform>();
  auto* front = root.front->AddComponent<zn::Canvas>();
  front->sortingOrder = 0;
  front->Refresh();
  return root;
}

// One point serves as both anchors and as the pivot, so `pos` is the distance between matching
// points of the object and its parent. With kTopRight and {-30, -30}, the object's top right
// corner stands 30 in from the parent's right edge and 30 below its top. With the anchors
// together, the size delta is simply the size.
GameObject* UiObject(const std::string& name, zn::Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
  GameObject* go = GameObject::Create(name, parent);
  auto* rt = go->AddComponent<zn::RectTransform>();
  rt->SetAnchors(anchor, anchor);
  rt->SetPivot(anchor);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return go;
}

// Fills the parent less `inset` on each side. With the anchors at opposite corners the size delta
// is a difference from the parent's size, so an inset of 10 becomes -20 in each direction, shared
// by two sides.
GameObject* Stretch(const std::string& name, zn::Transform* parent, float inset) {
  GameObject* go = GameObject::Create(name, parent);
  auto* rt = go->AddComponent<zn::RectTransform>();
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetPivot({0.5f, 0.5f});
  rt->SetSizeDelta({-2 * inset, -2 * inset});
  rt->SetAnchoredPosition({0, 0});
  return go;
}

// The colour tints the picture when there is one and is the whole look when there is none. Icon
// and MakeButton set it back to white after this call if the picture was found; Box keeps the
// tint.
zn::Image* AddImage(GameObject* go, std::string_view sprite, zn::Color color) {
  auto* image = go->AddComponent<zn::Image>();
  image->sprite = UiSprite(sprite);
  image->color = color;
  // A picture with a border is drawn in slices, so its corners keep their shape when a plate is
  // much wider than its picture.
  if (image->sprite && image->sprite->HasBorder()) image->type = zn::Image::Type::Sliced;
  return image;
}

GameObject* Box(const std::string& name, zn::Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size, zn::Color color,
                std::string_view sprite) {
  GameObject* go = UiObject(name, parent, anchor, pos, size);
  AddImage(go, sprite, color);
  return go;
}

// `fallback` shows only while the picture is missing. The aspect is preserved, so `size` is the
// box the picture fits in, not always the area it covers.
GameObject* Icon(const std::string& name, zn::Transform* parent, std::string_view sprite, Vec2 anchor, Vec2 pos,
                 Vec2 size, zn::Color fallback) {
  GameObject* go = UiObject(name, parent, anchor, pos, size);
  auto* image = AddImage(go, sprite, fallback);
  image->preserveAspect = true;
  if (image->sprite) image->color = colors::kWhite;  // the picture carries its own colours
  return go;
}

GameObject* Label(const std::string& name, zn::Transform* parent, const std::string& text, float font_size, Vec2 anchor,
                  Vec2 pos, Vec2 size, zn::Color color) {
  GameObject* go = UiObject(name, parent, anchor, pos, size);
  auto* label = go->AddComponent<zn::Text>();
  label->text = text;
  label->fontSize = font_size;
  label->color = color;
  return go;
}

// `on_click` may be empty: several callers add their own component to the returned button instead,
// such as a SettingsPanelKapat. The caption's letters follow the button's height, so a button 150
// high gets a size of 54.
GameObject* MakeButton(const std::string& name, zn::Transform* parent, std::string_view sprite, Vec2 anchor, Vec2 pos,
                       Vec2 size, std::function<void()> on_click, zn::Color fallback, const std::string& caption) {
  GameObject* go = UiObject(name, parent, anchor, pos, size);
  auto* image = AddImage(go, sprite, fallback);
  if (image->sprite) image->color = colors::kWhite;
  auto* button = go->AddComponent<zn::Button>();
  // An empty function is not registered, since calling an empty std::function throws.
  if (on_click) button->onClick.AddListener(std::move(on_click));
  if (!caption.empty()) {
    GameObject* text = Label("Caption", &go->transform(), caption, size.y * 0.36f, kCenter, {0, 4}, size,
                             colors::kWhite);
    auto* label = text->GetComponent<zn::Text>();
    label->outline = true;
  }
  return go;
}

// Adds the offline mark and the VideoBadge that is given both it and the badge's own picture. The
// mark starts hidden and hangs over the bottom right corner: on a badge 120 wide it is 72 across
// and stands out by 21.6 each way.
void ShowsNetworkWait(GameObject* badge) {
  auto* badge_rect = badge->GetComponent<zn::RectTransform>();
  // The width is read once, here, so the badge must have its final size before the call. Without a
  // rectangle the mark takes a fixed 56.
  const float side = badge_rect ? badge_rect->size().x * 0.6f : 56;
  GameObject* mark =
      Icon("OfflineMark", &badge->transform(), "UI/icon_no_network", kBottomRight, {side * 0.3f, -side * 0.3f},
           {side, side}, colors::kOrange);
  // A press on the mark has to reach the badge beneath it.
  mark->GetComponent<zn::Image>()->raycastTarget = false;
  mark->SetActive(false);
  auto* wait = badge->AddComponent<VideoBadge>();
  wait->picture = zn::Ref<zn::Image>(badge->GetComponent<zn::Image>());
  wait->offlineMark = zn::Ref<GameObject>(mark);
}

// Widens the area that takes presses without changing what is drawn. An object lacking a rectangle
// or an image is left as it is.
void FingerSized(GameObject* tappable) {
  auto* rect = tappable->GetComponent<zn::RectTransform>();
  auto* image = tappable->GetComponent<zn::Image>();
  if (!rect || !image) return;
  Vec2 size = rect->size();
  // Half of what the shorter side lacks goes on each side: 20 short of kMinTouch gives a padding
  // of 10. The max keeps a large object from getting a negative padding, which would shrink its
  // press area. The size is the one at the time of the call, so a later resize needs another call.
  image->raycastPadding = std::max(0.f, (kMinTouch - std::min(size.x, size.y)) / 2);
}

// The arrow is a separate child over the plate, and it ignores presses so that they land on the
// button itself.
GameObject* BackButton(zn::Transform* parent, std::function<void()> on_click) {
  GameObject* back = MakeButton("BackButton", parent, "UI/button_purple", kTopLeft, {30, -25}, {130, 130},
                                std::move(on_click), colors::kPurple);
  Icon("Icon", &back->transform(), "UI/icon_back", kCenter, {0, 0}, {84, 84}, colors::kWhite)
      ->GetComponent<zn::Image>()
      ->raycastTarget = false;
  return back;
}

GameObject* Backdrop(const std::string& name, zn::Transform* parent, std::shared_ptr<zn::Sprite> picture,
                     zn::Color fallback) {
  GameObject* go = Stretch(name, parent);
  auto* image = go->AddComponent<zn::Image>();
  // The colour has to be chosen before the next line moves `picture` away; after the move the
  // pointer is null and the fallback would tint every backdrop.
  image->color = picture ? colors::kWhite : fallback;
  image->sprite = std::move(picture);
  image->cover = true;
  image->raycastTarget = false;
  go->AddComponent<zn::FillScreen>();
  return go;
}

// Ribbon and title are siblings at the same place on the card, and the title comes second so it is
// drawn over the ribbon. On a card 860 wide, MakePopup asks for a ribbon of 670.8, which leaves
// the title a width of 520.8.
zn::Text* TitleRibbon(zn::Transform* card, const std::string& title, float width, float font_size) {
  Box("TitleRibbon", card, kTop, {0, 50}, {width, 130}, colors::kPurple, "UI/panel_title");
  // The title keeps to the ribbon's face, clear of its tails and round ends: a long one shrinks.
  auto* text = Label("Title", card, title, font_size, kTop, {0, 50}, {width - 150, 120}, colors::kWhite)
                   ->GetComponent<zn::Text>();
  text->outline = true;
  return text;
}

// The panel is a full-screen parent holding first the dimming, then the card, so the card is drawn
// over it. Callers hang their buttons on `card`, but opening and closing concern `panel`, which
// takes the dimming along. An empty message makes no label, for callers that lay out the card
// themselves.
Popup MakePopup(const std::string& name, zn::Transform* parent, const std::string& title, const std::string& message,
                Vec2 card_size) {
  Popup popup;
  popup.panel = Stretch(name, parent);
  // The dimming reaches the screen's edges; the card keeps to the safe area. A press on the
  // dimming reaches the panel's closer.
  GameObject* dim = Stretch("Dim", &popup.panel->transform());
  // No picture is asked for, so this is a flat sheet of the dimming colour.
  AddImage(dim, "", colors::kDim);
  dim->AddComponent<zn::FillScreen>();
  popup.closer = popup.panel->AddComponent<SettingsPanelKapat>();
  popup.closer->SettingsPanel = zn::Ref<GameObject>(popup.panel);
  // While it is open the back key closes it, as its close button does.
  zn::Ref<SettingsPanelKapat> closer(popup.closer);
  // The handler holds a Ref and looks it up at each call, so it does nothing once the closer is
  // gone. It goes through HandleTouchup, not SetActive, so whatever the closer does on closing
  // happens here too.
  popup.panel->AddComponent<zn::Cover>()->rules.close = [closer] {
    if (SettingsPanelKapat* c = closer.get()) c->HandleTouchup();
  };
  popup.card = Box("Card", &popup.panel->transform(), kCenter, {0, 40}, card_size, colors::kCream, "UI/panel_cream");
  // A press on the card itself must not fall through to the blocker, which closes the pop-up.
  popup.card->AddComponent<zn::PointerListeners>()->AddPointerDown([](const zn::PointerEventData&) {});
  TitleRibbon(&popup.card->transform(), title, card_size.x * 0.78f);
  if (!message.empty())
    Label("Message", &popup.card->transform(), message, 48, kCenter, {0, 40}, {card_size.x - 120, card_size.y * 0.45f});
  // Hidden from the start. Searches through a pop-up's children must therefore include inactive
  // ones, as MakeNotice and SetCharactersPanel do by passing true.
  popup.panel->SetActive(false);
  return popup;
}

// The button has no click listener: the SettingsPanelKapat on the same object does the closing.
// Only its SettingsPanel is set here; its CharactersPanel is filled in later, by MakeNotice or
// SetCharactersPanel.
GameObject* AddCloseButton(const Popup& popup) {
  GameObject* go = Icon("CloseButton", &popup.card->transform(), "UI/icon_close", kTopRight, {30, 30}, {130, 130},
                        colors::kPink);
  go->AddComponent<zn::Button>();  // the press shows and taps
  auto* closer = go->AddComponent<SettingsPanelKapat>();
  closer->SettingsPanel = zn::Ref<GameObject>(popup.panel);
  return go;
}

// A pop-up with a picture above its message. It is asked for without a message, because the
// standard label would sit at the height the picture needs; the label is then made here, lower
// down. It does not belong to a Common, so SetCharactersPanel does not reach it and the characters
// are passed in directly.
Popup MakeNotice(const std::string& name, zn::Transform* parent, const std::string& title, const std::string& message,
                 std::string_view picture, GameObject* characters_panel) {
  Popup popup = MakePopup(name, parent, title, "", {860, 760});
  Icon("Picture", &popup.card->transform(), picture, kCenter, {0, 170}, {170, 170}, colors::kPink)
      ->GetComponent<zn::Image>()
      ->raycastTarget = false;
  Label("Message", &popup.card->transform(), message, 48, kCenter, {0, -40}, {720, 200});
  GameObject* ok = MakeButton("OkButton", &popup.card->transform(), "UI/button_green", kBottom, {0, 60}, {360, 140}, {},
                              colors::kGreen, zn::N_("OK"));
  ok->AddComponent<SettingsPanelKapat>()->SettingsPanel = zn::Ref<GameObject>(popup.panel);
  AddCloseButton(popup);
  // Runs after both buttons are in place, so it finds all three closers: the panel's own, the OK
  // button's and the close button's.
  for (auto* closer : popup.panel->GetComponentsInChildren<SettingsPanelKapat>(true))
    closer->CharactersPanel = zn::Ref<GameObject>(characters_panel);
  return popup;
}

GameObject* TitleBar(zn::Transform* front, const std::string& title) {
  GameObject* bar = UiObject("TopBar", front, kTop, {0, 0}, {1080, kListBarHeight});
  auto* rt = bar->GetComponent<zn::RectTransform>();
  // The anchors move to the two top corners, so the bar follows the screen's width. The size delta
  // must be set again after this: its x now means a difference from the parent, and the 1080 given
  // above would make the bar 1080 wider than the screen. The pivot stays at the top, so the bar
  // hangs down from the edge.
  rt->SetAnchors({0, 1}, {1, 1});
  rt->SetSizeDelta({0, kListBarHeight});
  rt->SetAnchoredPosition({0, 0});
  AddImage(bar, "UI/panel_purple", colors::kPurple);
  Label("Title", &bar->transform(), title, 84, kCenter, {0, -10}, {620, 150}, colors::kWhite)
      ->GetComponent<zn::Text>()
      ->outline = true;
  return bar;
}

// Builds a list of three columns: `area` is the framed window that clips and scrolls, `content`
// the moving sheet that carries the grid and takes the cells. All parts are returned, so a scene
// can still change the padding or put another viewport between them, as the gallery does.
ScrollGrid MakeScrollGrid(const std::string& name, zn::Transform* front, float width, float bottom_gap, Vec2 cell,
                          Vec2 spacing, zn::Color plate) {
  constexpr int kColumns = 3;
  // (The main-scroll fitting measures the screen by its width, which leaves a third of a 4:3
  // tablet empty: the list is anchored to the top and the bottom instead.)
  const float top_gap = kListBarHeight + 20;
  ScrollGrid g;
  g.area = GameObject::Create(name, front);
  auto* area_rect = g.area->AddComponent<zn::RectTransform>();
  area_rect->SetAnchors({0.5f, 0}, {0.5f, 1});
  area_rect->SetPivot({0.5f, 0.5f});
  // Stretched from bottom to top, the list gives up both gaps in height and shifts by half their
  // difference. With a top gap of 200 and a bottom gap of 300 it is 500 shorter than its parent
  // and its centre moves up by 50.
  area_rect->SetSizeDelta({width, -(top_gap + bottom_gap)});
  area_rect->SetAnchoredPosition({0, (bottom_gap - top_gap) * 0.5f});
  AddImage(g.area, "UI/panel_white", plate);
  g.area->AddComponent<zn::RectMask2D>();
  auto* scroll = g.area->AddComponent<zn::ScrollRect>();

  g.content = UiObject("Content", &g.area->transform(), kTop, {0, 0}, {width, 1300});
  auto* content_rect = g.content->GetComponent<zn::RectTransform>();
  // The sheet takes its width from the area and hangs from its top edge. The size delta follows
  // again because its x now counts as a difference.
  content_rect->SetAnchors({0, 1}, {1, 1});
  content_rect->SetSizeDelta({0, 1300});
  g.grid = g.content->AddComponent<zn::GridLayoutGroup>();
  g.grid->cellSize = cell;
  g.grid->spacing = spacing;
  // The columns centred in the list; a row that is not full starts at the left.
  const int side = int(width - kColumns * cell.x - (kColumns - 1) * spacing.x) / 2;
  // What the cells and gaps leave over is split in two. A width of 1000 with cells of 290 and gaps
  // of 36 leaves 1000 - 870 - 72 = 58, so 29 a side. The three columns must fit in `width`, or the
  // padding turns negative.
  g.grid->padding = {side, side, 36, 36};
  g.grid->constraint = zn::GridLayoutGroup::Constraint::FixedColumnCount;
  g.grid->constraintCount = kColumns;
  g.content->AddComponent<zn::ContentSizeFitter>();
  scroll->SetContent(content_rect);
  return g;
}

// A short message on a plate, returned hidden; its owner shows and hides it. The plate takes no
// presses, so it does not block what lies under it.
GameObject* Toast(const std::string& name, zn::Transform* parent, const std::string& text, Vec2 anchor, Vec2 pos,
                  Vec2 size) {
  GameObject* toast = Box(name, parent, anchor, pos, size, colors::kCream, "UI/button_white");
  toast->GetComponent<zn::Image>()->raycastTarget = false;
  Label("Text", &toast->transform(), text, 44, kCenter, {0, 4}, {size.x - 40, size.y - 16});
  toast->SetActive(false);
  return toast;
}

namespace {

// Comes first in AddCommon, because AddCoins wires its labels, panels and buttons to the hub and
// its CommonFunctions.
void AddHubObjects(const Root& root, Common& c) {
  c.internet = GameObject::Create("InternetManager");
  c.internet->AddComponent<InternetManager>();
  c.internet->AddComponent<BannerRefit>();
  c.rewards = GameObject::Create("RewardController");
  c.rewards->AddComponent<RewardController>();
  c.hub = GameObject::Create("CommonFunctions");
  c.functions = c.hub->AddComponent<CommonFunctions>();
  (void)root;
}

// A chip of the coin panel: a caption over a plate with a picture and, where the picture does
// not carry its own, a number.
GameObject* CoinChip(const std::string& name, zn::Transform* parent, const std::string& caption,
                     std::string_view picture, zn::Color fallback, zn::Text** number) {
  GameObject* chip = UiObject(name, parent, kCenter, {}, {320, 250});
  Label("Caption", &chip->transform(), caption, 42, kTop, {0, 0}, {360, 70});
  GameObject* plate = Box("Plate", &chip->transform(), kBottom, {0, 0}, {300, 160}, colors::kWhite, "UI/button_white");
  plate->GetComponent<zn::Image>()->raycastTarget = false;
  // There are two reasons for digits: the caller wants the label back, as for the balance, or the
  // picture that shows the number itself is missing. So the price chip is normally a centred
  // picture 150 across; without its file it becomes a 120 placeholder at the left with the price
  // written beside it.
  bool digits = number != nullptr || !UiSprite(picture);
  GameObject* pic = Icon("Picture", &plate->transform(), picture, digits ? kLeft : kCenter, {digits ? 20.f : 0.f, 0},
                         {digits ? 120.f : 150.f, digits ? 120.f : 150.f}, fallback);
  pic->GetComponent<zn::Image>()->raycastTarget = false;
  if (digits) {
    auto* label = Label("Number", &plate->transform(), std::to_string(CoinPanelInfo::kPartPrice), 76, kRight, {-20, 2},
                        {140, 120}, colors::kInk)
                      ->GetComponent<zn::Text>();
    label->shrinkToFit = true;
    // Only a caller that passed a pointer gets the label. The text it receives is the part price
    // until something else is written into it.
    if (number) *number = label;
  }
  return chip;
}

// Why the panel is there: the coins the player has and, while too few, what a part costs (the
// lock badge the parts wear, which shows its price).
void AddCoinOffer(Common& c) {
  zn::Transform* card = &c.coin_panel.card->transform();
  // The row starts with no width and its fitter widens it to hold the chips. Two chips of 320 and
  // the gap of 60 make 700, inside the card's 860.
  GameObject* row = UiObject("CoinChips", card, kCenter, {0, 120}, {0, 250});
  auto* layout = row->AddComponent<zn::HorizontalLayoutGroup>();
  layout->spacing = 60;
  row->AddComponent<zn::ContentSizeFitter>()->fitWidth = true;
  // Sits on the pop-up's panel, so it is active exactly when the panel is.
  auto* info = c.coin_panel.panel->AddComponent<CoinPanelInfo>();
  zn::Text* balance = nullptr;
  // CoinChip fills in `balance` through the pointer, so the Ref on the next line has to be taken
  // after this call.
  CoinChip("BalanceChip", &row->transform(), zn::N_("You have"), "UI/coin", colors::kGold, &balance);
  info->balanceLabel = zn::Ref<zn::Text>(balance);
  info->priceChip =
      zn::Ref<GameObject>(CoinChip("PriceChip", &row->transform(), zn::N_("A part costs"), "UI/lock_coin", colors::kGold, nullptr));
  Label("Message", card, zn::N_("Watch a video for more coins!"), 46, kCenter, {0, -110}, {720, 130});
}

// Builds the coin bar, then the three pop-ups it can lead to, and last the controller that ties
// them to the plus button. The order matters: the controller takes references to panels that must
// exist by then, and the hub must already have been made by AddHubObjects.
void AddCoins(const Root& root, Common& c) {
  zn::Transform* canvas = &root.front->transform();
  // Multiplying by white with an alpha of 0.55 leaves the ink's hue alone and lowers only its
  // opacity.
  c.coin_bar = Box("CoinBar", canvas, kTopRight, {-30, -30}, {330, 110}, colors::kInk * zn::Color{1, 1, 1, 0.55f},
                   "UI/button_white");
  GameObject* coin_icon =
      Icon("CoinIcon", &c.coin_bar->transform(), "UI/coin", kLeft, {-10, 0}, {120, 120}, colors::kGold);
  // The hub's label holds the balance; its twin shows the number while it counts up or down.
  zn::Text* shown[2] = {};
  // Two labels of the same size and style lie on the same spot, so the counter can swap one for
  // the other without the number jumping.
  for (int k = 0; k < 2; ++k) {
    // Between the coin picture and the plus button, overlapping neither: a "1" never touches
    // the coin.
    GameObject* go = Label(k == 0 ? "CoinLabel" : "CoinRollLabel", &c.coin_bar->transform(), "0", 64, kCenter, {10, 2},
                           {120, 100}, colors::kWhite);
    shown[k] = go->GetComponent<zn::Text>();
    shown[k]->outline = true;
    shown[k]->shrinkToFit = true;  // 12345 coins still fit on the bar
    // Only the first label is given to the hub as the balance; the second is known to the counter
    // alone.
    if (k == 0) c.coin_label = go;
  }
  auto* counter = c.coin_bar->AddComponent<CoinCounter>();
  counter->label = zn::Ref<zn::Text>(shown[0]);
  counter->rolling = zn::Ref<zn::Text>(shown[1]);
  counter->target = zn::Ref<GameObject>(coin_icon);
  // There is no click listener here: the button's SettingsController is added at the end of this
  // method, when the panels exist.
  c.coin_button = Icon("CoinPlusImage", &c.coin_bar->transform(), "UI/icon_coin_plus", kRight, {15, 0}, {110, 110},
                       colors::kGreen);
  FingerSized(c.coin_button);
  c.coin_button->AddComponent<zn::Button>();  // the press shows and taps
  c.functions->coinAdet = zn::Ref<GameObject>(c.coin_label);

  // The message stays empty because AddCoinOffer puts the chips and its own line of text on the
  // card.
  c.coin_panel = MakePopup("WatchAddEarnCoinPanel", canvas, zn::N_("Free coins!"), "", {860, 780});
  AddCoinOffer(c);
  CommonFunctions* hub = c.functions;
  zn::Ref<GameObject> hub_ref(c.hub);
  // The press looks up the hub and its CommonFunctions anew each time, so it does nothing if
  // either is gone. No caption is passed: a caption as wide as the button would run under the two
  // icons, so a narrower one is made below.
  GameObject* watch = MakeButton("WatchVideoButton", &c.coin_panel.card->transform(), "UI/button_green", kBottom,
                                 {0, 70}, {520, 150},
                                 [hub_ref] {
                                   if (GameObject* go = hub_ref.get())
                                     if (auto* f = go->GetComponent<CommonFunctions>()) f->WatchVideoForCoins();
                                 },
                                 colors::kGreen);
  // A video gives 25 coins: [video] +25 [coin].
  for (auto [name, sprite, x, fallback] : {std::tuple{"VideoIcon", "UI/icon_play", -150.f, colors::kOrange},
                                           std::tuple{"CoinIcon", "UI/coin", 150.f, colors::kGold}})
    Icon(name, &watch->transform(), sprite, kCenter, {x, 0}, {100, 100}, fallback)
        ->GetComponent<zn::Image>()
        ->raycastTarget = false;
  // The icons are 100 wide and centred 150 to either side, so their inner edges are at -100 and
  // 100. The caption's width of 200 fills just the space between them. The number comes from
  // kVideoCoins, so it changes with that constant.
  auto* reward = Label("Caption", &watch->transform(), "+" + std::to_string(CoinPanelInfo::kVideoCoins), 70, kCenter,
                       {0, 4}, {200, 120}, colors::kWhite)
                     ->GetComponent<zn::Text>();
  reward->outline = true;
  reward->shrinkToFit = true;
  (void)hub;
  AddCloseButton(c.coin_panel);
  c.functions->WatchAddEarnCoinPanel = zn::Ref<GameObject>(c.coin_panel.panel);

  c.no_internet = MakePopup("NoInternetConnectionPanel", canvas, zn::N_("No internet"),
                            zn::N_("Please check your connection and try again."));
  // Said in a picture for a child: a cloud with a cross, beside what waits for the network.
  GameObject* cloud = Icon("NoInternetIcon", &c.no_internet.card->transform(), "UI/icon_no_network", kCenter,
                           {0, 140}, {200, 200}, colors::kOrange);
  // Has no picture yet and stays hidden; the controller is given its image below as
  // NoInternetWhat. It stands to the left of the cloud by the distance SettingsController itself
  // defines, so the two agree on the layout.
  GameObject* what = Icon("WaitingPicture", &c.no_internet.card->transform(), "", kCenter,
                          {-SettingsController::kCloudBeside, 140}, {200, 200}, colors::kWhite);
  what->SetActive(false);
  // The words for the grown-up, under the pictures.
  if (zn::Transform* words = c.no_internet.card->transform().Find("Message"))
    if (auto* rect = words->gameObject()->GetComponent<zn::RectTransform>()) {
      // The label was found by the name "Message", which MakePopup gives it. Renaming it there
      // would leave the words at their usual place, across the pictures.
      rect->SetAnchoredPosition({0, -70});
      rect->SetSizeDelta({740, 130});
    }
  MakeButton("OkButton", &c.no_internet.card->transform(), "UI/button_orange", kBottom, {0, 60}, {360, 140},
             {}, colors::kOrange, zn::N_("OK"))
      ->AddComponent<SettingsPanelKapat>()
      ->SettingsPanel = zn::Ref<GameObject>(c.no_internet.panel);
  AddCloseButton(c.no_internet);

  // Separate from the no-internet panel because the advice differs: here waiting helps, not
  // checking the connection. The controller below gets both panels.
  c.ad_not_ready = MakePopup("AdNotReadyPanel", canvas, zn::N_("Almost ready"),
                             zn::N_("The video is not ready yet. Please try again in a moment."));
  MakeButton("OkButton", &c.ad_not_ready.card->transform(), "UI/button_orange", kBottom, {0, 60}, {360, 140}, {},
             colors::kOrange, zn::N_("OK"))
      ->AddComponent<SettingsPanelKapat>()
      ->SettingsPanel = zn::Ref<GameObject>(c.ad_not_ready.panel);
  AddCloseButton(c.ad_not_ready);

  // Lives on the plus button itself. The value 1 in both type fields sets it apart from the
  // settings button's controller, which has 0 in both.
  c.coin_controller = c.coin_button->AddComponent<SettingsController>();
  c.coin_controller->PanelType = 1;
  c.coin_controller->type = 1;
  c.coin_controller->Panel = zn::Ref<GameObject>(c.coin_panel.panel);
  c.coin_controller->NoInternetConnectionPanel = zn::Ref<GameObject>(c.no_internet.panel);
  c.coin_controller->NoInternetCloud = zn::Ref<GameObject>(cloud);
  c.coin_controller->NoInternetWhat = zn::Ref<zn::Image>(what->GetComponent<zn::Image>());
  c.coin_controller->AdNotReadyPanel = zn::Ref<GameObject>(c.ad_not_ready.panel);
}

// The click every button makes.
void AddTapSound() {
  GameObject* go = GameObject::Create("TapSound");
  auto* source = go->AddComponent<zn::AudioSource>();
  source->playOnAwake = false;
  // Without the sound file the source has no clip, but the TapSound component below is still added
  // and wired.
  if (!zn::Resources::FileFor("Audio/Click", ".ogg").empty()) source->SetClip("Audio/Click");
  go->AddComponent<TapSound>()->source = zn::Ref<zn::AudioSource>(source);
}

// Has to run before AddSettings, whose switches and controller take a reference to this object.
// The dance scenes also hang their songs under it, so switching the object governs the menu loop
// and the songs together.
void AddMusic(Common& c) {
  c.music = GameObject::Create("MusicManager");
  auto* source = c.music->AddComponent<zn::AudioSource>();
  source->loop = true;
  source->playOnAwake = true;
  source->volume = kMusicVolume;
  if (!zn::Resources::FileFor("Audio/Menu", ".ogg").empty()) source->SetClip("Audio/Menu", true);
  // Inactive until the settings say music is on.
  c.music->SetActive(false);
}

// A switch row of the settings panel: a caption and two icons on top of each other.
template <class Toggle>
std::pair<Toggle*, Toggle*> AddSwitchRow(zn::Transform* card, const std::string& caption, float y,
                                         const std::string& on_name, const std::string& off_name,
                                         std::string_view on_sprite, std::string_view off_sprite) {
  // The row is the visible plate and the press area; the two icons share one place on its right
  // and are told apart by which of them is active. The object names are built from the caption, so
  // the rows of one card need different captions.
  GameObject* row = Box(caption + "Row", card, kCenter, {0, y}, {700, 190}, colors::kWhite * zn::Color{1, 1, 1, 0.7f},
                        "UI/button_white");
  Label(caption + "Label", &row->transform(), caption, 62, kLeft, {50, 0}, {380, 150});
  GameObject* on = Icon(on_name, &row->transform(), on_sprite, kRight, {-40, 0}, {160, 160}, colors::kGreen);
  GameObject* off = Icon(off_name, &row->transform(), off_sprite, kRight, {-40, 0}, {160, 160}, colors::kPink);
  // The row takes the presses (and shows them); the icon that shows says which way it is.
  on->GetComponent<zn::Image>()->raycastTarget = false;
  off->GetComponent<zn::Image>()->raycastTarget = false;
  auto* on_toggle = on->AddComponent<Toggle>();
  auto* off_toggle = off->AddComponent<Toggle>();
  // The two toggles mirror each other: in each, `kendisi` is its own icon and `digeri` the other
  // one. Mixing them up in one would make that toggle act on the wrong icon.
  on_toggle->kendisi = zn::Ref<GameObject>(on);
  on_toggle->digeri = zn::Ref<GameObject>(off);
  off_toggle->kendisi = zn::Ref<GameObject>(off);
  off_toggle->digeri = zn::Ref<GameObject>(on);
  // The whole row is the switch: a press anywhere on it works the icon that shows.
  row->AddComponent<zn::Button>();
  zn::Ref<Toggle> on_ref(on_toggle), off_ref(off_toggle);
  row->AddComponent<zn::PointerListeners>()->AddPointerDown([on_ref, off_ref](const zn::PointerEventData& e) {
    // The first active icon takes the press and the loop ends there. Without the return, a press
    // that hides one icon and shows the other would go on to the one just shown and switch
    // straight back.
    for (Toggle* toggle : {on_ref.get(), off_ref.get()})
      if (toggle && toggle->gameObject()->activeSelf()) return toggle->OnPointerDown(e);
  });
  // On first, then off: AddSettings unpacks the pair in this order.
  return {on_toggle, off_toggle};
}

// The six languages, two by two, each named in itself; the one spoken wears a check.
void AddLanguageButtons(zn::Transform* card) {
  const auto& languages = Languages::All();
  for (size_t i = 0; i < languages.size(); ++i) {
    const LanguageInfo& language = languages[i];
    // Even entries go left, odd ones right, and the whole-number division i / 2 gives the row.
    // Entry 0 lands at (-185, -110) and entry 5 at (185, -430). The card reaches 550 below its
    // centre, so a seventh language, at -590, would fall off it and need a taller card or closer
    // rows.
    Vec2 at{i % 2 == 0 ? -185.f : 185.f, -110.f - float(i / 2) * 160.f};
    GameObject* go = MakeButton(std::string("Language_") + language.code, card, "UI/button_white", kCenter, at,
                                {350, 145}, {}, colors::kWhite);
    auto* name = Label("Name", &go->transform(), language.ownName, 44, kCenter, {22, 4}, {270, 120}, colors::kInk)
                     ->GetComponent<zn::Text>();
    // A language's own name must read the same whichever language is being spoken.
    name->translate = false;
    name->shrinkToFit = false;
    GameObject* check = Icon("Check", &go->transform(), "UI/check", kLeft, {14, 0}, {62, 62}, colors::kGreen);
    check->GetComponent<zn::Image>()->raycastTarget = false;
    auto* button = go->AddComponent<LanguageButton>();
    button->code = language.code;
    button->plate = zn::Ref<zn::Image>(go->GetComponent<zn::Image>());
    button->label = zn::Ref<zn::Text>(name);
    button->check = zn::Ref<GameObject>(check);
    // Both looks, plate and ink, are handed over ready, so the button can change between them
    // without loading anything.
    button->chosenPlate = UiSprite("UI/button_green");
    button->otherPlate = UiSprite("UI/button_white");
    button->chosenInk = colors::kWhite;
    button->otherInk = colors::kInk;
    name->outline = false;
    zn::Ref<LanguageButton> ref(button);
    // Attached after the LanguageButton exists, since the listener needs a Ref to it; that is why
    // MakeButton was given no function.
    go->GetComponent<zn::Button>()->onClick.AddListener([ref] {
      if (LanguageButton* b = ref.get()) b->Choose();
    });
  }
}

// Builds the settings button, its panel and the controller that joins them. AddMusic must have run
// already if the scene has music, because c.music is copied into references here; made later, it
// would stay unknown to the switches.
void AddSettings(const Root& root, Common& c, const CommonOptions& options) {
  zn::Transform* canvas = &root.front->transform();
  c.settings_button = Icon("SettingsButton", canvas, "UI/icon_settings", kTopLeft, options.settings_position, {120, 120},
                           colors::kPurple);
  FingerSized(c.settings_button);
  c.settings_button->AddComponent<zn::Button>();
  c.settings_panel = MakePopup("SettingsPanel", canvas, zn::N_("Settings"), "", {860, 1100});
  auto [music_on, music_off] = AddSwitchRow<MuzikAcKapa>(&c.settings_panel.card->transform(), zn::N_("Music"), 320,
                                                         "MusicOnIcon", "MusicOffIcon", "UI/icon_music_on",
                                                         "UI/icon_music_off");
  auto [sound_on, sound_off] = AddSwitchRow<SesAcKapa>(&c.settings_panel.card->transform(), zn::N_("Sound"), 105,
                                                       "SoundOnIcon", "SoundOffIcon", "UI/icon_sound_on",
                                                       "UI/icon_sound_off");
  AddLanguageButtons(&c.settings_panel.card->transform());
  // Both icons get the same music object, as either may be the one that takes the press.
  music_on->musicManager = zn::Ref<GameObject>(c.music);
  music_off->musicManager = zn::Ref<GameObject>(c.music);
  AddCloseButton(c.settings_panel);

  // Added once the panel and the four toggles exist, since it holds references to all of them.
  c.settings_controller = c.settings_button->AddComponent<SettingsController>();
  c.settings_controller->type = 0;
  c.settings_controller->PanelType = 0;
  c.settings_controller->Panel = zn::Ref<GameObject>(c.settings_panel.panel);
  c.settings_controller->muzikAcik = zn::Ref<MuzikAcKapa>(music_on);
  c.settings_controller->muzikKapali = zn::Ref<MuzikAcKapa>(music_off);
  c.settings_controller->sesAcik = zn::Ref<SesAcKapa>(sound_on);
  c.settings_controller->sesKapali = zn::Ref<SesAcKapa>(sound_off);
  c.settings_controller->musicManager = zn::Ref<GameObject>(c.music);
}

// Skips pop-ups that were not built, as in a scene without coins or settings. The order counts for
// RaisePopups: the settings panel is visited last and so ends on top.
void ForEachPopup(const Common& c, const std::function<void(const Popup&)>& fn) {
  for (const Popup* p : {&c.coin_panel, &c.no_internet, &c.ad_not_ready, &c.settings_panel})
    if (p->panel) fn(*p);
}

// The card that says, once, that progress cannot be saved. A press on it sends it away (and
// goes no further, to the controls it covers).
void AddSaveNotice(const Root& root) {
  // The holder stays active and only the card is hidden at the end, so the notice component on the
  // holder is not switched off together with the card it shows.
  GameObject* holder = Stretch("SaveNotice", &root.front->transform());
  auto* notice = holder->AddComponent<SaveProblemNotice>();
  GameObject* card = Box("Card", &holder->transform(), kTop, {0, -(kTopBarHeight + 10)}, {960, 300}, colors::kCream,
                         "UI/panel_cream");
  GameObject* badge = Box("Badge", &card->transform(), kLeft, {45, 0}, {120, 120}, colors::kOrange, "UI/button_orange");
  Label("Mark", &badge->transform(), "!", 88, kCenter, {0, 4}, {120, 120}, colors::kWhite)
      ->GetComponent<zn::Text>()
      ->outline = true;
  // The badge ends at 45 + 120 = 165, so text starting at 200 clears it by 35, and its width of
  // 720 ends 40 before the card's right edge.
  Label("Title", &card->transform(), SaveProblemNotice::kTitle, 46, kLeft, {200, 58}, {720, 120}, colors::kPurple);
  GameObject* message = Label("Message", &card->transform(), "", 38, kLeft, {200, -72}, {720, 100}, colors::kInk);
  // The card alone takes presses. Its labels and badge let them through to it, so a tap on the
  // words dismisses the notice as well. This must come after the labels are made, or they would be
  // missed.
  for (auto* g : holder->GetComponentsInChildren<zn::Graphic>(true)) g->raycastTarget = g->gameObject() == card;
  zn::Ref<SaveProblemNotice> ref(notice);
  card->AddComponent<zn::PointerListeners>()->AddPointerDown([ref](const zn::PointerEventData&) {
    if (SaveProblemNotice* n = ref.get()) n->Dismiss();
  });
  // The exclamation mark is left out by name, so it stays centred in its badge while the title and
  // message line up on the left.
  for (auto* t : card->GetComponentsInChildren<zn::Text>(true))
    if (t->gameObject()->name() != "Mark") t->alignment = zn::TextAnchor::MiddleLeft;
  notice->card = zn::Ref<GameObject>(card);
  notice->message = zn::Ref<zn::Text>(message->GetComponent<zn::Text>());
  card->SetActive(false);
}

}  // namespace

// Builds what the options ask for, in an order the parts depend on: the hub before the coins, the
// music before the settings. Objects on the front canvas are drawn in the order they are made, so
// the banner's place lies under the coin bar and the panels. Fields of parts that were turned off
// are not filled, so callers test them before use.
Common AddCommon(const Root& root, const CommonOptions& options) {
  Common c;
  AddHubObjects(root, c);
  AddTapSound();
  // A negative number means the scene does not report one, and no setter is made.
  if (options.scene_number >= 0) {
    GameObject* setter = GameObject::Create("SceneNumberSetter");
    c.scene_number_setter = setter->AddComponent<SceneNumberSetter>();
    c.scene_number_setter->localSceneNumberIndex = options.scene_number;
  }
  if (options.music) AddMusic(c);
  if (options.banner) {
    c.banner_place = Box("BannerPlace", &root.front->transform(), kBottom, {0, 0}, {1080, kBannerHeight},
                         zn::Color{1, 1, 1, 0.25f}, "UI/white");
    c.banner_place->GetComponent<zn::Image>()->raycastTarget = false;
    // As wide as the screen, whatever its shape.
    auto* rect = c.banner_place->GetComponent<zn::RectTransform>();
    // Anchored to both bottom corners, the strip follows the screen's width, and the size delta's
    // x of 0 means no difference from it. The 1080 given to Box no longer counts.
    rect->SetAnchors({0, 0}, {1, 0});
    rect->SetSizeDelta({0, kBannerHeight});
    rect->SetAnchoredPosition({0, 0});
    // As tall as the banner really is on this screen.
    c.banner_place->AddComponent<BannerPlaceSize>();
  }
  if (options.coins) AddCoins(root, c);
  if (options.settings) AddSettings(root, c, options);
  AddSaveNotice(root);
  return c;
}

// Needs the Common already filled, and the whole pop-ups with their buttons, because it writes to
// the closers it finds at that moment. One added later would have no characters panel. Controllers
// of parts the scene left out are skipped.
void SetCharactersPanel(Common& c, GameObject* characters_panel) {
  zn::Ref<GameObject> ref(characters_panel);
  if (c.coin_controller) c.coin_controller->CharactersPanel = ref;
  if (c.settings_controller) c.settings_controller->CharactersPanel = ref;
  ForEachPopup(c, [&](const Popup& p) {
    for (auto* closer : p.panel->GetComponentsInChildren<SettingsPanelKapat>(true)) closer->CharactersPanel = ref;
  });
}

// Later siblings are drawn over earlier ones, so call this after the scene's own widgets are on
// the canvas. Whatever is added afterwards lies over the pop-ups, which the intro uses for its
// loading screen.
void RaisePopups(const Common& c) {
  ForEachPopup(c, [](const Popup& p) { p.panel->transform().SetAsLastSibling(); });
}

}  // namespace scenes::kit
