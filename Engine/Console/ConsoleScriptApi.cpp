// The script class "CConsole" and the script global "Console".

#include <string>

#include "Engine/Console/Console.h"
#include "Scripting/ScriptHandle.h"

namespace ORN {
namespace {

// A free function taking the console as its first argument, which luabind binds like a method.
bool IsConsoleVisible(const CConsole& console) { return console.IsVisible(); }

}  // namespace

// Must run on a Lua state before PublishToScripts does, since luabind can only hand over objects
// of a registered class.
void CConsole::RegisterScriptApi(lua_State* L) {
  using namespace luabind;
  module(L)[class_<CConsole>("CConsole")
                .def("Log", &CConsole::Log)
                .def("RegisterCommand", &CConsole::RegisterCommand)
                .def("RunFile", &CConsole::RunFile)
                .def("ClearOutput", &CConsole::ClearOutput)
                .def("IsVisible", &IsConsoleVisible)
                .def("SetHeight", &CConsole::SetHeight)
                .def("GetHeight", &CConsole::GetHeight)
                .def("__eq", &ScriptHandlesEqual)];
}

// Lua gets a plain pointer and no ownership: the global does not keep the console alive.
void CConsole::PublishToScripts(lua_State* L) { luabind::globals(L)["Console"] = this; }

}  // namespace ORN
