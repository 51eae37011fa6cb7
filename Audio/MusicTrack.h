#pragma once
// A music track: scaled by the Music category, fading by default, looping unless the
// audio manager's "PlayMusic" switched the loop off, and then reporting its end once.

#include "Audio/Track.h"

namespace ORN {

class CMusicTrack : public CTrack {
 public:
  CMusicTrack(CAudioManager& manager, const std::string& name, std::unique_ptr<sf::Music> music,
              std::unique_ptr<CAudioPackedFileBuffer> buffer);

  void Play() override;
  // The end of the next play is reported to the manager's music-finished callback.
  void SetNotifyFinished(bool notify) { notifyFinished_ = notify; }
  bool IsNotifyFinished() const { return notifyFinished_; }
  // Loop switch of the stream; "PlayMusic" turns it off after the play.
  void SetLoop(bool loop) { SetLooping(loop); }

 protected:
  void Update(float dt) override;
  void ApplyVolume() override;
  void ClearAfterPlay() override { notifyFinished_ = false; }

 private:
  bool notifyFinished_ = false;
};

}  // namespace ORN
