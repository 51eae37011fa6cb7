// The script class "CProgressBar" and its factory "CreateProgressBar".

#include "Engine/Animation/Animation.h"
#include "Engine/Widgets/ProgressBar.h"
#include "Scripting/ScriptHandle.h"

namespace ORN {
namespace {

// Returns a copy, so a rectangle kept by a script neither changes at the next draw nor dangles
// once the bar is gone.
lleRect CurrentProgressRect(const CProgressBar& bar) { return bar.GetCurrentProgressRect(); }

}  // namespace

// The base class must already be registered in the same Lua state, as luabind looks it up for the
// inherited methods.
void CProgressBar::RegisterScriptApi(lua_State* L) {
  using namespace luabind;
  // GetProgress gives scripts the target, not the value shown; the filled rectangle is what tells
  // them how far the fill has run. The factory returns a plain pointer without an adopt policy, so
  // Lua does not delete the bar.
  module(L)[class_<CProgressBar, CWidgetObject>("CProgressBar")
                .def("GetProgress", &CProgressBar::GetProgress)
                .def("SetProgress", &CProgressBar::SetProgress)
                .def("GetProgressSpeed", &CProgressBar::GetProgressSpeed)
                .def("SetProgressSpeed", &CProgressBar::SetProgressSpeed)
                .def("GetCurrentProgressRect", &CurrentProgressRect)
                .def("GetVerticalMargin", &CProgressBar::GetVerticalMargin)
                .def("SetVerticalMargin", &CProgressBar::SetVerticalMargin)
                .def("GetHorizontalMargin", &CProgressBar::GetHorizontalMargin)
                .def("SetHorizontalMargin", &CProgressBar::SetHorizontalMargin)
                .def("SetBackgroundAnimation", &CProgressBar::SetBackgroundAnimation)
                .def("SetProgressAnimation", &CProgressBar::SetProgressAnimation)
                .def("GetProgressAnimation", &CProgressBar::GetProgressAnimation),
            def("CreateProgressBar", &CProgressBar::Create)];
}

}  // namespace ORN
