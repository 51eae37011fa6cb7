#pragma once
// The base of every engine object that scripts hold handles to (scene objects, effectors,
// animations, and later sound handles and game-state records).
//
// A script handle is a Lua value that refers to such an object without owning it. The
// object keeps a liveness token; each handle keeps a weak reference to it. When the
// object goes (or `InvalidateScriptHandles` is called first, by an owner that is about to
// delete it), every handle of it turns dead: a script that then uses the handle, as `self`
// of a method call or as an argument, gets the Lua error "object no longer exists" and no
// freed memory is ever touched. Comparing handles ("__eq") only compares identities and
// works on dead handles too.
//
// The conversion between handles and pointers lives in "Scripting/ScriptHandle.h", which
// every script registrar that binds a class derived from this base must include (the
// declarations at the end of this header make a registrar that forgets it fail to
// compile instead of silently binding bare pointers).

#include <memory>
#include <type_traits>

namespace ORN {

class CScriptHandleTarget {
 public:
  CScriptHandleTarget() : token_(std::make_shared<char>(0)) {}
  // A copy is another object: it gets its own token, never the original's handles.
  CScriptHandleTarget(const CScriptHandleTarget&) : CScriptHandleTarget() {}
  CScriptHandleTarget& operator=(const CScriptHandleTarget&) { return *this; }
  ~CScriptHandleTarget() = default;

  // Turns every handle of the object dead now, also those made later. Owners call it
  // right before deleting the object, so that nothing a destructor runs can reach the
  // half-destroyed object through a handle.
  void InvalidateScriptHandles() { token_.reset(); }
  bool AreScriptHandlesValid() const { return token_ != nullptr; }
  std::weak_ptr<const void> GetScriptHandleToken() const { return token_; }

 private:
  std::shared_ptr<const void> token_;
};

template <class T>
using EnableIfScriptHandleTarget = std::enable_if_t<std::is_base_of<CScriptHandleTarget, T>::value>;

}  // namespace ORN

// Declared here, defined in "Scripting/ScriptHandle.h": the binding's converters for
// pointers and references to handle targets.
namespace luabind {
template <class T, class Enable>
struct default_converter;
template <class T>
struct default_converter<T*, ORN::EnableIfScriptHandleTarget<T>>;
template <class T>
struct default_converter<T* const, ORN::EnableIfScriptHandleTarget<T>>;
template <class T>
struct default_converter<T* const&, ORN::EnableIfScriptHandleTarget<T>>;
template <class T>
struct default_converter<T&, ORN::EnableIfScriptHandleTarget<T>>;
}  // namespace luabind
