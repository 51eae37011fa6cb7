#pragma once
// The one implementation of the low-level engine. Its work is split by area into
// components; this class keeps the states and the window, runs the loop and hands each
// operation to the component that does it.

#include <memory>
#include <string>

#include "System/Window.h"
#include "lle/lle.h"
#include "lle/lleFrameTimer.h"
#include "lle/lleGraphics.h"
#include "lle/lleInput.h"
#include "lle/lleResourcePacks.h"
#include "lle/lleScreenMapping.h"
#include "lle/lleSettingsFile.h"
#include "lle/lleStates.h"
#include "lle/lleWindowPlace.h"

class LLE_Impl final : public LLE {
 public:
  // The shared instance, or null when there is none.
  static LLE_Impl* Instance();

  void Release() override;

  bool System_Initiate() override;
  void System_Shutdown() override;
  bool System_Start() override;
  bool System_IsActive() override { return active_; }

  void System_SetStateBool(lleBoolState::enum_type state, bool value) override;
  void System_SetStateListener(lleListenerState::enum_type state, IlleListener* value) override;
  void System_SetStateHwnd(lleWindowState::enum_type state, lleWindow value) override;
  void System_SetStateInt(lleIntState::enum_type state, int value) override;
  void System_SetStateString(lleStringState::enum_type state, const char* value) override;
  bool System_GetStateBool(lleBoolState::enum_type state) override;
  IlleListener* System_GetStateListener(lleListenerState::enum_type state) override;
  lleWindow System_GetStateHwnd(lleWindowState::enum_type state) override;
  int System_GetStateInt(lleIntState::enum_type state) override;
  const char* System_GetStateString(lleStringState::enum_type state) override;

  unsigned char* Resource_Load(const std::string& name, std::size_t* size, std::size_t bound) override;
  void Resource_Free(unsigned char* buffer) override;
  bool Resource_AttachPack(const std::string& pack, const std::string& password) override;
  void Resource_RemovePack(const std::string& pack) override;
  void Resource_RemoveAllPacks() override;
  std::string Resource_MakePath(const std::string& name) override;
  bool Resource_Exists(const std::string& name) override;

  void Settings_SetInt(const std::string& section, const std::string& name, int value) override {
    settings_.SetInt(section, name, value);
  }
  int Settings_GetInt(const std::string& section, const std::string& name, int def) override {
    return settings_.GetInt(section, name, def);
  }
  void Settings_SetFloat(const std::string& section, const std::string& name, float value) override {
    settings_.SetFloat(section, name, value);
  }
  float Settings_GetFloat(const std::string& section, const std::string& name, float def) override {
    return settings_.GetFloat(section, name, def);
  }
  void Settings_SetString(const std::string& section, const std::string& name, const std::string& value) override {
    settings_.SetString(section, name, value);
  }
  std::string Settings_GetString(const std::string& section, const std::string& name,
                                 const std::string& def) override {
    return settings_.GetString(section, name, def);
  }

  void Random_Seed(unsigned int seed) override;
  int Random_Int(int min, int max) override;
  float Random_Float(float min, float max) override;

  float Timer_GetTime() override { return static_cast<float>(frameTimer_.Total()); }
  float Timer_GetDelta() override { return static_cast<float>(frameTimer_.Delta()); }
  int Timer_GetFPS() override { return frameTimer_.Fps(); }
  double Timer_GetTicks() override;

  int Gfx_GetQuadCount() override;

  void Input_ScreenToGame(int& x, int& y) override;
  void Input_GameToScreen(int& x, int& y) override;
  void Input_WindowToGame(int& x, int& y) override { mapping_.WindowToGame(x, y); }
  void Input_GameToWindow(int& x, int& y) override { mapping_.GameToWindow(x, y); }
  void Input_FullScreenToGame(int& x, int& y) override { mapping_.FullScreenToGame(x, y); }
  void Input_GameToFullScreen(int& x, int& y) override { mapping_.GameToFullScreen(x, y); }
  void Input_GameToScreenCorrected(int& x, int& y) override;
  void Input_ScreenToGameCorrected(int& x, int& y) override;
  void Input_GetMousePos(float* x, float* y) override;
  void Input_SetMousePos(float x, float y) override;
  int Input_GetMouseWheel() override { return input_.Wheel(); }
  bool Input_IsMouseOver() override { return input_.MouseOver(); }
  bool Input_KeyDown(int key) override { return input_.KeyDown(key); }
  bool Input_KeyUp(int key) override { return input_.KeyUp(key); }
  bool Input_GetKeyState(int key) override;
  int Input_GetKey() override { return input_.LastKey(); }
  int Input_GetChar() override { return input_.LastChar(); }
  bool Input_GetEvent(lleInputEvent* event) override { return input_.Pop(event); }

