#pragma once
// The low-level engine: window, frame loop, device and batched 2D drawing, textures and
// render targets, input, settings file, random numbers and resource packs, behind one
// abstract interface. There is one shared, reference-counted instance per process.

#include <cstddef>
#include <string>

#include "lle/lleTypes.h"

// What the low-level engine calls back into the application.
class IlleListener {
 public:
  virtual ~IlleListener() = default;
  // Once per frame before rendering; true ends System_Start.
  virtual bool OnFrame() = 0;
  // Once per frame after OnFrame, and on paint requests while windowed.
  virtual bool OnRender() = 0;
  // Each loop turn while inactive and not running while inactive; true ends System_Start.
  virtual bool OnInactiveFrame() { return false; }
  virtual bool OnFocusLost() { return false; }
  virtual bool OnFocusGain() { return false; }
  // The close command or Alt+F4: true lets the window close.
  virtual bool OnExitRequest() { return true; }
  // Asked before every windowed/full-screen toggle: true lets it happen.
  virtual bool OnModeToggleRequest() { return true; }
  virtual bool OnFullScreenChanged() { return true; }
  virtual bool OnDisplayChange() { return true; }
  // After a successful device reset; false fails the operation that caused it.
  virtual bool OnGfxRestore() { return true; }
};

class LLE {
 public:
  virtual ~LLE() = default;

  // Drops one reference; the last one shuts the engine down and destroys it.
  virtual void Release() = 0;

  virtual bool System_Initiate() = 0;
  virtual void System_Shutdown() = 0;
  virtual bool System_Start() = 0;
  virtual bool System_IsActive() = 0;

  virtual void System_SetStateBool(lleBoolState::enum_type state, bool value) = 0;
  virtual void System_SetStateListener(lleListenerState::enum_type state, IlleListener* value) = 0;
  virtual void System_SetStateHwnd(lleWindowState::enum_type state, lleWindow value) = 0;
  virtual void System_SetStateInt(lleIntState::enum_type state, int value) = 0;
  virtual void System_SetStateString(lleStringState::enum_type state, const char* value) = 0;
  virtual bool System_GetStateBool(lleBoolState::enum_type state) = 0;
  virtual IlleListener* System_GetStateListener(lleListenerState::enum_type state) = 0;
  virtual lleWindow System_GetStateHwnd(lleWindowState::enum_type state) = 0;
  virtual int System_GetStateInt(lleIntState::enum_type state) = 0;
  virtual const char* System_GetStateString(lleStringState::enum_type state) = 0;

  // A new buffer holding the whole resource (free it with Resource_Free), or null. A
  // resource of more than `bound` bytes (the bound of its kind, System/FileBounds.h) is
  // refused before anything of it is read or reserved, with its name and size logged.
  virtual unsigned char* Resource_Load(const std::string& name, std::size_t* size, std::size_t bound) = 0;
  virtual void Resource_Free(unsigned char* buffer) = 0;
  virtual bool Resource_AttachPack(const std::string& pack, const std::string& password) = 0;
  virtual void Resource_RemovePack(const std::string& pack) = 0;
  virtual void Resource_RemoveAllPacks() = 0;
  virtual std::string Resource_MakePath(const std::string& name) = 0;
  virtual bool Resource_Exists(const std::string& name) = 0;

  virtual void Settings_SetInt(const std::string& section, const std::string& name, int value) = 0;
  virtual int Settings_GetInt(const std::string& section, const std::string& name, int def) = 0;
  virtual void Settings_SetFloat(const std::string& section, const std::string& name, float value) = 0;
  virtual float Settings_GetFloat(const std::string& section, const std::string& name, float def) = 0;
  virtual void Settings_SetString(const std::string& section, const std::string& name,
                                  const std::string& value) = 0;
  virtual std::string Settings_GetString(const std::string& section, const std::string& name,
                                         const std::string& def) = 0;

  // Seed 0 takes the current time.
  virtual void Random_Seed(unsigned int seed) = 0;
  virtual int Random_Int(int min, int max) = 0;
  virtual float Random_Float(float min, float max) = 0;

