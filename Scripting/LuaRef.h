#pragma once
// A Lua value kept alive in the Lua registry, with its state. Copies take their own
// reference; destruction releases it.

struct lua_State;

namespace ORN {

class CLuaRef {
 public:
  CLuaRef() = default;
  // Takes the value at the given stack index (the stack is left as it was).
  CLuaRef(lua_State* L, int index);
  CLuaRef(const CLuaRef& other);
  CLuaRef(CLuaRef&& other) noexcept;
  CLuaRef& operator=(CLuaRef other) noexcept;
  ~CLuaRef();

  // Holds a value at all (it may be nil).
  bool IsSet() const { return L_ != nullptr; }
  // Holds a value that is neither nil nor false.
  bool IsTrue() const;
  lua_State* State() const { return L_; }
  // Pushes the value (nil when empty) onto the stack of L.
  void Push(lua_State* L) const;

 private:
  lua_State* L_ = nullptr;
  int ref_ = -2;  // LUA_NOREF
};

}  // namespace ORN
