// The script class "CGameObject", "IsIntersect", and "CreateGameObject", the factory of
// game objects for scripts that build scenes without a screen.

#include <string>

#include "Engine/Animation/Animation.h"
#include "Engine/Object/GameObject.h"
#include "Engine/Object/ParticleSystemObject.h"
#include "Scripting/ScriptHandle.h"

namespace ORN {
namespace {

// Gives the binding a string by value, so what a script receives does not depend on how long the
// object lives.
std::string NameCopy(const CGameObject& object) { return object.GetName(); }

// Registered below as a free function, so scripts call IsIntersect without naming the class.
bool ScriptIsIntersect(const CGameObject* a, const CGameObject* b, unsigned threshold) {
  return CGameObject::IsIntersect(a, b, threshold);
}

}  // namespace

void CGameObject::RegisterScriptApi(lua_State* L) {
  using namespace luabind;
  // The base class must already be registered with luabind when this runs, so CObject comes first.
  // module(L) without a name puts the class and both free functions into the global scope.
  module(L)[class_<CGameObject, CObject>("CGameObject")
                .def("GetName", &NameCopy)
                .def("SetAnimation", &CGameObject::SetAnimation)
                .def("GetAnimation", &CGameObject::GetAnimation)
                .def("AddParticleSystem", &CGameObject::AddParticleSystem)
                .def("HasParticleSystem", &CGameObject::HasParticleSystem)
                .def("ResetParticleSystem", &CGameObject::ResetParticleSystem)
                .def("SetIgnoreHitTest", &CGameObject::SetIgnoreHitTest)
                .def("IsHitTestIgnored", &CGameObject::IsHitTestIgnored),
            def("IsIntersect", &ScriptIsIntersect),
            def("CreateGameObject", &CGameObject::Create)];
}

}  // namespace ORN
