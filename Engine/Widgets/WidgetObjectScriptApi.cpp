// The script class "CWidgetObject".

#include <string>

#include "Engine/Widgets/WidgetObject.h"
#include "Scripting/LuaObjectRef.h"
#include "Scripting/ScriptHandle.h"

namespace ORN {
namespace {

// Takes the widget first so that luabind can bind it as a method. The lua_State parameter is
// filled in by luabind and uses up no script argument: a script passes just the name.
void SetActionFunction(CWidgetObject& widget, const std::string& name, lua_State* L) { widget.SetAction(L, name); }

// The Lua state comes from the object itself, so the record is built in the state that holds the
// object.
void SetActionMethod(CWidgetObject& widget, const std::string& name, const luabind::object& luaObject) {
  widget.SetAction(luaObject.interpreter(), name, ToLuaRef(luaObject));
}

// Two plain functions stand in for the overloaded member, whose address would be ambiguous in def;
// this one keeps the modifier mask already set.
void SetShortcutKey(CWidgetObject& widget, int key) { widget.SetKeyShortcut(key); }
void SetShortcutKeyAndModifiers(CWidgetObject& widget, int key, int modifiers) {
  widget.SetKeyShortcut(key, modifiers);
}

}  // namespace

void CWidgetObject::RegisterScriptApi(lua_State* L) {
  using namespace luabind;
  // Overloads under one name are told apart by the script's arguments, and naming CObject as base
  // lets scripts call its registered methods on widgets.
  module(L)[class_<CWidgetObject, CObject>("CWidgetObject")
                .def("SetRect", &CWidgetObject::SetRect)
                .def("SetAction", &SetActionFunction)
                .def("SetAction", &SetActionMethod)
                .def("SetEnabled", &CWidgetObject::SetEnabled)
                .def("IsEnabled", &CWidgetObject::IsEnabled)
                .def("IsWidgetEnabled", &CWidgetObject::IsWidgetEnabled)
                .def("SetIgnoreHitTest", &CWidgetObject::SetIgnoreHitTest)
                .def("IsHitTestIgnored", &CWidgetObject::IsHitTestIgnored)
                .def("SetActionSound", &CWidgetObject::SetActionSound)
                .def("SetMouseOverSound", &CWidgetObject::SetMouseOverSound)
                .def("SetKeyShortcut", &SetShortcutKey)
                .def("SetKeyShortcut", &SetShortcutKeyAndModifiers)
                .def("GetKeyShortcut", &CWidgetObject::GetKeyShortcut)
                .def("GetKeyShortcutModifier", &CWidgetObject::GetKeyShortcutModifier)
                .def("IsMouseOver", &CWidgetObject::IsMouseOver)];
}

}  // namespace ORN
