#pragma once
// What scripts hold of game states and their records: handles that watch the object
// without owning it. When the object is gone (its state removed, its groups cleared or
// reloaded, its player deleted) every call reports that and gives a neutral answer.

#include <memory>
#include <string>
#include <vector>

#include "Engine/Saving/GameState.h"

struct lua_State;

namespace ORN {

class CGameStateRecordHandle {
 public:
  explicit CGameStateRecordHandle(std::weak_ptr<CGameState::CGameStateRecord> record) : record_(std::move(record)) {}

  void AddValue(const std::string& value);
  bool HasValue(const std::string& value) const;
  std::string GetAt(double index) const;
  unsigned GetSize() const;
  bool IsValid() const { return !record_.expired(); }

 private:
  std::shared_ptr<CGameState::CGameStateRecord> Lock() const;
  std::weak_ptr<CGameState::CGameStateRecord> record_;
};

class CGameStateHandle {
 public:
  explicit CGameStateHandle(std::weak_ptr<CGameState> state) : state_(std::move(state)) {}

  std::shared_ptr<CGameState> Lock() const;
  bool IsValid() const { return !state_.expired(); }

 private:
  std::weak_ptr<CGameState> state_;
};

}  // namespace ORN
