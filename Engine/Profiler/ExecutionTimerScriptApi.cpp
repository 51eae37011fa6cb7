/*
 * Lets scripts create and use timers. Lua owns a timer made there, so an unstopped one makes its
 * final report when it is garbage collected, not when its variable goes out of scope.
 */
#include <luabind/luabind.hpp>

#include "Engine/Profiler/ExecutionTimer.h"

namespace ORN {

void CExecutionTimer::RegisterScriptApi(lua_State* L) {
  using namespace luabind;
  module(L)[class_<CExecutionTimer>("CExecutionTimer")
                .def(constructor<float>())
                .def(constructor<float, const std::string&>())
                .def("GetElapsedTime", &CExecutionTimer::GetElapsedTime)
                .def("CheckNow", &CExecutionTimer::CheckNow)
                .def("StopTimer", &CExecutionTimer::StopTimer)
                .def("CheckAndStop", &CExecutionTimer::CheckAndStop)];
}

}  // namespace ORN
