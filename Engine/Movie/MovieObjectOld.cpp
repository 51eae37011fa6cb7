/*
 * Plays a clip by decoding inside Update: the decoder's clock advances, is corrected against the
 * sound, and SelectFrame hands the due frame to WriteFrame for conversion into the texture.
 * PlayMovie opens the decoder and the sound, and CloseMovie shuts both. Going back in time is
 * therefore a stop and a new start, while going forward only moves the clock.
 */
#include "Engine/Movie/MovieObjectOld.h"

#include <cmath>

#include "Engine/LowLevelEngine.h"
#include "Engine/Movie/MovieTextureWriter.h"
#include "Engine/Object/ObjectManager.h"
#include "Helpers/PathText.h"
#include "lle/lle.h"

namespace ORN {

// The base is constructed first, so videoNotOnDisk_ is already set when decoder_ receives it.
CMovieObjectOld::CMovieObjectOld(const std::filesystem::path& videoPath, const std::filesystem::path& soundPath,
                                 bool hasAlpha)
    : CMovieObjectBase(videoPath, soundPath, hasAlpha), decoder_(videoPath, videoNotOnDisk_, hasAlpha) {}

CMovieObjectOld::~CMovieObjectOld() {
  if (playing_) CloseMovie();
  if (alphaTexture_) {
    if (LLE* lle = GetLowLevelEngine()) lle->Texture_Free(alphaTexture_);
    alphaTexture_ = nullptr;
  }
}

CMovieObjectOld* CMovieObjectOld::Create(const std::string& videoPath, const std::string& soundPath,
                                         bool hasAlpha) {
  auto* movie = new CMovieObjectOld(FS::FromAnsi(videoPath), FS::FromAnsi(soundPath), hasAlpha);
  if (CObjectManager* manager = CObjectManager::Instance()) manager->AddObject(movie);
  return movie;
}

void CMovieObjectOld::PlayMovie() {
  if (playing_) return;
  // A failed open leaves playing_ false, so a later call tries again.
  if (!decoder_.Open()) return;
  playing_ = true;
  LoadSound(ESoundGain::Mean);
  CreateTextures();
  UpdateNow();
}

void CMovieObjectOld::StopMovie() {
  if (!playing_) return;
  CloseMovie();
  playing_ = false;
}

void CMovieObjectOld::CloseMovie() {
  sound_.Release();
  decoder_.Close();
}

void CMovieObjectOld::CreateTextures() {
  const unsigned width = decoder_.GetFrameWidth();
  const unsigned height = decoder_.GetFrameHeight();
  CreateSprite(width, height);
  LLE* lle = GetLowLevelEngine();
  if (!hasAlpha_ || !lle) return;
  // CreateSprite replaces only texture_, so the opacity texture of an earlier playback is freed
  // here.
  if (alphaTexture_) lle->Texture_Free(alphaTexture_);
  alphaTexture_ = texture_ ? lle->Texture_Create(static_cast<int>(width), static_cast<int>(height)) : nullptr;
}

void CMovieObjectOld::SetCurrentTime(float seconds) {
  // NaN and infinity count as 0, so the clock is never set to either from here.
  if (!std::isfinite(seconds)) seconds = 0.0f;
  if (decoder_.GetClock() > seconds) {
    StopMovie();
    PlayMovie();
  }
  decoder_.SetClock(seconds);
  sound_.Rejoin();
  UpdateNow();
}

void CMovieObjectOld::Rewind(bool toEnd) {
  if (!playing_) return;
  SetCurrentTime(toEnd ? static_cast<float>(GetDuration()) : 0.0f);
}

void CMovieObjectOld::Update(float seconds, SMouseHitContext&) {
  if (!playing_) return;
  decoder_.AdvanceClock(seconds);
  if (sound_.Exists() && !decoder_.IsFirstUpdate()) {
    const double clock = decoder_.GetClock();
    const double ahead = sound_.KeepInStep(clock, soundDelay_);
    // Moving the clock is enough here: at 10.0 with the sound 0.1 ahead it becomes 10.1, and
    // SelectFrame below works from that in the same update.
    if (ahead > 0.0) decoder_.SetClock(static_cast<float>(clock + ahead));
  }
  if (decoder_.SelectFrame([this](const SMovieFrame& frame) { WriteFrame(frame); }) == CMovieDecoder::EStep::Ended) {
    OnMovieEnd();
  }
}

void CMovieObjectOld::WriteFrame(const SMovieFrame& frame) {
  // A frame without pixels leaves the previous picture in the texture.
  if (!frame.data) return;
  if (hasAlpha_) {
    WriteMovieFrameWithAlpha(frame.data->data(), decoder_.GetRegion(), texture_, alphaTexture_);
  } else {
    WriteMovieFrame(frame.data->data(), decoder_.GetRegion(), texture_);
  }
}

void CMovieObjectOld::OnMovieEnd() {
  if (!cyclic_) {
    FinishPlayback();
    return;
  }
  // Decoder and sound both return to their beginning, so the next comparison does not find them a
  // whole clip apart.
  decoder_.Rewind();
  sound_.Restart();
}

}  // namespace ORN
