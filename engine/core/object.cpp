/*
 * Maintains the scene tree, its placements and its on/off state, and turns changes of that state
 * into component hooks. World values are worked out on request by walking up the parents, while
 * activeInHierarchy() is cached against a Hierarchy counter, so an edit has to move the counter
 * before anything asks again. SetActive and SetParent compare that answer before and after the
 * edit and run Lifecycle over the subtree when it flips, unless hooks are suspended. Flags on the
 * component record which hooks have run, which keeps OnEnable and OnDisable paired.
 */
#include "engine/core/object.h"

#include <algorithm>

#include "engine/core/lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace zn {

// ---------------------------------------------------------------- Transform

Affine2D Transform::LocalMatrix() const {
  return Affine2D::TRS(local_position_, local_euler_.z, local_scale_);
}

Affine2D Transform::WorldMatrix() const {
  Affine2D m = LocalMatrix();
  // Each ancestor goes on the left, so a point passes through the object's own placement first and
  // the root's last.
  for (const Transform* p = parent_; p; p = p->parent_) m = p->LocalMatrix() * m;
  return m;
}

Vec3 Transform::position() const {
  if (!parent_) return local_position_;
  return parent_->WorldMatrix().Apply(local_position_);
}

void Transform::SetPosition(Vec3 world) {
  local_position_ = parent_ ? parent_->WorldMatrix().Inverse().Apply(world) : world;
}

// A plain sum of angles, not wrapped: 270 under a parent at 180 reads 450.
float Transform::rotationZ() const {
  float r = local_euler_.z;
  for (const Transform* p = parent_; p; p = p->parent_) r += p->local_euler_.z;
  return r;
}

// Multiplies axis by axis and ignores rotation: a child turned 90 degrees under a parent scaled
// (2, 1) reports (2, 1), though its x axis is 1 long in the world.
Vec3 Transform::lossyScale() const {
  Vec3 s = local_scale_;
  for (const Transform* p = parent_; p; p = p->parent_) {
    s.x *= p->local_scale_.x;
    s.y *= p->local_scale_.y;
    s.z *= p->local_scale_.z;
  }
  return s;
}

Transform* Transform::GetChild(int i) const {
  if (i < 0 || i >= int(children_.size())) return nullptr;
  return &children_[size_t(i)]->transform();
}

int Transform::GetSiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : owner_->scene()->roots();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == owner_) return int(i);
  return -1;
}

void Transform::SetSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : owner_->scene()->roots_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == owner_; });
  if (it == list.end()) return;
  auto keep = *it;
  list.erase(it);
  // Clamped after the removal, so the index counts only the other siblings: among 4 children, 9
  // becomes 3, the last place. `keep` owns the object while it is in no list.
  index = std::clamp(index, 0, int(list.size()));
  list.insert(list.begin() + index, keep);
  Hierarchy::ShapeChanged();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Follows the first child matching each name and does not backtrack: with two children "a", "a/b"
// fails if only the second has a "b". An empty path gives this transform, and inactive children
// match too.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (const auto& c : at->children_)
      if (c->name() == part) {
        next = &c->transform();
        break;
      }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at);
}

// A transform counts as its own child here, which is how SetParent refuses to put an object under
// itself.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* p = this; p; p = p->parent_)
    if (p == ancestor) return true;
  return false;
}

