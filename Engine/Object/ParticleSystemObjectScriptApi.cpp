// The script classes "CParticleSystemObject", "lleParticleSystem" and
// "lleParticleSystemInfo", and "CreateParticleSystemObject".

#include <memory>
#include <string>

#include <luabind/std_shared_ptr_converter.hpp>

#include "Engine/Animation/Animation.h"
#include "Engine/Object/ParticleSystemObject.h"
#include "Helpers/FileUtilities.h"
#include "Scripting/ScriptHandle.h"
#include "lle/lleParticleSystem.h"

namespace ORN {
namespace {

// Scripts give the file name as an ANSI string, which is turned into a path here. The object comes
// back registered with the object manager, if there is one.
CParticleSystemObject* CreateParticleSystemObject(const std::string& fileName, CAnimation* sprite) {
  return CParticleSystemObject::Create(FS::FromAnsi(fileName), sprite);
}

void SystemFire(lleParticleSystem& system) { system.Fire(); }
void SystemStop(lleParticleSystem& system, bool kill) { system.Stop(kill); }
// Returns a copy, so setting system.info.fDirection changes nothing in the system. A script has to
// read info, change it and assign it back.
lleParticleSystemInfo SystemInfo(const lleParticleSystem& system) { return system.GetInfo(); }
// A description from a script never brings a sprite: the system keeps its own.
void SetSystemInfo(lleParticleSystem& system, const lleParticleSystemInfo& info) {
  // Read before SetInfo replaces the whole description. Without this, info copied from one system
  // to another would carry the first one's sprite pointer, which may outlive that sprite.
  lleSprite* sprite = system.GetInfo().sprite;
  system.SetInfo(info);
  system.GetInfo().sprite = sprite;
}

}  // namespace

// CObject must already be registered in this state, as it is named as the base class.
void CParticleSystemObject::RegisterScriptApi(lua_State* L) {
  using namespace luabind;
  // The system is held by shared_ptr, so a script may keep it after its object is gone; by then
  // the object's destructor has cleared the sprite.
  module(L)[class_<CParticleSystemObject, CObject>("CParticleSystemObject")
                .def("GetParticleSystem", &CParticleSystemObject::GetParticleSystem)
                .def("SetGeneration", &CParticleSystemObject::SetGeneration)
                .def("SetConsiderAngle", &CParticleSystemObject::SetConsiderAngle)
                .def("IsConsiderAngle", &CParticleSystemObject::IsConsiderAngle)
                .def("SetConsiderOpacity", &CParticleSystemObject::SetConsiderOpacity)
                .def("IsConsiderOpacity", &CParticleSystemObject::IsConsiderOpacity),
            def("CreateParticleSystemObject", &CreateParticleSystemObject),
            class_<lleParticleSystem, std::shared_ptr<lleParticleSystem>>("lleParticleSystem")
                .def("Fire", &SystemFire)
                .def("Stop", &SystemStop)
                .property("info", &SystemInfo, &SetSystemInfo),
            class_<lleParticleSystemInfo>("lleParticleSystemInfo")
                .def_readwrite("fDirection", &lleParticleSystemInfo::fDirection)];
}

}  // namespace ORN
