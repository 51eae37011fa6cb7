// The script classes "CGameStateRecord" and "CGameState". Both are script handle targets:
// scripts hold weak handles of them (see Scripting/ScriptHandle.h).

#include <boost/property_tree/ptree.hpp>

#include "Engine/Saving/GameState.h"
#include "Helpers/PathText.h"
#include "Log/ErrorReport.h"
#include "Scripting/ScriptHandle.h"
#include "Scripting/ScriptIndex.h"

namespace ORN {
namespace {
namespace api {

using Record = CGameState::CGameStateRecord;

// Lua numbers arrive as doubles, so ScriptIndex turns the index into a position checked against
// the record's present size. A rejected index is reported and answered with an empty string, which
// by itself looks the same to the script as an empty value.
std::string GetAt(const Record& record, double index) {
  const auto position = ScriptIndex(index, record.GetSize());
  // The result is tested for presence before it is dereferenced, so the record is read only at a
  // position that ScriptIndex accepted.
  if (!position) {
    ORN_REPORT_ERROR(ScriptNumberText(index) + " - index is out of bounds. Size = " +
                     std::to_string(record.GetSize()));
    return std::string();
  }
  return record.GetAt(*position);
}

unsigned GetSize(const Record& record) { return static_cast<unsigned>(record.GetSize()); }

// Scripts handle paths as narrow text: this converts on the way out, while Save and Load convert
// the script's text back with FS::FromAnsi.
std::string GetPath(const CGameState& state) { return FS::ToGenericAnsi(state.GetPath()); }

// The result of SaveToFile is passed on unchanged, so the script has to look at the returned
// boolean to notice a failure.
bool Save(const CGameState& state, const std::string& path) { return state.SaveToFile(FS::FromAnsi(path)); }

bool Load(CGameState& state, const std::string& path) { return state.LoadFromFile(FS::FromAnsi(path)); }

// Hands out the state's own pointer rather than a copy. The binding has no adopt policy, so
// luabind does not make the script its owner.
Record* GetState(CGameState& state, const std::string& name, const std::string& owner) {
  return state.GetState(name, owner);
}

}  // namespace api
}  // namespace

void CGameState::RegisterScriptApi(lua_State* L) {
  using namespace luabind;
  // The api functions take the object as their first parameter, which lets luabind expose them as
  // methods beside the real members. No constructor is registered for either class, so scripts
  // cannot create one by calling the class.
  module(L)[class_<CGameStateRecord>("CGameStateRecord")
                .def("AddValue", &CGameStateRecord::AddValue)
                .def("HasValue", &CGameStateRecord::HasValue)
                .def("GetAt", &api::GetAt)
                .def("GetSize", &api::GetSize)
                .def("__eq", &ScriptHandlesEqual),
            class_<CGameState>("CGameState")
                .def("AddState", &CGameState::AddState)
                .def("SetState", &CGameState::SetState)
                .def("HasState", &CGameState::HasState)
                .def("GetState", &api::GetState)
                .def("RemoveState", &CGameState::RemoveState)
                .def("RemoveStateValue", &CGameState::RemoveStateValue)
                .def("Clear", &CGameState::Clear)
                .def("ClearExcept", &CGameState::ClearExcept)
                .def("GetPath", &api::GetPath)
                .def("Save", &api::Save)
                .def("Load", &api::Load)
                .def("__eq", &ScriptHandlesEqual)];
}

}  // namespace ORN
