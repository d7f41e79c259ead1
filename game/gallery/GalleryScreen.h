#pragma once
// The gallery screen, "My creatures": the kept creatures as thumbnails in a grid, newest first,
// each with its name, a dice that draws a new name and a trash can that asks before it lets
// the creature go. A tap on a creature sends it straight to the dance. The back key leads home
// (while the question is open it closes the question instead).
#include <string>

#include "engine/core/object.h"

namespace zn {
class Image;
class Text;
}  // namespace zn

namespace game {

// One creature of the grid, as the scene's cell template lays it out.
class CreatureCell : public zn::Component {
 public:
  std::string creatureId;
  zn::Ref<zn::Image> thumbnail;
  zn::Ref<zn::Text> nameLabel;
  zn::Ref<zn::GameObject> diceButton;
  zn::Ref<zn::GameObject> trashButton;
  zn::Ref<zn::GameObject> lockedMark;  // some part is left out now (locked again, or unknown)
};

class GalleryScreen : public zn::Component {
 public:
  zn::Prefab<CreatureCell> cellTemplate;
  zn::Ref<zn::GameObject> grid;       // the cells' parent (a grid layout)
  zn::Ref<zn::GameObject> emptyCard;  // shown while nothing is kept
  zn::Ref<zn::Text> countLabel;
  // The question before a creature goes: its panel, and the creature's picture and name on it.
  zn::Ref<zn::GameObject> question;
  zn::Ref<zn::Image> questionPicture;
  zn::Ref<zn::Text> questionName;

  void Start() override;
  void Update() override;

  void Dance(const std::string& id);
  void Rename(const std::string& id);
  void AskToRemove(const std::string& id);
  void Remove();  // the question's yes
  void CloseQuestion();
  void Home();

 private:
  void Fill();
  void WireCell(CreatureCell* cell);
  std::string asked_;  // the creature the question is about
};

}  // namespace game
