#pragma once
// The audio manager: the one owner of everything that sounds. It keeps every loaded track
// by a name the scripts choose, in three lists (sounds, which hold voice tracks too;
// music; ambient loops), plays and stops them by name, scales them by four volume
// categories (Sound, Voice, Music, Ambient) whose volumes glide to a target, remembers
// the current music and calls a script function when it ends, and pauses and resumes
// everything with the application's focus. The scripts reach it as the global "AM".
//
// Without a sound device (the default OpenAL device does not open) it is a shell: track
// operations do nothing and return their neutral result, while the categories, ratios
// and the paused flag still work.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Audio/VolumeCategory.h"

struct lua_State;

namespace ORN {

class CTrack;
class CMusicTrack;
class CAudioDeviceHold;

// The kind of a track, fixed by the operation that loaded it.
enum class ETrackKind { Sound, Voice, Music, Ambient };
// The three lists; sound and voice tracks share the first.
enum class ETrackList { Sounds, Music, Ambient };

class CAudioManager {
 public:
  // L: the scripts' state, where Init publishes "AM" and where the music-finished
  // callback is called; may be null (no scripts).
  explicit CAudioManager(lua_State* L = nullptr);
  // Stops and deletes every track.
  virtual ~CAudioManager();
  CAudioManager(const CAudioManager&) = delete;
  CAudioManager& operator=(const CAudioManager&) = delete;

  // The manager of the run (the one made last that still lives); null while there is
  // none. Widgets and screens play through it.
  static CAudioManager* Instance();

  // Sets the script global "AM" and the music-finished callback "PlayRandomMusic".
  virtual void Init();

  bool IsAudioDevicePresent() const { return audioDevicePresent_; }
  bool IsPaused() const { return paused_; }

  // Once per frame: the categories glide, then every track is ticked (music, ambient,
  // sounds), unless everything is paused. A music end reported to the scripts may load,
  // remove or play tracks: the pass goes over the tracks it started with, skips those
  // removed meanwhile and deletes them at its end.
  void Update(float dt);
  // Pauses every playing track and remembers it; once until the next ResumeAll.
  void PauseAll();
  // Plays again what PauseAll paused, as it was playing, then applies the volumes.
  void ResumeAll();

  // Categories. Setters limit the value to 0..1; Set changes at once, TurnTo glides.
  // Get answers the target.
  void SetSoundVolume(float v) { sound_.Set(v); }
  void TurnSoundVolumeTo(float v) { sound_.TurnTo(v); }
  float GetSoundVolume() const { return sound_.target; }
  void SetVoiceSoundVolume(float v) { voice_.Set(v); }
  void TurnVoiceSoundVolumeTo(float v) { voice_.TurnTo(v); }
  float GetVoiceSoundVolume() const { return voice_.target; }
  void SetMusicVolume(float v) { music_.Set(v); }
  void TurnMusicVolumeTo(float v) { music_.TurnTo(v); }
  float GetMusicVolume() const { return music_.target; }
  void SetAmbientSoundVolume(float v) { ambient_.Set(v); }
  void TurnAmbientSoundVolumeTo(float v) { ambient_.TurnTo(v); }
  float GetAmbientSoundVolume() const { return ambient_.target; }
  // Ratios are stored as given.
  void SetSoundVolumeRatio(float ratio) { sound_.ratio = ratio; }
  void SetVoiceSoundVolumeRatio(float ratio) { voice_.ratio = ratio; }
  void SetMusicVolumeRatio(float ratio) { music_.ratio = ratio; }
  void SetAmbientSoundVolumeRatio(float ratio) { ambient_.ratio = ratio; }
  const SVolumeCategory& GetCategory(EVolumeCategory category) const;
  // The category's ratio times its current volume: what its tracks are scaled by.
  float GetEffectiveVolume(EVolumeCategory category) const { return GetCategory(category).Effective(); }
  // At least 0.01 volume units a second.
  void SetVolumeFadingRate(float rate);
  float GetVolumeFadingRate() const { return volumeFadingRate_; }

