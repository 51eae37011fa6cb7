#pragma once
// The scripted screen of one hidden-object scene. "LoadScene"(class, script file) makes
// it the current screen with two screens of its own beside it, as its children: the task
// panel (`CPanel`, class "LPanel" of "Screens/Panel.lua") and the inventory (class
// "LInventory" of "Screens/Inventory.lua"), both under the scripts folder.
//
// Tasks. The scene's script adds hidden-object tasks (`CHoTask`): up to the number the
// global "GetDefaultHoTasksNumber" gave at construction they are active (shown by the
// panel, in the order added), the others are reserved (kept, never played). The screen
// owns every task it took (see `CHoTask::TakeOver`) and remembers, for every object name
// of an active task, the task it belongs to.
//
// The find flow. A click reaches the script ("OnObjectMouseDown"); for a task object the
// script calls "OnHoTaskObjectFound"(object), which reports "OnObjectMouseLeave" and
// "OnHoTaskObjectFound", moves the object in its task to the objects being found, starts
// the global "PlayHoTaskFindAnimation"(object) (its answer is the animation's length in
// seconds) and, when no active task has objects left, reports
// "OnLastHoTaskObjectFound"(name). Half a second before the animation ends, on the
// screen's timer, the task and the panel's caption are updated and
// "OnHoTaskObjectFindAnimationFinished"(object) is reported; after the last find
// animation of the scene, once, "OnAllHoTaskObjectsFound". A click on an object already
// found (or being found) repeats nothing.
//
// The mouse (SceneScreenMouse.cpp): the panel and the inventory come first; otherwise the
// topmost registered object under the mouse, as on every scripted screen. While the player
// holds an inventory item (`SetItem`), a press reports "OnItemApply"(item, object)
// instead of "OnObjectMouseDown".
//
// Developer aids (SceneScreenCheats.cpp), in the game manager's cheat mode only: tints of
// task and "area" objects, and keys that complete the panel's charge, give a hint, find
// one or every task, and step the difficulty.
//
// Removing the scene from the screen stack saves the current player.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Engine/Object/ObjectRef.h"
#include "Engine/Screens/ScriptedScreen.h"
#include "src/Screens/SceneServices.h"

class CHoTask;
class CPanel;

namespace ORN {
class CGameObject;
}

class CSceneScreen : public ORN::CScriptedScreen {
 public:
  static constexpr const char* kInventoryClassName = "LInventory";
  static constexpr const char* kInventoryScriptFile = "Screens/Inventory.lua";
  // How long before the end of a find animation the find counts as ended, in seconds.
  static constexpr float kFindEndLead = 0.5f;

  // Asks the global "GetDefaultHoTasksNumber" for the number of active tasks.
  CSceneScreen(const std::string& name, lua_State* L, const SSceneServices& services);
  // Deletes the tasks.
  ~CSceneScreen() override;

  // "LoadScene": a new scene screen of the class, published as "scene_screen",
  // registered, made current and loaded; then "OnLoaded".
  static CSceneScreen* LoadScene(lua_State* L, const std::string& className, const std::string& scriptFile);

  // The scripted screen's update, then the developer keys.
  void Update(float seconds, ORN::SMouseHitContext& context) override;
  // Saves the current player.
  void OnScreenRemoved() override;
  // Makes the inventory and the panel, runs the scene's script, fills the panel's list.
  void Load(const std::string& className, const std::string& scriptFile) override;
  // The left button on the object under the mouse, with the held item.
  void OnMouseButton(bool down) override;
  // Destroys the screen and stops the particle systems of its objects.
  virtual void DestroySelf();

  // Tasks. A null task is ignored.
  void AddHoTask(CHoTask* task);
  void AddReservedHoTask(CHoTask* task);
  bool IsHoTaskObject(const std::string& objectName) const;
  // Some active task still has objects to find.
  bool HasHoTaskObjects() const;
  // The active task of the object; null (reported when the name is no task object) when none.
  CHoTask* GetHoTask(const std::string& objectName) const;
  bool HasHoTask(const CHoTask* task) const;
  bool HasHoTask(const std::string& taskName) const;
  int GetActiveHoTasksNumber() const { return static_cast<int>(activeHoTasks_.size()); }
  std::uint32_t GetCurrentlyActiveHoTaskNumber() const;
  const std::vector<CHoTask*>& GetActiveHoTasks() const { return activeHoTasks_; }
  const std::vector<CHoTask*>& GetReservedHoTasks() const { return reservedHoTasks_; }
  std::uint32_t GetDefaultHoTasksNumber() const { return defaultHoTasksNumber_; }

  // The find of a task object (see above). A null object is ignored.
  void OnHoTaskObjectFound(ORN::CGameObject* object);
  // Reports "OnObjectMouseDown" for every object still to find of the first task that has
  // any, in the order of the screen's objects.
  void FindRandomHoTaskObject();
  // Finds task after task, as long as each attempt finishes one.
  void FindAllHoTaskObjects();
  // Raises or lowers the ignore-hit-test count of the task's objects still to find.
  void SetIgnoreHoTaskObjectsHitTest(CHoTask* task, bool ignore);
  // Sets the object's task's action flag and refreshes its caption.
  void SetHoTaskObjectActionState(ORN::CGameObject* object, bool action);

  CPanel* GetPanel() const;
  ORN::CScriptedScreen* GetInventory() const;

  // The held inventory item; an empty name holds none.
  void SetItem(const std::string& item);
  const std::string& GetItem() const { return item_; }

  // Tints the task objects and the "area" objects (true) or gives them back their plain
  // look (false).
  void ShowActiveAreas(bool show);
  // The tint of an object name that starts with "area" while the areas are shown.
  static std::uint32_t GetAreaTint(const std::string& name);

  // The console trace of the object under the mouse, for the whole program.
  static void SetTrackObjectUnderMouse(bool track);
  static bool IsTrackObjectUnderMouse();

  static void RegisterScriptApi(lua_State* L);

 protected:
  bool IsMouseOverFrontScreen() override;
  void OnObjectMouseEntered(ORN::CGameObject& object) override;

 private:
  // Takes the task over from the scripts, unless it is this screen's already. False
  // (reported) when it belongs elsewhere.
  bool Adopt(CHoTask* task);
  // The end of the find animation of the named object (run by the screen's timer).
  void OnHoTaskObjectFindAnimationFinished(const std::string& objectName,
                                           const ORN::CObjectRef<ORN::CGameObject>& object);
  // "OnAllHoTaskObjectsFound", once, when no find animation plays and no task has objects.
  void CheckAllHoTaskObjectsFound();
  // Refreshes the task's caption on the panel, when there is one.
  void RefreshCaption(const CHoTask& task);
  // The developer keys of the frame (cheat mode only).
  void HandleDeveloperKeys();
  void StepDifficulty();

  std::string item_;
  std::vector<CHoTask*> reservedHoTasks_;
  std::vector<CHoTask*> activeHoTasks_;
  std::vector<std::unique_ptr<CHoTask>> ownedHoTasks_;
  std::unordered_map<std::string, std::string> hoTaskObjectsMap_;
  ORN::CObjectRef<CPanel> panel_;
  ORN::CObjectRef<ORN::CScriptedScreen> inventory_;
  std::uint32_t defaultHoTasksNumber_ = 0;
  SSceneServices services_;
  // Find animations whose end has not come yet.
  int pendingFindEnds_ = 0;
  // "OnAllHoTaskObjectsFound" was reported, and no find started since.
  bool allFoundReported_ = false;
};
