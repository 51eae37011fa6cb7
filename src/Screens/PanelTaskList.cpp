// The panel's task list: one caption (a text object) per active task of the scene, laid
// out in columns whose widths follow the widest captions. Where the list goes, its font
// scale, its colours and how a done task is struck out are the script class's business.
//
// Layout: with n tasks in cols columns there are rows = ceil(n / cols) rows. The captions
// are measured once, widest first; column 1 takes the rows widest, column 2 the next ones,
// and the list's width is shared by the columns in proportion to their widest captions.
// In the game manager's all-tasks mode the list has 4 columns, starts 10 to the left and
// moves up by a row for every row over three.
//
// Captions belong to the scene tree (below the script's background object); the panel
// holds them weakly, so captions destroyed with their parent are never touched again.

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <boost/format.hpp>

#include "Engine/Object/ObjectManager.h"
#include "Engine/Widgets/TextObject.h"
#include "Helpers/PathText.h"
#include "Helpers/StringUtilities.h"
#include "Log/ErrorReport.h"
#include "Log/Log.h"
#include "Management/ResourceManagement/ResourceManager.h"
#include "Management/Screens/GameManager.h"
#include "Scripting/ScriptHandle.h"
#include "Strings/StringManager.h"
#include "src/Screens/HoTask.h"
#include "src/Screens/Panel.h"
#include "src/Screens/SceneScreen.h"

namespace {

constexpr int kCaptionAlignment = ORN::ETextAlignment::ALIGN_LEFT | ORN::ETextAlignment::ALIGN_TOP;
constexpr unsigned kAllTasksColumns = 4;
constexpr float kAllTasksShiftX = 10.0f;
constexpr int kAllTasksPlainRows = 3;

bool IsTaskListMode(int mode) { return mode == EPanelMode::HintWithTaskList || mode == EPanelMode::HintWithTaskListToo; }

// A script's number as a column count; anything below 1 counts as one column.
unsigned ToColumns(double number) {
  if (!(number >= 1.0)) return 1;
  if (number >= static_cast<double>(std::numeric_limits<unsigned>::max())) return std::numeric_limits<unsigned>::max();
  return static_cast<unsigned>(number);
}

}  // namespace

ORN::FontPtr CPanel::GetHoTaskListFont() const {
  const std::string fileName = ORN::CallLuaFunctionFor<std::string>(GetLuaState(), "GetHOFontName");
  if (!services_.resources) return nullptr;
  return services_.resources->GetFont(ORN::FS::FromAnsi(fileName));
}

void CPanel::FillHoTaskList() {
  if (!IsTaskListMode(panelMode_)) return;
  DestroyCaptions();
  CSceneScreen* scene = GetSceneScreen();
  if (!scene) return;
  // A copy: the scripts asked below may add tasks.
  const std::vector<CHoTask*> tasks = scene->GetActiveHoTasks();
  if (tasks.empty()) return;

  const ORN::CLuaRef& script = GetScriptedObject();
  float startX = ORN::CallLuaMethodFor<float>(script, "GetHoTaskListStartX");
  float startY = ORN::CallLuaMethodFor<float>(script, "GetHoTaskListStartY");
  unsigned cols = ToColumns(ORN::CallLuaMethodFor<double>(script, "GetDefaultHoTaskListCols"));
  const bool allTasks = services_.gameManager && services_.gameManager->IsHoAllTasksMode();
  if (allTasks) {
    cols = kAllTasksColumns;
    startX -= kAllTasksShiftX;
  }
  // Columns beyond the tasks would stay empty and change nothing: a script's huge count
  // must not make room for them.
  cols = std::min(cols, static_cast<unsigned>(tasks.size()));
  const int rows = static_cast<int>(std::ceil(static_cast<float>(tasks.size()) / static_cast<float>(cols)));
  const float dy = ORN::CallLuaMethodFor<float>(script, "GetHoTaskCaptionsDY");
  if (allTasks) startY -= static_cast<float>(rows - kAllTasksPlainRows) * dy;

  const ORN::FontPtr font = GetHoTaskListFont();
  ORN_ASSERT(font, "");
  // Without the font the captions can neither be measured nor drawn.
  if (!font) return;

  // Measuring: each caption once, with a text object that never joins the scene.
  std::vector<std::pair<float, CHoTask*>> measured;
  for (CHoTask* task : tasks) {
    ORN::CTextObject probe(task->GetName());
    probe.Init();
    probe.SetFont(font);
    UpdateHoTaskText(*task, probe);
    measured.emplace_back(probe.GetWidth(), task);
  }
  std::stable_sort(measured.begin(), measured.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });

  // Columns: the rows widest captions first, each column as wide as its widest caption.
  std::vector<float> columnWidths;
  std::vector<CHoTask*> placing;
  for (std::size_t i = 0; i < measured.size(); i += static_cast<std::size_t>(rows)) {
    columnWidths.push_back(measured[i].first);
    for (std::size_t j = i; j < std::min(measured.size(), i + static_cast<std::size_t>(rows)); ++j) {
      placing.push_back(measured[j].second);
    }
  }
  if (columnWidths.size() < cols) columnWidths.resize(cols, 0.0f);
  const float listWidth = ORN::CallLuaMethodFor<float>(script, "GetHoTaskListWidth");
  float widthSum = 0.0f;
  for (float width : columnWidths) widthSum += width;
  std::vector<float> allotted;
  for (float width : columnWidths) allotted.push_back(widthSum > 0.0f ? width / widthSum * listWidth : 0.0f);

  ORN::CObject* background = ORN::CallLuaMethodFor<ORN::CObject*>(script, "GetHoTaskListBgObject");
  const ORN::CObjectRef<ORN::CObject> backgroundRef(background);

  float x = startX;
  float y = startY;
  int row = 0;
  unsigned column = 0;
  for (CHoTask* task : placing) {
    auto* caption = new ORN::CTextObject(task->GetName());
    caption->Init();
    if (ORN::CObjectManager* manager = ORN::CObjectManager::Instance()) {
      manager->AddObject(caption);
    } else {
      ORN_REPORT_ERROR(task->GetName() + " - a caption needs an object manager.");
      delete caption;
      return;
    }
    if (ORN::CObject* parent = backgroundRef.GetAlive()) caption->AttachTo(parent);
    if (hoTaskListVisible_) {
      caption->Show();
    } else {
      caption->Hide();
    }
    caption->SetZ(1.0f);
    caption->SetFont(font);
    caption->SetTextAlignment(kCaptionAlignment);
    const bool listed = hoTaskStringsMap_.emplace(task->GetName(), CaptionRef(caption)).second;
    if (!listed) {
      ORN::ReportFailedCheck("result.second", __FILE__, __LINE__, "");
      // Shown but never listed; it goes with the next list.
      unlistedCaptions_.emplace_back(caption);
    }
    UpdateHoTaskText(*task, *caption);
    caption->SetXY(x, y);

    y += dy;
    if (++row == rows) {
      if (++column < cols) x += allotted[column - 1];
      y = startY;
      row = 0;
    }
    if (!task->HasHoTaskObjects()) CallScript("StrikeOutHoTask", static_cast<ORN::CObject*>(caption), true);
  }
}