  // Loading: true when the track is (or already was) loaded under the name, and always
  // true without a device (nothing is loaded then).
  bool LoadTrack(ETrackKind kind, const std::string& name, const std::string& path);
  bool LoadSound(const std::string& name, const std::string& path) { return LoadTrack(ETrackKind::Sound, name, path); }
  bool LoadVoiceSound(const std::string& name, const std::string& path) {
    return LoadTrack(ETrackKind::Voice, name, path);
  }
  bool LoadMusic(const std::string& name, const std::string& path) { return LoadTrack(ETrackKind::Music, name, path); }
  bool LoadAmbientSound(const std::string& name, const std::string& path) {
    return LoadTrack(ETrackKind::Ambient, name, path);
  }

  // The track of the name in the list; a missing one is reported. Null without a device.
  CTrack* FindTrack(ETrackList list, const std::string& name);
  // The same without any report.
  CTrack* LookUpTrack(ETrackList list, const std::string& name) const;
  // Whether a device exists and the list holds the name.
  bool IsLoaded(ETrackList list, const std::string& name) const { return LookUpTrack(list, name) != nullptr; }
  // Deletes the track of the name (also from its paused list); silent when there is none.
  void RemoveTrack(ETrackList list, const std::string& name);
  // Both the track's volume and its target, unlimited; silent when there is no track.
  void SetTrackVolume(ETrackList list, const std::string& name, float volume);

  // Sounds (and voices) by name. A playing sound is not restarted.
  void PlaySound(const std::string& name, bool cyclic);
  void StopSound(const std::string& name);

  // Music by name: one current music, whose end is reported when it was played here.
  void PlayMusic(const std::string& name, bool fading);
  // Clears the current music when the name is the current music's.
  void StopMusic(const std::string& name, bool fading);
  const std::string& GetCurrentMusicTrackName() const { return currentMusicName_; }
  float GetCurrentMusicTrackDuration();
  float GetCurrentMusicTrackPosition();
  void SetCurrentMusicTrackPosition(float seconds);

  void PlayAmbientSound(const std::string& name, bool fading);
  void StopAmbientSound(const std::string& name, bool fading);

  // The global Lua function called with (track name, true) when a music played by
  // "PlayMusic" ends.
  void SetMusicFinishedCallback(const std::string& functionName);
  // Called by a music track whose end is to be reported.
  void NotifyMusicFinished(const std::string& trackName);

  static void RegisterScriptApi(lua_State* L);

 private:
  using TrackList = std::vector<std::unique_ptr<CTrack>>;

  TrackList& Tracks(ETrackList list);
  const TrackList& Tracks(ETrackList list) const;
  std::vector<CTrack*>& PausedTracks(ETrackList list);
  // The current music's track, or null (reported when its name is set but not loaded).
  CMusicTrack* CurrentMusicTrack();
  void CollectPlayingTracks(ETrackList list);
  // The track to play or stop by name; without it, the lookup's report and the list's own.
  CTrack* FindToPlay(ETrackList list, const std::string& name);

  lua_State* L_;
  std::string currentMusicName_;
  TrackList soundTracks_;
  TrackList musicTracks_;
  TrackList ambientSoundTracks_;
  std::vector<CTrack*> pausedSounds_;
  std::vector<CTrack*> pausedMusics_;
  std::vector<CTrack*> pausedAmbientSounds_;
  // Tracks removed while an update runs; deleted when the outermost update ends.
  TrackList removedDuringUpdate_;
  int updateDepth_ = 0;
  std::optional<std::string> musicFinishedHandler_;
  SVolumeCategory sound_{0.5f};
  SVolumeCategory voice_{0.5f};
  SVolumeCategory music_{0.5f};
  SVolumeCategory ambient_{1.0f};
  float volumeFadingRate_ = 0.2f;
  bool paused_ = false;
  bool audioDevicePresent_;
  // Keeps the audio library's device open while the manager lives.
  std::unique_ptr<CAudioDeviceHold> deviceHold_;
};

// Sets the script global "AM" to the manager.
void PublishToScripts(lua_State* L, CAudioManager* manager);

}  // namespace ORN
