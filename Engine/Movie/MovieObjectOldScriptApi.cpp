// The script class "CMovieObjectOld" and "CreateMovieObjectOld".

#include "Engine/Movie/MovieObjectOld.h"
#include "Engine/Movie/MovieScriptClass.h"

namespace ORN {

void CMovieObjectOld::RegisterScriptApi(lua_State* L) {
  MovieScript::Register<CMovieObjectOld>(L, "CMovieObjectOld", "CreateMovieObjectOld");
}

}  // namespace ORN
