#pragma once
// The script class of a movie object kind and its factory. For the two movie registrars
// only: it includes the binding. Both kinds answer scripts with the same methods.

#include <string>

#include "Engine/Movie/MovieObjectBase.h"
#include "Scripting/LuaRef.h"
#include "Scripting/ScriptHandle.h"

namespace ORN {
namespace MovieScript {

// A member of the shared base bound as one of the kind, so that the binding takes the
// kind's handles as self.
template <class T, class R, class... A>
auto Of(R (CMovieObjectBase::*member)(A...)) -> R (T::*)(A...) {
  return member;
}
template <class T, class R, class... A>
auto Of(R (CMovieObjectBase::*member)(A...) const) -> R (T::*)(A...) const {
  return member;
}

template <class T>
void SetEndActionFunction(T& movie, const std::string& name, lua_State* L) {
  movie.SetEndAction(L, name);
}

template <class T>
void SetEndActionMethod(T& movie, const std::string& name, const luabind::object& object) {
  lua_State* L = object.interpreter();
  object.push(L);
  const CLuaRef reference(L, -1);
  lua_pop(L, 1);
  movie.SetEndAction(L, name, reference);
}

template <class T>
void Register(lua_State* L, const char* className, const char* factoryName) {
  using namespace luabind;
  using B = CMovieObjectBase;
  module(L)[class_<T, CObject>(className)
                .def("PlayMovie", Of<T>(&B::PlayMovie))
                .def("StopMovie", Of<T>(&B::StopMovie))
                .def("IsPlaying", Of<T>(&B::IsPlaying))
                .def("SetCyclic", Of<T>(&B::SetCyclic))
                .def("IsCyclic", Of<T>(&B::IsCyclic))
                .def("GetVideoPath", Of<T>(&B::GetVideoPath))
                .def("GetSoundPath", Of<T>(&B::GetSoundPath))
                .def("SetVideoSpeed", Of<T>(&B::SetVideoSpeed))
                .def("GetVideoSpeed", Of<T>(&B::GetVideoSpeed))
                .def("SetSoundDelay", Of<T>(&B::SetSoundDelay))
                .def("GetSoundDelay", Of<T>(&B::GetSoundDelay))
                .def("GetDuration", Of<T>(&B::GetDuration))
                .def("GetPlayingTime", Of<T>(&B::GetPlayingTime))
                .def("GetCurrentTime", Of<T>(&B::GetCurrentTime))
                .def("SetCurrentTime", Of<T>(&B::SetCurrentTime))
                .def("Rewind", Of<T>(&B::Rewind))
                .def("GetFrameWidth", Of<T>(&B::GetFrameWidth))
                .def("GetFrameHeight", Of<T>(&B::GetFrameHeight))
                .def("IsDestroysOnEnd", Of<T>(&B::IsDestroysOnEnd))
                .def("SetDestroysOnEnd", Of<T>(&B::SetDestroysOnEnd))
                .def("SetEndAction", &SetEndActionFunction<T>)
                .def("SetEndAction", &SetEndActionMethod<T>),
            def(factoryName, &T::Create)];
}

}  // namespace MovieScript
}  // namespace ORN
