// The script class "CMovieObject" and "CreateMovieObject".

#include "Engine/Movie/MovieObject.h"
#include "Engine/Movie/MovieScriptClass.h"

namespace ORN {

void CMovieObject::RegisterScriptApi(lua_State* L) {
  MovieScript::Register<CMovieObject>(L, "CMovieObject", "CreateMovieObject");
}

}  // namespace ORN
