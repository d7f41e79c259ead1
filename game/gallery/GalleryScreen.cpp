/*
 * Builds the grid from the kept creatures and turns taps on it into calls on CreatureGallery and
 * GalleryDance. Taps carry a creature's id, which is looked up again when it is needed, so the
 * screen holds no pointer into the gallery's list between taps. A removal fills the whole grid
 * again, while a new name changes only the label of its own cell. The id in `asked_` links the
 * opening of the question to its yes.
 */
#include "game/gallery/GalleryScreen.h"

#include <filesystem>
#include <set>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/sprite.h"
#include "engine/services/safe_file.h"
#include "engine/services/input.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/widgets.h"
#include "game/gallery/CreatureGallery.h"
#include "game/gallery/GalleryDance.h"
#include "game/state/GlobalFunctions.h"
#include "game/state/SceneTable.h"

namespace game {

namespace {

// Null when the picture is missing, unreadable or no valid texture. Callers must cope with that:
// Fill leaves the cell's image as the template has it, AskToRemove makes the picture transparent.
std::shared_ptr<zn::Sprite> ThumbnailOf(const std::string& id) {
  std::string path = CreatureGallery::Process().ThumbnailPath(id);
  std::error_code ec;
  // A link planted in the folder is not a thumbnail: it is never followed.
  if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ec))) {
    // Said once per creature in a run: the gallery is filled at every visit.
    static std::set<std::string> told;
    if (told.insert(path).second) zn::Log::Info("Gallery: no thumbnail for '" + zn::Log::Value(id) + "'");
    return nullptr;
  }
  // Read now, without following a link put there since, and decoded when drawn.
  zn::FileRead file = zn::ReadRegularFileNoFollow(path, CreatureGallery::kMaxThumbnailBytes);
  if (!file.ok()) {
    zn::Log::Info("Gallery: the thumbnail of '" + zn::Log::Value(id) + "' is not read: " + file.Reason());
    return nullptr;
  }
  auto texture = zn::Texture::FromPngBytes(std::move(file.bytes), "gallery/" + id);
  return texture ? zn::Sprite::Whole(texture) : nullptr;
}

// Adds to the listeners already there, so wiring the same object twice would run `fn` twice per
// tap. A missing object or one without a Button is passed over.
void OnClick(zn::GameObject* go, std::function<void()> fn) {
  if (!go) return;
  if (auto* button = go->GetComponent<zn::Button>()) button->onClick.AddListener(std::move(fn));
}

}  // namespace

void GalleryScreen::Start() {
  // Back in the gallery: whatever dance came from here is over.
  GalleryDance::Reset();
  if (question) question->SetActive(false);
  Fill();
}

// The question is a cover: while it is open the back key closes it and never reaches here.
void GalleryScreen::Update() {
  if (zn::Input::GetBackKeyUp()) Home();
}

void GalleryScreen::Fill() {
  zn::GameObject* parent = grid.get();
  if (!parent) return;
  // The old cells go at the end of the frame; out of sight (and out of the names) at once.
  for (int i = parent->transform().childCount() - 1; i >= 0; --i) {
    zn::GameObject* old = parent->transform().GetChild(i)->gameObject();
    old->SetActive(false);
    old->SetName("Gone");
    zn::Destroy(old);
  }
  const CreatureGallery& gallery = CreatureGallery::Process();
  int index = 0;
  for (const Creature& c : gallery.creatures()) {
    CreatureCell* cell = zn::Instantiate(cellTemplate, &parent->transform());
    if (!cell) break;
    // Numbered from 0 in the gallery's order, so "Creature0" is the newest. The numbers start over
    // at each fill and say nothing about the id.
    cell->gameObject()->SetName("Creature" + std::to_string(index++));
    cell->creatureId = c.id;
    if (zn::Text* label = cell->nameLabel.get()) label->SetText(c.name);
    if (zn::Image* image = cell->thumbnail.get())
      if (auto sprite = ThumbnailOf(c.id)) {
        image->sprite = sprite;
        image->color = zn::Color::White();
      }
    // UnusableParts gives a mask: 0 means the creature dances whole and the mark is hidden.
    if (cell->lockedMark) cell->lockedMark->SetActive(c.UnusableParts() != 0);
    WireCell(cell);
  }
  if (emptyCard) emptyCard->SetActive(gallery.count() == 0);
  if (zn::Text* count = countLabel.get())
    count->SetText(std::to_string(gallery.count()) + " / " + std::to_string(CreatureGallery::kMaxCreatures));
}

// The id is copied into each handler, because the gallery's list can change while the cell is
// still on screen.
void GalleryScreen::WireCell(CreatureCell* cell) {
  zn::Ref<GalleryScreen> self(this);
  const std::string id = cell->creatureId;
  OnClick(cell->gameObject(), [self, id] {
    if (self) self->Dance(id);
  });
  OnClick(cell->diceButton.get(), [self, id] {
    if (self) self->Rename(id);
  });
  OnClick(cell->trashButton.get(), [self, id] {
    if (self) self->AskToRemove(id);
  });
}

// A tap on a cell does nothing while the question is open, nor when the id is no longer kept.
void GalleryScreen::Dance(const std::string& id) {
  if (question && question->activeSelf()) return;
  if (const Creature* c = CreatureGallery::Process().Find(id)) GalleryDance::Start(*c);
}

// The gallery writes the name first; when that fails the label keeps the old one, so the screen
// never shows a name that was not kept.
void GalleryScreen::Rename(const std::string& id) {
  auto name = CreatureGallery::Process().Rename(id);
  if (!name || !grid) return;
  for (CreatureCell* cell : grid->GetComponentsInChildren<CreatureCell>())
    if (cell->creatureId == id) {
      if (zn::Text* label = cell->nameLabel.get()) label->SetText(*name);
      if (zn::GameObject* dice = cell->diceButton.get()) {
        // Back to full size first, so that a quick second tap does not start its bounce from a
        // half-grown dice.
        dice->transform().SetLocalScale({1, 1, 1});
        zn::DOScale(dice->transform(), {1.2f, 1.2f, 1}, 0.1f).SetLoops(2, zn::LoopType::Yoyo);
      }
    }
}

void GalleryScreen::AskToRemove(const std::string& id) {
  const Creature* c = CreatureGallery::Process().Find(id);
  if (!c || !question) return;
  asked_ = id;
  if (zn::Text* name = questionName.get()) name->SetText(c->name);
  if (zn::Image* picture = questionPicture.get()) {
    picture->sprite = ThumbnailOf(id);
    // One image serves every question, so the colour is set both ways: alpha 0 without a
    // thumbnail, white again for the next creature that has one.
    picture->color = picture->sprite ? zn::Color::White() : zn::Color{1, 1, 1, 0};
  }
  question->SetActive(true);
}

void GalleryScreen::Remove() {
  // Copied before CloseQuestion, which clears `asked_`. The grid is filled again only when the
  // gallery reports the removal done.
  std::string id = asked_;
  CloseQuestion();
  if (!id.empty() && CreatureGallery::Process().Remove(id)) Fill();
}

void GalleryScreen::CloseQuestion() {
  asked_.clear();
  if (question) question->SetActive(false);
}

void GalleryScreen::Home() {
  GlobalFunctions::ResetAll();
  zn::SceneManager::LoadScene(SceneName(kIntroScene));
}

}  // namespace game
