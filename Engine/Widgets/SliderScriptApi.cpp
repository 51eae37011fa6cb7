// The script class "CSlider" and its factory "CreateSlider".

#include "Engine/Animation/Animation.h"
#include "Engine/Widgets/ButtonObject.h"
#include "Engine/Widgets/Slider.h"
#include "Scripting/ScriptHandle.h"

namespace ORN {

// Needs CWidgetObject registered beforehand as the base, and the animation and button classes by
// the time a script passes such objects to the setters.
void CSlider::RegisterScriptApi(lua_State* L) {
  using namespace luabind;
  // SetValue sends no action, so a script can correct the value inside its action handler without
  // calling itself again. Passing nil to SetThumbButton arrives as null and takes the button away.
  module(L)[class_<CSlider, CWidgetObject>("CSlider")
                .def("GetValue", &CSlider::GetValue)
                .def("SetValue", &CSlider::SetValue)
                .def("GetThumbSize", &CSlider::GetThumbSize)
                .def("SetThumbSize", &CSlider::SetThumbSize)
                .def("IsContinuous", &CSlider::IsContinuous)
                .def("SetContinuous", &CSlider::SetContinuous)
                .def("IsDragging", &CSlider::IsDragging)
                .def("SetBackgroundAnimation", &CSlider::SetBackgroundAnimation)
                .def("SetFillAnimation", &CSlider::SetFillAnimation)
                .def("SetThumbAnimation", &CSlider::SetThumbAnimation)
                .def("SetThumbButton", &CSlider::SetThumbButton)
                .def("SetVerticalOrientation", &CSlider::SetVerticalOrientation),
            def("CreateSlider", &CSlider::Create)];
}

}  // namespace ORN