  void System_SetCursor(lleCursor cursor) override;

  bool Gfx_BeginScene(lleTarget target) override;
  void Gfx_EndScene() override;
  void Gfx_Clear(std::uint32_t color, const lleQuad* quad) override;
  void Gfx_RenderLine(float x1, float y1, float x2, float y2, std::uint32_t color, float z) override;
  void Gfx_RenderQuadFrame(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                           std::uint32_t color) override;
  void Gfx_RenderRect(float x1, float y1, float x2, float y2, std::uint32_t color) override;
  void Gfx_RenderTriple(const lleTriple* triple) override;
  void Gfx_RenderQuad(const lleQuad* quad) override;
  lleVertex* Gfx_StartBatch(int primitiveType, lleTexture texture, int blend, int* maxPrimitives) override;
  void Gfx_FinishBatch(int primitives) override;
  void Gfx_SetClipping(int x, int y, int width, int height, bool noLetterbox) override;
  void Gfx_SetClippingToScreen() override;
  void Gfx_SetTransform(float x, float y, float dx, float dy, float rotation, float hscale, float vscale) override;

  lleTarget Target_Create(int width, int height) override;
  void Target_Free(lleTarget target) override;
  lleTexture Target_GetTexture(lleTarget target) override;

  lleTexture Texture_Create(int width, int height) override;
  lleTexture Texture_Load(const char* name, std::size_t size, bool mipmap) override;
  void Texture_Free(lleTexture texture) override;
  int Texture_GetWidth(lleTexture texture, bool imageSize) override;
  int Texture_GetHeight(lleTexture texture, bool imageSize) override;
  std::uint32_t* Texture_Lock(lleTexture texture, bool readOnly, int left, int top, int width, int height,
                              int* pitch) override;
  void Texture_Unlock(lleTexture texture) override;

 private:
  friend LLE* lleCreate();
  LLE_Impl();
  ~LLE_Impl() override;

  // Window procedure: what each message of the window does.
  void HandleMessage(const ORN::System::WindowMessage& message);
  void HandleActivation(bool active);
  void HandleKeyDown(const ORN::System::WindowMessage& message);
  void HandleClose();
  // Alt+Enter and the task-switch cases; the result says whether the mode changed.
  bool ToggleDisplayMode();
  void AddInputEvent(int type, int key, int flags, int chr, int wheel, float x, float y);
  // The pointer's client pixels to the pixels of the back buffer, which the device
  // stretches over the client area however large the window really is, and back.
  void ClientToBackBuffer(int& x, int& y) const;
  void BackBufferToClient(int& x, int& y) const;
  // False when the two sizes are the same (or unknown) and nothing needs converting.
  bool BackBufferAndClientSizes(int& backWidth, int& backHeight, int& clientWidth, int& clientHeight) const;
  void UpdateCursorVisibility();
  void ApplyIcon();
  void UpdateMouseOver();
  // Reads where the pointer is and takes it as a mouse move when the window's place or
  // size has changed under it.
  void RereadPointer();
  // In full screen on a display of another shape, holds the pointer over the picture, where
  // the game sees it; elsewhere it is free.
  void HoldPointerOverPicture();
  void SetWindowed(bool windowed);
  void ApplyWindowMode();
  // Asks for the window at its kept place; where a window manager puts it, until it is
  // there, is looked at every few milliseconds and after each move (SeeWindowPlace).
  void PutWindowAtItsPlace();
  void LookAtWindowPlace();
  void SeeWindowPlace(int x, int y, bool moved);
  // Takes the window's place as it is now as the place kept, unless the window is still
  // on its way there or a window manager keeps it elsewhere.
  void KeepWindowPlace();
  void ApplyMouseSpeedRule();

  lleStates states_;
  const char* icon_ = nullptr;
  std::string title_ = "LLE";
  std::string settingsPath_;

  lleWindow parent_ = nullptr;
  std::unique_ptr<ORN::System::Window> window_;
  lleCursor cursor_ = nullptr;
  bool active_ = false;
  bool quit_ = false;

  // The window's place while windowed: its outer corner (the frame's) and outer size.
  lleWindowPlace place_;
  double placeLookedAt_ = 0.0;  // when the window's place was last looked at
  int windowedOuterWidth_ = 0;
  int windowedOuterHeight_ = 0;

  // Return to full screen after the task switcher: pending flag and game time (-1 none).
  bool pendingReturn_ = false;
  float returnTime_ = -1.0f;

  // The system mouse speed saved before full screen scaled it.
  int savedMouseSpeed_ = 10;

  std::string applicationFolder_;
  lleScreenMapping mapping_;
  lleFrameTimer frameTimer_;
  lleInput input_;
  lleSettingsFile settings_;
  lleResourcePacks resources_;
  lleGraphics graphics_{states_, mapping_, title_};
};
