// The desktop helpers as global script functions.

#include <luabind/luabind.hpp>

#include "Engine/ExtraContentHelpers.h"

namespace ORN {
namespace ExtraContentHelpers {

void Register(lua_State* L) {
  using namespace luabind;
  module(L)[def("SaveResourceIntoMyDocumetsFolder", &SaveResourceIntoMyDocumetsFolder),
            def("SetSystemScreenSaver", &SetSystemScreenSaver),
            def("SetSystemWallpaper", &SetSystemWallpaper)];
}

}  // namespace ExtraContentHelpers
}  // namespace ORN
