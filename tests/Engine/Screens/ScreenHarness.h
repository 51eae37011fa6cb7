#pragma once
// What the screen and widget tests share: the real low-level engine with its window (on
// SDL's offscreen driver, so that nothing outside the test reaches its event queue), the
// real object manager, script manager and screen manager, and input injected as platform
// events into the real event path between frames. Each `Frame` polls the events, runs
// the object manager's update with a fixed frame time, draws, and clears the frame's
// input, as the engine's loop does.
//
// Scripts record what happens with `Note(text)`; native hooks of the test widgets write
// to the same record, so `Record()` shows the whole order of events.

#include <SDL.h>
#include <gtest/gtest.h>

#include <lua.hpp>

#include <functional>
#include <string>
#include <vector>

#include "Audio/AudioManager.h"
#include "Engine/Engine.h"
#include "Engine/LowLevelEngine.h"
#include "Engine/Object/ObjectManager.h"
#include "Engine/Screens/ScreenObject.h"
#include "Engine/Script/ValueTypesScriptApi.h"
#include "Engine/Widgets/WidgetObject.h"
#include "Log/ErrorReport.h"
#include "Log/Log.h"
#include "Management/Screens/ScreenManager.h"
#include "Scripting/ScriptManager.h"
#include "System/Window.h"
#include "lle/lle.h"
#include "tests/support/TempDir.h"

namespace ORN {
namespace Test {

// A tone of that many seconds written to the file (".wav" or ".ogg"); the path.
std::string WriteTone(const std::filesystem::path& file, double seconds);

// The record of the running test.
std::vector<std::string>& Events();
std::string JoinedEvents();

// A widget whose hooks write to the record ("name:over true", "name:left false", ...).
class CRecordingWidget : public CWidgetObject {
 public:
  explicit CRecordingWidget(IWidgetListener* listener) : CWidgetObject(listener) {}
  void OnMouseOver(bool over) override;
  void OnLeftButton(bool down) override;
  void OnRightButton(bool down) override;
};

// A screen whose focus and removal hooks write to the record.
class CRecordingScreen : public CScreenObject {
 public:
  explicit CRecordingScreen(const std::string& name) : CScreenObject(name) {}
  void OnGainFocus() override;
  void OnLostFocus() override;
  void OnScreenRemoved() override;
  void OnBeforeSendWidgetAction(const std::string& widget) override;
  void OnAfterSendWidgetAction(const std::string& widget) override;
};

// "Note", "CreateTestWidget(name, x, y, w, h [, listener])" (a recording widget with its
// rectangle, initialised and registered), "CreateTestScreen(name)" and "CTestWidget",
// "CTestScreen".
void RegisterTestClasses(lua_State* L);

class ScreenHarness : public ::testing::Test {
 protected:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 480;
  static constexpr float kFrameSeconds = 0.1f;

  explicit ScreenHarness(std::vector<CScriptManager::RegistrarEntry> extra = {});
  ~ScreenHarness() override;

  // Runs frames: each polls the events pushed before it, then updates the objects.
  void Frame(int count = 1);
  // Platform events for the next frame (window pixels; the window is the logical size).
  void MoveMouse(int x, int y);
  void Button(int virtualButton, bool down);
  void Press(int virtualButton = 1) { Button(virtualButton, true); }
  void Release(int virtualButton = 1) { Button(virtualButton, false); }
  void Wheel(int steps);
  void Key(SDL_Keycode key, bool down);

  // Runs a chunk; a failure is reported as a script error (and fails the test).
  void Run(const std::string& code);
  // The value of an expression as text, or "error: " and the message.
  std::string Eval(const std::string& code);
  // Writes a script file under the test's folder; its path for dofile.
  std::string Script(const std::string& name, const std::string& text);

  // The registered object of the name and kind (pending or managed), or null.
  template <class T>
  T* Find(const std::string& name) const {
    for (const auto* list : {&objects.GetPendingObjects(), &objects.GetObjects()}) {
      for (CObject* object : *list) {
        if (object->GetName() == name) return dynamic_cast<T*>(object);
      }
    }
    return nullptr;
  }

  std::string Log() const { return ReadFile(dir / "Log.log"); }
  // An error report "<source>(<line>): <text>" at level Error.
  bool Reported(const std::string& text) const;

  TempDir dir;
  int failures = 0;

 private:
  struct SLowLevelEngine {
    SLowLevelEngine();
    ~SLowLevelEngine();
    LLE* lle;
  };
  class CListener : public IlleListener {
   public:
    std::function<void()> frame;
    bool OnFrame() override {
      frame();
      return true;  // one frame a run
    }
    bool OnRender() override { return true; }
  };
  static std::vector<CScriptManager::RegistrarEntry> Registrars(std::vector<CScriptManager::RegistrarEntry> extra);
  std::uint32_t WindowId() const;

  SLowLevelEngine low_;
  CListener listener_;
  int mouseX_ = 0;
  int mouseY_ = 0;

 protected:
  LLE* lle = low_.lle;
  CScriptManager scripts;
  // On OpenAL's null device; the script global "AM".
  CAudioManager audio{scripts.GetLuaState()};
  CObjectManager objects;
  CScreenManager screens;
};

}  // namespace Test
}  // namespace ORN
