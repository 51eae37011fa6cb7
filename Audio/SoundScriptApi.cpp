/*
 * Exposes the sound handle's operations to Lua, on top of CSoundBase, which must be registered
 * first. Both play calls only mark a play as pending, while stop and pause reach the track at
 * once.
 */
#include <luabind/luabind.hpp>

#include "Audio/Sound.h"
#include "Scripting/ScriptHandle.h"

namespace ORN {

void CSound::RegisterScriptApi(lua_State* L) {
  using namespace luabind;
  module(L)[class_<CSound, CSoundBase>("CSound")
                .def("PlaySound", &CSound::PlaySound)
                .def("PlaySoundCyclic", &CSound::PlaySoundCyclic)
                .def("StopSound", &CSound::StopSound)
                .def("PauseSound", &CSound::PauseSound)
                .def("SetCyclic", &CSound::SetCyclic)
                .def("IsCyclic", &CSound::IsCyclic)];
}

}  // namespace ORN
