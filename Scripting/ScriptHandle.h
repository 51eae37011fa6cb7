#pragma once
// Script handles of engine objects (see "Scripting/ScriptHandleTarget.h"): include this
// header in every script registrar (a *ScriptApi.cpp file) that binds a class derived from
// `ORN::CScriptHandleTarget`. It includes luabind, so engine headers never include it.
//
// With it, luabind converts such objects like this, whatever the declared type of the
// bound function's parameter or result (`T*`, `T const*`, `T&`, `T const&`):
// - to Lua: a pointer or reference becomes a handle of the object's most derived
//   registered class (so derived methods and virtual overrides work on handles of a
//   base type); a null pointer becomes nil;
// - from Lua: a live handle gives the object; nil gives null for pointers; a dead handle
//   raises the Lua error "object no longer exists". A dead handle matches no parameter of
//   any other type, so it can never reach native code: a method bound on a base class
//   that is not a handle target (lleAnimation's, for a CAnimation) refuses it with the
//   binding's "No matching overload found".
// A registrar adds identity comparison to a class with `.def("__eq", &ORN::ScriptHandlesEqual)`.

#include <luabind/luabind.hpp>

#include <memory>
#include <stdexcept>
#include <type_traits>

#include "Scripting/ScriptHandleTarget.h"
#include "Scripting/ScriptValue.h"

namespace ORN {

// The error a dead handle raises; its text becomes the Lua error message.
class CExpiredScriptHandle : public std::runtime_error {
 public:
  CExpiredScriptHandle() : std::runtime_error("object no longer exists") {}
};

// Makes the binding report CExpiredScriptHandle with its plain text. The script manager
// calls it once.
void RegisterScriptHandleErrors();

// "__eq" of handle classes: true when both values are handles of one object (dead or
// alive); false for anything else.
bool ScriptHandlesEqual(const luabind::argument& a, const luabind::argument& b);

namespace ScriptHandleDetail {

// A class id that no registered class has: asked for it, a handle answers with its
// object's identity and liveness; any other holder answers with no match.
struct SIdentityQuery {};
inline luabind::detail::class_id IdentityQueryId() {
  return luabind::detail::registered_class<SIdentityQuery>::id;
}

// 0: a live handle, 1: a dead one, -1: not a handle.
int HandleState(luabind::detail::object_rep* instance);

// The holder inside the Lua userdata: the object's address and a weak reference to its
// liveness token.
template <class T>
class CHandleHolder final : public luabind::detail::instance_holder {
 public:
  CHandleHolder(T* object, luabind::detail::class_id dynamicId, void* dynamicPointer)
      : instance_holder(false),
        object_(object),
        token_(object->GetScriptHandleToken()),
        dynamicId_(dynamicId),
        dynamicPointer_(dynamicPointer) {}

  std::pair<void*, int> get(const luabind::detail::cast_graph& casts,
                            luabind::detail::class_id target) const override {
    if (target == IdentityQueryId()) return {dynamicPointer_, token_.expired() ? 1 : 0};
    if (token_.expired()) return {nullptr, -1};
    return casts.cast(object_, luabind::detail::registered_class<T>::id, target, dynamicId_, dynamicPointer_);
  }
  // Scripts never own engine objects: ownership cannot move to or from a handle.
  void release() override {}

 private:
  T* object_;
  std::weak_ptr<const void> token_;
  luabind::detail::class_id dynamicId_;
  void* dynamicPointer_;
};

template <class T>
void PushHandle(lua_State* L, T* object) {
  using namespace luabind::detail;
  if (!object) {
    lua_pushnil(L);
    return;
  }
  const std::pair<class_id, void*> dynamic = get_dynamic_class(L, object);
  class_rep* cls = get_pointee_class(L, object, dynamic.first);
  if (!cls) throw std::runtime_error("Trying to use unregistered class");
  object_rep* instance = push_new_instance(L, cls);
  using Holder = CHandleHolder<T>;
  void* storage = instance->allocate(sizeof(Holder));
  instance->set_instance(new (storage) Holder(object, dynamic.first, dynamic.second));
}

template <class T>
struct CHandleConverter {
  using is_native = boost::mpl::false_;
  int consumed_args() const { return 1; }

