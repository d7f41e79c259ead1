/*
 * Keeps the overlays in one list of borrowed pointers, drawn front to back of the list and
 * searched from the back, so the top one answers first.
 */
#include "engine/render/overlay.h"

#include <algorithm>

namespace zn {
namespace {
// Built on first use, so overlays can register during static initialisation.
std::vector<Overlay*>& List() {
  static std::vector<Overlay*> list;
  return list;
}
}  // namespace

void Overlays::Add(Overlay* overlay) {
  // Adding again keeps the old place.
  if (overlay && std::find(List().begin(), List().end(), overlay) == List().end()) List().push_back(overlay);
}

void Overlays::Remove(Overlay* overlay) { List().erase(std::remove(List().begin(), List().end(), overlay), List().end()); }

const std::vector<Overlay*>& Overlays::All() { return List(); }

Overlay* Overlays::TopVisible() {
  for (auto it = List().rbegin(); it != List().rend(); ++it)
    if ((*it)->Visible()) return *it;
  return nullptr;
}

Overlay* Overlays::At(Vec2 point) {
  for (auto it = List().rbegin(); it != List().rend(); ++it)
    if ((*it)->Visible() && (*it)->Contains(point)) return *it;
  return nullptr;
}

}  // namespace zn
