// The script class "CEditTextObject" and its factory "CreateEditTextObject".

#include <string>

#include "Engine/Widgets/EditTextObject.h"
#include "Scripting/ScriptHandle.h"

namespace ORN {
namespace {

// Copies the text, so the string a script holds does not change with later typing.
std::string TextCopy(const CEditTextObject& box) { return box.GetText(); }

}  // namespace

// Needs CWidgetObject registered in the same state beforehand, because luabind resolves the base
// class at this point.
void CEditTextObject::RegisterScriptApi(lua_State* L) {
  using namespace luabind;
  // Scripts set the colour as a string of hexadecimal digits and cannot read it back, as GetColor
  // is not registered; neither is the caret's visibility. CreateEditTextObject is a global
  // function that takes the font's file name. Text passed to SetText from a script skips the
  // character classes and the length limit, which apply to typed characters alone.
  module(L)[class_<CEditTextObject, CWidgetObject>("CEditTextObject")
                .def("GetText", &TextCopy)
                .def("SetText", &CEditTextObject::SetText)
                .def("SetFont", &CEditTextObject::SetFont)
                .def("IsEditable", &CEditTextObject::IsEditable)
                .def("SetEditable", &CEditTextObject::SetEditable)
                .def("GetMaxLength", &CEditTextObject::GetMaxLength)
                .def("SetMaxLength", &CEditTextObject::SetMaxLength)
                .def("SetTracking", &CEditTextObject::SetTracking)
                .def("SetColor", &CEditTextObject::SetColor)
                .def("EnableAutoScaling", &CEditTextObject::EnableAutoScaling)
                .def("IsSeparatorCharactersAccepted", &CEditTextObject::IsSeparatorCharactersAccepted)
                .def("SetAcceptSeparatorCharacters", &CEditTextObject::SetAcceptSeparatorCharacters)
                .def("IsEuropeanCharactersAccepted", &CEditTextObject::IsEuropeanCharactersAccepted)
                .def("SetAcceptEuropeanCharacters", &CEditTextObject::SetAcceptEuropeanCharacters)
                .def("IsCyrillicCharactersAccepted", &CEditTextObject::IsCyrillicCharactersAccepted)
                .def("SetAcceptCyrillicCharacters", &CEditTextObject::SetAcceptCyrillicCharacters),
            def("CreateEditTextObject", &CEditTextObject::Create)];
}

}  // namespace ORN