  // To Lua.
  template <class U>
  void apply(lua_State* L, U* object) {
    PushHandle(L, const_cast<std::remove_const_t<U>*>(object));
  }
  template <class U>
  void apply(lua_State* L, U& object) {
    PushHandle(L, const_cast<std::remove_const_t<U>*>(&object));
  }

  // From Lua.
  int match(lua_State* L, luabind::detail::by_pointer<T>, int index) { return Match(L, index, true); }
  int match(lua_State* L, luabind::detail::by_const_pointer<T>, int index) { return Match(L, index, true); }
  int match(lua_State* L, luabind::detail::by_reference<T>, int index) { return Match(L, index, false); }
  int match(lua_State* L, luabind::detail::by_const_reference<T>, int index) { return Match(L, index, false); }
  T* apply(lua_State*, luabind::detail::by_pointer<T>, int) { return Object(); }
  const T* apply(lua_State*, luabind::detail::by_const_pointer<T>, int) { return Object(); }
  T& apply(lua_State*, luabind::detail::by_reference<T>, int) { return *Object(); }
  const T& apply(lua_State*, luabind::detail::by_const_reference<T>, int) { return *Object(); }
  template <class U>
  void converter_postcall(lua_State*, const U&, int) {}

 private:
  int Match(lua_State* L, int index, bool nilAllowed) {
    if (lua_isnil(L, index)) return nilAllowed ? 0 : -1;
    luabind::detail::object_rep* instance = luabind::detail::get_instance(L, index);
    if (!instance) return -1;
    const std::pair<void*, int> found = instance->get_instance(luabind::detail::registered_class<T>::id);
    if (found.second >= 0) {
      result_ = found.first;
      return found.second;
    }
    // A dead handle is taken, so that the call fails with a clear message.
    if (HandleState(instance) != 1) return -1;
    dead_ = true;
    return 0;
  }
  T* Object() const {
    if (dead_) throw CExpiredScriptHandle();
    return static_cast<T*>(result_);
  }

  void* result_ = nullptr;
  bool dead_ = false;
};

}  // namespace ScriptHandleDetail

// Engine objects as arguments of calls into the scripts: handles (nil for null).
template <class T>
void SScriptValue<T*, EnableIfScriptHandleTarget<T>>::Push(lua_State* L, T* object) {
  ScriptHandleDetail::PushHandle(L, const_cast<std::remove_const_t<T>*>(object));
}

namespace ScriptHandleDetail {
// Reports a script's answer that is no live handle of the class wanted and raises the
// binding's cast error.
[[noreturn]] void FailHandleCast(lua_State* L, int index, const std::type_info& wanted);
}  // namespace ScriptHandleDetail

template <class T>
T* SScriptValue<T*, EnableIfScriptHandleTarget<T>>::Read(lua_State* L, int index) {
  using Object = std::remove_const_t<T>;
  if (lua_isnil(L, index)) return nullptr;
  if (luabind::detail::object_rep* instance = luabind::detail::get_instance(L, index)) {
    const std::pair<void*, int> found = instance->get_instance(luabind::detail::registered_class<Object>::id);
    if (found.second >= 0) return static_cast<Object*>(found.first);
  }
  ScriptHandleDetail::FailHandleCast(L, index, typeid(Object));
}

}  // namespace ORN

namespace luabind {
template <class T>
struct default_converter<T*, ORN::EnableIfScriptHandleTarget<T>>
    : ORN::ScriptHandleDetail::CHandleConverter<std::remove_const_t<T>> {};
template <class T>
struct default_converter<T* const, ORN::EnableIfScriptHandleTarget<T>>
    : ORN::ScriptHandleDetail::CHandleConverter<std::remove_const_t<T>> {};
template <class T>
struct default_converter<T* const&, ORN::EnableIfScriptHandleTarget<T>>
    : ORN::ScriptHandleDetail::CHandleConverter<std::remove_const_t<T>> {};
template <class T>
struct default_converter<T&, ORN::EnableIfScriptHandleTarget<T>>
    : ORN::ScriptHandleDetail::CHandleConverter<std::remove_const_t<T>> {};
}  // namespace luabind
