/*
 * Builds the rate prompt and the two exit prompts, offline and online, and the managers that hold
 * them as templates. A template is a function that takes a parent, makes the common shell, puts
 * the popup component on the shell's root and fills that component's references to the buttons,
 * texts and pictures. References are set by hand here, so a new child object stays unknown to its
 * popup until it is stored in a field. AddRatePrompt and AddExitPrompts pass the templates to a
 * manager without giving them a parent, so they build no prompt themselves.
 */
#include "scenes/prompts.h"

#include "engine/core/covers.h"
#include "engine/services/translations.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game/common/SceneNumberSetter.h"
#include "game/fitting/EkranBoyutuDuzenle.h"
#include "game/menus/OyundanCikisManager.h"
#include "game/menus/PuanlaManager.h"
#include "game/menus/UygulamaReklamResmi.h"
#include "scenes/kit.h"

namespace scenes::prompts {

using namespace game;

namespace {

// The parts every prompt has: an inactive root over the whole canvas, the dimmed background
// (sized to the screen) and the card in the middle with its title ribbon.
struct Shell {
  GameObject* root = nullptr;
  GameObject* background = nullptr;
  GameObject* card = nullptr;
  GameObject* title = nullptr;
};

Shell MakeShell(const std::string& name, zn::Transform* parent, const std::string& title, Vec2 card_size) {
  Shell s;
  s.root = kit::Stretch(name, parent);
  // Switched off before anything else is added, so callers attach the popup component and fill its
  // fields while the prompt is inactive.
  s.root->SetActive(false);
  // Made before the card because later siblings draw on top, and the dimming must lie behind the
  // card.
  s.background = kit::UiObject("PanelArkaPlan", &s.root->transform(), kit::kCenter, {0, 0}, {1080, 1920});
  kit::AddImage(s.background, "", colors::kDim);
  s.background->AddComponent<EkranBoyutuDuzenle>();
  s.background->AddComponent<zn::FillScreen>();
  // The card is the background's sibling: a tap on it never reaches the background's listener.
  s.card = kit::Box("Card", &s.root->transform(), kit::kCenter, {0, 40}, card_size, colors::kCream, "UI/panel_cream");
  // The handler is empty because the card only has to receive the press, not act on it.
  s.card->AddComponent<zn::PointerListeners>()->AddPointerDown([](const zn::PointerEventData&) {});
  // The ribbon takes 80% of the card's width, so a card 880 wide gets a ribbon of 704.
  s.title = kit::TitleRibbon(&s.card->transform(), title, card_size.x * 0.8f, 62)->gameObject();
  return s;
}

GameObject* PlainButton(const std::string& name, zn::Transform* parent, std::string_view sprite, Vec2 anchor, Vec2 pos,
                        Vec2 size, zn::Color color, const std::string& caption) {
  // Taps arrive through the prompt's pointer-up listeners; the Button only gives the press tint.
  return kit::MakeButton(name, parent, sprite, anchor, pos, size, {}, color, caption);
}

// Finds the label by its child name, so it depends on MakeButton calling that child "Caption".
// With no such child the result is null, and callers store it unchecked.
GameObject* Caption(GameObject* button) {
  zn::Transform* t = button->transform().Find("Caption");
  return t ? t->gameObject() : nullptr;
}

// Yes and no, side by side at the card's foot.
template <class Prompt>
void AddYesNo(Prompt* prompt, GameObject* card) {
  // The two offsets are 400 apart and each button is 340 wide, which leaves a gap of 60. The pair
  // spans 740 and fits the narrower exit card of 860; a smaller card would need new numbers.
  GameObject* yes = PlainButton("YesButton", &card->transform(), "UI/button_orange", kit::kBottom, {-200, 60},
                                {340, 150}, colors::kOrange, zn::N_("Yes"));
  GameObject* no = PlainButton("NoButton", &card->transform(), "UI/button_green", kit::kBottom, {200, 60}, {340, 150},
                               colors::kGreen, zn::N_("No"));
  // Prompt can be any type with these four fields, which lets both exit popups share this
  // function.
  prompt->evetButon = Ref<GameObject>(yes);
  prompt->evetButonText = Ref<GameObject>(Caption(yes));
  prompt->hayirButon = Ref<GameObject>(no);
  prompt->hayirButonText = Ref<GameObject>(Caption(no));
}

// While the prompt is open it covers the game: the back key closes it.
template <class Prompt>
void AddCover(GameObject* root, Prompt* prompt, bool hides_banner) {
  auto* cover = root->AddComponent<zn::Cover>();
  cover->rules.hidesBanner = hides_banner;
  // The rule holds a Ref, not the raw pointer, and asks it at the moment of closing: if the prompt
  // is gone by then, nothing happens.
  cover->rules.close = [ref = Ref<Prompt>(prompt)] {
    if (Prompt* p = ref.get()) p->PanelKapat();
  };
}

template <class Prompt>
void WireShell(Prompt* prompt, const Shell& s) {
  prompt->kendisi = Ref<GameObject>(s.root);
  prompt->panelArkaPlan = Ref<GameObject>(s.background);
  prompt->oyunuKapatBaslik = Ref<GameObject>(s.title);
  AddCover(s.root, prompt, true);  // no banner over the exit prompts
}

}  // namespace

zn::Prefab<PuanlaPopUp> RatePrompt() {
  // The lambda captures nothing, so every run builds a separate prompt from its parent alone.
  return {[](zn::Transform* parent) {
    Shell s = MakeShell("RatePrompt", parent, zn::N_("Rate Zandrimo"), {880, 1000});
    auto* prompt = s.root->AddComponent<PuanlaPopUp>();
    prompt->kendisi = Ref<GameObject>(s.root);
    prompt->panelArkaPlan = Ref<GameObject>(s.background);
    // WireShell is not used here because it would also store the title and hide the banner; this
    // prompt does neither.
    AddCover(s.root, prompt, false);
    zn::Transform* card = &s.card->transform();
    for (int i = 0; i < 5; ++i) {
      // Centres the row on the card: i from 0 to 4 gives x of -300, -150, 0, 150 and 300. Stars
      // 140 wide then stand 10 apart.
      float x = (float(i) - 2) * 150;
      // Bends the row into an arc: y runs 170, 185, 200, 185, 170.
      float y = 170 + (i == 2 ? 30 : (i == 1 || i == 3 ? 15 : 0));
      // Pushed from left to right, so the index in yildizlar is also the star's place in the row.
      prompt->yildizlar.push_back(Ref<GameObject>(
          kit::Icon("Star" + std::to_string(i), card, "UI/rate_star_on", kit::kCenter, {x, y}, {140, 140}, colors::kGold)));
    }
    prompt->puanlaAciklama = Ref<GameObject>(kit::Label("Description", card,
                                                        zn::N_("Do you like building funny friends? Give us five stars!"), 50,
                                                        kit::kCenter, {0, -40}, {720, 220}));
    GameObject* rate = PlainButton("RateButton", card, "UI/button_green", kit::kBottom, {0, 70}, {520, 160},
                                   colors::kGreen, zn::N_("Rate now"));
    prompt->puanlaButon = Ref<GameObject>(rate);
    prompt->puanlaButonText = Ref<GameObject>(Caption(rate));
    zn::Ref<PuanlaPopUp> ref(prompt);
    // Unlike the PlainButton ones, this button carries its own click action, and it ends in the
    // same PanelKapat as the back key. The positive offsets shift it right and up, out past the
    // card's corner.
    kit::MakeButton("CloseButton", card, "UI/icon_close", kit::kTopRight, {30, 30}, {130, 130},
                    [ref] {
                      if (PuanlaPopUp* p = ref.get()) p->PanelKapat();
                    },
                    colors::kPink);
    return s.root;
  }};
}

zn::Prefab<OyundanCikisPopUp> ExitPromptOffline() {
  return {[](zn::Transform* parent) {
    Shell s = MakeShell("ExitPromptOffline", parent, zn::N_("Leaving?"), {860, 720});
    auto* prompt = s.root->AddComponent<OyundanCikisPopUp>();
    WireShell(prompt, s);
    prompt->oyunuKapatAciklama = Ref<GameObject>(kit::Label("Question", &s.card->transform(),
                                                            zn::N_("Do you really want to leave the game?"), 54, kit::kCenter,
                                                            {0, 30}, {700, 220}));
    AddYesNo(prompt, s.card);
    return s.root;
  }};
}

zn::Prefab<OyundanCikisPopUpInternetli> ExitPromptOnline() {
  return {[](zn::Transform* parent) {
    Shell s = MakeShell("ExitPromptOnline", parent, zn::N_("Leaving?"), {900, 1300});
    auto* prompt = s.root->AddComponent<OyundanCikisPopUpInternetli>();
    WireShell(prompt, s);
    zn::Transform* card = &s.card->transform();
    kit::Label("TryLabel", card, zn::N_("Try another game of ours:"), 46, kit::kTop, {0, -150}, {760, 80});
    // Offsets from the card's top follow from the heights above: the label ends at 150 + 80 = 230,
    // the picture runs from 240 to 620, and the button below starts at 650. Changing one height
    // means moving what follows.
    GameObject* picture = kit::UiObject("AppPicture", card, kit::kTop, {0, -240}, {760, 380});
    auto* image = kit::AddImage(picture, "", colors::kWhite);
    // The box is twice as wide as it is high; a picture of another shape is fitted inside it
    // instead of being stretched.
    image->preserveAspect = true;
    auto* ad = picture->AddComponent<UygulamaReklamResmi>();
    ad->kendisi = Ref<GameObject>(picture);
    // Refers to the component, while the prompt's other fields refer to whole objects.
    prompt->uygulamaReklamResmi = Ref<UygulamaReklamResmi>(ad);
    GameObject* others = PlainButton("OtherAppsButton", card, "UI/button_purple", kit::kTop, {0, -650}, {560, 140},
                                     colors::kPurple, zn::N_("More games"));
    prompt->digerUygulamalarButon = Ref<GameObject>(others);
    prompt->digerUygulamalarText = Ref<GameObject>(Caption(others));
    prompt->oyunuKapatAciklama = Ref<GameObject>(
        kit::Label("Question", card, zn::N_("Do you really want to leave the game?"), 52, kit::kBottom, {0, 240}, {760, 150}));
    AddYesNo(prompt, s.card);
    return s.root;
  }};
}

PuanlaManager* AddRatePrompt(zn::Transform* canvas, GameObject* characters_panel, SceneNumberSetter* setter) {
  GameObject* holder = kit::Stretch("PuanlaManager", canvas);
  auto* manager = holder->AddComponent<PuanlaManager>();
  manager->puanlaPopUpTemplate = RatePrompt();
  manager->CharactersPanel = Ref<GameObject>(characters_panel);
  // A null setter is allowed: the manager is still built and returned, only without this link.
  if (setter) {
    setter->PuanlaManager = Ref<GameObject>(holder);
    setter->puanlamaSorBaslangicta = true;
  }
  return manager;
}

OyundanCikisManager* AddExitPrompts(zn::Transform* canvas, GameObject* characters_panel) {
  GameObject* holder = kit::Stretch("ExitPromptManager", canvas);
  auto* manager = holder->AddComponent<OyundanCikisManager>();
  // Both templates are handed over whatever the connection is; the choice between them is not made
  // here.
  manager->oyundanCikisPopUpTemplate = ExitPromptOffline();
  manager->oyundanCikisPopUpInternetliTemplate = ExitPromptOnline();
  manager->CharactersPanel = Ref<GameObject>(characters_panel);
  return manager;
}

}  // namespace scenes::prompts
