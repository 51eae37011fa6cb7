// The script classes "CGameStateRecord" and "CGameState": handles over a record and over a
// player's game state (see GameStateHandles.h).

#include <boost/property_tree/ptree.hpp>
#include <luabind/luabind.hpp>

#include "Engine/Saving/GameStateHandles.h"
#include "Helpers/PathText.h"

namespace ORN {
namespace {
namespace api {

void AddState(const CGameStateHandle& handle, const std::string& name, const std::string& value,
              const std::string& owner) {
  if (const auto state = handle.Lock()) state->AddState(name, value, owner);
}

void SetState(const CGameStateHandle& handle, const std::string& name, const std::string& value,
              const std::string& owner) {
  if (const auto state = handle.Lock()) state->SetState(name, value, owner);
}

bool HasState(const CGameStateHandle& handle, const std::string& name, const std::string& owner) {
  const auto state = handle.Lock();
  return state && state->HasState(name, owner);
}

luabind::object GetState(const CGameStateHandle& handle, const std::string& name, const std::string& owner,
                         lua_State* L) {
  const auto state = handle.Lock();
  if (!state) return luabind::object();
  const auto record = state->GetState(name, owner);
  if (!record) return luabind::object();
  return luabind::object(L, CGameStateRecordHandle(record));
}

void RemoveState(const CGameStateHandle& handle, const std::string& name, const std::string& owner) {
  if (const auto state = handle.Lock()) state->RemoveState(name, owner);
}

void RemoveStateValue(const CGameStateHandle& handle, const std::string& name, const std::string& value,
                      const std::string& owner) {
  if (const auto state = handle.Lock()) state->RemoveStateValue(name, value, owner);
}

void Clear(const CGameStateHandle& handle, const std::string& owner) {
  if (const auto state = handle.Lock()) state->Clear(owner);
}

void ClearExcept(const CGameStateHandle& handle, const std::vector<std::string>& owners) {
  if (const auto state = handle.Lock()) state->ClearExcept(owners);
}

std::string GetPath(const CGameStateHandle& handle) {
  const auto state = handle.Lock();
  return state ? FS::ToGenericAnsi(state->GetPath()) : std::string();
}

void Save(const CGameStateHandle& handle, const std::string& path) {
  if (const auto state = handle.Lock()) state->SaveToFile(FS::FromAnsi(path));
}

bool Load(const CGameStateHandle& handle, const std::string& path) {
  const auto state = handle.Lock();
  return state && state->LoadFromFile(FS::FromAnsi(path));
}

}  // namespace api
}  // namespace

void CGameState::RegisterScriptApi(lua_State* L) {
  using namespace luabind;
  module(L)[class_<CGameStateRecordHandle>("CGameStateRecord")
                .def("AddValue", &CGameStateRecordHandle::AddValue)
                .def("HasValue", &CGameStateRecordHandle::HasValue)
                .def("GetAt", &CGameStateRecordHandle::GetAt)
                .def("GetSize", &CGameStateRecordHandle::GetSize),
            class_<CGameStateHandle>("CGameState")
                .def("AddState", &api::AddState)
                .def("SetState", &api::SetState)
                .def("HasState", &api::HasState)
                .def("GetState", &api::GetState)
                .def("RemoveState", &api::RemoveState)
                .def("RemoveStateValue", &api::RemoveStateValue)
                .def("Clear", &api::Clear)
                .def("ClearExcept", &api::ClearExcept)
                .def("GetPath", &api::GetPath)
                .def("Save", &api::Save)
                .def("Load", &api::Load)];
}

}  // namespace ORN