  virtual float Timer_GetTime() = 0;    // seconds of game time since start
  virtual float Timer_GetDelta() = 0;   // seconds of this frame
  virtual int Timer_GetFPS() = 0;       // frames of the last whole second
  virtual double Timer_GetTicks() = 0;  // milliseconds of the system's monotonic clock

  virtual int Gfx_GetQuadCount() = 0;

  virtual void Input_ScreenToGame(int& x, int& y) = 0;
  virtual void Input_GameToScreen(int& x, int& y) = 0;
  virtual void Input_WindowToGame(int& x, int& y) = 0;
  virtual void Input_GameToWindow(int& x, int& y) = 0;
  virtual void Input_FullScreenToGame(int& x, int& y) = 0;
  virtual void Input_GameToFullScreen(int& x, int& y) = 0;
  virtual void Input_GameToScreenCorrected(int& x, int& y) = 0;
  virtual void Input_ScreenToGameCorrected(int& x, int& y) = 0;
  virtual void Input_GetMousePos(float* x, float* y) = 0;  // logical coordinates
  virtual void Input_SetMousePos(float x, float y) = 0;    // client pixels
  virtual int Input_GetMouseWheel() = 0;
  virtual bool Input_IsMouseOver() = 0;
  virtual bool Input_KeyDown(int key) = 0;
  virtual bool Input_KeyUp(int key) = 0;
  virtual bool Input_GetKeyState(int key) = 0;
  virtual int Input_GetKey() = 0;
  virtual int Input_GetChar() = 0;
  virtual bool Input_GetEvent(lleInputEvent* event) = 0;

  virtual void System_SetCursor(lleCursor cursor) = 0;

  virtual bool Gfx_BeginScene(lleTarget target) = 0;
  virtual void Gfx_EndScene() = 0;
  virtual void Gfx_Clear(std::uint32_t color, const lleQuad* quad) = 0;
  virtual void Gfx_RenderLine(float x1, float y1, float x2, float y2, std::uint32_t color, float z) = 0;
  virtual void Gfx_RenderQuadFrame(float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                                   float y4, std::uint32_t color) = 0;
  virtual void Gfx_RenderRect(float x1, float y1, float x2, float y2, std::uint32_t color) = 0;
  virtual void Gfx_RenderTriple(const lleTriple* triple) = 0;
  virtual void Gfx_RenderQuad(const lleQuad* quad) = 0;
  // The start of the vertex buffer, where up to *maxPrimitives primitives may be written.
  virtual lleVertex* Gfx_StartBatch(int primitiveType, lleTexture texture, int blend, int* maxPrimitives) = 0;
  virtual void Gfx_FinishBatch(int primitives) = 0;
  virtual void Gfx_SetClipping(int x, int y, int width, int height, bool noLetterbox) = 0;
  // Clipping to the whole screen, the letterbox's bands included: logical units keep the
  // letterboxed picture's scale and place, so what is drawn past its edges shows in the
  // bands. Without a letterbox, the clipping to the whole target.
  virtual void Gfx_SetClippingToScreen() = 0;
  virtual void Gfx_SetTransform(float x, float y, float dx, float dy, float rotation, float hscale,
                                float vscale) = 0;

  virtual lleTarget Target_Create(int width, int height) = 0;
  virtual void Target_Free(lleTarget target) = 0;
  virtual lleTexture Target_GetTexture(lleTarget target) = 0;

  virtual lleTexture Texture_Create(int width, int height) = 0;
  // With size 0, name is a resource name; otherwise it points to size bytes of an image.
  virtual lleTexture Texture_Load(const char* name, std::size_t size, bool mipmap) = 0;
  virtual void Texture_Free(lleTexture texture) = 0;
  virtual int Texture_GetWidth(lleTexture texture, bool imageSize) = 0;
  virtual int Texture_GetHeight(lleTexture texture, bool imageSize) = 0;
  // 32-bit ARGB pixels of the rectangle (the whole texture when width or height is 0).
  virtual std::uint32_t* Texture_Lock(lleTexture texture, bool readOnly, int left, int top, int width,
                                      int height, int* pitch) = 0;
  virtual void Texture_Unlock(lleTexture texture) = 0;
};

// The shared instance, created on the first call; every call takes one reference.
LLE* lleCreate();
