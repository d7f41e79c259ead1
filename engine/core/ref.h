#pragma once
// Ref<T>: a weak handle to a scene object or component. It reads as null once its target has
// been destroyed, so static records, callbacks and tweens never hold a dangling pointer.
#include <memory>

namespace zn {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const std::shared_ptr<T>& p) : p_(p) {}
  template <class U>
  Ref(const Ref<U>& o) : p_(o.weak()) {}
  // From a raw pointer to a live engine object (objects know their own shared owner).
  Ref(T* raw) {
    if (raw) p_ = std::static_pointer_cast<T>(raw->shared_from_this());
  }

  T* get() const { return p_.lock().get(); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return !p_.expired(); }
  bool operator==(std::nullptr_t) const { return p_.expired(); }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  void reset() { p_.reset(); }
  const std::weak_ptr<T>& weak() const { return p_; }

 private:
  std::weak_ptr<T> p_;
};

}  // namespace zn
