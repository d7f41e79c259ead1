// "My creatures": the kept creatures in a scrolling grid under a title bar, newest first, each
// card with its thumbnail, its name, a dice and a trash can; an empty gallery says how to fill it.
#include "engine/core/scene.h"
#include "engine/services/translations.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game/fitting/WholeRows.h"
#include "game/gallery/CreatureGallery.h"
#include "game/gallery/GalleryDance.h"
#include "game/gallery/GalleryScreen.h"
#include "game/menus/settings/SettingsPanelKapat.h"
#include "game/state/GameInfo.h"
#include "game/state/SceneTable.h"
#include "scenes/kit.h"
#include "scenes/scenes.h"

namespace scenes {

using namespace game;

namespace {

constexpr float kCellW = 310, kCellH = 450;
constexpr float kThumbW = 280, kThumbH = 308;  // the 300 × 330 thumbnails, a little smaller
// How far the cards may shrink so the list shows whole rows; the trash and the dice take
// presses over a square big enough for a finger down to that size.
constexpr float kMinCardScale = 0.88f;
constexpr float kCardButtonPadding = (kit::kMinTouch / kMinCardScale - 100) / 2;

zn::Prefab<CreatureCell> CellTemplate() {
  return {[](zn::Transform* parent) {
    GameObject* card = kit::UiObject("Creature", parent, kit::kTopLeft, {0, 0}, {kCellW, kCellH});
    kit::AddImage(card, "UI/button_white", colors::kWhite);
    card->AddComponent<zn::Button>();  // a tap dances
    auto* cell = card->AddComponent<CreatureCell>();
    GameObject* thumb = kit::UiObject("Thumbnail", &card->transform(), kit::kTop, {0, -15}, {kThumbW, kThumbH});
    auto* image = kit::AddImage(thumb, "UI/icon_heart", colors::kPink);
    if (image->sprite) image->color = colors::kWhite;  // until the thumbnail comes
    image->preserveAspect = true;
    image->raycastTarget = false;
    cell->thumbnail = Ref<zn::Image>(image);
    GameObject* name = kit::Label("Name", &card->transform(), "", 38, kit::kBottom, {0, 16}, {kCellW - 24, 96});
    cell->nameLabel = Ref<zn::Text>(name->GetComponent<zn::Text>());
    cell->nameLabel->translate = false;  // a name
    // The trash and the dice sit on the thumbnail's corners, well apart.
    cell->trashButton = Ref<GameObject>(kit::MakeButton("TrashButton", &card->transform(), "UI/icon_trash",
                                                        kit::kTopRight, {16, 16}, {100, 100}, {}, colors::kPink));
    cell->diceButton = Ref<GameObject>(kit::MakeButton("DiceButton", &thumb->transform(), "UI/icon_dice",
                                                       kit::kBottomRight, {22, -22}, {100, 100}, {}, colors::kOrange));
    // Drawn small on the card, they take presses over a finger's square.
    for (GameObject* button : {cell->trashButton.get(), cell->diceButton.get()})
      button->GetComponent<zn::Image>()->raycastPadding = kCardButtonPadding;
    GameObject* lock = kit::Icon("LockedMark", &thumb->transform(), "UI/padlock", kit::kBottomLeft, {6, 6}, {76, 76},
                                 colors::kGold);
    lock->GetComponent<zn::Image>()->raycastTarget = false;
    lock->SetActive(false);
    cell->lockedMark = Ref<GameObject>(lock);
    return card;
  }};
}

// The handler holds a Ref to the screen and tests it before the call, so a tap does nothing once
// the screen is gone.
GameObject* AddTopBar(zn::Transform* front, GalleryScreen* screen) {
  GameObject* bar = kit::TitleBar(front, zn::N_("My creatures"));
  Ref<GalleryScreen> ref(screen);
  kit::MakeButton("HomeButton", &bar->transform(), "UI/icon_home", kit::kLeft, {40, -10}, {150, 150},
                  [ref] {
                    if (ref) ref->Home();
                  },
                  colors::kGreen);
  // The multiplication keeps the ink colour and scales its opacity to 0.45. Box leaves the tint on
  // even when the picture loads, which is why a white plate can serve as a dark pill.
  GameObject* pill = kit::Box("CountPill", &bar->transform(), kit::kRight, {-40, -10}, {170, 90},
                              colors::kInk * zn::Color{1, 1, 1, 0.45f}, "UI/button_white");
  auto* count = kit::Label("Count", &pill->transform(), "0 / 60", 44, kit::kCenter, {0, 2}, {160, 80}, colors::kWhite)
                    ->GetComponent<zn::Text>();
  count->outline = true;
  screen->countLabel = Ref<zn::Text>(count);
  return bar;
}

void AddEmptyCard(zn::Transform* front, GalleryScreen* screen) {
  GameObject* card = kit::Box("EmptyCard", front, kit::kCenter, {0, 0}, {860, 900}, colors::kCream, "UI/panel_cream");
  kit::Icon("Heart", &card->transform(), "UI/icon_heart", kit::kTop, {0, -90}, {220, 220}, colors::kPink)
      ->GetComponent<zn::Image>()
      ->raycastTarget = false;
  kit::Label("Title", &card->transform(), zn::N_("No creatures yet!"), 66, kit::kTop, {0, -340}, {760, 110});
  kit::Label("Message", &card->transform(), zn::N_("Make a creature, then tap the heart while it dances."), 48,
             kit::kCenter, {0, -70}, {720, 180});
  kit::MakeButton("MakeCreatureButton", &card->transform(), "UI/button_green", kit::kBottom, {0, 70}, {520, 180},
                  [] { zn::SceneManager::LoadScene(game::SceneName(game::kBuilderScene)); }, colors::kGreen, zn::N_("PLAY"));
  card->SetActive(false);
  screen->emptyCard = Ref<GameObject>(card);
}

// One pop-up serves whichever creature is being asked about: its picture and name start blank and
// are reached through questionPicture and questionName. Both answers go through the screen, since
// the pop-up itself doesn't know which creature is meant.
void AddQuestion(zn::Transform* front, GalleryScreen* screen) {
  kit::Popup q = kit::MakePopup("RemoveQuestion", front, zn::N_("Let it go?"), "", {860, 940});
  // A tap beside the card answers no, as on the game's other pop-ups.
  Ref<GalleryScreen> ref(screen);
  // 330 by 363 is again 10:11, the shape of the thumbnails.
  constexpr float kPictureW = 330, kPictureH = 363;
  GameObject* picture = kit::UiObject("Picture", &q.card->transform(), kit::kTop, {0, -150}, {kPictureW, kPictureH});
  auto* image = kit::AddImage(picture, "", colors::kWhite);
  image->preserveAspect = true;
  image->raycastTarget = false;
  GameObject* name = kit::Label("Name", &q.card->transform(), "", 52, kit::kTop, {0, -530}, {760, 80});
  // Both answers are placed by their bottom centre: yes spans -370 to -30 and no 30 to 370, which
  // leaves 60 between them and 60 to the card's edges.
  GameObject* yes = kit::MakeButton("YesButton", &q.card->transform(), "UI/button_orange", kit::kBottom, {-200, 60},
                                    {340, 150},
                                    [ref] {
                                      if (ref) ref->Remove();
                                    },
                                    colors::kOrange, zn::N_("Yes"));
  // A pre-reader sees what yes does.
  kit::Icon("TrashIcon", &yes->transform(), "UI/icon_trash", kit::kLeft, {-30, 8}, {110, 110}, colors::kPink)
      ->GetComponent<zn::Image>()
      ->raycastTarget = false;
  kit::MakeButton("NoButton", &q.card->transform(), "UI/button_green", kit::kBottom, {200, 60}, {340, 150},
                  [ref] {
                    if (ref) ref->CloseQuestion();
                  },
                  colors::kGreen, zn::N_("No"));
  screen->questionPicture = Ref<zn::Image>(image);
  screen->questionName = Ref<zn::Text>(name->GetComponent<zn::Text>());
  screen->questionName->translate = false;  // a name
  screen->question = Ref<GameObject>(q.panel);
}

// The cards scroll inside the list's frame, never over it, and the frame holds whole rows: with
// a few creatures every card shows whole, and a list that scrolls stops on whole rows.
void FitToWholeRows(const kit::ScrollGrid& list) {
  constexpr float kFrame = 18;
  GameObject* view = kit::Stretch("View", &list.area->transform());
  auto* view_rect = view->GetComponent<zn::RectTransform>();
  view_rect->SetSizeDelta({0, -2 * kFrame});
  list.content->transform().SetParent(&view->transform(), false);
  list.content->GetComponent<zn::RectTransform>()->SetAnchoredPosition({0, 0});
  auto* scroll = list.area->GetComponent<zn::ScrollRect>();
  scroll->SetViewport(view_rect);
  auto* rows = list.area->AddComponent<WholeRows>();
  rows->list = Ref<zn::ScrollRect>(scroll);
  rows->topGap = kit::kListBarHeight + 20;
  rows->bottomGap = kit::kBannerHeight + 40;
  rows->rowHeight = kCellH;
  rows->spacing = float(list.grid->spacing.y);
  rows->padding = float(list.grid->padding.top);
  rows->frame = kFrame;
  // A third row rather than a frame two-thirds empty, on a phone of the reference shape.
  rows->minScale = kMinCardScale;
}

}  // namespace

void BuildGallery() {
  kit::Root root = kit::CreateRoot(colors::kSky);
  zn::Transform* front = &root.front->transform();
  // A rosy shade of the home picture, covering the screen at any shape.
  GameObject* bg = kit::Backdrop("Background", &root.back->transform(), kit::UiSprite("UI/intro_background"),
                                 colors::kPink);
  bg->GetComponent<zn::Image>()->color = zn::Color{1.0f, 0.86f, 0.95f, 1};

  kit::CommonOptions options;
  options.scene_number = GalleryDance::kSceneNumber;
  options.coins = false;
  options.settings = false;
  kit::Common common = kit::AddCommon(root, options);
  // Without a settings panel nobody switches the menu music on: the switch decides here.
  if (common.music) common.music->SetActive(GameInfo::MusicAcikKapaliBilgisi == 1);

  auto* screen = GameObject::Create("GalleryScreen")->AddComponent<GalleryScreen>();
  screen->cellTemplate = CellTemplate();
  kit::ScrollGrid list = kit::MakeScrollGrid("CreatureList", front, 1040, kit::kBannerHeight + 40, {kCellW, kCellH},
                                             {24, 36}, zn::Color{1, 1, 1, 0.55f});
  screen->grid = Ref<GameObject>(list.content);
  FitToWholeRows(list);
  AddTopBar(front, screen);  // over the list, which scrolls beneath it
  AddEmptyCard(front, screen);
  AddQuestion(front, screen);
}

}  // namespace scenes
