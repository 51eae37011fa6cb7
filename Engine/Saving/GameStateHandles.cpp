/*
 * Each record call first turns its weak pointer into a shared one through Lock, which keeps the
 * record alive until the call ends. When the record is gone, Lock reports it and the call does
 * nothing or returns false, an empty string or 0.
 */
#include "Engine/Saving/GameStateHandles.h"

#include "Log/ErrorReport.h"
#include "Scripting/ScriptIndex.h"

namespace ORN {

std::shared_ptr<CGameState::CGameStateRecord> CGameStateRecordHandle::Lock() const {
  auto record = record_.lock();
  if (!record) ORN_REPORT_ERROR("The game state record is no longer available: its state was removed.");
  return record;
}

void CGameStateRecordHandle::AddValue(const std::string& value) {
  if (const auto record = Lock()) record->AddValue(value);
}

bool CGameStateRecordHandle::HasValue(const std::string& value) const {
  const auto record = Lock();
  return record && record->HasValue(value);
}

std::string CGameStateRecordHandle::GetAt(double index) const {
  const auto record = Lock();
  if (!record) return std::string();
  const auto position = ScriptIndex(index, record->GetSize());
  // The script's number is checked against the current size before it serves as an index; a
  // refused one is reported here with its original value.
  if (!position) {
    ORN_REPORT_ERROR(ScriptNumberText(index) + " - index is out of bounds. Size = " +
                     std::to_string(record->GetSize()));
    return std::string();
  }
  return record->GetAt(*position);
}

unsigned CGameStateRecordHandle::GetSize() const {
  const auto record = Lock();
  return record ? static_cast<unsigned>(record->GetSize()) : 0u;
}

// The caller gets shared ownership, so the state lives at least as long as the returned pointer;
// null must be handled.
std::shared_ptr<CGameState> CGameStateHandle::Lock() const {
  auto state = state_.lock();
  if (!state) ORN_REPORT_ERROR("The game state is no longer available: its player was deleted.");
  return state;
}

}  // namespace ORN
