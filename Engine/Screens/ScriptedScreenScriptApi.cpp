// The script class "CScriptedScreen" with its registry functions, and the factories
// "CreateScriptedScreen" and "CreateScriptedScreenPauseUpdatable".

#include <luabind/object.hpp>

#include "Engine/Animation/Animation.h"
#include "Engine/Object/GameObject.h"
#include "Engine/Screens/ScriptedScreen.h"
#include "Scripting/ScriptHandle.h"

namespace ORN {
namespace {

// Luabind fills in the `lua_State*` itself, so scripts pass just the class name and the script
// file.
CScriptedScreen* CreateScreen(const std::string& className, const std::string& scriptFile, lua_State* L) {
  return CScriptedScreen::CreateScriptedScreen(L, className, scriptFile, false);
}

CScriptedScreen* CreatePauseUpdatableScreen(const std::string& className, const std::string& scriptFile,
                                            lua_State* L) {
  return CScriptedScreen::CreateScriptedScreen(L, className, scriptFile, true);
}

// Copies: a reference into the screen would outlive it in the scripts.
std::string ScriptFileName(const CScriptedScreen& screen) { return screen.GetScriptFileName(); }
std::string ScreenClassName(const CScriptedScreen& screen) { return screen.GetScreenClassName(); }

// Turns the screen's script reference into a luabind object by way of the Lua stack. The object
// takes its own reference to the value on top, so the pop can follow and leaves the stack as it
// was.
luabind::object ScriptedObject(const CScriptedScreen& screen, lua_State* L) {
  screen.GetScriptedObject().Push(L);
  luabind::object object(luabind::from_stack(L, -1));
  lua_pop(L, 1);
  return object;
}

}  // namespace

// Luabind needs the base class `CScreenObject` registered before this one. `GetObjectNames`
// returns a list of strings by value, so "vector_string" must be registered too before a script
// calls it. Objects are returned as plain pointers, without a policy that hands ownership to Lua;
// a null one reaches the script as nil. Registering and unregistering are not offered to scripts
// here.
void CScriptedScreen::RegisterScriptApi(lua_State* L) {
  using namespace luabind;
  module(L)[class_<CScriptedScreen, CScreenObject>("CScriptedScreen")
                .def("GetScriptFileName", &ScriptFileName)
                .def("GetScreenClassName", &ScreenClassName)
                .def("GetScriptedObject", &ScriptedObject)
                .def("IsScriptedObjectValid", &CScriptedScreen::IsScriptedObjectValid)
                .def("GetObjectUnderMouse", &CScriptedScreen::GetObjectUnderMouse)
                .def("GetObject", &CScriptedScreen::GetObject)
                .def("GetObjectNames", &CScriptedScreen::GetObjectNames)
                .def("CreateObject", &CScriptedScreen::CreateObject)
                .def("CloneObject", &CScriptedScreen::CloneObject)
                .def("HasObject", &CScriptedScreen::HasObject)
                .def("DeleteObject", &CScriptedScreen::DeleteObject)
                .def("GetMaxObjectZ", &CScriptedScreen::GetMaxObjectZ)
                .def("GetMinObjectZ", &CScriptedScreen::GetMinObjectZ)
                .def("GetObjectInPosition", &CScriptedScreen::GetObjectInPosition),
            def("CreateScriptedScreen", &CreateScreen),
            def("CreateScriptedScreenPauseUpdatable", &CreatePauseUpdatableScreen)];
}

}  // namespace ORN
