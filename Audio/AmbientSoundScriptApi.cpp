/*
 * Binds the ambient handle's three operations to Lua. The class names CSoundBase as its base, so
 * luabind needs that class registered before this runs.
 */
#include <luabind/luabind.hpp>

#include "Audio/AmbientSound.h"
#include "Scripting/ScriptHandle.h"

namespace ORN {

void CAmbientSound::RegisterScriptApi(lua_State* L) {
  using namespace luabind;
  module(L)[class_<CAmbientSound, CSoundBase>("CAmbientSound")
                .def("PlayAmbientSound", &CAmbientSound::PlayAmbientSound)
                .def("StopAmbientSound", &CAmbientSound::StopAmbientSound)
                .def("PauseAmbientSound", &CAmbientSound::PauseAmbientSound)];
}

}  // namespace ORN
