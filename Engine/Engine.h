#pragma once
// The engine core: the one object that owns the configuration, the low-level engine and
// every manager of the run, starts them in a fixed order, drives the frame loop as the
// low-level engine's listener and shuts everything down in its destructor. The game's
// application object derives from it.

#include <filesystem>
#include <memory>
#include <string>

#include "Engine/EngineState.h"
#include "Engine/Render/RenderClipper.h"
#include "Scripting/LuaRef.h"
#include "lle/lle.h"
#include "lle/lleVector.h"

struct lua_State;
class TheoraVideoManager;

namespace ORN {

class CAnimation;
class CCursorManager;
class CAudioManager;
class CGameManager;
class CObjectManager;
class CResourceManager;
class CScriptManager;
class CStringManager;
class CTimer;
struct SEngineConfig;
struct SStreamingConfig;

class CEngine : public IlleListener, public CRenderClipper {
 public:
  explicit CEngine(bool streamingMode);
  ~CEngine() override;
  CEngine(const CEngine&) = delete;
  CEngine& operator=(const CEngine&) = delete;

  // The one engine; null before its construction and after its destruction.
  static CEngine* Instance();

  // Listener: the frame loop and window events.
  bool OnFrame() override { return EngineUpdate(); }
  bool OnRender() override { return EngineRender(); }
  virtual bool EngineUpdate();
  virtual bool EngineRender();
  bool OnInactiveFrame() override;
  bool OnFocusLost() override;
  bool OnFocusGain() override;
  bool OnExitRequest() override;
  bool OnModeToggleRequest() override;
  bool OnFullScreenChanged() override;
  bool OnDisplayChange() override;

  // A message to the player: a message box before initialisation, the scripts'
  // "DisplayMessage" afterwards.
  virtual void DisplayMessage(const std::string& text, const std::string& caption);
  // The start-up sequence; true when it reached its end.
  virtual bool Init();
  // Per-frame hooks of the application.
  virtual void Update(float seconds);
  virtual void Render();
  virtual bool IsReleaseBuild() const { return true; }
  virtual bool AreCheatsForbidden() const { return false; }
  virtual bool IsConfidentialBuild() const { return false; }
  virtual bool IsCreditsVariant() const { return false; }
  // The identifier of a named cursor or icon; 0 for an unknown name.
  virtual int GetResourceIdByName(const std::string& name) const;
  virtual std::string GetVersion() const { return "Nov 11 2013"; }
  virtual std::string GetBuildDate() const { return "Nov 11 2013"; }

  // Hands control to the low-level engine's loop until it ends.
  void Run();

  // "Survey", "CE" or "Release".
  std::string GetBuildKind() const;
  void SetScriptApplicationManager(const CLuaRef& object) { scriptApplicationManager_ = object; }
  const CLuaRef& GetScriptApplicationManager() const { return scriptApplicationManager_; }

  // The failure hook of every error report: opens the log when the setting asks for it.
  void AutoShowLogFileOnFailure();
  void OpenLogFile();

  // Engine operations of the script API.
  void Exit() { exitRequested_ = true; }
  bool IsExitRequested() const { return exitRequested_; }
  bool ShouldExit() { return OnExitRequest(); }
  void Minimize();
  bool IsFullScreen() const;
  bool IsAspectRatioCorrectionAllowed() const;
  void ClearGlobalTimer();
  void GlobalTimerDoString(const std::string& code, float delay);
  float GetCurrentTime() const;
  void SetTestMode(bool on);
  // Sets the shared font of the file (kept by the resource manager): scale, tracking,
  // line spacing and the colour given as hexadecimal ARGB digits.
  void InitFont(const std::string& file, float scale, float tracking, float spacing, const std::string& colour);
  void UseTextureCache(bool use);
  bool IsTextureCacheUsed() const;
  bool IsTestMode() const { return testMode_; }
  bool IsPortalBuild() const;
  bool IsSurveyMode() const;
  bool IsCollectorsEdition() const;
  bool IsDebugMode() const { return false; }
  int GetOperatingSystem() const { return 0; }
  bool IsStreamingModeEnabled() const { return streamingMode_; }
  lleVector GetMousePosition() const { return mousePosition_; }
  bool IsKeyPressedDown(int key) const;
  bool IsKeyDown(int key) const;
  int GetPressedKey() const;
  void RunFile(const std::string& path, const std::string& arguments);
  void OpenUrlFromFile(const std::string& path);
  void SetMouseMoveBlocked(bool blocked);
  bool IsMouseMoveBlocked() const { return mouseMoveBlocked_; }
  void SetMousePosition(float x, float y);
  void SetFullScreen(bool fullScreen);
  void CheckForcedFullScreen();
  // Keeps the animation (the engine owns it from now on) as the picture drawn over the
  // cleared screen every frame, stretched or tiled; null removes the pattern.
  void SetBackgroundPattern(CAnimation* animation, bool tile);
  const lleQuad* GetBackgroundQuad() const { return backgroundQuad_.get(); }
  void SetBackgroundColour(std::uint32_t colour) { backgroundColour_ = colour; }

