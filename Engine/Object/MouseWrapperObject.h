#pragma once
// One invisible object named "MouseWrapper" that follows the mouse every frame: objects
// attached to it follow the cursor, and moving it from a script or an effector moves the
// engine's mouse position, and the system cursor while the game window is in front. It
// lives from the engine's start-up to its shutdown; its children are drawn as usual.

#include "Engine/Object/Object.h"

namespace ORN {

class CMouseWrapperObject : public CObject {
 public:
  CMouseWrapperObject();
  void OnPositionChanged() override;
  void Update(float seconds, SMouseHitContext& context) override;

  // Constructs one, names it and registers it with the object manager.
  static CMouseWrapperObject* Create();
  // Sets the script global "MouseWrapper" to the object.
  static void PublishToScripts(lua_State* L, CMouseWrapperObject* wrapper);

  static void RegisterScriptApi(lua_State* L);

 private:
  bool followingMouse_ = false;
};

}  // namespace ORN
