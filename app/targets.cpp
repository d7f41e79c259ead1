/*
 * Finds scene objects by the tail of their parent chain and works out where to press them. A spec
 * is split at its slashes, the tree is walked from each root, and every object whose own name and
 * ancestors match is collected, parents before children.
 */
#include "app/targets.h"

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/rect_transform.h"

namespace app {
namespace {

std::vector<std::string> SplitPath(const std::string& spec) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t slash = spec.find('/', start);
    parts.push_back(spec.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos) return parts;
    start = slash + 1;
  }
}

bool ChainEndsWith(zn::GameObject* go, const std::vector<std::string>& parts) {
  zn::Transform* t = &go->transform();
  // Compares from the last name upwards: for "Character1/goz" the object must be "goz" and its
  // direct parent "Character1". Running out of parents early is a mismatch.
  for (size_t i = parts.size(); i-- > 0;) {
    if (!t || t->gameObject()->name() != parts[i]) return false;
    t = t->parent();
  }
  return true;
}

void Walk(zn::GameObject* go, const std::vector<std::string>& parts, std::vector<zn::GameObject*>& out) {
  if (ChainEndsWith(go, parts)) out.push_back(go);
  for (const auto& child : go->transform().children()) Walk(child.get(), parts, out);
}

}  // namespace

std::vector<zn::GameObject*> MatchTargets(const std::string& spec) {
  std::vector<zn::GameObject*> out;
  zn::Scene* scene = zn::SceneManager::Active();
  if (!scene || spec.empty()) return out;
  auto parts = SplitPath(spec);
  auto roots = scene->roots();
  for (const auto& r : roots) Walk(r.get(), parts, out);
  return out;
}

zn::Vec2 PressPoint(zn::GameObject* go) {
  // Layout runs before any position is read, so the point reflects the current arrangement.
  zn::LayoutAll();
  zn::Vec3 world = go->transform().position();
  if (auto* rt = go->GetComponent<zn::RectTransform>()) {
    zn::Vec3 c[4];
    rt->GetWorldCorners(c);
    // Corners 0 and 2 lie diagonally opposite, so their mean is the centre.
    world = (c[0] + c[2]) * 0.5f;
  } else if (auto* box = go->GetComponent<zn::BoxCollider2D>()) {
    world = box->WorldCenter();
  }
  return zn::WorldToScreen(zn::Camera::main(), world).xy();
}

zn::GameObject* FirstActiveTarget(const std::string& spec) {
  for (zn::GameObject* go : MatchTargets(spec))
    if (go->activeInHierarchy()) return go;
  return nullptr;
}

}  // namespace app
