/*
 * Keeps string values in a two-level map, by owner and then by state name, and turns it into a
 * JSON tree and back. Lookups go through Find, which never creates anything. AddState is where
 * states come into being; SetState and Load go through it for new ones, so its ban on "." covers
 * them too. A record is stored with its first value and erased with its last, so a stored record
 * is never empty.
 */
#include "Engine/Saving/GameState.h"

#include <algorithm>
#include <boost/property_tree/ptree.hpp>

#include "Log/ErrorReport.h"
#include "Management/Screens/JsonFile.h"
#include "Management/Screens/TreeValues.h"

namespace ORN {
namespace {

// The first child of that exact key, made when missing (names are never split at ".").
JsonTree& ChildOf(JsonTree& node, const std::string& key) {
  const auto found = node.find(key);
  if (found != node.not_found()) return found->second;
  return node.push_back(std::make_pair(key, JsonTree()))->second;
}

}  // namespace

bool CGameState::CGameStateRecord::HasValue(const std::string& value) const {
  return std::find(values_.begin(), values_.end(), value) != values_.end();
}

std::string CGameState::CGameStateRecord::GetAt(std::size_t index) const {
  if (index >= values_.size()) {
    ORN_REPORT_ERROR(std::to_string(index) + " - index is out of bounds. Size = " + std::to_string(values_.size()));
    return std::string();
  }
  return values_[index];
}

CGameState::CGameState(std::filesystem::path path) : path_(std::move(path)) { states_["Default"]; }

const CGameState::CGameStateRecord* CGameState::Find(const std::string& name, const std::string& owner) const {
  const auto group = states_.find(owner);
  if (group == states_.end()) return nullptr;
  const auto state = group->second.find(name);
  return state == group->second.end() ? nullptr : &state->second;
}

CGameState::CGameStateRecord* CGameState::Find(const std::string& name, const std::string& owner) {
  // Casting const away is sound: this object is not const here, so neither is the record found in
  // it.
  return const_cast<CGameStateRecord*>(static_cast<const CGameState*>(this)->Find(name, owner));
}

void CGameState::ReportAbsent(const std::string& name, const std::string& owner) const {
  ORN_REPORT_ERROR(name + " - state is absent in " + owner);
}

void CGameState::AddState(const std::string& name, const std::string& value, const std::string& owner) {
  if (name.find('.') != std::string::npos) {
    ORN_REPORT_ERROR(name + " - '.' point is not allowed in game state name.");
    return;
  }
  if (owner.find('.') != std::string::npos) {
    ORN_REPORT_ERROR(owner + " - '.' point is not allowed in game state owner name.");
    return;
  }
  if (CGameStateRecord* record = Find(name, owner)) {
    record->AddValue(value);
    return;
  }
  // Both subscripts insert what is missing. The checks come first, so a refused name leaves no
  // empty group behind.
  states_[owner][name].AddValue(value);
}

void CGameState::SetState(const std::string& name, const std::string& value, const std::string& owner) {
  CGameStateRecord* record = Find(name, owner);
  if (!record) {
    AddState(name, value, owner);
    return;
  }
  if (record->values_.size() != 1) ORN_REPORT_ERROR(name + " - state size should be == 1.");
  // front() needs at least one value, which every stored record has. Setting "5" on a record of
  // "1", "2" leaves "5", "2".
  record->values_.front() = value;
}

bool CGameState::HasState(const std::string& name, const std::string& owner) const {
  return Find(name, owner) != nullptr;
}

const CGameState::CGameStateRecord* CGameState::GetState(const std::string& name, const std::string& owner) const {
  const CGameStateRecord* record = Find(name, owner);
  if (!record) ReportAbsent(name, owner);
  return record;
}

CGameState::CGameStateRecord* CGameState::GetState(const std::string& name, const std::string& owner) {
  return const_cast<CGameStateRecord*>(static_cast<const CGameState*>(this)->GetState(name, owner));
}

void CGameState::RemoveState(const std::string& name, const std::string& owner) {
  const auto group = states_.find(owner);
  // The erase happens inside the condition, once the group is known to exist; it returns how many
  // states went, so 0 means the name was absent. The group stays even when its last state goes.
  if (group == states_.end() || group->second.erase(name) == 0) ReportAbsent(name, owner);
}

void CGameState::RemoveStateValue(const std::string& name, const std::string& value, const std::string& owner) {
  CGameStateRecord* record = Find(name, owner);
  if (!record) {
    ReportAbsent(name, owner);
    return;
  }
  auto& values = record->values_;
  const auto found = std::find(values.begin(), values.end(), value);
  if (found == values.end()) {
    ORN_REPORT_ERROR(value + " - is absent.");
    return;
  }
  values.erase(found);
  // This destroys the record, and values refers into it, so neither may be used afterwards.
  if (values.empty()) states_[owner].erase(name);
}

void CGameState::Clear(const std::string& owner) {
  if (owner.empty()) {
    states_.clear();
  } else {
    states_.erase(owner);
  }
}

void CGameState::ClearExcept(const std::vector<std::string>& owners) {
  for (auto group = states_.begin(); group != states_.end();) {
    const bool kept = std::find(owners.begin(), owners.end(), group->first) != owners.end();
    // Erasing invalidates the iterator to the erased group, so the loop steps on from the one
    // erase returns and has no increment of its own.
    group = kept ? std::next(group) : states_.erase(group);
  }
}

void CGameState::Save(JsonTree& tree) const {
  for (const auto& [owner, group] : states_) {
    for (const auto& [name, record] : group) {
      for (const std::string& value : record.values_) {
        // Looked up for each value, so a group without states leaves no node and does not come
        // back on loading.
        JsonTree& ownerNode = ChildOf(ChildOf(ChildOf(tree, "GameData"), "State"), owner);
        // Appends even when the key exists: a state holding "a" and "b" becomes two leaves of the
        // same name, which Load adds back one by one in that order.
        ownerNode.push_back(std::make_pair(name, JsonTree(value)));
      }
    }
  }
  // The counter is overwritten in place, whereas saving twice into one tree would double the
  // states.
  ChildOf(ChildOf(tree, "GameData"), "SnapshotCounter").data() = std::to_string(snapshotCounter_);
}

void CGameState::Load(const JsonTree& tree) {
  // This drops "Default" as well; it returns only if the tree holds a state for it.
  Clear(std::string());
  if (const auto states = tree.get_child_optional("GameData.State")) {
    for (const auto& owner : *states) {
      for (const auto& state : owner.second) AddState(state.first, state.second.data(), owner.first);
    }
  }
  if (const auto counter = tree.get_optional<std::string>("GameData.SnapshotCounter")) {
    // A counter that does not parse leaves the present one in force.
    if (const auto value = ParseTreeUInt32(*counter)) snapshotCounter_ = *value;
  }
}

bool CGameState::SaveToFile(const std::filesystem::path& path) const {
  JsonTree tree;
  Save(tree);
  return WriteJsonFile(path, tree);
}

bool CGameState::LoadFromFile(const std::filesystem::path& path) {
  JsonTree tree;
  if (!ReadJsonFile(path, &tree)) return false;
  Load(tree);
  return true;
}

}  // namespace ORN
