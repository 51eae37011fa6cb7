/*
 * Holds the parts of a movie object that do not depend on how frames are decoded. A subclass calls
 * LoadSound and CreateSprite when playback starts, fills texture_ during its Update, and calls
 * FinishPlayback when a clip that does not loop ends. Render draws whatever texture_ holds,
 * playing or not. The sprite exists only over a live texture, a pairing that CreateSprite and
 * ReleaseResources keep.
 */
#include "Engine/Movie/MovieObjectBase.h"

#include <algorithm>

#include "Audio/AudioManager.h"
#include "Engine/LowLevelEngine.h"
#include "Engine/Movie/MovieServices.h"
#include "Helpers/FileExistence.h"
#include "Helpers/FileSystemWrappers.h"
#include "Helpers/PathText.h"
#include "Log/ErrorReport.h"
#include "Scripting/ScriptHandler.h"
#include "lle/lle.h"
#include "lle/lleSprite.h"

namespace ORN {
namespace {

constexpr float kPi = 3.1415927f;

float CategoryGain(const CAudioManager& audio, EVolumeCategory category) {
  const SVolumeCategory& values = audio.GetCategory(category);
  return values.target * values.ratio;
}

}  // namespace

CMovieObjectBase::CMovieObjectBase(const std::filesystem::path& videoPath, const std::filesystem::path& soundPath,
                                   bool hasAlpha)
    : videoPath_(videoPath), soundPath_(soundPath), hasAlpha_(hasAlpha) {
  name_ = GetVideoPath();
  if (!FS::IsFileExists(videoPath_)) ORN_REPORT_ERROR(GetVideoPath() + " - video file doesn't exists.");
  // Also true for a file found nowhere, so a missing clip takes the packed route.
  videoNotOnDisk_ = !FS::IsRegularFile(videoPath_);
  if (!soundPath_.empty()) {
    if (!FS::IsFileExists(soundPath_)) ORN_REPORT_ERROR(GetSoundPath() + " - sound file doesn't exists.");
    soundNotOnDisk_ = !FS::IsRegularFile(soundPath_);
  }
}

CMovieObjectBase::~CMovieObjectBase() {
  sound_.Release();
  ReleaseResources();
}

std::string CMovieObjectBase::GetVideoPath() const { return FS::ToGenericAnsi(videoPath_); }

std::string CMovieObjectBase::GetSoundPath() const { return FS::ToGenericAnsi(soundPath_); }

void CMovieObjectBase::SetEndAction(lua_State* L, const std::string& functionName) {
  endAction_ = std::make_unique<SScriptHandler>(L, functionName);
}

void CMovieObjectBase::SetEndAction(lua_State* L, const std::string& functionName, const CLuaRef& object) {
  endAction_ = std::make_unique<SScriptHandler>(L, functionName, object);
}

void CMovieObjectBase::OnPauseChanged() {
  CObject::OnPauseChanged();
  if (!playing_) return;
  if (IsPaused()) {
    sound_.Pause();
  } else {
    sound_.Resume();
  }
}

void CMovieObjectBase::LoadSound(ESoundGain rule) {
  // Released before the checks, so that an early return leaves no earlier sound behind.
  sound_.Release();
  const CAudioManager* audio = GetMovieAudioManager();
  if (soundPath_.empty() || !audio || !audio->IsAudioDevicePresent()) return;
  const float sound = CategoryGain(*audio, EVolumeCategory::Sound);
  const float music = CategoryGain(*audio, EVolumeCategory::Music);
  // With Sound at 0.8 times 0.5 and Music at 0.6 times 1, the gains are 0.4 and 0.6: Louder gives
  // 0.6, Mean 0.5.
  const float gain = rule == ESoundGain::Louder ? std::max(sound, music) : (sound + music) * 0.5f;
  std::string refusal;
  // Loading does not start the sound; KeepInStep does that from a later update.
  if (sound_.Load(soundPath_, soundNotOnDisk_, gain, &refusal)) return;
  ORN_REPORT_ERROR(GetVideoPath() + " - movie plays without sound: " + GetSoundPath() +
                   (refusal.empty() ? " can't be opened." : " - " + refusal + "."));
}

void CMovieObjectBase::CreateSprite(unsigned width, unsigned height) {
  ReleaseResources();
  if (width == 0 || height == 0) return;
  LLE* lle = GetLowLevelEngine();
  texture_ = lle ? lle->Texture_Create(static_cast<int>(width), static_cast<int>(height)) : nullptr;
  if (!texture_) return;
  sprite_ = std::make_unique<lleSprite>(texture_, 0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
  // Integer halves keep the hot spot on a whole pixel: a width of 641 gives 320.
  sprite_->SetHotSpot(static_cast<float>(width / 2), static_cast<float>(height / 2));
}

void CMovieObjectBase::ReleaseResources() {
  // The sprite draws from the texture, so it goes first.
  sprite_.reset();
  if (texture_) {
    if (LLE* lle = GetLowLevelEngine()) lle->Texture_Free(texture_);
    texture_ = nullptr;
  }
}

void CMovieObjectBase::Render() {
  if (!sprite_) return;
  const float scaleX = GetScreenScaleX();
  const float scaleY = GetScreenScaleY();
  // The sprite would take a vertical scale of 0 for "as wide": a flat movie is not drawn.
  if (scaleX == 0.0f || scaleY == 0.0f) return;
  const float opacity = std::clamp(GetScreenOpacity(), 0.0f, 1.0f);
  // The clamp keeps the product within the top byte. An opacity of 0.5 gives 127, so the colour is
  // 0x7FFFFFFF: white, with only the alpha changed.
  sprite_->SetAllColors(static_cast<std::uint32_t>(opacity * 255.0f) << 24 | 0xFFFFFFu);
  sprite_->RenderEx(GetScreenX(), GetScreenY(), GetScreenAngle() * kPi / 180.0f, scaleX, scaleY);
}

void CMovieObjectBase::UpdateNow() {
  UpdateEffectors(0.0f);
  SMouseHitContext context;
  Update(0.0f, context);
}

void CMovieObjectBase::FinishPlayback() {
  if (destroysOnEnd_) {
    Destroy();
  } else {
    StopMovie();
  }
  // Runs last, so after a stop the action can call PlayMovie, which would return at once while
  // playing_ was still set. After Destroy, the call still reads endAction_ and hands this object
  // to Lua, so the object must outlive Destroy until the call returns.
  CallEndAction();
}

}  // namespace ORN
