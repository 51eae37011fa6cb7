// The script class "CHoTask" and its factories "CreateHoTaskObject" and
// "CreateActionHoTaskObject".

#include <string>

#include "Scripting/ScriptHandle.h"
#include "src/Screens/HoTask.h"

namespace {

// Binds hidden-object tasks to Lua. Both factories go through CreateForScripts and differ only in
// the action flag, and they take the Lua state because it keeps the new task until a scene takes
// it over.
CHoTask* CreateHoTask(lua_State* L, const std::string& name) { return CHoTask::CreateForScripts(L, name, false); }

CHoTask* CreateActionHoTask(lua_State* L, const std::string& name) {
  return CHoTask::CreateForScripts(L, name, true);
}

// GetHoTaskObjectNames has a const and a non-const form, so this wrapper picks the one that
// returns the task's own list for editing.
CHoTaskObjectNames& ObjectNames(CHoTask& task) { return task.GetHoTaskObjectNames(); }

}  // namespace

// The list class is bound along with the task because GetHoTaskObjectNames hands it out. Equality
// is bound explicitly so that scripts can compare two task handles with ==.
void CHoTask::RegisterScriptApi(lua_State* L) {
  using namespace luabind;
  module(L)[class_<CHoTaskObjectNames, std::vector<std::string>>("CHoTaskObjectNames"),
            class_<CHoTask>("CHoTask")
                .def("AddHoTaskObject", &CHoTask::AddHoTaskObject)
                .def("OnHoTaskObjectFound", &CHoTask::OnHoTaskObjectFound)
                .def("GetTextSingular", &CHoTask::GetTextSingular)
                .def("SetHoTaskMaxObjectsNumber", &CHoTask::SetHoTaskMaxObjectsNumber)
                .def("GetHoTaskObjectsNumber", &CHoTask::GetHoTaskObjectsNumber)
                .def("SetHoTaskObjectActionState", &CHoTask::SetHoTaskObjectActionState)
                .def("GetHoTaskObjectNames", &ObjectNames)
                .def("__eq", &ORN::ScriptHandlesEqual),
            def("CreateHoTaskObject", &CreateHoTask), def("CreateActionHoTaskObject", &CreateActionHoTask)];
}