  // Paths and managers.
  std::filesystem::path GetUserDataPath() const { return userDataPath_; }
  std::filesystem::path GetAssetsPath() const { return assetsPath_; }
  void SetAssetsPath(const std::filesystem::path& path) { assetsPath_ = path; }
  std::filesystem::path GetScriptsPath() const { return scriptsPath_; }
  void SetScriptsPath(const std::filesystem::path& path) { scriptsPath_ = path; }
  std::filesystem::path GetSavesPath() const { return savesPath_; }
  static std::filesystem::path GetCommonTextPath() { return "Text/CommonText/text_common.txt"; }
  const std::string& GetApplicationTitle() const { return applicationTitle_; }
  LLE* GetLLE() const { return lle_; }
  CScriptManager* GetScriptManager() const { return scriptManager_.get(); }
  lua_State* GetLuaState() const;
  CStringManager* GetStringManager() const { return stringManager_.get(); }
  CResourceManager* GetResourceManager() const { return resourceManager_.get(); }
  CGameManager* GetGameManager() const { return gameManager_.get(); }
  CObjectManager* GetObjectManager() const { return objectManager_.get(); }
  CCursorManager* GetCursorManager() const { return cursorManager_.get(); }
  // From the audio start-up to the destructor.
  CAudioManager* GetAudioManager() const { return audioManager_.get(); }
  // An audio manager exists and found a sound device.
  bool IsAudioDevicePresent() const;
  TheoraVideoManager* GetVideoManager() const { return videoManager_.get(); }
  CTimer* GetGlobalTimer() const { return globalTimer_.get(); }
  const SEngineConfig& GetEngineConfig() const { return *engineConfig_; }
  const SStreamingConfig& GetStreamingConfig() const { return *streamingConfig_; }
  EEngineState::enum_type GetState() const { return state_; }
  bool IsInitialised() const { return initialised_; }
  float GetScreenWidth() const { return screenWidth_; }
  float GetScreenHeight() const { return screenHeight_; }

  static void RegisterScriptApi(lua_State* L);
  // Sets the script global "ENGINE" to this engine.
  void PublishToScripts(lua_State* L);

 protected:
  // The application provides its script manager before Init.
  void SetScriptManager(std::unique_ptr<CScriptManager> manager);
  void SetBaseSize(float width, float height) {
    baseWidth_ = width;
    baseHeight_ = height;
  }
  void SetScreenSize(float width, float height) {
    screenWidth_ = width;
    screenHeight_ = height;
  }

 private:
  void InitCrashReporting();
  // Attaches every pack of the assets folder; an empty password means the default.
  void DiscoverPacks(const std::string& password);
  void InitLog();
  void InitStrings();
  void InitScripting();
  void CreateLowLevelEngine();
  void InitResources();
  void InitObjects();
  void InitAudio();
  void InitVideo();
  void InitGameManager();
  void InitCursors();
  void CompleteFocusLoss();
  void UpdateMouseAndCursor();
  // Draws the custom cursor at the mouse position, over the letterbox's bands too.
  void RenderCursor();
  bool IsWindowInFront() const;
  void CallApplicationManager(const char* method);

  std::unique_ptr<SEngineConfig> engineConfig_;
  std::unique_ptr<SStreamingConfig> streamingConfig_;
  std::string applicationTitle_;
  std::filesystem::path settingsFileName_ = "config.json";
  std::filesystem::path userDataPath_;
  std::filesystem::path assetsPath_;
  std::filesystem::path scriptsPath_;
  std::filesystem::path savesPath_;
  lleVector mousePosition_;
  CLuaRef scriptApplicationManager_;
  LLE* lle_ = nullptr;
  std::unique_ptr<CAudioManager> audioManager_;
  std::unique_ptr<CScriptManager> scriptManager_;
  std::unique_ptr<CStringManager> stringManager_;
  std::unique_ptr<CResourceManager> resourceManager_;
  std::unique_ptr<CGameManager> gameManager_;
  std::unique_ptr<CObjectManager> objectManager_;
  std::unique_ptr<CCursorManager> cursorManager_;
  std::unique_ptr<TheoraVideoManager> videoManager_;
  std::unique_ptr<CTimer> globalTimer_;
  std::unique_ptr<CAnimation> backgroundPattern_;
  std::unique_ptr<lleQuad> backgroundQuad_;
  std::uint32_t backgroundColour_ = 0xFF000000;
  int frameRate_ = 60;
  EEngineState::enum_type state_ = EEngineState::Created;
  float fullScreenWidth_ = 1024.0f;
  float fullScreenHeight_ = 768.0f;
  float baseWidth_ = 1366.0f;
  float baseHeight_ = 768.0f;
  float screenWidth_ = 1366.0f;
  float screenHeight_ = 768.0f;
  bool exitRequested_ = false;
  bool mouseMoveBlocked_ = false;
  bool windowedModeImpossible_ = false;
  bool forcedFullScreenWarned_ = false;
  bool skipObjectUpdate_ = false;
  bool allowWindowedModeAnyway_ = false;
  bool initialised_ = false;
  bool testMode_ = false;
  bool streamingMode_;
  bool logOpenedOnFailure_ = false;
};

}  // namespace ORN

// The engine, from anywhere.
#define _ENGINE (::ORN::CEngine::Instance())
