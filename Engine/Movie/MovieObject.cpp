/*
 * Plays a clip whose frames a decoding thread queues, copying the due frame into the base class's
 * texture on each update. CreateClip makes the clip on first need, and the remaining methods
 * either go through it or run only once a clip exists. PlayMovie waits for a first frame, creates
 * the sprite, loads the sound and runs an update of zero seconds. Later updates compare the sound
 * with the clip's clock before they show a frame or notice the end. Every jump goes through
 * SeekToFrame, which moves clip and sound together.
 */
#include "Engine/Movie/MovieObject.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Engine/LowLevelEngine.h"
#include "Engine/Movie/MovieDecoder.h"
#include "Engine/Movie/MovieServices.h"
#include "Engine/Movie/VideoPackedFileBuffer.h"
#include "Engine/Object/ObjectManager.h"
#include "Helpers/PathText.h"
#include "Log/ErrorReport.h"
#include "Log/Log.h"
#include "System/Video/TheoraVideoManager.h"
#include "lle/lle.h"

namespace ORN {
namespace {

// How long starting or seeking waits for the decoding thread to have a frame.
constexpr double kFrameWaitSeconds = 5.0;

// The frame at a clip time: rounded down, or up; not a number gives 0. Limited to what
// 64 bits hold; the clip limits it further.
std::int64_t FrameAt(double seconds, double fps, bool roundUp) {
  // At 25 frames per second, 1.99 seconds is 49.75 frames: 49 truncated, 50 rounded up.
  const double frame = roundUp ? std::ceil(seconds * fps) : std::trunc(seconds * fps);
  // Written as a negation because comparisons with NaN are false, so NaN leaves here together with
  // zero and negative times.
  if (!(frame > 0.0)) return 0;
  // The cap comes before the cast, since casting a double that does not fit the integer is
  // undefined; infinity becomes the cap too.
  return static_cast<std::int64_t>(std::min(frame, 9.0e15));
}

}  // namespace

CMovieObject::CMovieObject(const std::filesystem::path& videoPath, const std::filesystem::path& soundPath,
                           bool hasAlpha)
    : CMovieObjectBase(videoPath, soundPath, hasAlpha) {}

CMovieObject::~CMovieObject() {
  if (playing_ && clip_) ResetPlayback();
  sound_.Release();
  // The clip goes back to the manager that made it; GetMovieVideoManager could return a different
  // one by now.
  if (clip_ && videoManager_) videoManager_->DestroyVideoClip(clip_);
  clip_ = nullptr;
}

CMovieObject* CMovieObject::Create(const std::string& videoPath, const std::string& soundPath, bool hasAlpha) {
  auto* movie = new CMovieObject(FS::FromAnsi(videoPath), FS::FromAnsi(soundPath), hasAlpha);
  if (CObjectManager* manager = CObjectManager::Instance()) manager->AddObject(movie);
  return movie;
}

TheoraVideoClip* CMovieObject::CreateClip() {
  if (clip_) return clip_;
  videoManager_ = GetMovieVideoManager();
  if (!videoManager_) {
    ORN_REPORT_ERROR("Video manager should be created already.");
    return nullptr;
  }
  const TheoraOutputMode mode = hasAlpha_ ? TH_OUTPUT_BGRA_SIDE_BY_SIDE : TH_OUTPUT_BGRX;
  if (videoNotOnDisk_) {
    clip_ = videoManager_->CreateVideoClip(CVideoPackedFileBuffer::Create(videoPath_), mode, 0, false);
  } else {
    clip_ = videoManager_->CreateVideoClip(GetVideoPath(), mode, 0, false);
  }
  return clip_;
}

// Needs clip_ to be set: callers have gone through CreateClip or checked the pointer themselves.
bool CMovieObject::WaitForFrame() {
  if (clip_->WaitForFrame(kFrameWaitSeconds)) return true;
  const std::string reason = clip_->IsFailed() ? clip_->GetError() : "no frame was decoded";
  ORN_REPORT_ERROR(GetVideoPath() + " - movie can't be played: " + reason + ".");
  return false;
}

void CMovieObject::PlayMovie() {
  if (playing_) return;
  skipSyncOnce_ = true;
  if (!CreateClip()) return;
  const bool ready = WaitForFrame();
  // Set before UpdateNow, because Update returns at once while this is false.
  playing_ = true;
  // A paused object's clock waits for the object to go on.
  if (IsPaused()) {
    clip_->Pause();
  } else {
    clip_->Play();
  }
  CreateSprite(GetFrameWidth(), GetFrameHeight());
  // Without a frame the movie ends at its next update, when the clip is done.
  if (!ready) return;
  LoadSound(ESoundGain::Louder);
  UpdateNow();
}

void CMovieObject::StopMovie() {
  if (!playing_) return;
  ResetPlayback();
  playing_ = false;
}

// The clip itself is kept, so a later PlayMovie starts it from frame 0 without creating it again.
void CMovieObject::ResetPlayback() {
  clip_->Pause();
  clip_->ClearFrameQueue();
  clip_->SeekToFrame(0);
  sound_.Release();
}

void CMovieObject::SetVideoSpeed(float speed) {
  if (CreateClip()) clip_->SetSpeed(speed);
}

float CMovieObject::GetVideoSpeed() { return CreateClip() ? clip_->GetSpeed() : 1.0f; }

double CMovieObject::GetDuration() { return CreateClip() ? clip_->GetDuration() : 0.0; }

double CMovieObject::GetPlayingTime() { return MoviePlayingTime(GetDuration(), GetVideoSpeed()); }

float CMovieObject::GetCurrentTime() { return CreateClip() ? static_cast<float>(clip_->GetTime()) : 0.0f; }

void CMovieObject::SetCurrentTime(float seconds) {
  if (!CreateClip()) return;
  SeekToFrame(FrameAt(static_cast<double>(seconds), clip_->GetFps(), false));
}

void CMovieObject::Rewind(bool toEnd) {
  if (!playing_) return;
  SeekToFrame(toEnd ? clip_->GetFrameCount() - 1 : 0);
}

unsigned CMovieObject::GetFrameWidth() {
  if (!CreateClip()) return 0;
  // With alpha the whole output frame is used, without a crop. UpdateTexture takes offsets of 0 in
  // the same case, so the two choices must stay matched.
  return static_cast<unsigned>(hasAlpha_ ? clip_->GetWidth() : clip_->GetPictureWidth());
}

unsigned CMovieObject::GetFrameHeight() {
  if (!CreateClip()) return 0;
  return static_cast<unsigned>(hasAlpha_ ? clip_->GetHeight() : clip_->GetPictureHeight());
}

void CMovieObject::SeekToFrame(std::int64_t frame) {
  // The clip limits the frame to its own and forgets its end.
  clip_->SeekToFrame(frame);
  sound_.Rejoin();
  WaitForFrame();
  UpdateNow();
}

void CMovieObject::OnPauseChanged() {
  CMovieObjectBase::OnPauseChanged();
  if (!playing_ || !clip_) return;
  if (IsPaused()) {
    // Clock and sound have to halt together, or they would be apart when the object goes on.
    clip_->Pause();
  } else {
    clip_->Play();
  }
}

void CMovieObject::Update(float seconds, SMouseHitContext&) {
  if (!playing_ || !clip_) return;
  if (sound_.Exists() && !skipSyncOnce_) {
    const double clock = clip_->GetTime();
    // With no delay, a clock of 10.0 and a sound 0.1 ahead at 25 frames per second give 252.5,
    // rounded up to frame 253 at 10.12. Truncating would give frame 252 at 10.08, still behind the
    // sound.
    const double ahead = sound_.KeepInStep(clock, soundDelay_);
    // The test for passing time also prevents recursion: SeekToFrame ends in UpdateNow, which
    // enters this method again with 0 seconds.
    if (ahead > 0.0 && seconds != 0.0f) {
      // The picture catches up: to the first frame at or after the sound, so that it
      // does not land behind the sound again and seek once more.
      SeekToFrame(FrameAt(clock + ahead, clip_->GetFps(), true));
      return;
    }
  }
  // The end is tested only when no frame is due, so a frame still waiting is shown first. With
  // neither, the last picture stays.
  if (TheoraVideoFrame* frame = clip_->GetNextFrame()) {
    UpdateTexture(*frame);
    clip_->PopFrame();
  } else if (clip_->IsDone()) {
    OnMovieEnd();
  }
  // The zero-second update made by PlayMovie leaves the flag set. The first timed update clears it
  // here, and the next one reaches KeepInStep, which starts the sound.
  if (skipSyncOnce_ && seconds != 0.0f) skipSyncOnce_ = false;
}

void CMovieObject::UpdateTexture(TheoraVideoFrame& frame) {
  LLE* lle = GetLowLevelEngine();
  int pitch = 0;
  std::uint32_t* pixels = texture_ && lle ? lle->Texture_Lock(texture_, false, 0, 0, 0, 0, &pitch) : nullptr;
  if (!pixels) {
    // Update pops the frame even so: it is skipped, and the texture keeps its earlier picture.
    CLog::Instance().Warning("Movie: Can't lock texture");
    return;
  }
  const int x = hasAlpha_ ? 0 : clip_->GetPictureOffsetX();
  const int y = hasAlpha_ ? 0 : clip_->GetPictureOffsetY();
  const int frameRow = frame.GetStride();
  // The copy is limited by the picture, by what the frame holds beyond the offset, and by the
  // texture's row. All are counted in pixels of 4 bytes, the pitch included.
  const int width = std::min({static_cast<int>(GetFrameWidth()), frame.GetWidth() - x, pitch});
  const int height = std::min({static_cast<int>(GetFrameHeight()), frame.GetHeight() - y,
                               lle->Texture_GetHeight(texture_, false)});
  const std::uint32_t* source = frame.Pixels() + static_cast<std::ptrdiff_t>(y) * frameRow + x;
  if (width > 0 && height > 0) {
    // One block copy is right only when neither side has padding between rows. A picture 640 wide
    // in a texture with a pitch of 1024 goes row by row.
    if (width == pitch && width == frameRow) {
      std::memcpy(pixels, source, static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
    } else {
      for (int row = 0; row < height; ++row) {
        std::memcpy(pixels + static_cast<std::ptrdiff_t>(row) * pitch,
                    source + static_cast<std::ptrdiff_t>(row) * frameRow, static_cast<std::size_t>(width) * 4u);
      }
    }
  }
  lle->Texture_Unlock(texture_);
}

void CMovieObject::OnMovieEnd() {
  if (!cyclic_) {
    FinishPlayback();
    return;
  }
  skipSyncOnce_ = true;
  // Restart also clears the sound's played-out mark; otherwise KeepInStep would leave a sound that
  // ended before the clip silent in the next round.
  sound_.Restart();
  clip_->Restart();
  clip_->Pause();
  clip_->Play();
}

}  // namespace ORN