void Transform::SetParent(Transform* new_parent, bool world_position_stays) {
  if (new_parent == parent_) return;
  if (new_parent && new_parent->IsChildOf(this)) {
    Log::Error("SetParent: '" + owner_->name() + "' cannot become a child of its own descendant");
    return;
  }
  Scene* scene = owner_->scene();
  if (!scene) return;
  // Read before the move, since these values all follow the old parent chain.
  bool was_active = owner_->activeInHierarchy();
  Affine2D world = WorldMatrix();
  float world_rot = rotationZ();
  Vec3 world_scale = lossyScale();

  auto& from = parent_ ? parent_->children_ : scene->roots_;
  auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == owner_; });
  if (it == from.end()) return;
  std::shared_ptr<GameObject> keep = *it;
  from.erase(it);
  parent_ = new_parent;
  (new_parent ? new_parent->children_ : scene->roots_).push_back(keep);
  // Both counters move before activeInHierarchy() is asked below; it would otherwise repeat the
  // answer kept from under the old parent.
  Hierarchy::ShapeChanged();
  Hierarchy::ActivityChanged();

  if (world_position_stays) {
    Vec3 pos{world.tx, world.ty, world.tz};
    Affine2D parent_world = new_parent ? new_parent->WorldMatrix() : Affine2D{};
    local_position_ = parent_world.Inverse().Apply(pos);
    float parent_rot = new_parent ? new_parent->rotationZ() : 0;
    local_euler_.z = world_rot - parent_rot;
    // Scale is restored by ratio: world scale 6 under a parent scale of 2 becomes local 3. A zero
    // parent scale leaves the value undivided.
    Vec3 ps = new_parent ? new_parent->lossyScale() : Vec3::One();
    auto div = [](float a, float b) { return b == 0 ? a : a / b; };
    local_scale_ = {div(world_scale.x, ps.x), div(world_scale.y, ps.y), div(world_scale.z, ps.z)};
  }

  // Hooks come last, so they see the object under its new parent with its final placement.
  bool now_active = owner_->activeInHierarchy();
  if (was_active != now_active && !Lifecycle::Suspended(owner_)) {
    if (now_active)
      Lifecycle::Awaken(owner_);
    else
      Lifecycle::Deactivate(owner_);
  }
}

// ---------------------------------------------------------------- Component

