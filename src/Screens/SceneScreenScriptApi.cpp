// The script class "CSceneScreen" (base "CScriptedScreen") and the global functions
// "LoadScene", "SetTrackObjectUnderMouse" and "IsTrackObjectUnderMouse".

#include <string>

#include "Engine/Object/GameObject.h"
#include "Scripting/ScriptHandle.h"
#include "src/Screens/HoTask.h"
#include "src/Screens/Panel.h"
#include "src/Screens/SceneScreen.h"

namespace {
namespace api {

// Drops the screen pointer that the static function returns, so scripts get no value back and
// reach the new screen as "scene_screen". luabind supplies the lua_State itself; a script passes
// the two strings.
void LoadScene(lua_State* L, const std::string& className, const std::string& scriptFile) {
  CSceneScreen::LoadScene(L, className, scriptFile);
}

// A copy: a reference into the screen would outlive it in the scripts.
std::string GetItem(const CSceneScreen& screen) { return screen.GetItem(); }

// HasHoTask is overloaded, so its plain address would be ambiguous to def; this wrapper and the
// next have one signature each.
bool HasTask(const CSceneScreen& screen, const CHoTask* task) { return screen.HasHoTask(task); }
bool HasTaskName(const CSceneScreen& screen, const std::string& name) { return screen.HasHoTask(name); }

}  // namespace api
}  // namespace

// luabind looks up the base class while registering, so CScriptedScreen has to be registered in
// this state before this call.
void CSceneScreen::RegisterScriptApi(lua_State* L) {
  using namespace luabind;
  // module without a name puts the class and the free functions into Lua's global table. No def
  // carries an ownership policy, so the pointers from GetHoTask, GetPanel and GetInventory are
  // plain references that Lua's garbage collector does not delete. The two HasHoTask entries share
  // a name and luabind picks by argument: a task object reaches HasTask, a string HasTaskName.
  module(L)[class_<CSceneScreen, ORN::CScriptedScreen>("CSceneScreen")
                .def("AddHoTask", &CSceneScreen::AddHoTask)
                .def("AddReservedHoTask", &CSceneScreen::AddReservedHoTask)
                .def("IsHoTaskObject", &CSceneScreen::IsHoTaskObject)
                .def("HasHoTaskObjects", &CSceneScreen::HasHoTaskObjects)
                .def("FindRandomHoTaskObject", &CSceneScreen::FindRandomHoTaskObject)
                .def("SetIgnoreHoTaskObjectsHitTest", &CSceneScreen::SetIgnoreHoTaskObjectsHitTest)
                .def("GetPanel", &CSceneScreen::GetPanel)
                .def("GetInventory", &CSceneScreen::GetInventory)
                .def("GetActiveHoTasksNumber", &CSceneScreen::GetActiveHoTasksNumber)
                .def("GetCurrentlyActiveHoTaskNumber", &CSceneScreen::GetCurrentlyActiveHoTaskNumber)
                .def("GetHoTask", &CSceneScreen::GetHoTask)
                .def("HasHoTask", &api::HasTask)
                .def("HasHoTask", &api::HasTaskName)
                .def("OnHoTaskObjectFound", &CSceneScreen::OnHoTaskObjectFound)
                .def("SetHoTaskObjectActionState", &CSceneScreen::SetHoTaskObjectActionState)
                .def("SetItem", &CSceneScreen::SetItem)
                .def("GetItem", &api::GetItem)
                .def("DestroySelf", &CSceneScreen::DestroySelf),
            def("LoadScene", &api::LoadScene),
            def("SetTrackObjectUnderMouse", &CSceneScreen::SetTrackObjectUnderMouse),
            def("IsTrackObjectUnderMouse", &CSceneScreen::IsTrackObjectUnderMouse)];
}
