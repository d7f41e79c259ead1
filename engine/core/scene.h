#pragma once
// Scenes: registered by name, built by a function, loaded at the end of the frame.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace zn {

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }
  GameObject* Find(std::string_view name) const;  // first active object of that name, depth first

  // Every component ever attached in this scene, in creation order (Update order).
  struct Registered {
    std::weak_ptr<Component> ref;
    Component* component;  // to look at only while `ref` has not expired
    uint64_t order;        // its place in the registry
    // Whether it is alive, active and enabled, as found while the counters stood at `seen`.
    bool ready = false;
    Hierarchy::Stamp seen;
  };
  const std::vector<Registered>& registry() const { return registry_; }

 private:
  friend class GameObject;
  friend class Transform;
  friend class SceneManager;
  friend class Lifecycle;
  friend GameObject* InstantiateObject(const PrefabBuilder& build, Transform* parent);
  std::string name_;
  std::vector<std::shared_ptr<GameObject>> roots_;
  std::vector<Registered> registry_;
  uint64_t registered_ = 0;  // components registered so far
  // The registry's components not started yet and those started (updated at every frame), each
  // in registry order.
  std::vector<Registered> unstarted_, updating_;
  // The counters when `unstarted_` was last gone through: while both still show them, none of
  // its components can have become ready to start.
  uint64_t unstarted_shape_ = 0, unstarted_activity_ = 0;
  uint64_t swept_shape_ = 0;  // the shape when freed components were last looked for (none since)
  int awake_suspended_ = 0;  // while a builder or prefab runs, hooks wait
  bool unloading_ = false;
};

class SceneManager {
 public:
  using Builder = std::function<void()>;  // creates the scene's objects with GameObject::Create

  static void Register(const std::string& name, Builder build);
  // A second name for a registered scene; loading it loads the target (its canonical name).
  static void RegisterAlias(const std::string& alias, const std::string& target);
  static bool IsRegistered(std::string_view name);
  static std::string CanonicalName(std::string_view name);

  // Requests a load at the end of the frame; the last request wins. An unknown name logs an
  // error and changes nothing.
  static void LoadScene(std::string_view name);
  static bool HasPendingLoad();
  static std::string PendingLoad();
  // Performs the requested load now (end of frame). Returns whether a scene was loaded.
  static bool PerformPendingLoad();
  // Loads at once (start-up and tests).
  static bool LoadImmediately(std::string_view name);
  static void UnloadActive();

  static Scene* Active();
  // The scene objects are created in: the one being built, else the active one.
  static Scene* Current();
  static int LoadCount();

  // Every start, update and focus pass runs over the active scene.
  static void RunStartAndUpdate();
  static void DispatchFocus(bool has_focus);
  static void FlushDestroyed();
  // The end of a frame: destroyed objects go, then the requested scene loads.
  static void EndOfFrame() {
    FlushDestroyed();
    PerformPendingLoad();
  }

  static void ClearRegistry();  // tests

 private:
  static bool StartPending(Scene* scene);
};

}  // namespace zn
