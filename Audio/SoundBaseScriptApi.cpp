/*
 * Registers with Lua the calls that all sound handles share; the derived handle classes name
 * CSoundBase as their base, so this registration has to run before theirs.
 */
#include <luabind/luabind.hpp>

#include "Audio/SoundBase.h"
#include "Scripting/ScriptHandle.h"

namespace ORN {
namespace {

std::string HandleName(const CSoundBase& sound) { return sound.GetName(); }
// Starts a pending play without waiting for the handle's next update. Play tests the pending flag
// itself, so with nothing pending the call does nothing; it cannot restart a sound.
void PlayImmediately(CSoundBase& sound) { sound.Play(); }

}  // namespace

void CSoundBase::RegisterScriptApi(lua_State* L) {
  using namespace luabind;
  module(L)[class_<CSoundBase>("CSoundBase")
                .def("GetName", &HandleName)
                .def("PlayImmediately", &PlayImmediately)
                .def("IsPlaying", &CSoundBase::IsPlaying)
                .def("SetVolume", &CSoundBase::SetVolume)
                .def("GetVolume", &CSoundBase::GetVolume)
                .def("TurnVolumeTo", &CSoundBase::TurnVolumeTo)
                .def("SetFadingRate", &CSoundBase::SetFadingRate)
                .def("GetFadingRate", &CSoundBase::GetFadingRate)
                .def("SetFading", &CSoundBase::SetFading)
                .def("IsFading", &CSoundBase::IsFading)
                .def("GetDuration", &CSoundBase::GetDuration)
                .def("GetPosition", &CSoundBase::GetPosition)
                .def("SetPosition", &CSoundBase::SetPosition)];
}

}  // namespace ORN
