// The script classes "IButtonListener" (a base for the screens, with nothing callable)
// and "CScreenObject".

#include "Engine/Screens/ScreenObject.h"
#include "Scripting/ScriptHandle.h"

namespace ORN {

void CScreenObject::RegisterScriptApi(lua_State* L) {
  using namespace luabind;
  module(L)[class_<IButtonListener>("IButtonListener")];
  module(L)[class_<CScreenObject, bases<CWidgetObject, IButtonListener>>("CScreenObject")
                .def("ScreenDestroy", &CScreenObject::ScreenDestroy)
                .def("ScreenHide", &CScreenObject::ScreenHide)
                .def("ScreenShow", &CScreenObject::ScreenShow)
                .def("GetFadeSpeedMultiplier", &CScreenObject::GetFadeSpeedMultiplier)
                .def("SetFadeSpeedMultiplier", &CScreenObject::SetFadeSpeedMultiplier)
                .def("IsDestroy", &CScreenObject::IsDestroy)];
}

}  // namespace ORN
