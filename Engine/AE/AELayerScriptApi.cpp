// The script class "CAELayer" and its factory "ScriptCreateAELayer".

#include <string>

#include "Engine/AE/AEEffector.h"
#include "Engine/AE/AELayer.h"
#include "Engine/Animation/Animation.h"
#include "Scripting/ScriptHandle.h"

namespace ORN {
namespace {

// Passing no name leaves the naming to `CAELayer::Create`; the function below is the form a script
// reaches with a second argument.
CAELayer* ScriptCreateLayer(CAnimation* animation) { return CAELayer::Create(animation); }
CAELayer* ScriptCreateNamedLayer(CAnimation* animation, const std::string& name) {
  return CAELayer::Create(animation, name);
}

// "GetEffector" of a layer: its layer effector, or (with a name) an effector of the
// object, as on every object.
CAEEffector* ScriptLayerEffector(const CAELayer& layer) { return layer.GetLayerEffector(); }
CEffector* ScriptNamedEffector(const CAELayer& layer, const std::string& name) { return layer.GetEffector(name); }

// Returns nothing to the script. A nil parent arrives here as a null pointer and is handed on as
// it is.
void ScriptSetParentLayer(CAELayer& layer, CAELayer* parent) { layer.SetParentLayer(parent); }
void ScriptSetVisible(CAELayer& layer, bool visible) { layer.SetVisible(visible); }

}  // namespace

void CAELayer::RegisterScriptApi(lua_State* L) {
  using namespace luabind;
  // `CObject` has to be registered with luabind before this runs, since the class names it as its
  // base. Two definitions under one name form an overload set that luabind resolves by the
  // arguments: `GetEffector()` gives the layer effector, `GetEffector("glow")` looks up an
  // effector by name. The two factory functions share their name in the same way.
  module(L)[class_<CAELayer, CObject>("CAELayer")
                .def("GetAnimation", &CAELayer::GetAnimation)
                .def("GetEffector", &ScriptLayerEffector)
                .def("GetEffector", &ScriptNamedEffector)
                .def("GetParentLayer", &CAELayer::GetParentLayer)
                .def("SetParentLayer", &ScriptSetParentLayer)
                .def("SetHotSpot", &CAELayer::SetHotSpot)
                .def("SetHotSpotRatio", &CAELayer::SetHotSpotRatio)
                .def("SetVisible", &ScriptSetVisible)
                .def("SetBlendColor", &CAELayer::SetBlendColor)
                .def("SetFrameSynchronizationActive", &CAELayer::SetFrameSynchronizationActive),
            def("ScriptCreateAELayer", &ScriptCreateLayer),
            def("ScriptCreateAELayer", &ScriptCreateNamedLayer)];
}

}  // namespace ORN
