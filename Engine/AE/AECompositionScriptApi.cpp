// The script class "CAEComposition", its factory "CreateAEComposition", and the call of
// its end action.

#include <string>

#include "Engine/AE/AEComposition.h"
#include "Scripting/LuaRef.h"
#include "Scripting/ScriptHandle.h"
#include "Scripting/ScriptHandler.h"

namespace ORN {
namespace {

CAEComposition* ScriptCreateComposition() { return CAEComposition::Create(); }

void ScriptPlay(CAEComposition& composition) { composition.Play(); }
// Default arguments do not travel with a member function pointer, so the call with a time alone
// needs its own wrapper; it leaves `until` at -1, which means no automatic pause.
void ScriptPlayFrom(CAEComposition& composition, float time) { composition.PlayFrom(time); }
void ScriptPlayFromUntil(CAEComposition& composition, float time, float until) { composition.PlayFrom(time, until); }
// The bool that tells whether the layer was taken is dropped here, so a script gets no result
// back.
void ScriptAddLayer(CAEComposition& composition, CAELayer* layer) { composition.AddLayer(layer); }
// This wrapper and the next share the script name Rewind and are told apart by the argument's
// type: Rewind(2) goes to time 2, Rewind(true) to the end.
void ScriptRewindToTime(CAEComposition& composition, float time) { composition.Rewind(time); }
void ScriptRewindToEdge(CAEComposition& composition, bool toEnd) { composition.RewindToEdge(toEnd); }

// luabind fills in the lua_State itself, so a script passes the name alone.
void ScriptSetEndActionFunction(CAEComposition& composition, const std::string& name, lua_State* L) {
  composition.SetEndAction(L, name);
}

void ScriptSetEndActionMethod(CAEComposition& composition, const std::string& name, const luabind::object& luaObject) {
  lua_State* L = luaObject.interpreter();
  // The reference is built from a stack slot, so the object is pushed first and popped once the
  // reference exists; the stack ends at the height it had.
  luaObject.push(L);
  const CLuaRef reference(L, -1);
  lua_pop(L, 1);
  composition.SetEndAction(L, name, reference);
}

}  // namespace

void CAEComposition::CallEndAction() {
  if (!endAction_) return;
  // A copy: the end action may replace the record while it runs.
  const SScriptHandler handler = *endAction_;
  // Invoke is told of one argument, so the handle has to be pushed on the handler's own Lua state
  // before it. No member is touched after the call, since the action may destroy the composition.
  ScriptHandleDetail::PushHandle(handler.State(), this);
  handler.Invoke(1);
}

void CAEComposition::RegisterScriptApi(lua_State* L) {
  using namespace luabind;
  // CAELayer has to be registered before this runs, since luabind links the base class here;
  // through it scripts call the layer's methods on a composition.
  module(L)[class_<CAEComposition, CAELayer>("CAEComposition")
                .def("Play", &ScriptPlay)
                .def("PlayWithDelay", &CAEComposition::PlayWithDelay)
                .def("PlayFrom", &ScriptPlayFrom)
                .def("PlayFrom", &ScriptPlayFromUntil)
                .def("Pause", &CAEComposition::Pause)
                .def("Resume", &CAEComposition::Resume)
                .def("IsCompositionPaused", &CAEComposition::IsCompositionPaused)
                .def("AddLayer", &ScriptAddLayer)
                .def("RemoveLayer", &CAEComposition::RemoveLayer)
                .def("GetLayerByName", &CAEComposition::FindLayerByName)
                .def("RegisterParentInfo", &CAEComposition::RegisterParentInfo)
                .def("SetDuration", &CAEComposition::SetDuration)
                .def("GetDuration", &CAEComposition::GetDuration)
                .def("GetPlayingTime", &CAEComposition::GetPlayingTime)
                .def("GetSpeed", &CAEComposition::GetSpeed)
                .def("SetSpeed", &CAEComposition::SetSpeed)
                .def("GetCurrentTime", &CAEComposition::GetCurrentTime)
                .def("IsCyclic", &CAEComposition::IsCyclic)
                .def("SetCyclic", &CAEComposition::SetCyclic)
                .def("IsDestroysOnEnd", &CAEComposition::IsDestroysOnEnd)
                .def("SetDestroysOnEnd", &CAEComposition::SetDestroysOnEnd)
                .def("IsVisibleOnEnd", &CAEComposition::IsVisibleOnEnd)
                .def("SetVisibleOnEnd", &CAEComposition::SetVisibleOnEnd)
                .def("SetConsiderParentOpacity", &CAEComposition::SetConsiderParentOpacity)
                .def("Rewind", &ScriptRewindToTime)
                .def("Rewind", &ScriptRewindToEdge)
                .def("SetEndAction", &ScriptSetEndActionFunction)
                .def("SetEndAction", &ScriptSetEndActionMethod),
            def("CreateAEComposition", &ScriptCreateComposition)];
}

}  // namespace ORN
