// The script class "CButtonObject" and "CreateButton".

#include <string>

#include "Engine/Animation/Animation.h"
#include "Engine/Widgets/ButtonObject.h"
#include "Engine/Widgets/TextObject.h"
#include "Scripting/LuaObjectRef.h"
#include "Scripting/ScriptHandle.h"

namespace ORN {
namespace {

// Returns by value, so a script gets a string of its own, whatever GetName itself returns.
std::string NameCopy(const CButtonObject& button) { return button.GetName(); }

// The state comes last because luabind fills a lua_State* parameter from the calling interpreter;
// it takes up no script argument. A script therefore passes just the handler name, and the wrapper
// moves the state to the front for the member function.
void OnEnterFunction(CButtonObject& button, const std::string& name, lua_State* L) {
  button.SetEventHandlerOnEnter(L, name);
}
// Takes a name and a Lua object from the script. The state is read from the object itself, so it
// matches the interpreter in which the object lives, and ToLuaRef turns the object into the form
// that the member function expects.
void OnEnterMethod(CButtonObject& button, const std::string& name, const luabind::object& object) {
  button.SetEventHandlerOnEnter(object.interpreter(), name, ToLuaRef(object));
}
// Leave counterpart of OnEnterFunction: one argument in the script, with the state supplied by
// luabind.
void OnLeaveFunction(CButtonObject& button, const std::string& name, lua_State* L) {
  button.SetEventHandlerOnLeave(L, name);
}
// Leave counterpart of OnEnterMethod, with the same order of arguments: the name first, then the
// object.
void OnLeaveMethod(CButtonObject& button, const std::string& name, const luabind::object& object) {
  button.SetEventHandlerOnLeave(object.interpreter(), name, ToLuaRef(object));
}

}  // namespace

// CWidgetObject must be registered in the same state before this runs, because luabind looks up
// the base class while registering a derived one.
void CButtonObject::RegisterScriptApi(lua_State* L) {
  using namespace luabind;
  // Each handler setter is registered twice under one name, and luabind picks the overload by the
  // arguments: a name alone reaches the function form, a name with an object the method form.
  module(L)[class_<CButtonObject, CWidgetObject>("CButtonObject")
                .def("GetCaption", &CButtonObject::GetCaption)
                .def("GetName", &NameCopy)
                .def("GetTitle", &CButtonObject::GetTitle)
                .def("SetTitle", &CButtonObject::SetTitle)
                .def("SetMouseOverScale", &CButtonObject::SetMouseOverScale)
                .def("SetAnimationDefault", &CButtonObject::SetAnimationDefault)
                .def("SetAnimationOver", &CButtonObject::SetAnimationOver)
                .def("SetAnimationDown", &CButtonObject::SetAnimationDown)
                .def("AddAnimationOverSmooth", &CButtonObject::AddAnimationOverSmooth)
                .def("SetPressed", &CButtonObject::SetPressed)
                .def("GetAnimationDefault", &CButtonObject::GetAnimationDefault)
                .def("GetAnimationOver", &CButtonObject::GetAnimationOver)
                .def("GetAnimationDown", &CButtonObject::GetAnimationDown)
                .def("UseRectAndTextureHitTest", &CButtonObject::UseRectAndTextureHitTest)
                .def("UseRectHitTestOnly", &CButtonObject::UseRectHitTestOnly)
                .def("SetPressedStateDuration", &CButtonObject::SetPressedStateDuration)
                .def("GetPressedStateDuration", &CButtonObject::GetPressedStateDuration)
                .def("DisableIfHidden", &CButtonObject::DisableIfHidden)
                .def("IsAnimationSynchronous", &CButtonObject::IsAnimationSynchronous)
                .def("SetAnimationSynchronous", &CButtonObject::SetAnimationSynchronous)
                .def("IsAnimationInertia", &CButtonObject::IsAnimationInertia)
                .def("SetAnimationInertia", &CButtonObject::SetAnimationInertia)
                .def("SetEventHandlerOnEnter", &OnEnterFunction)
                .def("SetEventHandlerOnEnter", &OnEnterMethod)
                .def("SetEventHandlerOnLeave", &OnLeaveFunction)
                .def("SetEventHandlerOnLeave", &OnLeaveMethod),
            def("CreateButton", &CButtonObject::Create)];
}

}  // namespace ORN
