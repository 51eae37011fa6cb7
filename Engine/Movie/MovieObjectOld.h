#pragma once
// A scene object that plays an Ogg Theora clip without the video kit's thread: it reads
// and decodes the clip itself on the main thread, inside its update, with a clock of its
// own (see "Engine/Movie/MovieDecoder.h"); the frame the clock has reached is converted
// into its texture (and, for a clip with alpha, through a second texture into the
// first's opacity). A separate sound file plays in step with the clock. Scripts make it
// with "CreateMovieObjectOld" and drive it as "CMovieObjectOld", with the methods of
// "CMovieObject".
//
// A clip that cannot be opened or holds no Theora stream is reported with a warning and
// does not start.

#include <filesystem>
#include <string>

#include "Engine/Movie/MovieDecoder.h"
#include "Engine/Movie/MovieObjectBase.h"

namespace ORN {

class CMovieObjectOld : public CMovieObjectBase {
 public:
  CMovieObjectOld(const std::filesystem::path& videoPath, const std::filesystem::path& soundPath, bool hasAlpha);
  ~CMovieObjectOld() override;
  void Update(float seconds, SMouseHitContext& context) override;

  // Constructs one and registers it with the object manager as a top-level object.
  static CMovieObjectOld* Create(const std::string& videoPath, const std::string& soundPath, bool hasAlpha);

  void PlayMovie() override;
  void StopMovie() override;
  void SetVideoSpeed(float speed) override { decoder_.SetSpeed(speed); }
  float GetVideoSpeed() override { return decoder_.GetSpeed(); }
  double GetDuration() override { return decoder_.GetDuration(); }
  double GetPlayingTime() override { return decoder_.GetPlayingTime(); }
  float GetCurrentTime() override { return decoder_.GetClock(); }
  // An earlier time starts the clip again from its beginning (playing it even when it
  // was stopped); then the clock takes the time and the frame of that time is shown.
  void SetCurrentTime(float seconds) override;
  void Rewind(bool toEnd) override;
  unsigned GetFrameWidth() override { return decoder_.GetFrameWidth(); }
  unsigned GetFrameHeight() override { return decoder_.GetFrameHeight(); }

  lleTexture GetAlphaTexture() const { return alphaTexture_; }

  static void RegisterScriptApi(lua_State* L);

 private:
  // Releases the sound and everything of the playback; the last picture stays.
  void CloseMovie();
  void CreateTextures();
  void WriteFrame(const SMovieFrame& frame);
  void OnMovieEnd();

  CMovieDecoder decoder_;
  lleTexture alphaTexture_ = nullptr;  // with alpha: the opacity half of the picture
};

}  // namespace ORN
