/*
 * Holds a scene's hidden-object tasks and carries each find from the click to the end of its
 * animation. Added tasks are active up to a default number and reserved beyond it, and a map leads
 * from an object's name to the name of its active task. A find marks the object in its task,
 * starts the animation and leaves a timer callback, which closes the find, refreshes the panel's
 * caption and checks whether everything is found. The count of callbacks still due holds that last
 * report back until the final animation has ended.
 */
#include "src/Screens/SceneScreen.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "Engine/Object/GameObject.h"
#include "Engine/Object/ObjectManager.h"
#include "Engine/Profiler/ExecutionTimer.h"
#include "Helpers/PathText.h"
#include "Log/ErrorReport.h"
#include "Log/Log.h"
#include "Management/Screens/GameManager.h"
#include "Management/Timer/Timer.h"
#include "src/Screens/HoTask.h"
#include "src/Screens/Panel.h"

namespace {

// Compares element by element, so it serves the lists of task pointers as well as a task's object
// names.
template <class List, class Value>
bool Contains(const List& list, const Value& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// A script's number as a task count: negative and NaN give 0, huge values the largest count.
std::uint32_t ToCount(double number) {
  // Written as a negation because NaN fails every ordering comparison and so ends here too. The
  // bounds keep the cast below defined; 3.7 gives 3.
  if (!(number > 0.0)) return 0;
  if (number >= static_cast<double>(std::numeric_limits<std::uint32_t>::max())) {
    return std::numeric_limits<std::uint32_t>::max();
  }
  return static_cast<std::uint32_t>(number);
}

std::string ScriptPath(const SSceneServices& services, const char* file) {
  return ORN::FS::ToGenericAnsi(services.scriptsPath / file);
}

}  // namespace

CSceneScreen::CSceneScreen(const std::string& name, lua_State* L, const SSceneServices& services)
    : CScriptedScreen(name, L), services_(services) {
  // Asked before LoadScene loads the scene's script, so that script cannot supply the function in
  // time for its own screen.
  defaultHoTasksNumber_ = ToCount(ORN::CallLuaFunctionFor<double>(L, "GetDefaultHoTasksNumber"));
}

CSceneScreen::~CSceneScreen() {
  // Active tasks first, then the reserved ones; each task once.
  for (CHoTask* task : activeHoTasks_) {
    auto owned = std::find_if(ownedHoTasks_.begin(), ownedHoTasks_.end(),
                              [task](const std::unique_ptr<CHoTask>& held) { return held.get() == task; });
    // The emptied holder stays in the list, so the clear below destroys just the tasks that were
    // not active.
    if (owned != ownedHoTasks_.end()) owned->reset();
  }
  ownedHoTasks_.clear();
}

CSceneScreen* CSceneScreen::LoadScene(lua_State* L, const std::string& className, const std::string& scriptFile) {
  ORN::CExecutionTimer timer(2.0f, "Time loading: " + className + ". %1%");
  const SSceneServices services = SSceneServices::Current();
  auto* screen = new CSceneScreen(className, L, services);
  // Set before Load, so the scripts of the inventory, the panel and the scene can reach this
  // screen while they load.
  ORN::SetLuaGlobal(L, "scene_screen", static_cast<ORN::CObject*>(screen));
  if (ORN::CObjectManager* manager = ORN::CObjectManager::Instance()) {
    manager->AddObject(screen);
  } else {
    ORN_REPORT_ERROR(className + " - a scene needs an object manager.");
  }
  if (services.gameManager) services.gameManager->SetCurrentScreen(screen);
  screen->Load(className, scriptFile);
  // Comes after Load, when the panel has had its chance to build the task list.
  screen->CallScript("OnLoaded");
  return screen;
}

void CSceneScreen::Load(const std::string& className, const std::string& scriptFile) {
  lua_State* L = GetLuaState();
  ORN_ASSERT(!GetInventory(), "");
  ORN::CScriptedScreen* inventory =
      CreateScriptedScreen(L, kInventoryClassName, ScriptPath(services_, kInventoryScriptFile), false);
  // Kept as a reference that can tell whether the object is alive: GetInventory, like GetPanel,
  // gives null once its screen is gone.
  inventory_ = ORN::CObjectRef<ORN::CScriptedScreen>(inventory);
  inventory->AttachTo(this);

  ORN_ASSERT(!GetPanel(), "");
  CPanel* panel = CPanel::Create(L, CPanel::kClassName, ScriptPath(services_, CPanel::kScriptFile), this);
  panel_ = ORN::CObjectRef<CPanel>(panel);
  panel->AttachTo(this);

  // Cleared before the scene's script runs, so that it does not meet a value already stored under
  // this name.
  ORN::ClearLuaGlobal(L, "scene");
  CScriptedScreen::Load(className, scriptFile);
  // Waits for the scene's script, because the list is built from the tasks active at this moment.
  // The panel is looked up again, as that script may have removed it, and it builds nothing unless
  // its mode is 2 or 7.
  if (CPanel* loaded = GetPanel()) loaded->FillHoTaskList();
  if (services_.gameManager && services_.gameManager->IsShowActiveAreas()) ShowActiveAreas(true);
}

void CSceneScreen::OnScreenRemoved() {
  CScriptedScreen::OnScreenRemoved();
  if (services_.gameManager && services_.gameManager->IsCurrPlayerExist()) {
    services_.gameManager->SaveCurrentPlayer();
  }
}

void CSceneScreen::DestroySelf() {
  ORN::CExecutionTimer timer(0.5f, "Time destroying: " + GetName() + ". %1%");
  // The registry forgets destroyed objects: take them first.
  const std::vector<ORN::CGameObject*> objects = GetObjects();
  Destroy();
  for (ORN::CGameObject* object : objects) object->ResetParticleSystem();
}

CPanel* CSceneScreen::GetPanel() const { return panel_.GetAlive(); }

ORN::CScriptedScreen* CSceneScreen::GetInventory() const { return inventory_.GetAlive(); }

// Tasks.

bool CSceneScreen::Adopt(CHoTask* task) {
  // A reserved task is owned already when AddHoTask makes it active; taking it over again would
  // give it two owners.
  for (const auto& owned : ownedHoTasks_) {
    if (owned.get() == task) return true;
  }
  std::unique_ptr<CHoTask> taken = CHoTask::TakeOver(GetLuaState(), task);
  // The callers list a task only after a true result, so a refused one enters neither list.
  if (!taken) return false;
  ownedHoTasks_.push_back(std::move(taken));
  return true;
}

void CSceneScreen::AddHoTask(CHoTask* task) {
  if (!task) return;
  const bool allTasks = services_.gameManager && services_.gameManager->IsHoAllTasksMode();
  // With a default of 5, the sixth task goes to the reserve; a default of 0 sends every task
  // there. The all-tasks mode lifts the limit.
  if (activeHoTasks_.size() >= defaultHoTasksNumber_ && !allTasks) {
    AddReservedHoTask(task);
    return;
  }
  if (Contains(activeHoTasks_, task)) {
    ORN_REPORT_ERROR(task->GetName() + " - hoTask already added to active hoTasks.");
    return;
  }
  if (!Adopt(task)) return;
  activeHoTasks_.push_back(task);
  for (const std::string& objectName : task->GetHoTaskObjectNames()) {
    if (IsHoTaskObject(objectName)) {
      const CHoTask* previous = GetHoTask(objectName);
      ORN_REPORT_ERROR(objectName + " - object already added to hoTask - " +
                       (previous ? previous->GetName() : hoTaskObjectsMap_[objectName]));
    }
    // When two tasks name the same object, the map leads to the one added last.
    hoTaskObjectsMap_[objectName] = task->GetName();
  }
}

void CSceneScreen::AddReservedHoTask(CHoTask* task) {
  // The active tasks are compared by name, so another task with an active one's name is dropped
  // without a report. The reserve below is compared by pointer.
  if (!task || HasHoTask(task)) return;
  if (Contains(reservedHoTasks_, task)) {
    ORN_REPORT_ERROR(task->GetName() + " - hoTask already added to reserved hoTasks.");
    return;
  }
  if (!Adopt(task)) return;
  // The task's objects do not enter the map here; that happens when AddHoTask makes the task
  // active.
  reservedHoTasks_.push_back(task);
}

bool CSceneScreen::IsHoTaskObject(const std::string& objectName) const {
  return hoTaskObjectsMap_.count(objectName) != 0;
}

bool CSceneScreen::HasHoTaskObjects() const {
  return std::any_of(activeHoTasks_.begin(), activeHoTasks_.end(),
                     [](const CHoTask* task) { return task->HasHoTaskObjects(); });
}

std::uint32_t CSceneScreen::GetCurrentlyActiveHoTaskNumber() const {
  // Counts the active tasks with objects left, not the whole list: three active tasks with one
  // done give 2.
  return static_cast<std::uint32_t>(std::count_if(activeHoTasks_.begin(), activeHoTasks_.end(),
                                                  [](const CHoTask* task) { return task->HasHoTaskObjects(); }));
}

CHoTask* CSceneScreen::GetHoTask(const std::string& objectName) const {
  const auto entry = hoTaskObjectsMap_.find(objectName);
  // An unknown name is reported, so callers for whom it is no error ask IsHoTaskObject first.
  if (entry == hoTaskObjectsMap_.end()) {
    ORN_REPORT_ERROR(objectName + " - is not HO task object.");
    return nullptr;
  }
  for (CHoTask* task : activeHoTasks_) {
    if (task->GetName() == entry->second) return task;
  }
  // The map knows the object, but no active task has the stored name; this case is not reported.
  return nullptr;
}

bool CSceneScreen::HasHoTask(const CHoTask* task) const { return task && HasHoTask(task->GetName()); }

bool CSceneScreen::HasHoTask(const std::string& taskName) const {
  return std::any_of(activeHoTasks_.begin(), activeHoTasks_.end(),
                     [&](const CHoTask* task) { return task->GetName() == taskName; });
}

void CSceneScreen::SetIgnoreHoTaskObjectsHitTest(CHoTask* task, bool ignore) {
  if (!task) return;
  const std::vector<std::string> names(task->GetHoTaskObjectNames().begin(), task->GetHoTaskObjectNames().end());
  AdjustObjectsCounter(names, ignore);
}

void CSceneScreen::SetHoTaskObjectActionState(ORN::CGameObject* object, bool action) {
  if (!object) return;
  CHoTask* task = GetHoTask(object->GetName());
  if (!task) return;
  task->SetHoTaskObjectActionState(action);
  // The caption's colour depends on the action state. The call does not go through RefreshCaption,
  // so a colour text that is no colour throws to the caller here.
  if (CPanel* panel = GetPanel()) panel->StrikeOutHoTask(*task);
}

// The find flow.

void CSceneScreen::OnHoTaskObjectFound(ORN::CGameObject* object) {
  if (!object) return;
  // A copy: the callbacks below may delete the object.
  const std::string objectName = object->GetName();
  ORN_ASSERT(HasObject(objectName), "");
  ORN_ASSERT(IsHoTaskObject(objectName), "");
  CHoTask* task = GetHoTask(objectName);
  // The map can still lead to the task after a find, while the task's own list no longer has the
  // name.
  if (task && !Contains(task->GetHoTaskObjectNames(), objectName)) {
    // Found already (or being found): another click repeats nothing.
    ORN::CLog::Instance().Debug(objectName + " - hoTask object is found already.");
    return;
  }
  const ORN::CObjectRef<ORN::CGameObject> found(object);
  // Lets completion be reported again, for tasks added after an earlier report.
  allFoundReported_ = false;

  CallScript("OnObjectMouseLeave", static_cast<ORN::CObject*>(object));
  CallScript("OnHoTaskObjectFound", static_cast<ORN::CObject*>(found.GetAlive()));
  // The scripts may have changed the tasks' lists: the task is looked up again.
  if (CHoTask* current = IsHoTaskObject(objectName) ? GetHoTask(objectName) : nullptr) {
    current->OnHoTaskObjectFound(objectName);
  }

  const double length =
      ORN::CallLuaFunctionFor<double>(GetLuaState(), "PlayHoTaskFindAnimation", static_cast<ORN::CObject*>(found.GetAlive()));
  // An animation shorter than kFindEndLead gives a delay of 0, and so does a length that is NaN or
  // infinite.
  const float delay = std::isfinite(length) ? std::max(0.0f, static_cast<float>(length) - kFindEndLead) : 0.0f;
  // Counted before the callback is handed over, so each decrement has its increment behind it.
  ++pendingFindEnds_;
  // The name travels along with the reference, because the task has to be closed even if the
  // object is gone by then.
  GetTimer()->AddCallback([this, objectName, found] { OnHoTaskObjectFindAnimationFinished(objectName, found); },
                          delay);

  // Sent while the last animation may still be running; "OnAllHoTaskObjectsFound" is the one that
  // waits for its end.
  if (!HasHoTaskObjects()) CallScript("OnLastHoTaskObjectFound", objectName);
}

void CSceneScreen::OnHoTaskObjectFindAnimationFinished(const std::string& objectName,
                                                       const ORN::CObjectRef<ORN::CGameObject>& object) {
  // Lowered first, so the check at the end sees only the other finds. With two running, the first
  // end leaves 1 and reports nothing, and the second leaves 0.
  --pendingFindEnds_;
  // The scripts may have changed the tasks during the animation, so the task is looked up anew by
  // name.
  if (CHoTask* task = IsHoTaskObject(objectName) ? GetHoTask(objectName) : nullptr) {
    task->OnFindAnimationFinished(objectName);
    RefreshCaption(*task);
  }
  if (ORN::CGameObject* found = object.GetAlive()) {
    CallScript("OnHoTaskObjectFindAnimationFinished", static_cast<ORN::CObject*>(found));
  } else {
    ORN::CLog::Instance().Warning(objectName + " - the found object was gone when its find animation ended.");
  }
  // Runs after the script's callback, so tasks with objects that it adds hold the completion back.
  CheckAllHoTaskObjectsFound();
}

void CSceneScreen::RefreshCaption(const CHoTask& task) {
  CPanel* panel = GetPanel();
  if (!panel) return;
  // Called from the screen's timer: a caption that cannot be refreshed (a colour text
  // that is no colour) is reported and left as it was, and the frame goes on.
  try {
    panel->StrikeOutHoTask(task);
  } catch (const std::exception& e) {
    ORN_REPORT_ERROR(task.GetName() + " - the caption was not refreshed: " + e.what());
  }
}

void CSceneScreen::CheckAllHoTaskObjectsFound() {
  if (allFoundReported_ || pendingFindEnds_ > 0 || HasHoTaskObjects()) return;
  // Set before the call, so a check that the script sets off from within it does not report a
  // second time.
  allFoundReported_ = true;
  CallScript("OnAllHoTaskObjectsFound");
}

void CSceneScreen::FindRandomHoTaskObject() {
  // A copy: the scripts' handling of the clicks may change the registry.
  const std::vector<ORN::CGameObject*> objects = GetObjects();
  for (ORN::CGameObject* object : objects) {
    if (!IsHoTaskObject(object->GetName())) continue;
    CHoTask* task = GetHoTask(object->GetName());
    // The first object in the registry's order whose task has objects left decides the task; all
    // the remaining objects of that task are then clicked.
    if (!task || !task->HasHoTaskObjects()) continue;

    object->SetVisible(true);
    object->SetOpacity(1.0f);
    // A copy, because each click may lead to a find that shortens the task's list during the loop.
    const std::vector<std::string> names(task->GetHoTaskObjectNames().begin(), task->GetHoTaskObjectNames().end());
    for (const std::string& hoTaskObjectName : names) {
      ORN_ASSERT(IsHoTaskObject(hoTaskObjectName), "");
      // As if the player had clicked it; the script's handling runs the find.
      CallScript("OnObjectMouseDown", static_cast<ORN::CObject*>(GetObject(hoTaskObjectName)));
    }
    // One task per call; FindAllHoTaskObjects relies on this step to work through the rest.
    return;
  }
}

void CSceneScreen::FindAllHoTaskObjects() {
  // One above the current number, so the first pass always runs.
  std::uint32_t limit = GetCurrentlyActiveHoTaskNumber() + 1;
  for (;;) {
    const std::uint32_t left = GetCurrentlyActiveHoTaskNumber();
    // Goes on only while the number of open tasks falls. From 3 tasks it may go 3, 2, 1, 0, and
    // the second 0 ends it; a pass that completes no task ends it too, so scripts that ignore the
    // clicks cannot keep it looping.
    if (limit <= left) return;
    limit = left;
    FindRandomHoTaskObject();
  }
}
