/*
 * Owns the engine's managers and carries them through one run of the game. The constructor loads
 * the configuration, settles the paths and opens the log and texts; Init then builds scripting,
 * the window and the remaining managers, and Run hands control to the low-level engine until it
 * returns or throws. A script manager has to be handed over between construction and Init, because
 * later stages take their Lua state from it. Construction and destruction follow a fixed order,
 * since scripts, objects and managers refer to one another and to the low-level engine.
 */
#include "Engine/Engine.h"

#include <unistd.h>

#include <new>
#include <stdexcept>

#include "Audio/AudioManager.h"
#include "Engine/Animation/Animation.h"
#include "Engine/Config/ConfigFileNames.h"
#include "Engine/Console/Console.h"
#include "Engine/Config/EngineConfig.h"
#include "Engine/Config/StreamingConfig.h"
#include "Engine/CrashReport.h"
#include "Engine/Cursor/CursorManager.h"
#include "Engine/EngineGameManagerHost.h"
#include "Engine/LowLevelEngine.h"
#include "Engine/Movie/TheoraLogCallback.h"
#include "Engine/Object/MouseWrapperObject.h"
#include "Engine/Object/ObjectManager.h"
#include "Engine/PackDiscovery.h"
#include "Engine/Profiler/ExecutionTimer.h"
#include "Engine/Profiler/Profiler.h"
#include "Engine/StartupFiles.h"
#include "Helpers/FileUtilities.h"
#include "Log/ErrorReport.h"
#include "Log/Log.h"
#include "Management/ResourceManagement/ArchiveExtraction.h"
#include "Management/ResourceManagement/ResourceManager.h"
#include "Management/Screens/GameManager.h"
#include "Management/Timer/Timer.h"
#include "Scripting/ScriptManager.h"
#include "Strings/StringManager.h"
#include "System/Utilities/MessageBoxes.h"
#include "System/Utilities/StoragePath.h"
#include "System/Utilities/SystemUtilities.h"
#include "System/Video/TheoraVideoManager.h"
#include "System/WindowFailure.h"

