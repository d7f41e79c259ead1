#pragma once
// Scene objects, their transforms and their components.
//
// A GameObject owns its children (through its Transform) and its components; a Scene owns the
// root objects. Life-cycle hooks follow the usual order: Awake when an object is first active,
// OnEnable/OnDisable as it is switched on and off, Start before its first Update, OnDestroy when
// it is freed.
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace zn {

class GameObject;
class Component;
class Scene;

// Two counters that caches over the scene are kept by: a cache taken at one value of a counter
// still holds while the counter shows that value. The engine's per-frame walks use them to ask
// the same questions of an unchanged scene only once.
class Hierarchy {
 public:
  // Moves on when an object is created, freed, re-parented or re-ordered among its siblings,
  // when a component is attached or removed, and when a scene is unloaded.
  static uint64_t shape() { return shape_; }
  // Moves on when an object or a component is switched on or off or woken, or an object moves
  // under another parent.
  static uint64_t activity() { return activity_; }

  // Where a cache over a scene's objects switched on was taken: it holds while the scene, its
  // shape and its activity are still those of the stamp.
  struct Stamp {
    const Scene* scene = nullptr;
    uint64_t shape = 0, activity = 0;
    bool operator==(const Stamp&) const = default;
  };
  static Stamp Now(const Scene* scene) { return {scene, shape_, activity_}; }

 private:
  friend class Component;
  friend class GameObject;
  friend class Transform;
  friend class SceneManager;
  friend class Lifecycle;
  static void ShapeChanged() { ++shape_; }
  static void ActivityChanged() { ++activity_; }
  static inline uint64_t shape_ = 1;
  static inline uint64_t activity_ = 1;
};

class Object : public std::enable_shared_from_this<Object> {
 public:
  virtual ~Object() = default;
};

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* gameObject() const { return owner_; }

  Vec3 localPosition() const { return local_position_; }
  void SetLocalPosition(Vec3 p) { local_position_ = p; }
  Vec3 localEulerAngles() const { return local_euler_; }  // degrees; 2D draws only z
  void SetLocalEulerAngles(Vec3 e) { local_euler_ = e; }
  Vec3 localScale() const { return local_scale_; }
  void SetLocalScale(Vec3 s) { local_scale_ = s; }

  Vec3 position() const;  // world
  void SetPosition(Vec3 world);
  float rotationZ() const;  // world, degrees
  Vec3 lossyScale() const;

  Affine2D LocalMatrix() const;
  Affine2D WorldMatrix() const;
  Vec3 TransformPoint(Vec3 local) const { return WorldMatrix().Apply(local); }
  Vec3 InverseTransformPoint(Vec3 world) const { return WorldMatrix().Inverse().Apply(world); }

  Transform* parent() const { return parent_; }
  // Re-parents the object; with world_position_stays the world placement is kept.
  void SetParent(Transform* new_parent, bool world_position_stays = true);
  int childCount() const { return int(children_.size()); }
  Transform* GetChild(int i) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  // Direct child by name, or a path of names separated by '/'.
  Transform* Find(std::string_view name_or_path) const;
  const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
  bool IsChildOf(const Transform* ancestor) const;

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<std::shared_ptr<GameObject>> children_;
  Vec3 local_position_{};
  Vec3 local_euler_{};
  Vec3 local_scale_ = Vec3::One();
};

class Component : public Object {
 public:
  ~Component() override = default;

  GameObject* gameObject() const { return game_object_; }
  Transform& transform() const;
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, awake and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Life-cycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnApplicationFocus(bool /*has_focus*/) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class Scene;
  friend class SceneManager;
  friend class Lifecycle;
  GameObject* game_object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool on_enable_called_ = false;
  bool destroyed_ = false;
};

class GameObject : public Object {
 public:
  explicit GameObject(std::string name);
  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene* scene() const { return scene_; }

  bool activeSelf() const { return active_self_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_shared<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(c);
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  // Depth first, this object included.
  template <class T>
  T* GetComponentInChildren(bool include_inactive = false) const {
    if (!include_inactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (const auto& child : transform_.children())
      if (auto* t = child->GetComponentInChildren<T>(include_inactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool include_inactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, include_inactive);
    return out;
  }
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

  // New object under `parent` (nullptr: a root of the scene being built or the active one).
  static GameObject* Create(std::string name, Transform* parent = nullptr);
  // The first active object of that name in the loaded scene, depth first.
  static GameObject* Find(std::string_view name);

  // Slash-separated names from the root, for logs and dumps.
  std::string Path() const;

 private:
  friend class Transform;
  friend class Scene;
  friend class SceneManager;
  friend class Lifecycle;
  friend void Destroy(GameObject*);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool include_inactive) const {
    if (!include_inactive && !activeInHierarchy()) return;
    CollectBelow<T>(out, include_inactive);
  }
  // The same below an object known to be active in the hierarchy (or with inactive ones
  // wanted): a child is then active exactly when it is active itself, with no walk to the root.
  template <class T>
  void CollectBelow(std::vector<T*>& out, bool include_inactive) const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (const auto& child : transform_.children())
      if (include_inactive || child->active_self_) child->CollectBelow<T>(out, include_inactive);
  }
  void Attach(const std::shared_ptr<Component>& c);

  std::string name_;
  Transform transform_{this};
  std::vector<std::shared_ptr<Component>> components_;
  Scene* scene_ = nullptr;
  bool active_self_ = true;
  bool pending_destroy_ = false;
  // activeInHierarchy() as last worked out, while Hierarchy::activity() is still `active_at_`.
  mutable bool active_in_hierarchy_ = false;
  mutable uint64_t active_at_ = 0;
};

// Frees the object (with its children) or the component at the end of the frame.
void Destroy(GameObject* object);
void Destroy(Component* component);

// Prefabs are functions that build a subtree under the given parent and return its root.
using PrefabBuilder = std::function<GameObject*(Transform* parent)>;
template <class T = GameObject>
struct Prefab {
  PrefabBuilder build;
  explicit operator bool() const { return bool(build); }
};

// Builds the prefab under `parent`; its objects get Awake/OnEnable once the whole subtree
// exists. Returns the component T on the new root (or the root itself for GameObject).
GameObject* InstantiateObject(const PrefabBuilder& build, Transform* parent);
template <class T>
T* Instantiate(const Prefab<T>& prefab, Transform* parent) {
  if (!prefab.build) return nullptr;
  GameObject* root = InstantiateObject(prefab.build, parent);
  if (!root) return nullptr;
  if constexpr (std::is_same_v<T, GameObject>)
    return root;
  else
    return root->GetComponent<T>();
}

}  // namespace zn
