// The script class "CEffector". Property numbers and key counts come from scripts as plain
// numbers and are checked here before they reach the effector.

#include <string>
#include <vector>

#include "Engine/Effectors/Effector.h"
#include "Scripting/ScriptHandle.h"
#include "lle/lleVector.h"

namespace ORN {
namespace {

// The cast tests nothing itself, so the wrappers below call CheckEffectorProperty first and only
// cast a number that passed.
EProperty::enum_type Property(int property) { return static_cast<EProperty::enum_type>(property); }

// A key count of the curve builders: a number from 0 up, a fraction cut off.
bool KeyCount(double count, unsigned& result) {
  // The test has to come before the cast, because converting a double whose whole part does not
  // fit an unsigned is undefined behaviour. A refused count leaves the result as it was.
  if (!CEffector::IsBuilderKeyCount(count)) return false;
  result = static_cast<unsigned>(count);
  return true;
}

std::string ScriptGetName(const CEffector& effector) { return effector.GetName(); }

// A bad property number adds no key. The check has already reported the error, and the call simply
// returns to the script.
void ScriptAddKey(CEffector& effector, int property, float time, float value) {
  if (CheckEffectorProperty(property)) effector.AddKey(Property(property), time, value);
}

// A bad property number answers false, the same as a track that is not smooth, so a script cannot
// tell the two apart by the result.
bool ScriptIsSmoothMode(const CEffector& effector, int property) {
  return CheckEffectorProperty(property) && effector.IsSmoothMode(Property(property));
}

void ScriptSetSmoothMode(CEffector& effector, int property, bool smooth) {
  if (CheckEffectorProperty(property)) effector.SetSmoothMode(Property(property), smooth);
}

void ScriptAddHarmoniouslyChangingLoopPropertyKeys(CEffector& effector, int property, float from, float to, float period,
                                             float keyCount) {
  if (CheckEffectorProperty(property)) {
    effector.AddHarmoniouslyChangingLoopPropertyKeys(Property(property), from, to, period, keyCount);
  }
}

// The count comes in as a double so that KeyCount sees the number before it is narrowed. With an
// unsigned parameter the conversion would happen in the binding, ahead of any check. A refused
// count adds no keys.
void ScriptAddInterpolatedPositionKeys(CEffector& effector, const lleVector& p0, const lleVector& p1, const lleVector& p2,
                                 const lleVector& p3, double keysCount, float duration, float startTime) {
  unsigned count = 0;
  if (KeyCount(keysCount, count)) effector.AddInterpolatedPositionKeys(p0, p1, p2, p3, count, duration, startTime);
}

// The script's own list: the points the chain adds stay in it.
void ScriptAddInterpolatedPositionKeysEx(CEffector& effector, std::vector<lleVector>& points, double keysCount,
                                   float duration, float startTime) {
  unsigned count = 0;
  if (KeyCount(keysCount, count)) effector.AddInterpolatedPositionKeysEx(points, count, duration, startTime);
}

}  // namespace

// The quoted names are what scripts call, so changing one breaks the scripts that use it. Methods
// that take a property number or a curve's key count go through the wrappers above, while the
// others are bound to the members directly. Without "__eq", Lua would compare two userdata by
// their own identity and not by what they hold.
void CEffector::RegisterScriptApi(lua_State* L) {
  using namespace luabind;
  module(L)[class_<CEffector>("CEffector")
                .def("SetName", &CEffector::SetName)
                .def("GetName", &ScriptGetName)
                .def("SetPositionsMode", &CEffector::SetPositionsMode)
                .def("SetMode", &CEffector::SetMode)
                .def("AddKey", &ScriptAddKey)
                .def("AddInterpolatedPositionKeys", &ScriptAddInterpolatedPositionKeys)
                .def("AddInterpolatedPositionKeysEx", &ScriptAddInterpolatedPositionKeysEx)
                .def("AddHarmoniouslyChangingLoopPropertyKeys", &ScriptAddHarmoniouslyChangingLoopPropertyKeys)
                .def("GetSpeed", &CEffector::GetSpeed)
                .def("SetSpeed", &CEffector::SetSpeed)
                .def("Play", &CEffector::Play)
                .def("Stop", &CEffector::Stop)
                .def("Resume", &CEffector::Resume)
                .def("PlayAt", &CEffector::PlayAt)
                .def("GetTotalTime", &CEffector::GetTotalTime)
                .def("SetToStart", &CEffector::SetToStart)
                .def("SetToFinish", &CEffector::SetToFinish)
                .def("EraseAllKeys", &CEffector::EraseAllKeys)
                .def("IsSmoothMode", &ScriptIsSmoothMode)
                .def("SetSmoothMode", &ScriptSetSmoothMode)
                .def("IsDestroysOnEnd", &CEffector::IsDestroysOnEnd)
                .def("SetDestroysOnEnd", &CEffector::SetDestroysOnEnd)
                .def("__eq", &ScriptHandlesEqual)];
}

}  // namespace ORN
