// The script class "CTextObject" and "CreateTextObject".

#include <string>
#include <vector>

#include "Engine/Animation/Animation.h"
#include "Engine/Widgets/TextObject.h"
#include "Scripting/ScriptHandle.h"

namespace ORN {
namespace {

// `SetFont`, `SetColor`, `GetHeight` and others are overloaded in C++, so their plain member
// address would be ambiguous in `def`. Each of these free functions settles on one overload, and
// luabind takes the first parameter as the object the script calls on.
void SetFontByName(CTextObject& text, const std::string& fontFileName) { text.SetFont(fontFileName); }
// Scripts pass colours as hexadecimal ARGB text: "80FF0000" becomes 0x80FF0000, red at alpha 128.
void SetColorText(CTextObject& text, const std::string& colour) { text.SetColor(colour); }
void SetHighlightColorText(CTextObject& text, const std::string& colour) { text.SetHighlightColor(colour); }
// Returned by value, so a later `SetText` cannot change the string a caller already has.
std::string TextCopy(const CTextObject& text) { return text.GetText(); }
float OwnHeight(const CTextObject& text) { return text.GetHeight(); }
// Measures a text the object need not hold, with its own font, scale and spacing; `text_` stays
// unchanged.
float HeightOf(const CTextObject& text, const std::string& of) { return text.GetHeight(of); }
float OwnWidth(const CTextObject& text) { return text.GetWidth(); }
float WidthOf(const CTextObject& text, const std::string& of) { return text.GetWidth(of); }

}  // namespace

// `CWidgetObject` must be registered with the same Lua state before this runs, because luabind
// looks the base class up when it registers the derived one.
void CTextObject::RegisterScriptApi(lua_State* L) {
  using namespace luabind;
  // `module(L)` without a name puts the class and `CreateTextObject` among the Lua globals. The
  // two `GetHeight` and two `GetWidth` entries are told apart by their arguments: `GetHeight()`
  // measures the current text, `GetHeight("abc")` the given one.
  module(L)[class_<CTextObject, CWidgetObject>("CTextObject")
                .def("SetFont", &SetFontByName)
                .def("SetText", &CTextObject::SetText)
                .def("SetTextRaw", &CTextObject::SetTextRaw)
                .def("GetText", &TextCopy)
                .def("SetBackgroundAnimation", &CTextObject::SetBackgroundAnimation)
                .def("EnableAdaptiveBackgroundAnimationScale", &CTextObject::EnableAdaptiveBackgroundAnimationScale)
                .def("AdjustBackgroundAnimation", &CTextObject::AdjustBackgroundAnimation)
                .def("EnableClipping", &CTextObject::EnableClipping)
                .def("SetTextAlignment", &CTextObject::SetTextAlignment)
                .def("IsTextAlignedTo", &CTextObject::IsTextAlignedTo)
                .def("GetOneLineHeight", &CTextObject::GetOneLineHeight)
                .def("GetHeight", &HeightOf)
                .def("GetHeight", &OwnHeight)
                .def("GetWidth", &WidthOf)
                .def("GetWidth", &OwnWidth)
                .def("EnableAutoScaling", &CTextObject::EnableAutoScaling)
                .def("SetBorderSize", &CTextObject::SetBorderSize)
                .def("SetColor", &SetColorText)
                .def("SetHighlightColor", &SetHighlightColorText)
                .def("SetBlendMode", &CTextObject::SetBlendMode)
                .def("SetScale", &CTextObject::SetTextScale)
                .def("GetScale", &CTextObject::GetTextScale)
                .def("SetSpacing", &CTextObject::SetSpacing)
                .def("GetSpacing", &CTextObject::GetSpacing)
                .def("ExplodeText", &CTextObject::ExplodeText),
            def("CreateTextObject", &CTextObject::Create)];
}

}  // namespace ORN
