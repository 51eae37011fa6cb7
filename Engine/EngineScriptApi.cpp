// The engine's script API: the class "CEngine" over the global "ENGINE" and the free
// functions of the engine.

#include <luabind/luabind.hpp>

#include "Engine/Animation/Animation.h"
#include "Engine/Config/StreamingConfig.h"
#include "Engine/Engine.h"
#include "Engine/Script/ValueTypesScriptApi.h"
#include "Helpers/FileUtilities.h"
#include "Helpers/ResourceAccess.h"
#include "Helpers/StringUtilities.h"
#include "Log/Log.h"
#include "Scripting/ScriptHandle.h"
#include "Management/ResourceManagement/ResourceManager.h"
#include "Strings/StringManager.h"
#include "System/FileBounds.h"

namespace ORN {
namespace {

// The packed script's text, made a Lua string straight from the bytes read; "" when it is
// nowhere or cannot be read.
luabind::object GetLuaFileFromPack(lua_State* L, const std::string& name) {
  CResourceBytes bytes;
  // The result is not checked: after a failed load the buffer is still empty, and the script
  // receives "".
  LoadResource(name, &bytes, System::FileBound::kGameFile);
  // The length is passed explicitly, so zero bytes inside the file do not cut the text short.
  lua_pushlstring(L, bytes.data(), bytes.size());
  luabind::object text(luabind::from_stack(L, -1));
  // The luabind object holds its own reference to the string, so the stack slot can be released
  // and the stack left as it was found.
  lua_pop(L, 1);
  return text;
}

// Loads the texture for later users, who then share it: the manager keeps it. True even
// when the file could not be loaded (the manager reports that).
bool PreCacheTexture(const std::string& path) {
  CResourceManager* resources = _ENGINE->GetResourceManager();
  return resources && resources->GetTexture(FS::FromAnsi(path), true) != nullptr;
}

// This function and the two below use the engine and its string manager unchecked, so scripts may
// call them only while both exist.
void UpdateStringTable() { _ENGINE->GetStringManager()->Load(); }
std::string GetString(const std::string& key) { return _ENGINE->GetStringManager()->GetString(key); }
bool HasString(const std::string& key) { return _ENGINE->GetStringManager()->HasString(key); }
void LogInfo(const std::string& text) { CLog::Instance().Info("Script: " + text); }
void LogWarning(const std::string& text) { CLog::Instance().Warning("Script: " + text); }
void LogError(const std::string& text) { CLog::Instance().Error("Script: " + text); }

// The streaming settings as a new table, or nil outside streaming mode.
luabind::object GetStreamingModeSettings(const CEngine& engine, lua_State* L);

}  // namespace

// Binds the engine's methods and the free functions under the names the scripts use, so renaming a
// string here breaks the scripts that call it. No constructor is bound: scripts cannot make an
// engine and reach the existing one through the global "ENGINE". luabind fills in a lua_State*
// parameter itself, so GetLuaFileFromPack takes only the name in a script.
// GetStreamingModeSettings is a free function bound as a method; its first parameter receives the
// engine, and a script passes no arguments.
void CEngine::RegisterScriptApi(lua_State* L) {
  using namespace luabind;
  module(L)[class_<CEngine, CRenderClipper>("CEngine")
                .def("GetMousePosition", &CEngine::GetMousePosition)
                .def("OpenUrlFromFile", &CEngine::OpenUrlFromFile)
                .def("RunFile", &CEngine::RunFile)
                .def("IsFullScreen", &CEngine::IsFullScreen)
                .def("IsAspectRatioCorrectionAllowed", &CEngine::IsAspectRatioCorrectionAllowed)
                .def("Minimize", &CEngine::Minimize)
                .def("ShouldExit", &CEngine::ShouldExit)
                .def("Exit", &CEngine::Exit)
                .def("SetMouseMoveBlocked", &CEngine::SetMouseMoveBlocked)
                .def("IsMouseMoveBlocked", &CEngine::IsMouseMoveBlocked)
                .def("IsKeyPressedDown", &CEngine::IsKeyPressedDown)
                .def("IsKeyDown", &CEngine::IsKeyDown)
                .def("GetPressedKey", &CEngine::GetPressedKey)
                .def("ClearGlobalTimer", &CEngine::ClearGlobalTimer)
                .def("GlobalTimerDoString", &CEngine::GlobalTimerDoString)
                .def("GetCurrentTime", &CEngine::GetCurrentTime)
                .def("SetTestMode", &CEngine::SetTestMode)
                .def("InitFont", &CEngine::InitFont)
                .def("UseTextureCache", &CEngine::UseTextureCache)
                .def("IsTextureCacheUsed", &CEngine::IsTextureCacheUsed)
                .def("IsPortalBuild", &CEngine::IsPortalBuild)
                .def("IsDebugMode", &CEngine::IsDebugMode)
                .def("IsSurveyMode", &CEngine::IsSurveyMode)
                .def("IsCollectorsEdition", &CEngine::IsCollectorsEdition)
                .def("GetOperatingSystem", &CEngine::GetOperatingSystem)
                .def("IsStreamingModeEnabled", &CEngine::IsStreamingModeEnabled)
                .def("IsAudioDevicePresent", &CEngine::IsAudioDevicePresent)
                .def("GetStreamingModeSettings", &GetStreamingModeSettings)
                .def("SetBackgroundPattern", &CEngine::SetBackgroundPattern),
            def("GetLuaFileFromPack", &GetLuaFileFromPack),
            def("PreCacheTexture", &PreCacheTexture),
            def("UpdateStringTable", &UpdateStringTable),
            def("GetString", &GetString),
            def("HasString", &HasString),
            def("LogInfo", &LogInfo),
            def("LogWarning", &LogWarning),
            def("LogError", &LogError),
            def("ExplodeString", &SplitString),
            def("GetLinesCount", &GetLineCount),
            def("ExtractFileExtension", &FS::ExtractFileExtension),
            def("ExtractFileName", &FS::ExtractFileName),
            def("ExtractFilePath", &FS::ExtractFilePath),
            def("IsFileExists", &FS::IsFileExistsAnsi),
            def("IsFileExistsRaw", &FS::IsFileExistsRaw),
            def("ParseDirectory", &FS::ParseDirectory)];
  RegisterValueTypesScriptApi(L);
}

// The class must be registered in this state first, or luabind cannot convert the pointer. Lua
// gets a plain pointer and does not own the engine, so scripts must not touch "ENGINE" after the
// engine is destroyed.
void CEngine::PublishToScripts(lua_State* L) { luabind::globals(L)["ENGINE"] = this; }

namespace {

// Defined in a reopened unnamed namespace, which is the same one within a source file, so this
// matches the declaration that the registration above uses.
luabind::object GetStreamingModeSettings(const CEngine& engine, lua_State* L) {
  // Scripts have to test the result before indexing it, since there is no table at all outside
  // streaming mode.
  if (!engine.IsStreamingModeEnabled()) return luabind::object();
  const SStreamingConfig& config = engine.GetStreamingConfig();
  // Each call builds a new table from the current settings. A script may change its copy without
  // affecting the engine's configuration, and a table kept for long does not follow later changes.
  luabind::object table = luabind::newtable(L);
  table["OptionsMenuButtonEnabled"] = config.IsOptionsMenuButtonEnabled();
  table["SoundVolumeEnabled"] = config.IsSoundVolumeEnabled();
  table["MusicVolumeEnabled"] = config.IsMusicVolumeEnabled();
  table["VoiceVolumeEnabled"] = config.IsVoiceVolumeEnabled();
  table["UseCustomCursorEnabled"] = config.IsUseCustomCursorEnabled();
  table["FullScreenEnabled"] = config.IsFullScreenEnabled();
  table["AspectRatioEnabled"] = config.IsAspectRatioEnabled();
  table["ChangeModeEnabled"] = config.IsChangeModeEnabled();
  table["ExternalLinksEnabled"] = config.IsExternalLinksEnabled();
  table["ForceCustomCursor"] = config.IsForceCustomCursor();
  luabind::object splashScreens = luabind::newtable(L);
  // Lua sequences start at 1, so two screens land at 1 and 2, in the configuration's order, and
  // the length operator gives 2. With no screens the field is an empty table, not nil, and a
  // script can loop over it without a check.
  int index = 1;
  for (const auto& screen : config.GetSplashScreens()) splashScreens[index++] = screen;
  table["SplashScreens"] = splashScreens;
  return table;
}

}  // namespace
}  // namespace ORN
