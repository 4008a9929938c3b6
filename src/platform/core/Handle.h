#pragma once
// A reference kept across frames. It reads as empty once the object it names (or the
// object that carries the component it names) has been destroyed, including by a scene load.

#include <memory>

namespace engine {

/// Shared by an object and its components; expires when the object is freed.
using AliveToken = std::shared_ptr<const bool>;

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  /// T is an Object or a component; both expose AliveToken().
  Handle(T* target) : target_(target) {
    if (target_) token_ = target_->GetAliveToken();
  }
  template <class U>
  Handle(const Handle<U>& other) : target_(other.Get()), token_(other.Token()) {}

  T* Get() const { return token_.expired() ? nullptr : target_; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool Is(const T* other) const { return Get() == other; }
  const std::weak_ptr<const bool>& Token() const { return token_; }
  void Reset() { *this = Handle(); }

 private:
  T* target_ = nullptr;
  std::weak_ptr<const bool> token_;
};

}  // namespace engine
