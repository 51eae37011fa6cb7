// The sound, ambient-sound and music handles a screen owns for its scripts.

#include <algorithm>

#include "Audio/AmbientSound.h"
#include "Audio/AudioManager.h"
#include "Audio/Music.h"
#include "Audio/Sound.h"
#include "Engine/Screens/ScreenObject.h"
#include "Log/ErrorReport.h"

namespace ORN {
namespace {

// The list becomes the owner of the new handle. Names are not compared, so creating "rain" twice
// leaves two handles, and lookups by name find the first until it is destroyed.
template <class Handle>
Handle* Create(std::vector<Handle*>& list, const std::string& name) {
  CAudioManager* audio = CAudioManager::Instance();
  if (!audio) {
    ORN_REPORT_ERROR(name + " - no audio manager to make a sound handle with.");
    return nullptr;
  }
  auto* handle = new Handle(*audio, name);
  list.push_back(handle);
  return handle;
}

// Walks the list in creation order and says nothing when the name is missing, which lets the Has
// methods share it with Get.
template <class Handle>
Handle* Find(const std::vector<Handle*>& list, const std::string& name) {
  const auto found = std::find_if(list.begin(), list.end(), [&](const Handle* h) { return h->GetName() == name; });
  return found == list.end() ? nullptr : *found;
}

// The text in missing is appended directly to the name, so it has to bring its own separator, as
// the " - " in the callers' messages does.
template <class Handle>
Handle* Get(const std::vector<Handle*>& list, const std::string& name, const char* missing) {
  Handle* handle = Find(list, name);
  if (!handle) ORN_REPORT_ERROR(name + missing);
  return handle;
}

// Script handles of the handle turn dead before it goes.
void Delete(CSoundBase* handle) {
  handle->InvalidateScriptHandles();
  delete handle;
}

// The pointer is searched for by address before anything is read through it, so null or a handle
// of another screen ends here without effect.
template <class Handle>
void DestroyOne(std::vector<Handle*>& list, Handle* handle) {
  const auto found = std::find(list.begin(), list.end(), handle);
  if (found == list.end()) return;
  // The entry leaves the list before the handle is deleted, so the list never holds a pointer to a
  // deleted handle.
  list.erase(found);
  Delete(handle);
}

template <class Handle>
void DestroyAll(std::vector<Handle*>& list) {
  std::vector<Handle*> handles;
  // The swap empties the screen's list before the first deletion, so code reached from a deletion
  // sees no half-deleted entries. A repeated call finds nothing to do.
  handles.swap(list);
  for (Handle* handle : handles) Delete(handle);
}

template <class Handle, class Operation>
void ForEach(const std::vector<Handle*>& list, Operation operation) {
  // Walking by index with the size read again each round keeps the loop valid when an operation
  // appends to the list and its storage moves. Iterators would not survive that.
  for (std::size_t i = 0; i < list.size(); ++i) operation(list[i]);
}

}  // namespace

CSound* CScreenObject::CreateSound(const std::string& name) { return Create(sounds_, name); }
CAmbientSound* CScreenObject::CreateAmbientSound(const std::string& name) { return Create(ambientSounds_, name); }
CMusic* CScreenObject::CreateMusic(const std::string& name) { return Create(musics_, name); }

CSound* CScreenObject::GetSound(const std::string& name) const {
  return Get(sounds_, name, " - sound with this name isn't exists.");
}
CAmbientSound* CScreenObject::GetAmbientSound(const std::string& name) const {
  return Get(ambientSounds_, name, " - ambient sound with this name isn't exists.");
}
CMusic* CScreenObject::GetMusic(const std::string& name) const {
  return Get(musics_, name, " - music with this name isn't exists.");
}

// The Has methods use Find rather than Get, so asking for a missing name is not reported as an
// error.
bool CScreenObject::HasSound(const std::string& name) const { return Find(sounds_, name) != nullptr; }
bool CScreenObject::HasAmbientSound(const std::string& name) const { return Find(ambientSounds_, name) != nullptr; }
bool CScreenObject::HasMusic(const std::string& name) const { return Find(musics_, name) != nullptr; }

void CScreenObject::DestroySound(CSound* sound) { DestroyOne(sounds_, sound); }
void CScreenObject::DestroyAmbientSound(CAmbientSound* sound) { DestroyOne(ambientSounds_, sound); }
void CScreenObject::DestroyMusic(CMusic* music) { DestroyOne(musics_, music); }
void CScreenObject::DestroySounds() { DestroyAll(sounds_); }
void CScreenObject::DestroyAmbientSounds() { DestroyAll(ambientSounds_); }
void CScreenObject::DestroyMusics() { DestroyAll(musics_); }

// A fade-out passes true and silences the music too. A pause change passes false, so music plays
// on when the screen merely loses the focus.
void CScreenObject::PauseSoundHandles(bool withMusic) {
  const auto pause = [](CSoundBase* handle) { handle->Pause(); };
  ForEach(sounds_, pause);
  ForEach(ambientSounds_, pause);
  if (withMusic) ForEach(musics_, pause);
}

// StartFadeIn is the caller that passes true. Music paused by a fade-out is therefore not resumed
// here by a regained focus, only by the next fade-in.
void CScreenObject::ResumeSoundHandles(bool withMusic) {
  const auto resume = [](CSoundBase* handle) { handle->Resume(); };
  ForEach(sounds_, resume);
  ForEach(ambientSounds_, resume);
  if (withMusic) ForEach(musics_, resume);
}

// Music is included without a flag, and the screen's Update calls this without testing for a
// pause, unlike its timer.
void CScreenObject::UpdateSoundHandles(float seconds) {
  const auto update = [seconds](CSoundBase* handle) { handle->Update(seconds); };
  ForEach(sounds_, update);
  ForEach(ambientSounds_, update);
  ForEach(musics_, update);
}

// Runs from Destroy and again from the screen's destructor. After a normal Destroy the second run
// meets empty lists.
void CScreenObject::DeleteSoundHandles() {
  DestroyAll(sounds_);
  DestroyAll(ambientSounds_);
  DestroyAll(musics_);
}

}  // namespace ORN