void CPanel::UpdateHoTaskText(const CHoTask& task, ORN::CTextObject& caption) {
  const std::string& name = task.GetName();
  std::string text = services_.strings ? services_.strings->GetString(name) : name;
  const std::uint32_t maximum = task.GetHoTaskMaxObjectsNumber();
  // The string-table text of the name with the counts; the found count never wraps.
  if (maximum > 1) text = (boost::format("%1% %2%/%3%") % text % task.GetFoundObjectsNumber() % maximum).str();
  caption.SetText(text);

  const ORN::CLuaRef& script = GetScriptedObject();
  caption.SetTextScale(ORN::CallLuaMethodFor<float>(script, "GetDefaultHoTaskListFontScale"));
  const bool action = task.GetHoTaskObjectActionState() && task.HasHoTaskObjects();
  const std::string colour =
      ORN::CallLuaMethodFor<std::string>(script, action ? "GetActionHoTaskColor" : "GetOrdinaryHoTaskColor");
  caption.SetColor(ORN::ParseColorString(colour));
  if (caption.GetText().empty()) ORN::CLog::Instance().Warning("Task text is empty for " + name);
}

void CPanel::StrikeOutHoTask(const CHoTask& task) {
  ORN::CTextObject* caption = GetHoTaskCaption(task.GetName());
  if (!caption) {
    // Only a panel that shows the list misses the caption; the others have none.
    if (IsTaskListMode(panelMode_)) ORN_REPORT_ERROR(task.GetName() + " - ho task doesn't find in container.");
    return;
  }
  const ORN::CObjectRef<ORN::CTextObject> held(caption);
  UpdateHoTaskText(task, *caption);
  if (!task.HasHoTaskObjects() && held.GetAlive()) {
    CallScript("StrikeOutHoTask", static_cast<ORN::CObject*>(caption), false);
  }
}

lleVector CPanel::GetHoTaskTextPos(const std::string& name) {
  ORN::CTextObject* caption = GetHoTaskCaption(name);
  if (!caption) {
    ORN::ReportFailedCheck("is_in_map_container(hoTaskStringsMap_, name)", __FILE__, __LINE__, "");
    return lleVector();
  }
  return lleVector(caption->GetScreenX(), caption->GetScreenY());
}

void CPanel::SetHoTaskListVisible(bool visible) {
  hoTaskListVisible_ = visible;
  for (const auto& entry : hoTaskStringsMap_) {
    ORN::CTextObject* caption = entry.second.GetAlive();
    if (!caption) continue;
    if (visible) {
      caption->Show();
    } else {
      caption->Hide();
    }
  }
}

ORN::CTextObject* CPanel::GetHoTaskCaption(const std::string& name) const {
  const auto entry = hoTaskStringsMap_.find(name);
  return entry == hoTaskStringsMap_.end() ? nullptr : entry->second.GetAlive();
}

void CPanel::DestroyCaptions() {
  for (const auto& entry : hoTaskStringsMap_) {
    if (ORN::CTextObject* caption = entry.second.GetAlive()) caption->Destroy();
  }
  for (const CaptionRef& unlisted : unlistedCaptions_) {
    if (ORN::CTextObject* caption = unlisted.GetAlive()) caption->Destroy();
  }
  hoTaskStringsMap_.clear();
  unlistedCaptions_.clear();
}
