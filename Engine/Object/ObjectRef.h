#pragma once
// A pointer to a scene object that is not told when the object goes: it answers null once
// the object has been destroyed (flagged dead) or deleted. For references between objects
// that may end in any order (a scene and its panel, a panel and its captions, a pending
// timed call and the object it is about).

#include <memory>

namespace ORN {

template <class T>
class CObjectRef {
 public:
  CObjectRef() = default;
  explicit CObjectRef(T* object) : object_(object) {
    if (object) token_ = object->GetScriptHandleToken();
  }

  // The object while it is alive; null when there is none, or it was destroyed or deleted.
  T* Get() const {
    if (!object_ || token_.expired() || !object_->IsAlive()) return nullptr;
    return object_;
  }
  explicit operator bool() const { return Get() != nullptr; }

 private:
  T* object_ = nullptr;
  std::weak_ptr<const void> token_;
};

}  // namespace ORN