Transform& Component::transform() const { return game_object_->transform(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && awoken_ && !destroyed_ && game_object_ && game_object_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Hierarchy::ActivityChanged();
  // The flag is already stored, so a component not yet awake or on an inactive object gets
  // OnEnable later, when Awaken reads it.
  if (!awoken_ || destroyed_ || !game_object_ || !game_object_->activeInHierarchy()) return;
  if (Lifecycle::Suspended(game_object_)) return;
  if (enabled && !on_enable_called_) {
    on_enable_called_ = true;
    OnEnable();
  } else if (!enabled && on_enable_called_) {
    on_enable_called_ = false;
    OnDisable();
  }
}

// ---------------------------------------------------------------- GameObject

GameObject::GameObject(std::string name) : name_(std::move(name)) {}
GameObject::~GameObject() = default;

// Asked for every component at every frame: worked out once from the parent's own (kept) answer
// until something is switched on or off or moved.
bool GameObject::activeInHierarchy() const {
  // The counter starts at 1 and active_at_ at 0, so a new object's first call works the answer
  // out.
  if (active_at_ == Hierarchy::activity()) return active_in_hierarchy_;
  const Transform* p = transform_.parent();
  active_in_hierarchy_ = active_self_ && (!p || p->gameObject()->activeInHierarchy());
  active_at_ = Hierarchy::activity();
  return active_in_hierarchy_;
}

void GameObject::SetActive(bool active) {
  if (active_self_ == active) return;
  bool was = activeInHierarchy();
  active_self_ = active;
  // Without this step the second query would return the cached first answer. Under an inactive
  // parent both are false and no hook runs.
  Hierarchy::ActivityChanged();
  bool now = activeInHierarchy();
  if (was == now || Lifecycle::Suspended(this)) return;
  if (now)
    Lifecycle::Awaken(this);
  else
    Lifecycle::Deactivate(this);
}

void GameObject::Attach(const std::shared_ptr<Component>& c) {
  c->game_object_ = this;
  components_.push_back(c);
  Hierarchy::ShapeChanged();
  if (scene_) {
    // The number records attachment order; StartPending merges by it, so a component started late
    // still updates in its place.
    Scene::Registered r{c, c.get(), scene_->registered_++, false, {}};
    scene_->registry_.push_back(r);
    scene_->unstarted_.push_back(std::move(r));
  }
  if (Lifecycle::Suspended(this) || !activeInHierarchy()) return;
  c->awoken_ = true;
  Hierarchy::ActivityChanged();
  c->Awake();
  // Checked again because Awake may have disabled the component, switched the object off, or
  // already triggered OnEnable through SetEnabled.
  if (c->enabled_ && !c->on_enable_called_ && !c->destroyed_ && activeInHierarchy()) {
    c->on_enable_called_ = true;
    c->OnEnable();
  }
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  Scene* scene = parent ? parent->gameObject()->scene() : SceneManager::Current();
  auto obj = std::make_shared<GameObject>(std::move(name));
  obj->scene_ = scene;
  if (parent) {
    obj->transform_.parent_ = parent;
    parent->children_.push_back(obj);
  } else {
    scene->roots_.push_back(obj);
  }
  Hierarchy::ShapeChanged();
  return obj.get();
}

GameObject* GameObject::Find(std::string_view name) {
  Scene* s = SceneManager::Active();
  return s ? s->Find(name) : nullptr;
}

std::string GameObject::Path() const {
  std::string path = name_;
  for (const Transform* p = transform_.parent(); p; p = p->parent())
    path = p->gameObject()->name() + "/" + path;
  return path;
}

// ---------------------------------------------------------------- Lifecycle

bool Lifecycle::Suspended(const GameObject* go) {
  // Hooks wait while a scene or prefab is being built (a count, since prefabs can nest) and are
  // skipped while the scene unloads or when there is none.
  const Scene* s = go ? go->scene() : nullptr;
  return !s || s->awake_suspended_ > 0 || s->unloading_;
}

void Lifecycle::Awaken(GameObject* root) {
  if (!root->activeInHierarchy()) return;
  // Hooks may add components or children, so walk by index and re-check.
  for (size_t i = 0; i < root->components_.size(); ++i) {
    std::shared_ptr<Component> c = root->components_[i];
    if (c->destroyed_) continue;
    if (!c->awoken_) {
      c->awoken_ = true;
      // Waking changes isActiveAndEnabled(), whose result RunStartAndUpdate caches by this
      // counter.
      Hierarchy::ActivityChanged();
      c->Awake();
    }
    if (c->enabled_ && !c->on_enable_called_ && !c->destroyed_ && root->activeInHierarchy()) {
      c->on_enable_called_ = true;
      c->OnEnable();
    }
  }
  // Walks a copy because hooks may edit the list; a child moved elsewhere meanwhile is left out by
  // the parent check.
  auto children = root->transform_.children();
  for (auto& child : children)
    if (child->transform().parent() == &root->transform_) Awaken(child.get());
}

// Needs no activity check: children already off have their flags cleared. awoken_ stays set, so
// switching on again brings OnEnable without a second Awake.
void Lifecycle::Deactivate(GameObject* root) {
  for (size_t i = 0; i < root->components_.size(); ++i) {
    std::shared_ptr<Component> c = root->components_[i];
    if (c->on_enable_called_) {
      c->on_enable_called_ = false;
      c->OnDisable();
    }
  }
  auto children = root->transform_.children();
  for (auto& child : children) Deactivate(child.get());
}

void Lifecycle::TeardownComponent(Component* c) {
  if (c->destroyed_) return;
  if (c->on_enable_called_) {
    c->on_enable_called_ = false;
    c->OnDisable();
  }
  // Set before OnDestroy so a repeated teardown does nothing. A component that never woke gets no
  // OnDestroy.
  c->destroyed_ = true;
  if (c->awoken_) c->OnDestroy();
}

void Lifecycle::Teardown(GameObject* root) {
  // The copies keep components and children alive and the loops valid whatever the hooks do;
  // unlinking the object is left to the caller.
  auto comps = root->components_;
  for (auto& c : comps) TeardownComponent(c.get());
  auto children = root->transform_.children();
  for (auto& child : children) Teardown(child.get());
}

}  // namespace zn
