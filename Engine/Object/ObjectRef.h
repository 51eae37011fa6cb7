#pragma once
// A pointer to a scene object (or any script handle target) that the holder does not own:
// it answers null once the object has been deleted, so a holder that is not told of the
// object's end (a button of its caption, which scripts may destroy on its own) never
// touches freed memory. A destroyed object that the object manager has not deleted yet is
// still answered by `Get`; `GetAlive` answers only a living object.

#include <memory>

#include "Scripting/ScriptHandleTarget.h"

namespace ORN {

template <class T>
class CObjectRef {
 public:
  CObjectRef() = default;
  explicit CObjectRef(T* object) { Reset(object); }

  void Reset(T* object) {
    object_ = object;
    token_ = object ? static_cast<const CScriptHandleTarget*>(object)->GetScriptHandleToken()
                    : std::weak_ptr<const void>();
  }
  T* Get() const { return token_.expired() ? nullptr : object_; }
  // The object while it is alive: null also once it has been destroyed.
  T* GetAlive() const {
    T* object = Get();
    return object && object->IsAlive() ? object : nullptr;
  }

 private:
  T* object_ = nullptr;
  std::weak_ptr<const void> token_;
};

}  // namespace ORN
