/*
 * Keeps count of a hidden-object task by moving object names between two lists. A name enters
 * through AddHoTaskObject, passes to the second list when the object is found, and leaves when its
 * find animation ends; the counts are derived from the list sizes. Unexpected names are reported,
 * but the calls still carry on. Tasks made by scripts wait with CUnclaimedHoTasks until TakeOver
 * moves their ownership to the caller.
 */
#include "src/Screens/HoTask.h"

#include <algorithm>

#include "Engine/Console/Console.h"
#include "Engine/Engine.h"
#include "Log/ErrorReport.h"
#include "Log/Log.h"
#include "Strings/StringManager.h"
#include "src/Screens/UnclaimedHoTasks.h"

namespace {

// Removes the first occurrence of the name, keeping the order of the others; false when
// the list does not hold it.
bool EraseFirst(std::vector<std::string>& names, const std::string& name) {
  // Only one entry goes, so a name listed twice needs to be found twice.
  const auto found = std::find(names.begin(), names.end(), name);
  if (found == names.end()) return false;
  names.erase(found);
  return true;
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

CHoTask::CHoTask(const std::string& name, bool action)
    : CHoTask(name, action, _ENGINE ? _ENGINE->GetStringManager() : nullptr) {}

// The name is stored before the check reads it. A bad key is only reported, and the task is made
// all the same.
CHoTask::CHoTask(const std::string& name, bool action, const ORN::CStringManager* strings)
    : name_(name), actionState_(action) {
  CheckTextKey(strings);
}

CHoTask::~CHoTask() = default;

// The returned pointer does not own the task; the keeper does.
CHoTask* CHoTask::CreateForScripts(lua_State* L, const std::string& name, bool action) {
  return CUnclaimedHoTasks::Keep(L, std::make_unique<CHoTask>(name, action));
}

std::unique_ptr<CHoTask> CHoTask::TakeOver(lua_State* L, CHoTask* task) {
  if (!task) return nullptr;
  std::unique_ptr<CHoTask> taken = CUnclaimedHoTasks::Release(L, task);
  // The name is read from the task itself, so the pointer must still refer to a living task even
  // when the takeover is refused.
  if (!taken) ORN_REPORT_ERROR(task->GetName() + " - hoTask already belongs to a scene.");
  return taken;
}

void CHoTask::CheckTextKey(const ORN::CStringManager* strings) const {
  if (name_.empty() || !strings) return;
  // Shown on the developer console and written plainly to the log, without the source
  // position: the task itself is fine.
  const bool present = strings->HasString(name_);
  // HasString separates a missing key, logged as an error, from an empty text, logged as a
  // warning.
  if (present && !strings->GetString(name_).empty()) return;
  const std::string text = name_ + (present ? "- key has empty value in String Table" : "- key is not present in String Table");
  if (ORN::CConsole* console = ORN::CConsole::Instance()) console->AddOutput(text);
  if (present) {
    ORN::CLog::Instance().Warning(text);
  } else {
    ORN::CLog::Instance().Error(text);
  }
}

void CHoTask::AddHoTaskObject(const std::string& objectName) {
  if (Contains(hoTaskObjectNames_, objectName)) ORN_REPORT_ERROR(objectName + " - hoTask object shouldn't exists.");
  hoTaskObjectNames_.push_back(objectName);
}

void CHoTask::OnHoTaskObjectFound(const std::string& objectName) {
  if (!EraseFirst(hoTaskObjectNames_, objectName)) ORN_REPORT_ERROR(objectName + " - hoTask object should exists.");
  findingAnimationPlayingObjectNames_.push_back(objectName);
}

void CHoTask::OnFindAnimationFinished(const std::string& objectName) {
  if (!EraseFirst(findingAnimationPlayingObjectNames_, objectName)) {
    ORN_REPORT_ERROR(objectName + " - object should be in findingAnimationPlayingObjectNames container.");
  }
}

// A found object still counts here until its animation ends, so finding it does not change this
// number, while OnFindAnimationFinished lowers it by one.
std::uint32_t CHoTask::GetUnfinishedObjectsNumber() const {
  return static_cast<std::uint32_t>(hoTaskObjectNames_.size() + findingAnimationPlayingObjectNames_.size());
}

std::uint32_t CHoTask::GetFoundObjectsNumber() const {
  const std::uint32_t unfinished = GetUnfinishedObjectsNumber();
  // The comparison keeps the unsigned subtraction from wrapping. With a total of 5, two names
  // listed and one animating, 5 - 3 = 2 are found; with a total of 1 and three listed, the result
  // is 0.
  return unfinished < maxObjectsNumber_ ? maxObjectsNumber_ - unfinished : 0;
}
