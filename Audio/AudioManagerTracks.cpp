// The audio manager's tracks by name: loading, lookup, removal, and playing and stopping
// sounds, music and ambient loops.

#include <SFML/Audio/Music.hpp>
#include <algorithm>
#include <filesystem>

#include "Audio/AmbientSoundTrack.h"
#include "Audio/AudioFileMusic.h"
#include "Audio/AudioManager.h"
#include "Audio/AudioPackedFileBuffer.h"
#include "Audio/MusicTrack.h"
#include "Audio/SoundTrack.h"
#include "Audio/VoiceSoundTrack.h"
#include "Helpers/PathText.h"
#include "Log/ErrorReport.h"

namespace ORN {
namespace {

// Voice and Sound map to one list, so they also share one set of names: a voice cannot be loaded
// under a name a sound already has.
ETrackList ListOf(ETrackKind kind) {
  switch (kind) {
    case ETrackKind::Music:
      return ETrackList::Music;
    case ETrackKind::Ambient:
      return ETrackList::Ambient;
    case ETrackKind::Sound:
    case ETrackKind::Voice:
      break;
  }
  return ETrackList::Sounds;
}

const char* NotLoadedText(ETrackList list) {
  switch (list) {
    case ETrackList::Music:
      return " - music with such name was not previously loaded.";
    case ETrackList::Ambient:
      return " - ambient sound with such name was not previously loaded.";
    case ETrackList::Sounds:
      break;
  }
  return " - sound with such name was not previously loaded.";
}

// PlaySound and CurrentMusicTrack cast without a check and rely on this mapping: whatever is made
// for the Sounds list must be a CSoundTrack, and whatever is made for the Music list a
// CMusicTrack.
std::unique_ptr<CTrack> MakeTrack(ETrackKind kind, CAudioManager& manager, const std::string& name,
                                  std::unique_ptr<sf::Music> music, std::unique_ptr<CAudioPackedFileBuffer> buffer) {
  switch (kind) {
    case ETrackKind::Voice:
      return std::make_unique<CVoiceSoundTrack>(manager, name, std::move(music), std::move(buffer));
    case ETrackKind::Music:
      return std::make_unique<CMusicTrack>(manager, name, std::move(music), std::move(buffer));
    case ETrackKind::Ambient:
      return std::make_unique<CAmbientSoundTrack>(manager, name, std::move(music), std::move(buffer));
    case ETrackKind::Sound:
      break;
  }
  return std::make_unique<CSoundTrack>(manager, name, std::move(music), std::move(buffer));
}

}  // namespace

// Names are unique within a list, not across lists, so a music and an ambient loop may share one.
// A regular file on disk is tried first, and the resource layer is asked only when there is none.
bool CAudioManager::LoadTrack(ETrackKind kind, const std::string& name, const std::string& path) {
  if (!audioDevicePresent_) return true;
  const ETrackList list = ListOf(kind);
  if (LookUpTrack(list, name)) return true;  // the track loaded first stays

  // The bytes, when read from the packs, outlive the stream that reads them.
  std::unique_ptr<CAudioPackedFileBuffer> buffer;
  // Declared after the buffer because locals are destroyed in reverse order, so the stream goes
  // before the bytes it reads.
  std::unique_ptr<sf::Music> music;
  std::string refusal;
  const std::filesystem::path file = FS::FromAnsi(path);
  std::error_code error;
  // With the error code, a path that cannot be examined counts as no regular file instead of
  // throwing.
  if (std::filesystem::is_regular_file(file, error)) {
    music = OpenAudioFile(file, &refusal);
  } else {
    buffer = CAudioPackedFileBuffer::Load(file);
    // Load returns a buffer even on failure, so only its data needs checking; null data leaves the
    // music null and leads to the failure branch below.
    if (buffer->GetData()) music = OpenAudioBytes(buffer->GetData(), buffer->GetSize(), &refusal);
  }
  if (!music) {
    // A refused format gives two reports, the reason with the path and then the general one with
    // the name; other failures give only the second from here.
    if (!refusal.empty()) ORN_REPORT_ERROR(path + " - sound can't be loaded: " + refusal + ".");
    ORN_REPORT_ERROR(name + " - can't load.");
    if (buffer) buffer->Release();
    return false;
  }
  // Both the stream and its bytes pass to the track. For a file on disk the buffer is null.
  Tracks(list).push_back(MakeTrack(kind, *this, name, std::move(music), std::move(buffer)));
  return true;
}

CTrack* CAudioManager::LookUpTrack(ETrackList list, const std::string& name) const {
  for (const auto& track : Tracks(list)) {
    if (track->GetName() == name) return track.get();
  }
  return nullptr;
}

// Without a device this returns before reporting, so scripts that "loaded" tracks there get no
// errors about missing ones.
CTrack* CAudioManager::FindTrack(ETrackList list, const std::string& name) {
  if (!audioDevicePresent_) return nullptr;
  CTrack* track = LookUpTrack(list, name);
  if (!track) ORN_REPORT_ERROR(name + " - hasn't been previously loaded.");
  return track;
}

void CAudioManager::RemoveTrack(ETrackList list, const std::string& name) {
  TrackList& tracks = Tracks(list);
  const auto found =
      std::find_if(tracks.begin(), tracks.end(), [&](const auto& track) { return track->GetName() == name; });
  if (found == tracks.end()) return;
  std::vector<CTrack*>& paused = PausedTracks(list);
  // ResumeAll goes through these plain pointers, so one left behind would point to a deleted
  // track.
  paused.erase(std::remove(paused.begin(), paused.end(), found->get()), paused.end());
  // Taken out of the list before the erase, so the track outlives its slot. Outside an update it
  // is deleted when this function returns.
  std::unique_ptr<CTrack> track = std::move(*found);
  tracks.erase(found);
  // Makes a pass that still holds the pointer skip this track's tick.
  track->MarkRemoved();
  // An update in progress may still hold it in its pass: it goes when the pass ends.
  if (updateDepth_ > 0) removedDuringUpdate_.push_back(std::move(track));
}

void CAudioManager::SetTrackVolume(ETrackList list, const std::string& name, float volume) {
  if (CTrack* track = LookUpTrack(list, name)) track->SetTrackVolume(volume);
}

CTrack* CAudioManager::FindToPlay(ETrackList list, const std::string& name) {
  if (!audioDevicePresent_) return nullptr;
  CTrack* track = FindTrack(list, name);
  if (!track) ORN_REPORT_ERROR(name + NotLoadedText(list));
  return track;
}

void CAudioManager::PlaySound(const std::string& name, bool cyclic) {
  if (auto* track = static_cast<CSoundTrack*>(FindToPlay(ETrackList::Sounds, name))) track->Play(cyclic);
}

void CAudioManager::StopSound(const std::string& name) {
  if (CTrack* track = FindToPlay(ETrackList::Sounds, name)) track->Stop();
}

// The name is the only link to the current music, and the track is looked up again at each call,
// so no pointer dangles after a removal.
CMusicTrack* CAudioManager::CurrentMusicTrack() {
  if (currentMusicName_.empty() || !audioDevicePresent_) return nullptr;
  return static_cast<CMusicTrack*>(FindTrack(ETrackList::Music, currentMusicName_));
}

void CAudioManager::PlayMusic(const std::string& name, bool fading) {
  auto* track = static_cast<CMusicTrack*>(FindToPlay(ETrackList::Music, name));
  // Returning here leaves the current music playing when the requested one is not loaded.
  if (!track) return;
  // The old music is stopped before the new one starts. If the name is already current, both are
  // the same track, which is stopped and then played again.
  if (CMusicTrack* current = CurrentMusicTrack()) {
    // Set before Stop, which needs to know whether to fade out; the same order holds for Play
    // below.
    current->SetFading(fading);
    current->Stop();
  }
  track->SetFading(fading);
  track->Play();
  // Music has to reach an end for the finished callback to be called, so it must not loop.
  track->SetLoop(false);
  track->SetNotifyFinished(true);
  currentMusicName_ = name;
}

// Once the name is cleared, the current-music queries return 0 without a report, even if the track
// is still fading out.
void CAudioManager::StopMusic(const std::string& name, bool fading) {
  CTrack* track = FindToPlay(ETrackList::Music, name);
  if (!track) return;
  track->SetFading(fading);
  track->Stop();
  // Stopping another music leaves the current one as it is.
  if (name == currentMusicName_) currentMusicName_.clear();
}

float CAudioManager::GetCurrentMusicTrackDuration() {
  const CTrack* track = CurrentMusicTrack();
  return track ? track->GetDuration() : 0.0f;
}

float CAudioManager::GetCurrentMusicTrackPosition() {
  const CTrack* track = CurrentMusicTrack();
  return track ? track->GetPosition() : 0.0f;
}

// The position is passed on without a range check here; with no current music the call does
// nothing.
void CAudioManager::SetCurrentMusicTrackPosition(float seconds) {
  if (CTrack* track = CurrentMusicTrack()) track->SetPosition(seconds);
}

// Unlike PlayMusic this stops nothing else, so several ambient loops can sound together.
void CAudioManager::PlayAmbientSound(const std::string& name, bool fading) {
  if (CTrack* track = FindToPlay(ETrackList::Ambient, name)) {
    track->SetFading(fading);
    track->Play();
  }
}

void CAudioManager::StopAmbientSound(const std::string& name, bool fading) {
  if (CTrack* track = FindToPlay(ETrackList::Ambient, name)) {
    track->SetFading(fading);
    track->Stop();
  }
}

}  // namespace ORN
