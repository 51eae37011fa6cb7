// The script class "CPanel" (base "CScriptedScreen").

#include "Engine/Script/ValueTypesScriptApi.h"
#include "Scripting/ScriptHandle.h"
#include "src/Screens/Panel.h"
#include "src/Screens/SceneScreen.h"

// Scripts get the task list, the mode, the timer and the charge durations of the three fixed
// kinds. Update, OnDifficultyChanged and StrikeOutHoTask stay native: a script changes a caption's
// state through the scene, not through the panel.
void CPanel::RegisterScriptApi(lua_State* L) {
  using namespace luabind;
  // luabind needs the base class registered in the same Lua state first, or the inherited methods
  // cannot be linked.
  module(L)[class_<CPanel, ORN::CScriptedScreen>("CPanel")
                .def("FillHoTaskList", &CPanel::FillHoTaskList)
                .def("GetHoTaskTextPos", &CPanel::GetHoTaskTextPos)
                .def("GetSceneScreen", &CPanel::GetSceneScreen)
                .def("SetPanelMode", &CPanel::SetPanelMode)
                .def("GetPanelMode", &CPanel::GetPanelMode)
                .def("SetDelayTimer", &CPanel::SetDelayTimer)
                .def("GetDelayTimer", &CPanel::GetDelayTimer)
                .def("GetHintChargeDuration", &CPanel::GetHintChargeDuration)
                .def("GetSkipMinigameChargeDuration", &CPanel::GetSkipMinigameChargeDuration)
                .def("GetSkipZoomMinigameChargeDuration", &CPanel::GetSkipZoomMinigameChargeDuration)
                .def("IsHoTaskListVisible", &CPanel::IsHoTaskListVisible)
                .def("SetHoTaskListVisible", &CPanel::SetHoTaskListVisible)];
}
