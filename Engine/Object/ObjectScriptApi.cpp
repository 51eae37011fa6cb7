// The script class "CObject", the two "CreateObject" functions, and the call of an
// object's base-property callback.

#include <string>

#include "Engine/Effectors/Effector.h"
#include "Engine/Object/Object.h"
#include "Engine/Object/ObjectManager.h"
#include "Scripting/LuaObjectRef.h"
#include "Scripting/ScriptHandle.h"
#include "Scripting/ScriptHandler.h"

namespace ORN {
namespace {

// Hands the new object to the object manager when there is one; without a manager the returned
// pointer is the only hold on it. Scripts reach this as "CreateObject" with no arguments.
CObject* CreatePlainObject() {
  auto* object = new CObject();
  if (CObjectManager* manager = CObjectManager::Instance()) manager->AddObject(object);
  return object;
}

// Builds on CreatePlainObject, so the object is already with the manager before it gets its name
// and parent. Scripts must give both arguments: CreateObject("door", parent) arrives here, while
// CreateObject("door") matches neither form.
CObject* CreateNamedObject(const std::string& name, CObject* parent) {
  CObject* object = CreatePlainObject();
  object->SetName(name);
  // A null parent is not filtered out here; AttachTo receives the pointer as it came.
  object->AttachTo(parent);
  return object;
}

// A copy: a reference into the object would outlive it in the scripts.
lleRect ClippingRectCopy(const CObject& object) { return object.GetClippingRect(); }
// luabind treats a free function whose first parameter is the object as a method of it, so a
// script's object:GetName() arrives here.
std::string NameCopy(const CObject& object) { return object.GetName(); }
std::string PropertyCopy(const CObject& object, const std::string& key) { return object.GetProperty(key); }

// Scripts pass the property as a plain number: checked before it becomes an EProperty.
void ScriptEraseEffectorsPropertyKeys(CObject& object, int property) {
  // A number that fails the check never reaches the cast, and no keys are erased.
  if (CheckEffectorProperty(property)) object.EraseEffectorsPropertyKeys(static_cast<EProperty::enum_type>(property));
}

// The form with a name alone. luabind fills in the lua_State pointer itself, so the script passes
// one argument, as in object:SetScriptOnBasePropertyChangedCallback("OnChange").
void SetCallbackFunction(CObject& object, const std::string& name, lua_State* L) {
  object.SetScriptOnBasePropertyChangedCallback(L, name);
}

// The form with a name and a Lua object, which luabind tells from the one above by the arguments.
// The state is taken from the Lua object, so that the stored reference and the state stored with
// it belong together.
void SetCallbackMethod(CObject& object, const std::string& name, const luabind::object& luaObject) {
  object.SetScriptOnBasePropertyChangedCallback(luaObject.interpreter(), name, ToLuaRef(luaObject));
}

}  // namespace

// Compiles the template's members for CObject* in this file, where CObject is a complete type.
template struct SScriptValue<CObject*>;

// Calls the stored script handler with two arguments, the object and the key. An object without a
// callback returns before Lua is touched at all.
void CObject::CallBasePropertyCallback(const char* key) {
  if (!basePropertyCallback_) return;
  // A copy: the callback may replace the object's record while it runs.
  const SScriptHandler handler = *basePropertyCallback_;
  // The arguments have to lie on the stack of the state that the handler uses, so the handler is
  // asked for it.
  lua_State* L = handler.State();
  ScriptHandleDetail::PushHandle(L, this);
  // Lua makes its own copy of the string, so the key need not outlive this call.
  lua_pushstring(L, key);
  // The 2 counts the values pushed above, the object first and the key second, and must change
  // with them. No member is read afterwards, since the script may have changed the object by then.
  handler.Invoke(2);
}

// The class and both functions go into the global namespace of L. This has to run before classes
// derived from CObject are registered in the same state, because luabind looks up their base then.
void CObject::RegisterScriptApi(lua_State* L) {
  using namespace luabind;
  // The quoted names are what scripts call: renaming one still compiles, but breaks scripts at run
  // time. Members are bound directly except where a value must be copied, checked or converted,
  // which the helpers above do. "DestroyEffector" needs its casts to pick one C++ overload each.
  // "__eq" is there because Lua otherwise takes two userdata as equal only when they are the same
  // userdata, even if both stand for one object.
  module(L)[class_<CObject>("CObject")
                .def("SetX", &CObject::SetX)
                .def("SetY", &CObject::SetY)
                .def("SetXY", &CObject::SetXY)
                .def("SetScreenXY", &CObject::SetScreenXY)
                .def("SetScreenX", &CObject::SetScreenX)
                .def("SetScreenY", &CObject::SetScreenY)
                .def("SetScaleXY", &CObject::SetScaleXY)
                .def("SetScale", &CObject::SetScale)
                .def("GetScale", &CObject::GetScale)
                .def("GetScaleX", &CObject::GetScaleX)
                .def("GetScaleY", &CObject::GetScaleY)
                .def("SetScaleX", &CObject::SetScaleX)
                .def("SetScaleY", &CObject::SetScaleY)
                .def("GetScreenScaleX", &CObject::GetScreenScaleX)
                .def("GetScreenScaleY", &CObject::GetScreenScaleY)
                .def("SetScreenScaleX", &CObject::SetScreenScaleX)
                .def("SetScreenScaleY", &CObject::SetScreenScaleY)
                .def("GetX", &CObject::GetX)
                .def("GetY", &CObject::GetY)
                .def("GetScreenX", &CObject::GetScreenX)
                .def("GetScreenY", &CObject::GetScreenY)
                .def("SetAngle", &CObject::SetAngle)
                .def("GetAngle", &CObject::GetAngle)
                .def("SetScreenAngle", &CObject::SetScreenAngle)
                .def("GetScreenAngle", &CObject::GetScreenAngle)
                .def("IsVisible", &CObject::IsVisible)
                .def("SetVisible", &CObject::SetVisible)
                .def("SetActive", &CObject::SetActive)
                .def("Show", &CObject::Show)
                .def("Hide", &CObject::Hide)
                .def("IsHidden", &CObject::IsHidden)
                .def("SetOpacity", &CObject::SetOpacity)
                .def("GetOpacity", &CObject::GetOpacity)
                .def("GetScreenOpacity", &CObject::GetScreenOpacity)
                .def("GetZ", &CObject::GetZ)
                .def("SetZ", &CObject::SetZ)
                .def("GetScreenZ", &CObject::GetScreenZ)
                .def("SetScreenZ", &CObject::SetScreenZ)
                .def("AttachTo", &CObject::AttachTo)
                .def("Detach", &CObject::Detach)
                .def("Go", &CObject::Go)
                .def("Stop", &CObject::Stop)
                .def("IsPaused", &CObject::IsPaused)
                .def("SetAcceptUserInput", &CObject::SetAcceptUserInput)
                .def("IsAcceptUserInput", &CObject::IsAcceptUserInput)
                .def("SetLayer", &CObject::SetLayer)
                .def("GetLayer", &CObject::GetLayer)
                .def("SetName", &CObject::SetName)
                .def("GetName", &NameCopy)
                .def("GetFullName", &CObject::GetFullName)
                .def("GetParent", &CObject::GetParent)
                .def("IsEffectorExists", &CObject::IsEffectorExists)
                .def("Destroy", &CObject::Destroy)
                .def("DestroyChildren", &CObject::DestroyChildren)
                .def("CreateEffector", &CObject::CreateEffector)
                .def("GetEffector", &CObject::GetEffector)
                .def("DestroyEffector", static_cast<void (CObject::*)(CEffector*)>(&CObject::DestroyEffector))
                .def("DestroyEffector", static_cast<void (CObject::*)(const std::string&)>(&CObject::DestroyEffector))
                .def("DestroyEffectors", &CObject::DestroyEffectors)
                .def("EraseEffectorsPropertyKeys", &ScriptEraseEffectorsPropertyKeys)
                .def("IsClippingSet", &CObject::IsClippingSet)
                .def("GetClippingRect", &ClippingRectCopy)
                .def("SetClippingRect", &CObject::SetClippingRect)
                .def("ResetClippingRect", &CObject::ResetClippingRect)
                .def("AssignClippingRect", &CObject::AssignClippingRect)
                .def("SetProperty", &CObject::SetProperty)
                .def("GetProperty", &PropertyCopy)
                .def("HasProperty", &CObject::HasProperty)
                .def("RemoveProperty", &CObject::RemoveProperty)
                .def("HideCompletely", &CObject::HideCompletely)
                .def("SetScriptOnBasePropertyChangedCallback", &SetCallbackFunction)
                .def("SetScriptOnBasePropertyChangedCallback", &SetCallbackMethod)
                .def("__eq", &ScriptHandlesEqual),
            def("CreateObject", &CreatePlainObject),
            def("CreateObject", &CreateNamedObject)];
}

}  // namespace ORN
