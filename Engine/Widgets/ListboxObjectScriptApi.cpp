// The script class "ListboxObject" and its factory "CreateListBoxObject".

#include <cmath>
#include <cstdint>
#include <string>

#include "Engine/Animation/Animation.h"
#include "Engine/Widgets/ListboxObject.h"
#include "Scripting/ScriptHandle.h"

namespace ORN {
namespace {

// Lua numbers are doubles: a negative, fractional or huge item id is kept modulo 2^32 as
// a 32-bit unsigned integer would be, never by an undefined conversion.
std::uint32_t ItemId(double id) {
  if (!std::isfinite(id)) return 0;
  const double whole = std::trunc(std::fmod(id, 4294967296.0));
  return static_cast<std::uint32_t>(static_cast<std::int64_t>(whole));
}

void ScriptAddItem(CListboxObject& list, const std::string& name, double id) { list.AddItem(name, ItemId(id)); }

// A position that is no index of an item (negative, not a number, beyond the items) keeps
// the selection.
void ScriptSetSelectedPos(CListboxObject& list, double position) {
  const std::size_t count = list.GetItems().size();
  const double whole = std::trunc(position);
  list.SetSelectedPos(whole >= 0.0 && whole < static_cast<double>(count) ? static_cast<std::size_t>(whole) : count);
}

void EnableAdaptiveByWidths(CListboxObject& list, float minWidth, float normalizedWidth, float maxWidth) {
  list.EnableAdaptiveSelectAnimationScale(minWidth, normalizedWidth, maxWidth);
}

void EnableAdaptiveByTexts(CListboxObject& list, const std::string& minText, const std::string& normalizedText,
                           const std::string& maxText) {
  list.EnableAdaptiveSelectAnimationScale(minText, normalizedText, maxText);
}

}  // namespace

void CListboxObject::RegisterScriptApi(lua_State* L) {
  using namespace luabind;
  module(L)[class_<CListboxObject, CWidgetObject>("ListboxObject")
                .def("SetRectSize", &CListboxObject::SetRectSize)
                .def("SetFontName", &CListboxObject::SetFontName)
                .def("SetSelectFontName", &CListboxObject::SetSelectFontName)
                .def("SetFontScale", &CListboxObject::SetFontScale)
                .def("SetLineHeight", &CListboxObject::SetLineHeight)
                .def("GetLineHeight", &CListboxObject::GetLineHeight)
                .def("AddItem", &ScriptAddItem)
                .def("RemoveAllItems", &CListboxObject::RemoveAllItems)
                .def("SetSelectedPos", &ScriptSetSelectedPos)
                .def("GetSelectedName", &CListboxObject::GetSelectedName)
                .def("SetSelectAnimation", &CListboxObject::SetSelectAnimation)
                .def("AdjustSelectAnimation", &CListboxObject::AdjustSelectAnimation)
                .def("EnableAdaptiveSelectAnimationScale", &EnableAdaptiveByWidths)
                .def("EnableAdaptiveSelectAnimationScale", &EnableAdaptiveByTexts)
                .def("DisableAdaptiveSelectAnimationScale", &CListboxObject::DisableAdaptiveSelectAnimationScale),
            def("CreateListBoxObject", &CListboxObject::Create)];
}

}  // namespace ORN