namespace ORN {
namespace {

// Does not own the engine. It is set early in the constructor and cleared at the end of the
// destructor, so Instance already answers while the engine is being built and still does while it
// is taken down.
CEngine* g_engine = nullptr;

}  // namespace

CEngine* CEngine::Instance() { return g_engine; }

CEngine::CEngine(bool streamingMode)
    : engineConfig_(std::make_unique<SEngineConfig>()),
      streamingConfig_(std::make_unique<SStreamingConfig>()),
      lle_(lleCreate()),
      stringManager_(std::make_unique<CStringManager>()),
      cursorManager_(std::make_unique<CCursorManager>()),
      videoManager_(std::make_unique<TheoraVideoManager>(1)),
      globalTimer_(std::make_unique<CTimer>()),
      streamingMode_(streamingMode) {
  SetLowLevelEngine(lle_);
  fullScreenWidth_ = static_cast<float>(SystemUtilities::GetDesktopWidth());
  fullScreenHeight_ = static_cast<float>(SystemUtilities::GetDesktopHeight());
  g_engine = this;
  // The hook captures nothing and looks the engine up at each call, so it does nothing when there
  // is none.
  SetFailureHook([] {
    if (g_engine) g_engine->AutoShowLogFileOnFailure();
  });

  // A constructor that throws never gets its destructor run. The handler below therefore undoes
  // the process-wide registrations by hand, while the smart pointer members clean up after
  // themselves.
  try {
    // Texts are Windows-1252 bytes and numbers are written with a point: the process
    // keeps the classic locale, whatever the user's.
    std::filesystem::current_path(FS::GetResourcePath());

    LoadGameConfigFile(*engineConfig_, EngineConfigFileName(), "configuration file", FS::GetResourcePath());
    if (streamingMode_) {
      LoadGameConfigFile(*streamingConfig_, StreamingConfigFileName(), "streaming configuration file",
                         FS::GetResourcePath());
      // A negative rate keeps the engine's default; 0 and above replace it.
      if (streamingConfig_->GetFPS() >= 0) frameRate_ = streamingConfig_->GetFPS();
    }
    cursorManager_->SetStreamingRule(streamingMode_, streamingMode_ && streamingConfig_->IsForceCustomCursor());

    // These paths are relative and depend on the current folder having been set to the resource
    // folder above.
    assetsPath_ = "assets/";
    scriptsPath_ = assetsPath_ / "Scripts/";

    // GetBuildKind reads the configuration, so this must follow its loading. As the build kind is
    // part of the path, each kind keeps its own saves, settings and default log.
    const std::string subPath = engineConfig_->GetStudioFolderName() + "/" +
                                engineConfig_->GetApplicationFolderName() + "/" + GetBuildKind() + "/";
    userDataPath_ = SystemUtilities::GetStoragePath(FS::FromAnsi(subPath), CurrentFolderPath());
    savesPath_ = userDataPath_ / "Players/";
    std::error_code ignored;
    // Only the last folder level is created, so userDataPath_ has to exist already. The error code
    // form does not throw for a file system error, and a folder that is already there is not an
    // error.
    std::filesystem::create_directory(savesPath_, ignored);
    // The lambda holds a pointer to this engine, which is why both the destructor and the failure
    // handler clear the services again.
    FS::SetRunFileServices({[this] { return userDataPath_; }, &ExtractFromArchive});

    InitCrashReporting();
    DiscoverPacks(engineConfig_->GetPackPassword());

    InitLog();
    // The path is read back from the log and not rebuilt, because InitLog can leave the log
    // without the file it would have named.
    CrashReport::SetLogFile(CLog::Instance().GetFilePath());
    InitStrings();
    applicationTitle_ = stringManager_->GetString("GAME_TITLE");
    if (engineConfig_->IsCE()) applicationTitle_ += " " + stringManager_->GetString("COLLECTORS_EDITION");
  } catch (...) {
    // Nothing of a half-built engine may stay behind: the window and instance go now.
    FS::SetRunFileServices({});
    SetFailureHook(nullptr);
    g_engine = nullptr;
    SetLowLevelEngine(nullptr);
    lle_->Release();
    throw;
  }
}

CEngine::~CEngine() {
  state_ = EEngineState::ShuttingDown;
  CExecutionTimer::SetConsoleOutput(nullptr);  // no console is made while shutting down
  // Without a window, for example when Init never got that far, there is no layout to save.
  // "FullScreen" stores the opposite of the windowed state, and CreateLowLevelEngine turns it back
  // when reading.
  if (lle_->System_GetStateHwnd(lleWindowState::Window)) {
    lle_->Settings_SetInt("Layout", "FullScreen", lle_->System_GetStateBool(lleBoolState::Windowed) ? 0 : 1);
    lle_->Settings_SetInt("Layout", "AspectRatioCorrection",
                          lle_->System_GetStateBool(lleBoolState::AspectCorrection) ? 1 : 0);
  }
  backgroundQuad_.reset();
  backgroundPattern_.reset();
  // Assigning an empty reference lets go of the script object while its Lua state still exists;
  // the script manager is destroyed further down.
  scriptApplicationManager_ = CLuaRef();
  try {
    gameManager_.reset();
  } catch (const std::exception& e) {
    CLog::Instance().Error(std::string("Shutting down the game manager: ") + e.what());
  }
  // Before the script manager: objects release their script references into a live state.
  // Before the cursors: a screen's scripts may still set the cursor as the screen goes.
  objectManager_.reset();
  cursorManager_.reset();
  // Every movie destroyed its clip with the scene objects; the worker stops here.
  videoManager_.reset();
  scriptManager_.reset();
  audioManager_.reset();  // after the scripts: nothing calls into them any more
  resourceManager_.reset();

  // The shared pointer is cleared before the release, so that nothing can fetch an engine that is
  // already gone.
  SetLowLevelEngine(nullptr);
  lle_->Release();
  // The failure hook stays installed until the end of this destructor, and
  // AutoShowLogFileOnFailure recognises the released engine by this null.
  lle_ = nullptr;
  stringManager_.reset();
  globalTimer_.reset();
  streamingConfig_.reset();
  engineConfig_.reset();

  Profiler::Update(0.9f);
  const std::string report = Profiler::GetCallTreeString();
  if (!report.empty()) {
    CLog::Instance().SetLevel(3);
    CLog::Instance().Info("Profiling results:\n" + report);
  }
  FS::SetRunFileServices({});
  SetFailureHook(nullptr);
  g_engine = nullptr;
}

std::string CEngine::GetBuildKind() const {
  // Survey mode is tested first, so a configuration with both flags set counts as "Survey". The
  // result is a folder name in the user data path: changing a text here would make the game look
  // for existing saves elsewhere.
  if (engineConfig_->IsSurveyMode()) return "Survey";
  if (engineConfig_->IsCE()) return "CE";
  return "Release";
}

// An unknown name gives 0. InitCursors hands this lookup to the cursor manager.
int CEngine::GetResourceIdByName(const std::string& name) const {
  if (name == "CursorDefault") return 32512;
  if (name == "CursorHand" || name == "CursorHold") return 32649;
  if (name == "CursorClosed") return 32648;
  return 0;
}

// Gives null before SetScriptManager and again once the destructor has dropped the script manager.
lua_State* CEngine::GetLuaState() const { return scriptManager_ ? scriptManager_->GetLuaState() : nullptr; }

// Takes ownership and must run before Init, which only reports an error when no manager is there.
// A second call destroys the earlier manager.
void CEngine::SetScriptManager(std::unique_ptr<CScriptManager> manager) { scriptManager_ = std::move(manager); }

// Needs userDataPath_, so it follows the storage path. It runs ahead of the packs, log and texts
// so that reporting is already set up when they load.
void CEngine::InitCrashReporting() {
  CrashReport::Setup(userDataPath_, engineConfig_->GetApplicationFolderName());
  // The application's own version replaces this one once it is fully built (Init).
  CrashReport::SetProgramVersion(GetVersion());
}

void CEngine::DiscoverPacks(const std::string& password) {
  try {
    // The qualification is needed: inside the class the plain name finds this member function,
    // which hides the one in the namespace.
    ORN::DiscoverPacks(assetsPath_, password, *lle_);
  } catch (const std::filesystem::filesystem_error& error) {
    // Only file system errors are reworded to name the game folder; other exceptions pass through
    // unchanged.
    throw std::runtime_error(GameFolderErrorText(assetsPath_, FS::GetResourcePath(), error.code()));
  }
}

void CEngine::InitLog() {
  try {
    std::filesystem::path path = userDataPath_ / "Log.log";
    if (streamingMode_) {
      // With streaming logs switched off, the log is never given a file path here.
      if (!streamingConfig_->IsLoggingEnabled()) return;
      // A configured folder "logs" and an application folder name "Game" give "logs/Game.log".
      path = FS::FromAnsi(streamingConfig_->GetLogFilePath()) /
             FS::FromAnsi(engineConfig_->GetApplicationFolderName() + ".log");
    }
    CLog::Instance().SetFilePath(path);
  } catch (const std::exception&) {
    // The game runs without a log file.
  }
}

void CEngine::InitStrings() {
  if (!stringManager_) {
    ORN_REPORT_ERROR("String manager should be created already.");
    return;
  }
  stringManager_->AddStringTableFile(assetsPath_ / GetCommonTextPath());
  stringManager_->AddStringTableFile(assetsPath_ / "Text/text_project.txt");
  // Both tables are named before the single load. The constructor asks for the game title straight
  // afterwards, so the texts have to be in place by then.
  stringManager_->Load();
}

// The order of the stages matters. Audio and the cursors use the scripting set up first, and audio
// and the game manager read settings whose file is only named in CreateLowLevelEngine. The
// application's script is called once the managers exist. A failure that must stop the start
// leaves as an exception, not as false.
bool CEngine::Init() {
  ORN_PROFILE_ZONE("ORN::CEngine::Init");
  SetClippingRect(0.0f, 0.0f, screenWidth_, screenHeight_);
  CrashReport::SetProgramVersion(GetVersion());
  CLog::Instance().Info("Application name: " + applicationTitle_ + " ( version: " + GetVersion() + " )");
  InitScripting();
  CreateLowLevelEngine();
  InitResources();
  InitObjects();
  InitAudio();
  InitVideo();
  InitGameManager();
  InitCursors();
  CMouseWrapperObject::PublishToScripts(GetLuaState(), CMouseWrapperObject::Create());
  CheckForcedFullScreen();
  CallApplicationManager("InitResources");
  CallApplicationManager("SetBackgroundPattern");
  CConsole::Instance();
  // Set before the application starts, so that code run by "StartApplication" already finds the
  // engine initialised.
  initialised_ = true;
  CallApplicationManager("StartApplication");
  return true;
}

void CEngine::InitScripting() {
  if (!scriptManager_) {
    ORN_REPORT_ERROR("Script manager should be created already.");
    return;
  }
  // The script classes are registered before the first script file runs, since a script can only
  // use names that already exist.
  scriptManager_->RegisterScriptApi();
  scriptManager_->RunBuiltInDoFile();
  scriptManager_->SetGlobalNumber("SCR_W", screenWidth_);
  scriptManager_->SetGlobalNumber("SCR_H", screenHeight_);
  PublishToScripts(scriptManager_->GetLuaState());
}

void CEngine::CreateLowLevelEngine() {
  lle_->System_SetStateListener(lleListenerState::Listener, this);
  const std::string settingsFile = FS::ToGenericAnsi(userDataPath_ / settingsFileName_);
  // The settings file has to be named before the first Settings_Get call below, or the stored
  // values could not be read from it.
  lle_->System_SetStateString(lleStringState::SettingsFile, settingsFile.c_str());
  // Being static, the text outlives this call, so the pointer handed over stays valid. A resource
  // number of 101 would give "#101".
  static const std::string icon = "#" + std::to_string(GetResourceIdByName("AppIcon"));
  lle_->System_SetStateString(lleStringState::Icon, icon.c_str());
  lle_->System_SetStateString(lleStringState::Title, applicationTitle_.c_str());
  lle_->System_SetStateInt(lleIntState::WindowWidth, static_cast<int>(baseWidth_));
  lle_->System_SetStateInt(lleIntState::WindowHeight, static_cast<int>(baseHeight_));
  lle_->System_SetStateInt(lleIntState::FullScreenWidth, static_cast<int>(fullScreenWidth_));
  lle_->System_SetStateInt(lleIntState::FullScreenHeight, static_cast<int>(fullScreenHeight_));
  lle_->System_SetStateInt(lleIntState::LogicalWidth, static_cast<int>(screenWidth_));
  lle_->System_SetStateInt(lleIntState::LogicalHeight, static_cast<int>(screenHeight_));
  // The setting says full screen but the state says windowed, hence the comparison with 0. Without
  // a stored value the default of 1 starts the game in full screen.
  lle_->System_SetStateBool(lleBoolState::Windowed, lle_->Settings_GetInt("Layout", "FullScreen", 1) == 0);
  const int corrected = engineConfig_->IsAspectRatioCorrectedByDefault() ? 1 : 0;
  // The configuration only supplies the default. The destructor stores the state in use, and from
  // then on the stored value wins.
  lle_->System_SetStateBool(lleBoolState::AspectCorrection,
                            lle_->Settings_GetInt("Layout", "AspectRatioCorrection", corrected) != 0);
  lle_->System_SetStateBool(lleBoolState::HideCursor,
                            lle_->Settings_GetInt("Configuration", "SystemCursor", 0) == 0);
  lle_->System_SetStateInt(lleIntState::Fps, frameRate_);
  lle_->System_SetStateInt(lleIntState::TextureAddress, 2);
  if (!lle_->System_Initiate()) {
    // The known first line, then what the platform said, so that a user knows what to do.
    std::string text = "Error Low Level Engine creating.";
    const std::string& cause = System::LastWindowFailure();
    if (!cause.empty()) text += "\n" + cause;
    // Nothing after this can work without the low-level engine, so the start is given up and the
    // caller gets the text to show.
    throw std::runtime_error(text);
  }
  // The user's log level is applied only now because it comes from the settings file; earlier
  // lines were written at the level the log had before.
  CLog::Instance().SetLevel(lle_->Settings_GetInt("Configuration", "LogLevel", 1));
  allowWindowedModeAnyway_ = lle_->Settings_GetInt("Debug", "AllowWindowedModeAnyway", 0) != 0;
}

void CEngine::InitObjects() { objectManager_ = std::make_unique<CObjectManager>(); }

void CEngine::InitAudio() {
  audioManager_ = std::make_unique<CAudioManager>(GetLuaState());
  audioManager_->Init();
  // A missing device does not stop the game. The player is told, the manager stays in place so
  // that its pointer remains usable, and only the stored volumes are skipped.
  if (!audioManager_->IsAudioDevicePresent()) {
    DisplayMessage(stringManager_->GetString("SOUND_CARD_NOT_DETECTED"), stringManager_->GetString("WARNING"));
    CLog::Instance().Warning("Audio device is not created.");
    return;
  }
  audioManager_->SetSoundVolume(lle_->Settings_GetFloat("Configuration", "SoundVolume", 0.5f));
  audioManager_->SetVoiceSoundVolume(lle_->Settings_GetFloat("Configuration", "VoiceSoundVolume", 0.5f));
  audioManager_->SetMusicVolume(lle_->Settings_GetFloat("Configuration", "MusicVolume", 0.5f));
  audioManager_->SetAmbientSoundVolume(lle_->Settings_GetFloat("Configuration", "AmbientSoundVolume", 1.0f));
}

// Also answers false before InitAudio has run and after the audio manager is gone.
bool CEngine::IsAudioDevicePresent() const { return audioManager_ && audioManager_->IsAudioDevicePresent(); }

void CEngine::InitVideo() {
  if (!videoManager_) {
    ORN_REPORT_ERROR("Video manager should be created already.");
    return;
  }
  TheoraVideoManager::SetLogFunction(TheoraLogCallback);
}

void CEngine::InitGameManager() {
  // The host refers to this engine, so the game manager must not outlive it; the destructor drops
  // it near the start.
  gameManager_ = std::make_unique<CGameManager>(std::make_unique<CEngineGameManagerHost>(*this));
  gameManager_->Init();
  gameManager_->SetSnapshotsEnabled(lle_->Settings_GetInt("Debug", "SaveGameStateSnapshots", 0) != 0);
}

void CEngine::InitCursors() {
  if (!cursorManager_) {
    ORN_REPORT_ERROR("Cursor manager should be created already.");
    return;
  }
  cursorManager_->RegisterCursors(*scriptManager_, [this](const std::string& name) { return GetResourceIdByName(name); });
}

void CEngine::Run() {
  ORN_PROFILE_ZONE("ORN::CEngine::Run");
  if (!lle_) return;
  state_ = EEngineState::Active;
  // Each handler logs the error, shows it and throws it on with its original type, so the caller
  // still has to catch it. The last one covers exceptions that carry no text of their own.
  try {
    lle_->System_Start();
  } catch (const std::bad_alloc& e) {
    CLog::Instance().Error(e.what());
    ShowMessageBox(e.what(), "Error", 0, true);
    throw;
  } catch (const std::exception& e) {
    CLog::Instance().Error(e.what());
    ShowMessageBox(e.what(), "Error", 0, true);
    throw;
  } catch (...) {
    const char* text = "Unknown exception in Run().";
    CLog::Instance().Error(text);
    ShowMessageBox(text, "Error", 0, true);
    throw;
  }
}

// Without a script manager the call does nothing.
void CEngine::CallApplicationManager(const char* method) {
  if (scriptManager_) scriptManager_->CallMethod(scriptApplicationManager_, method);
}

void CEngine::AutoShowLogFileOnFailure() {
  if (!lle_ || logOpenedOnFailure_) return;
  if (lle_->Settings_GetInt("Debug", "AutoShowLogFileOnFailure", 0) != 0) {
    // The flag is set before the log is opened, so a failure reported during the opening cannot
    // come back in here.
    logOpenedOnFailure_ = true;  // once per run: a failing frame must not open it every frame
    OpenLogFile();
  }
}

void CEngine::OpenLogFile() {
  const std::filesystem::path path = CLog::Instance().GetFilePath();
  // The path is empty when the log has no file, and then there is nothing to open.
  if (!path.empty()) SystemUtilities::OpenWithShell(FS::ToGenericAnsi(path));
}

}  // namespace ORN
