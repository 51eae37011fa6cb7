/*
 * Exposes the cursor manager to Lua through luabind and turns the value of the scripts'
 * "CreateCursorAnimation" into a picture that one cursor owns. The class has to be registered in a
 * Lua state before the manager is published there as a global.
 */
#include <lua.hpp>
#include <luabind/luabind.hpp>
#include <luabind/object.hpp>

#include "Engine/Animation/Animation.h"
#include "Engine/Cursor/CursorManager.h"
#include "Log/ErrorReport.h"
#include "Scripting/ScriptHandle.h"
#include "Scripting/ScriptManager.h"

namespace ORN {
namespace {

// The wrappers each have one signature; the bare address of an overloaded member would be
// ambiguous in `def`.
void SetCustomCursorNow(CCursorManager& manager, const std::string& name) { manager.SetCustomCursor(name); }

void SetCustomCursorLater(CCursorManager& manager, const std::string& name, float delay) {
  manager.SetCustomCursor(name, delay);
}

void ScriptSetCursorMode(CCursorManager& manager, int mode) { manager.SetCursorMode(mode); }

}  // namespace

void CCursorManager::RegisterScriptApi(lua_State* L) {
  using namespace luabind;
  module(L)[class_<CCursorManager>("CCursorManager")
                .def("SetCustomCursor", &SetCustomCursorNow)
                .def("SetCustomCursor", &SetCustomCursorLater)
                .def("SetCursorMode", &ScriptSetCursorMode)
                .def("GetCursorMode", &CCursorManager::GetCursorMode)
                .def("SetTrackMouseNotOverWindow", &CCursorManager::SetTrackMouseNotOverWindow)];
}

void CCursorManager::PublishToScripts(lua_State* L) { luabind::globals(L)["CursorManager"] = this; }

std::unique_ptr<CAnimation> CCursorManager::CreateCursorAnimation(CScriptManager& scripts, const std::string& name) {
  const CLuaRef result = scripts.CallFunctionForObject("CreateCursorAnimation", {name});
  lua_State* L = scripts.GetLuaState();
  CLuaStackGuard guard(L);
  result.Push(L);
  // Nil is a valid answer meaning no picture, so it passes without a report, unlike other values
  // that hold no animation.
  if (lua_isnil(L, -1)) return nullptr;
  const luabind::object value(luabind::from_stack(L, -1));
  const boost::optional<CAnimation*> returned = luabind::object_cast_nothrow<CAnimation*>(value);
  if (!returned || !*returned) {
    ORN_REPORT_ERROR("CreateCursorAnimation returned no animation for " + name + ".");
    return nullptr;
  }
  std::unique_ptr<CAnimation> image;
  if ((*returned)->IsOwned()) {
    // Already another holder's (another cursor's, when the scripts hand out one animation
    // for several names): this cursor draws a copy of its own.
    image.reset((*returned)->Clone());
  } else {
    image.reset(*returned);
  }
  // If scripts return animation A for two names, the first cursor takes A itself, and this mark
  // sends the second one to the Clone branch.
  image->SetOwned(true);
  image->Play();
  return image;
}

}  // namespace ORN
