// The script class "CCheckBox" and "CreateCheckBox".

#include "Engine/Animation/Animation.h"
#include "Engine/Widgets/CheckBox.h"
#include "Scripting/ScriptHandle.h"

namespace ORN {

void CCheckBox::RegisterScriptApi(lua_State* L) {
  using namespace luabind;
  // Register CWidgetObject first, as luabind needs the base class. Scripts can set both animations
  // but not read them back, and CreateCheckBox is a global function without arguments.
  module(L)[class_<CCheckBox, CWidgetObject>("CCheckBox")
                .def("IsChecked", &CCheckBox::IsChecked)
                .def("SetChecked", &CCheckBox::SetChecked)
                .def("SetOnAnimation", &CCheckBox::SetOnAnimation)
                .def("SetOffAnimation", &CCheckBox::SetOffAnimation),
            def("CreateCheckBox", &CCheckBox::Create)];
}

}  // namespace ORN
