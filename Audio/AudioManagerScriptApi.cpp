// The script class "CAudioManager" over the global "AM".

#include <luabind/luabind.hpp>

#include "Audio/AudioManager.h"
#include "Scripting/ScriptHandle.h"

namespace ORN {
namespace {

// These free functions become script methods because luabind passes the object as their first
// argument. Each fixes the list, so scripts never handle ETrackList. This one is also true for
// voice tracks, which share the list, and false without a device, even though LoadSound answered
// true.
bool IsSoundLoaded(const CAudioManager& am, const std::string& name) { return am.IsLoaded(ETrackList::Sounds, name); }
bool IsMusicLoaded(const CAudioManager& am, const std::string& name) { return am.IsLoaded(ETrackList::Music, name); }
bool IsAmbientSoundLoaded(const CAudioManager& am, const std::string& name) {
  return am.IsLoaded(ETrackList::Ambient, name);
}
void RemoveSound(CAudioManager& am, const std::string& name) { am.RemoveTrack(ETrackList::Sounds, name); }
// Removing the current music does not clear its name: GetCurrentMusicTrackName still returns it,
// while the duration and position queries report the missing track and give 0.
void RemoveMusic(CAudioManager& am, const std::string& name) { am.RemoveTrack(ETrackList::Music, name); }
void RemoveAmbientSound(CAudioManager& am, const std::string& name) { am.RemoveTrack(ETrackList::Ambient, name); }
// The cyclic argument is split into two script names, so a script calls PlaySound with the name
// alone.
void PlaySoundOnce(CAudioManager& am, const std::string& name) { am.PlaySound(name, false); }
void PlaySoundCyclic(CAudioManager& am, const std::string& name) { am.PlaySound(name, true); }
// A name that is not loaded is ignored silently here, whereas PlaySound reports it.
void SetSoundTrackVolume(CAudioManager& am, const std::string& name, float volume) {
  am.SetTrackVolume(ETrackList::Sounds, name, volume);
}
void SetMusicTrackVolume(CAudioManager& am, const std::string& name, float volume) {
  am.SetTrackVolume(ETrackList::Music, name, volume);
}
void SetAmbientSoundTrackVolume(CAudioManager& am, const std::string& name, float volume) {
  am.SetTrackVolume(ETrackList::Ambient, name, volume);
}
// Returns a copy, which is empty when no music is current, for example after StopMusic on the
// current one.
std::string CurrentMusicTrackName(const CAudioManager& am) { return am.GetCurrentMusicTrackName(); }

}  // namespace

// Must run before PublishToScripts on the same state, since luabind can convert a manager pointer
// only once its class is registered.
void CAudioManager::RegisterScriptApi(lua_State* L) {
  using namespace luabind;
  // Scripts get the category ratios but not the category volumes, the pause calls or the callback
  // setter, which stay with C++ callers. Members bound directly take their script arguments from
  // the C++ signature, so changing a parameter there changes what scripts must pass.
  module(L)[class_<CAudioManager>("CAudioManager")
                .def("LoadSound", &CAudioManager::LoadSound)
                .def("LoadVoiceSound", &CAudioManager::LoadVoiceSound)
                .def("IsSoundLoaded", &IsSoundLoaded)
                .def("RemoveSound", &RemoveSound)
                .def("PlaySound", &PlaySoundOnce)
                .def("PlaySoundCyclic", &PlaySoundCyclic)
                .def("StopSound", &CAudioManager::StopSound)
                .def("SetSoundTrackVolume", &SetSoundTrackVolume)
                .def("LoadMusic", &CAudioManager::LoadMusic)
                .def("IsMusicLoaded", &IsMusicLoaded)
                .def("RemoveMusic", &RemoveMusic)
                .def("PlayMusic", &CAudioManager::PlayMusic)
                .def("StopMusic", &CAudioManager::StopMusic)
                .def("SetMusicTrackVolume", &SetMusicTrackVolume)
                .def("LoadAmbientSound", &CAudioManager::LoadAmbientSound)
                .def("IsAmbientSoundLoaded", &IsAmbientSoundLoaded)
                .def("RemoveAmbientSound", &RemoveAmbientSound)
                .def("PlayAmbientSound", &CAudioManager::PlayAmbientSound)
                .def("StopAmbientSound", &CAudioManager::StopAmbientSound)
                .def("SetAmbientSoundTrackVolume", &SetAmbientSoundTrackVolume)
                .def("SetSoundVolumeRatio", &CAudioManager::SetSoundVolumeRatio)
                .def("SetVoiceSoundVolumeRatio", &CAudioManager::SetVoiceSoundVolumeRatio)
                .def("SetMusicVolumeRatio", &CAudioManager::SetMusicVolumeRatio)
                .def("SetAmbientSoundVolumeRatio", &CAudioManager::SetAmbientSoundVolumeRatio)
                .def("GetCurrentMusicTrackName", &CurrentMusicTrackName)
                .def("GetCurrentMusicTrackDuration", &CAudioManager::GetCurrentMusicTrackDuration)
                .def("GetCurrentMusicTrackPosition", &CAudioManager::GetCurrentMusicTrackPosition)
                .def("SetCurrentMusicTrackPosition", &CAudioManager::SetCurrentMusicTrackPosition)];
}

// Assigned as a plain pointer, so Lua does not own the manager and collecting the global never
// deletes it. The manager must outlive any script use of "AM".
void PublishToScripts(lua_State* L, CAudioManager* manager) { luabind::globals(L)["AM"] = manager; }

}  // namespace ORN
