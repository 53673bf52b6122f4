#pragma once

#include <memory>

namespace engine {

// A handle to an object or component owned by the world. It reads as empty once the target has
// been destroyed (at the end of the frame in which Destroy was called), so a stale handle can
// never reach freed memory. Nothing keeps a raw pointer across frames; keep a Ref instead.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const std::shared_ptr<T>& target) : ptr(target) {}
  template <class U>
  Ref(const Ref<U>& other) : ptr(other.Weak()) {}

  // The target, or nullptr. The pointer stays valid until the end of the current frame.
  T* Get() const { return ptr.lock().get(); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return !ptr.expired(); }
  bool Empty() const { return ptr.expired(); }
  void Reset() { ptr.reset(); }

  const std::weak_ptr<T>& Weak() const { return ptr; }
  friend bool operator==(const Ref& a, const Ref& b) {
    return !a.ptr.owner_before(b.ptr) && !b.ptr.owner_before(a.ptr);
  }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Empty(); }

 private:
  std::weak_ptr<T> ptr;
};

}  // namespace engine
