// The panel's task list: captions are text objects, which this build does not have yet.

#include "src/Screens/Panel.h"

void CPanel::FillHoTaskList() {}
void CPanel::StrikeOutHoTask(const CHoTask&) {}
void CPanel::UpdateHoTaskText(const CHoTask&, ORN::CTextObject&) {}
lleVector CPanel::GetHoTaskTextPos(const std::string&) { return lleVector(); }
void CPanel::SetHoTaskListVisible(bool visible) { hoTaskListVisible_ = visible; }
ORN::CTextObject* CPanel::GetHoTaskCaption(const std::string&) const { return nullptr; }
void CPanel::DestroyCaptions() {}
