/*
 * Exposes the music handle's operations to Lua; luabind needs CSoundBase registered in the same
 * state first, as the base class.
 */
#include <luabind/luabind.hpp>

#include "Audio/Music.h"
#include "Scripting/ScriptHandle.h"

namespace ORN {

void CMusic::RegisterScriptApi(lua_State* L) {
  using namespace luabind;
  module(L)[class_<CMusic, CSoundBase>("CMusic")
                .def("PlayMusic", &CMusic::PlayMusic)
                .def("StopMusic", &CMusic::StopMusic)
                .def("PauseMusic", &CMusic::PauseMusic)];
}

}  // namespace ORN
