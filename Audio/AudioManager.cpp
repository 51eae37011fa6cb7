/*
 * Runs the manager's life, its frame update and its focus pauses, over tracks it owns in three
 * lists. Each Update moves the category volumes first and ticks the tracks afterwards, so a tick
 * sees this frame's volumes. A tick may call back into Lua, which may change the lists, so the
 * pass runs over copied pointers and removed tracks are kept until the outermost update is over.
 * PauseAll and ResumeAll must pair up, because the paused lists are expected to be empty when a
 * pause begins.
 */
#include "Audio/AudioManager.h"

#include <lua.hpp>

#include "Audio/AudioDeviceHold.h"
#include "Audio/MusicTrack.h"
#include "Log/ErrorReport.h"
#include "Scripting/ScriptManager.h"
#include "System/AudioOutput.h"

namespace ORN {
namespace {

// Counts an update in progress for as long as it runs, also when a script error inside
// the music-finished callback leaves it by an exception.
class CUpdateScope {
 public:
  explicit CUpdateScope(int& depth) : depth_(depth) { ++depth_; }
  ~CUpdateScope() { --depth_; }
  CUpdateScope(const CUpdateScope&) = delete;
  CUpdateScope& operator=(const CUpdateScope&) = delete;

 private:
  int& depth_;
};

CAudioManager* g_audioManager = nullptr;

}  // namespace

CAudioManager* CAudioManager::Instance() { return g_audioManager; }

CAudioManager::CAudioManager(lua_State* L) : L_(L), audioDevicePresent_(System::CanOpenDefaultAudioDevice()) {
  if (audioDevicePresent_) deviceHold_ = std::make_unique<CAudioDeviceHold>();
  g_audioManager = this;
}

// The global is cleared only if it still points here, as a manager made later may have replaced
// it. The paused lists hold plain pointers into the track lists, so they are emptied before the
// tracks are deleted.
CAudioManager::~CAudioManager() {
  if (g_audioManager == this) g_audioManager = nullptr;
  if (audioDevicePresent_) {
    for (ETrackList list : {ETrackList::Sounds, ETrackList::Music, ETrackList::Ambient}) {
      for (auto& track : Tracks(list)) track->Stop();
    }
  }
  pausedSounds_.clear();
  pausedMusics_.clear();
  pausedAmbientSounds_.clear();
  soundTracks_.clear();
  musicTracks_.clear();
  ambientSoundTracks_.clear();
  removedDuringUpdate_.clear();
  deviceHold_.reset();  // after the last stream
}

void CAudioManager::Init() {
  if (L_) PublishToScripts(L_, this);
  SetMusicFinishedCallback("PlayRandomMusic");
}

const SVolumeCategory& CAudioManager::GetCategory(EVolumeCategory category) const {
  switch (category) {
    case EVolumeCategory::Voice:
      return voice_;
    case EVolumeCategory::Music:
      return music_;
    case EVolumeCategory::Ambient:
      return ambient_;
    case EVolumeCategory::Sound:
      break;
  }
  return sound_;
}

// The floor keeps glides moving: 0.001, zero, a negative rate and NaN all become 0.01, NaN because
// its comparison is false.
void CAudioManager::SetVolumeFadingRate(float rate) { volumeFadingRate_ = rate >= 0.01f ? rate : 0.01f; }

void CAudioManager::Update(float dt) {
  if (paused_) return;
  // At the default rate of 0.2, a frame of 0.5 seconds gives a step of 0.1.
  const float step = volumeFadingRate_ * dt;
  for (SVolumeCategory* category : {&sound_, &voice_, &music_, &ambient_}) category->Glide(step);
  if (!audioDevicePresent_) return;

  // Loading a track during a tick can reallocate a list and break an iteration over it; the copied
  // pointers stay valid because the tracks themselves do not move.
  std::vector<CTrack*> pass;
  for (ETrackList list : {ETrackList::Music, ETrackList::Ambient, ETrackList::Sounds}) {
    for (const auto& track : Tracks(list)) pass.push_back(track.get());
  }
  {
    CUpdateScope scope(updateDepth_);
    for (CTrack* track : pass) track->Tick(dt);  // removed tracks skip their tick
  }
  // A nested update leaves the depth above zero and deletes nothing the outer pass still points
  // to. If a script error leaves the pass, the removed tracks wait for the end of a later update.
  if (updateDepth_ == 0) removedDuringUpdate_.clear();
}

void CAudioManager::PauseAll() {
  if (paused_) return;
  paused_ = true;
  if (!audioDevicePresent_) return;
  ORN_ASSERT(pausedMusics_.empty(), "");
  ORN_ASSERT(pausedAmbientSounds_.empty(), "");
  ORN_ASSERT(pausedSounds_.empty(), "");
  CollectPlayingTracks(ETrackList::Music);
  CollectPlayingTracks(ETrackList::Ambient);
  CollectPlayingTracks(ETrackList::Sounds);
}

void CAudioManager::CollectPlayingTracks(ETrackList list) {
  std::vector<CTrack*>& paused = PausedTracks(list);
  for (const auto& track : Tracks(list)) {
    // Tracks that are not playing are left out, so ResumeAll does not start one a script had
    // paused itself.
    if (!track->IsPlaying()) continue;
    paused.push_back(track.get());
    track->Pause();
  }
}

void CAudioManager::ResumeAll() {
  if (!paused_) return;
  // Must be reset before the Update below, which returns at once while the flag is set.
  paused_ = false;
  if (!audioDevicePresent_) return;
  for (ETrackList list : {ETrackList::Music, ETrackList::Ambient, ETrackList::Sounds}) {
    for (CTrack* track : PausedTracks(list)) track->Resume();
  }
  pausedMusics_.clear();
  pausedAmbientSounds_.clear();
  pausedSounds_.clear();
  Update(0.0f);
}

void CAudioManager::SetMusicFinishedCallback(const std::string& functionName) {
  musicFinishedHandler_ = functionName;
  if (currentMusicName_.empty() || !audioDevicePresent_) return;
  // PlayMusic sets this flag on the music it starts; here it is set on one that is already
  // current.
  if (CMusicTrack* music = CurrentMusicTrack()) music->SetNotifyFinished(true);
}

void CAudioManager::NotifyMusicFinished(const std::string& trackName) {
  if (!musicFinishedHandler_ || !L_) return;
  CLuaStackGuard guard(L_);
  // Looked up by name at each call, so a script may redefine the function at any time. The
  // function goes on the stack first, then its two arguments, matching the 2 passed to
  // CallProtected.
  lua_getglobal(L_, musicFinishedHandler_->c_str());
  lua_pushlstring(L_, trackName.data(), trackName.size());
  lua_pushboolean(L_, 1);
  CallProtected(L_, 2, 0);  // a script error is reported, then thrown on
}

CAudioManager::TrackList& CAudioManager::Tracks(ETrackList list) {
  // Reuses the const overload's mapping; the cast only removes the const added on this line.
  return const_cast<TrackList&>(static_cast<const CAudioManager*>(this)->Tracks(list));
}

const CAudioManager::TrackList& CAudioManager::Tracks(ETrackList list) const {
  switch (list) {
    case ETrackList::Music:
      return musicTracks_;
    case ETrackList::Ambient:
      return ambientSoundTracks_;
    case ETrackList::Sounds:
      break;
  }
  return soundTracks_;
}

std::vector<CTrack*>& CAudioManager::PausedTracks(ETrackList list) {
  switch (list) {
    case ETrackList::Music:
      return pausedMusics_;
    case ETrackList::Ambient:
      return pausedAmbientSounds_;
    case ETrackList::Sounds:
      break;
  }
  return pausedSounds_;
}

}  // namespace ORN
