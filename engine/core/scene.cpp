#include "engine/core/scene.h"

#include <algorithm>
#include <iterator>
#include <map>

#include "engine/core/lifecycle.h"
#include "engine/core/log.h"

namespace zn {
namespace {

struct SceneState {
  std::map<std::string, SceneManager::Builder, std::less<>> builders;
  std::map<std::string, std::string, std::less<>> aliases;
  std::unique_ptr<Scene> active;
  std::unique_ptr<Scene> scratch;  // objects made before any scene was loaded (tests)
  Scene* building = nullptr;
  std::string pending;
  bool has_pending = false;
  int load_count = 0;
  std::vector<std::weak_ptr<GameObject>> doomed_objects;
  std::vector<std::weak_ptr<Component>> doomed_components;
};

SceneState& S() {
  static SceneState s;
  return s;
}

GameObject* FindIn(const std::vector<std::shared_ptr<GameObject>>& list, std::string_view name) {
  for (const auto& go : list) {
    if (!go->activeSelf()) continue;
    if (go->name() == name) return go.get();
    if (auto* f = FindIn(go->transform().children(), name)) return f;
  }
  return nullptr;
}

void TeardownScene(Scene& scene, std::vector<std::shared_ptr<GameObject>>& roots) {
  auto copy = roots;
  for (auto& r : copy) Lifecycle::Teardown(r.get());
  roots.clear();
  (void)scene;
}

}  // namespace

Scene::~Scene() = default;

GameObject* Scene::Find(std::string_view name) const { return FindIn(roots_, name); }

void SceneManager::Register(const std::string& name, Builder build) { S().builders[name] = std::move(build); }

void SceneManager::RegisterAlias(const std::string& alias, const std::string& target) { S().aliases[alias] = target; }

std::string SceneManager::CanonicalName(std::string_view name) {
  auto a = S().aliases.find(name);
  return a != S().aliases.end() ? a->second : std::string(name);
}

bool SceneManager::IsRegistered(std::string_view name) {
  return S().builders.count(CanonicalName(name)) > 0;
}

void SceneManager::LoadScene(std::string_view name) {
  if (!IsRegistered(name)) {
    Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not registered");
    return;
  }
  S().pending = CanonicalName(name);
  S().has_pending = true;
}

bool SceneManager::HasPendingLoad() { return S().has_pending; }
std::string SceneManager::PendingLoad() { return S().has_pending ? S().pending : std::string(); }

bool SceneManager::PerformPendingLoad() {
  if (!S().has_pending) return false;
  S().has_pending = false;
  return LoadImmediately(S().pending);
}

void SceneManager::UnloadActive() {
  SceneState& s = S();
  if (s.active) {
    s.active->unloading_ = true;
    TeardownScene(*s.active, s.active->roots_);
    s.active.reset();
    Hierarchy::ShapeChanged();
  }
  s.doomed_objects.clear();
  s.doomed_components.clear();
}

bool SceneManager::LoadImmediately(std::string_view requested) {
  SceneState& s = S();
  std::string name = CanonicalName(requested);
  auto it = s.builders.find(name);
  if (it == s.builders.end()) {
    Log::Error("Scene '" + std::string(requested) + "' couldn't be loaded because it is not registered");
    return false;
  }
  UnloadActive();
  s.has_pending = false;
  s.active = std::make_unique<Scene>(name);
  Scene* scene = s.active.get();
  scene->awake_suspended_++;
  s.building = scene;
  Builder build = it->second;  // the builder may register scenes; keep our own copy
  build();
  s.building = nullptr;
  scene->awake_suspended_--;
  auto roots = scene->roots_;
  for (auto& r : roots) Lifecycle::Awaken(r.get());
  ++s.load_count;
  return true;
}

Scene* SceneManager::Active() { return S().active.get(); }

Scene* SceneManager::Current() {
  SceneState& s = S();
  if (s.building) return s.building;
  if (s.active) return s.active.get();
  if (!s.scratch) s.scratch = std::make_unique<Scene>("");
  return s.scratch.get();
}

int SceneManager::LoadCount() { return S().load_count; }

namespace {

// Registered components freed since are let go once they are more than half of a long list.
void DropExpired(std::vector<Scene::Registered>& list) {
  if (list.size() <= 64) return;
  auto expired = [](const Scene::Registered& r) { return r.ref.expired(); };
  if (size_t(std::count_if(list.begin(), list.end(), expired)) * 2 > list.size())
    list.erase(std::remove_if(list.begin(), list.end(), expired), list.end());
}

}  // namespace

// Start for the components that have not started, in registry order, then Update for every
// started one, in registry order too. Components attached meanwhile wait for the next frame.
// The lists are looked at through raw pointers (a component lives while its weak reference has
// not expired); the one whose hook runs is held, so it outlives whatever its hook does.
void SceneManager::RunStartAndUpdate() {
  Scene* scene = Active();
  if (!scene || !StartPending(scene)) return;
  auto& updating = scene->updating_;
  size_t n = updating.size();
  for (size_t i = 0; i < n && Active() == scene; ++i) {
    Scene::Registered& r = updating[i];
    // Nothing is freed, switched or woken without moving the counters: while they stand, the
    // answer found for a component at an earlier frame holds without looking at it again.
    if (r.seen != Hierarchy::Now(scene)) {
      r.ready = !r.ref.expired() && r.component->isActiveAndEnabled();
      r.seen = Hierarchy::Now(scene);
    }
    if (!r.ready) continue;
    std::shared_ptr<Component> held = r.ref.lock();
    held->Update();
  }
  // A component is freed only with a change of shape.
  if (Active() != scene || scene->swept_shape_ == Hierarchy::shape()) return;
  scene->swept_shape_ = Hierarchy::shape();
  DropExpired(scene->registry_);
  DropExpired(scene->updating_);
}

// Starts what is active among the components not started yet, and moves them to the started
// ones, in registry order. False when a Start hook loaded another scene.
bool SceneManager::StartPending(Scene* scene) {
  if (scene->unstarted_shape_ == Hierarchy::shape() && scene->unstarted_activity_ == Hierarchy::activity()) return true;
  scene->unstarted_shape_ = Hierarchy::shape();
  scene->unstarted_activity_ = Hierarchy::activity();
  auto& list = scene->unstarted_;
  std::vector<Scene::Registered> now_started;
  size_t n = list.size(), kept = 0;
  for (size_t i = 0; i < n; ++i) {
    if (list[i].ref.expired()) continue;
    Component* c = list[i].component;
    if (!c->started_ && c->isActiveAndEnabled()) {
      std::shared_ptr<Component> held = list[i].ref.lock();
      c->started_ = true;
      c->Start();
      if (Active() != scene) return false;
    }
    if (c->started_) {
      now_started.push_back(std::move(list[i]));
      continue;
    }
    if (kept != i) list[kept] = std::move(list[i]);
    ++kept;
  }
  // Those attached by the Start hooks stay, after the ones kept.
  list.erase(list.begin() + std::ptrdiff_t(kept), list.begin() + std::ptrdiff_t(n));
  auto& updating = scene->updating_;
  auto middle = std::ptrdiff_t(updating.size());
  updating.insert(updating.end(), std::make_move_iterator(now_started.begin()), std::make_move_iterator(now_started.end()));
  std::inplace_merge(updating.begin(), updating.begin() + middle, updating.end(),
                     [](const Scene::Registered& a, const Scene::Registered& b) { return a.order < b.order; });
  return true;
}

void SceneManager::DispatchFocus(bool has_focus) {
  Scene* scene = Active();
  if (!scene) return;
  auto& reg = scene->registry_;
  size_t n = reg.size();
  for (size_t i = 0; i < n && Active() == scene; ++i) {
    auto c = reg[i].ref.lock();
    if (c && c->isActiveAndEnabled()) c->OnApplicationFocus(has_focus);
  }
}

void Destroy(GameObject* object) {
  if (!object || object->pending_destroy_) return;
  object->pending_destroy_ = true;
  S().doomed_objects.push_back(std::static_pointer_cast<GameObject>(object->shared_from_this()));
}

void Destroy(Component* component) {
  if (!component) return;
  S().doomed_components.push_back(std::static_pointer_cast<Component>(component->shared_from_this()));
}

void SceneManager::FlushDestroyed() {
  SceneState& s = S();
  auto comps = std::move(s.doomed_components);
  s.doomed_components.clear();
  for (auto& w : comps) {
    auto c = w.lock();
    if (!c) continue;
    GameObject* go = c->gameObject();
    Lifecycle::TeardownComponent(c.get());
    auto& list = const_cast<std::vector<std::shared_ptr<Component>>&>(go->components());
    list.erase(std::remove(list.begin(), list.end(), c), list.end());
    Hierarchy::ShapeChanged();
  }
  auto objects = std::move(s.doomed_objects);
  s.doomed_objects.clear();
  for (auto& w : objects) {
    auto go = w.lock();
    if (!go) continue;
    Lifecycle::Teardown(go.get());
    Transform* parent = go->transform().parent();
    Scene* scene = go->scene();
    auto& list = parent ? const_cast<std::vector<std::shared_ptr<GameObject>>&>(parent->children())
                        : scene->roots_;
    list.erase(std::remove(list.begin(), list.end(), go), list.end());
    Hierarchy::ShapeChanged();
  }
}

void SceneManager::ClearRegistry() {
  UnloadActive();
  SceneState& s = S();
  s.builders.clear();
  s.aliases.clear();
  s.scratch.reset();
  s.has_pending = false;
  s.load_count = 0;
}

GameObject* InstantiateObject(const PrefabBuilder& build, Transform* parent) {
  Scene* scene = parent ? parent->gameObject()->scene() : SceneManager::Current();
  if (!scene || !build) return nullptr;
  scene->awake_suspended_++;
  GameObject* root = build(parent);
  scene->awake_suspended_--;
  if (root && scene->awake_suspended_ == 0 && !scene->unloading_) Lifecycle::Awaken(root);
  return root;
}

}  // namespace zn
