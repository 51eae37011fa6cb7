// The call of a movie's end action, which hands the movie to the scripts.

#include "Engine/Movie/MovieObjectBase.h"
#include "Scripting/ScriptHandle.h"
#include "Scripting/ScriptHandler.h"

namespace ORN {

void CMovieObjectBase::CallEndAction() {
  if (!endAction_) return;
  // A copy: the action may set another one while it runs.
  const SScriptHandler action = *endAction_;
  lua_State* L = action.State();
  ScriptHandleDetail::PushHandle(L, static_cast<CObject*>(this));
  action.Invoke(1);
}

}  // namespace ORN
