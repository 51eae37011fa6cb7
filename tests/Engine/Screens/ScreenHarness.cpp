/*
 * Builds the world the screen tests run in and feeds it input. The constructor starts the
 * low-level engine with an offscreen window, registers the script classes and puts the screen
 * manager into Lua as SM. Input methods only queue SDL events; the next Frame lets the engine read
 * them and update the objects, whose recording hooks write to one shared event list and may call a
 * script's Hook. Tests then read that list, script values or the log.
 */
#include "tests/Engine/Screens/ScreenHarness.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "Engine/Animation/Animation.h"
#include "Engine/Object/GameObject.h"
#include "Engine/Screens/ScriptedScreen.h"
#include "Audio/AmbientSound.h"
#include "Audio/Music.h"
#include "Audio/Sound.h"
#include "Scripting/ScriptHandle.h"
#include "tests/support/LogText.h"
#include "tests/support/LuaText.h"
#include "tests/support/SoundFiles.h"

namespace ORN {
namespace Test {

std::string WriteTone(const std::filesystem::path& file, double seconds) {
  WriteFile(file, MakeToneFile(seconds, file.extension().string()));
  return file.string();
}

std::vector<std::string>& Events() {
  static std::vector<std::string> events;
  return events;
}

std::string JoinedEvents() {
  std::string joined;
  for (const std::string& event : Events()) joined += (joined.empty() ? "" : " | ") + event;
  return joined;
}

namespace {

// Set only while a harness is alive. With null, the hooks still write to the record but call no
// script.
lua_State* g_hookState = nullptr;

void Note(const std::string& text) { Events().push_back(text); }

// Hooks of the test classes also call the script's global "Hook" (name, event), when
// there is one: a script may then do anything in the middle of a hover or button scan.
void NoteAndHook(CObject& object, const std::string& event) {
  // Noted before the script runs, so whatever Hook itself notes comes after the event that caused
  // it.
  Note(object.GetName() + ":" + event);
  if (!g_hookState) return;
  lua_State* L = g_hookState;
  // Takes the pushed values off again on each way out, also when Hook is no function.
  CLuaStackGuard guard(L);
  lua_getglobal(L, "Hook");
  if (!lua_isfunction(L, -1)) return;
  PushScriptValues(L, &object, event);
  CallProtected(L, 2, 0);
}

std::string State(bool on) { return on ? "true" : "false"; }

// Scripts hand listeners over as button listeners, as the widget factories take them.
CRecordingWidget* CreateTestWidget(const std::string& name, float x, float y, float w, float h,
                                   IButtonListener* listener) {
  auto* widget = new CRecordingWidget(listener);
  widget->SetName(name);
  widget->Init();
  CObjectManager::Instance()->AddObject(widget);
  widget->SetRect(x, y, w, h);
  return widget;
}

// A function pointer carries no default arguments, so the form without a listener needs its own
// function for the binding.
CRecordingWidget* CreatePlainTestWidget(const std::string& name, float x, float y, float w, float h) {
  return CreateTestWidget(name, x, y, w, h, nullptr);
}

// Without a rectangle.
CRecordingWidget* CreateBareTestWidget(const std::string& name) {
  auto* widget = new CRecordingWidget(nullptr);
  widget->SetName(name);
  widget->Init();
  CObjectManager::Instance()->AddObject(widget);
  return widget;
}

// An opaque white animation of one frame, its hot spot at its top-left corner: a game
// object drawing it is hit on [x, x + width) by [y, y + height).
CAnimation* CreateTestAnimation(int width, int height) {
  LLE* lle = GetLowLevelEngine();
  const lleTexture texture = lle->Texture_Create(width, height);
  int pitch = 0;
  if (std::uint32_t* pixels = lle->Texture_Lock(texture, false, 0, 0, 0, 0, &pitch)) {
    // The pitch counts pixels, not bytes, and may exceed the width, so rows are filled one by one.
    for (int y = 0; y < height; ++y) std::fill_n(pixels + y * pitch, width, 0xFFFFFFFFu);
    lle->Texture_Unlock(texture);
  }
  TexturePtr shared(new lleTexture(texture), [](lleTexture* freed) {
    // The engine is looked up when the last owner lets go, not kept from now: once it has been
    // unset, only the handle is deleted.
    if (LLE* owner = GetLowLevelEngine()) owner->Texture_Free(*freed);
    delete freed;
  });
  auto* animation = new CAnimation(std::move(shared), 1, 0.0f, 0.0f, 0.0f, static_cast<float>(width),
                                   static_cast<float>(height));
  animation->SetHotSpot(0.0f, 0.0f);
  return animation;
}

CRecordingScreen* CreateTestScreen(const std::string& name) {
  auto* screen = new CRecordingScreen(name);
  screen->Init();
  CObjectManager::Instance()->AddObject(screen);
  return screen;
}

}  // namespace

// The hook runs before the base class, so a script sees the widget as it was before CWidgetObject
// handled the event.
void CRecordingWidget::OnMouseOver(bool over) {
  NoteAndHook(*this, "over " + State(over));
  CWidgetObject::OnMouseOver(over);
}

void CRecordingWidget::OnLeftButton(bool down) {
  NoteAndHook(*this, "left " + State(down));
  CWidgetObject::OnLeftButton(down);
}

void CRecordingWidget::OnRightButton(bool down) {
  NoteAndHook(*this, "right " + State(down));
  CWidgetObject::OnRightButton(down);
}

void CRecordingScreen::OnGainFocus() {
  NoteAndHook(*this, "gain");
  CScreenObject::OnGainFocus();
}

void CRecordingScreen::OnLostFocus() {
  NoteAndHook(*this, "lost");
  CScreenObject::OnLostFocus();
}

void CRecordingScreen::OnScreenRemoved() {
  NoteAndHook(*this, "removed");
  CScreenObject::OnScreenRemoved();
}

void CRecordingScreen::OnBeforeSendWidgetAction(const std::string& widget) {
  NoteAndHook(*this, "before " + widget);
}

void CRecordingScreen::OnAfterSendWidgetAction(const std::string& widget) { NoteAndHook(*this, "after " + widget); }

void RegisterTestClasses(lua_State* L) {
  using namespace luabind;
  // The base classes have to be registered first, so this entry comes after them in Registrars.
  // The three CreateTestWidget overloads are told apart by their arguments: one, five or six.
  module(L)[class_<CRecordingWidget, CWidgetObject>("CTestWidget"),
            class_<CRecordingScreen, CScreenObject>("CTestScreen"), def("Note", &Note),
            def("CreateTestWidget", &CreateBareTestWidget), def("CreateTestWidget", &CreatePlainTestWidget),
            def("CreateTestWidget", &CreateTestWidget),
            def("CreateTestScreen", &CreateTestScreen), def("CreateTestAnimation", &CreateTestAnimation)];
}

// The driver is chosen before the engine is created, since SDL reads the variable when its video
// part starts; the 1 replaces a value already in the environment.
ScreenHarness::SLowLevelEngine::SLowLevelEngine() {
  // Only the test's own events reach the window: no display server is involved.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  lle = lleCreate();
  SetLowLevelEngine(lle);
}

// Unset first, so code that asks for the engine from here on gets null, not a released one.
ScreenHarness::SLowLevelEngine::~SLowLevelEngine() {
  SetLowLevelEngine(nullptr);
  lle->Release();
}

std::vector<CScriptManager::RegistrarEntry> ScreenHarness::Registrars(
    std::vector<CScriptManager::RegistrarEntry> extra) {
  // The engine's own classes bring the value types and the file functions of "dofile".
  std::vector<CScriptManager::RegistrarEntry> all = {{"CRenderClipper", &CRenderClipper::RegisterScriptApi},
                                                     {"CEngine", &CEngine::RegisterScriptApi},
                                                     {"CAnimation", &CAnimation::RegisterScriptApi},
                                                     {"CObject", &CObject::RegisterScriptApi},
                                                     {"CWidgetObject", &CWidgetObject::RegisterScriptApi},
                                                     {"CScreenObject", &CScreenObject::RegisterScriptApi},
                                                     {"CScriptedScreen", &CScriptedScreen::RegisterScriptApi},
                                                     {"CScreentManager", &CScreenManager::RegisterScriptApi},
                                                     {"CGameObject", &CGameObject::RegisterScriptApi},
                                                     {"CAudioManager", &CAudioManager::RegisterScriptApi},
                                                     {"CSoundBase", &CSoundBase::RegisterScriptApi},
                                                     {"CSound", &CSound::RegisterScriptApi},
                                                     {"CMusic", &CMusic::RegisterScriptApi},
                                                     {"CAmbientSound", &CAmbientSound::RegisterScriptApi},
                                                     {"test classes", &RegisterTestClasses}};
  // Added last, so that a test's own classes can build on those above.
  all.insert(all.end(), extra.begin(), extra.end());
  return all;
}

// Members are built in declaration order: the engine comes before the managers and outlives them,
// and the script manager exists before the audio manager takes its Lua state.
ScreenHarness::ScreenHarness(std::vector<CScriptManager::RegistrarEntry> extra) : scripts(Registrars(std::move(extra))) {
  Events().clear();
  CLog::Instance().SetFilePath(dir / "Log.log");
  SetFailureHook([this] { ++failures; });
  lle->System_SetStateListener(lleListenerState::Listener, &listener_);
  lle->System_SetStateBool(lleBoolState::Windowed, true);
  lle->System_SetStateBool(lleBoolState::RunWhileInactive, true);
  // Window and logical size agree, so a mouse position in window pixels needs no scaling.
  lle->System_SetStateInt(lleIntState::WindowWidth, kWidth);
  lle->System_SetStateInt(lleIntState::WindowHeight, kHeight);
  lle->System_SetStateInt(lleIntState::LogicalWidth, kWidth);
  lle->System_SetStateInt(lleIntState::LogicalHeight, kHeight);
  lle->System_SetStateString(lleStringState::SettingsFile, (dir / "config.json").c_str());
  // EXPECT rather than ASSERT, which cannot be used in a constructor.
  EXPECT_TRUE(lle->System_Initiate()) << SDL_GetError();
  // Must be set before the first Frame: calling an empty std::function throws.
  listener_.frame = [this] { objects.Update(kFrameSeconds, false); };
  // Whatever the platform queued for the new window goes; the mouse starts at (0, 0).
  Frame();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  // Pushed after the flush, which would drop it, and used up by a frame before the test has
  // objects.
  MoveMouse(0, 0);
  Frame();

  scripts.RegisterScriptApi();
  scripts.RunBuiltInDoFile();
  audio.Init();
  g_hookState = scripts.GetLuaState();
  // Needs the class registered above. Lua gets a plain pointer, and the screen manager stays a
  // member of the harness.
  luabind::globals(scripts.GetLuaState())["SM"] = &screens;
}

ScreenHarness::~ScreenHarness() {
  // Cleared first, because the members are destroyed after this body and a hook called then must
  // not run a script.
  g_hookState = nullptr;
  // The hook captures this, so it must not outlive the harness.
  SetFailureHook(nullptr);
  CLog::Instance().Close();
}

std::uint32_t ScreenHarness::WindowId() const { return lle->System_GetStateHwnd(lleWindowState::Window)->Id(); }

void ScreenHarness::Frame(int count) {
  for (int i = 0; i < count; ++i) lle->System_Start();
}

void ScreenHarness::MoveMouse(int x, int y) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.windowID = WindowId();
  event.motion.x = x;
  event.motion.y = y;
  // SDL copies the event, so a local will do. The position is kept because button events carry it
  // too.
  SDL_PushEvent(&event);
  mouseX_ = x;
  mouseY_ = y;
}

void ScreenHarness::Button(int virtualButton, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.windowID = WindowId();
  // 2 is right, 4 is middle and any other value is left, so Press() without an argument uses the
  // left button.
  event.button.button = virtualButton == 2 ? SDL_BUTTON_RIGHT : virtualButton == 4 ? SDL_BUTTON_MIDDLE : SDL_BUTTON_LEFT;
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.button.clicks = 1;
  event.button.x = mouseX_;
  event.button.y = mouseY_;
  SDL_PushEvent(&event);
}

void ScreenHarness::Wheel(int steps) {
  SDL_Event event{};
  event.type = SDL_MOUSEWHEEL;
  event.wheel.windowID = WindowId();
  event.wheel.y = steps;
  SDL_PushEvent(&event);
}

void ScreenHarness::Key(SDL_Keycode key, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.windowID = WindowId();
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.sym = key;
  // The scancode follows from the current keyboard layout. The modifiers stay empty, so pressing
  // Shift first does not mark the next key's event as shifted.
  event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  SDL_PushEvent(&event);
}

void ScreenHarness::Run(const std::string& code) {
  lua_State* L = scripts.GetLuaState();
  if (luaL_dostring(L, code.c_str()) != 0) {
    // The failure does not end the test; the message is popped so that it does not stay on the Lua
    // stack.
    ADD_FAILURE() << lua_tostring(L, -1);
    lua_pop(L, 1);
  }
}

std::string ScreenHarness::Eval(const std::string& code) { return ORN::Test::EvalLua(scripts.GetLuaState(), code); }

std::string ScreenHarness::Script(const std::string& name, const std::string& text) {
  const auto path = dir / name;
  WriteFile(path, text);
  return path.string();
}

bool ScreenHarness::Reported(const std::string& text) const { return HasErrorReport(Log(), text); }

}  // namespace Test
}  // namespace ORN
