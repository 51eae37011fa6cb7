#pragma once
// A clip played on the calling thread with a clock of its own: the decoding part of the
// self-decoding movie. One decoded frame waits ahead in a pool of one chunk; each update
// the clock names the frame to show, the frames before it are decoded without output, and
// the chosen one goes to the caller's writer as packed Y'CbCr words. The clip is read
// from the disk, or, when it is not there, once from the packs into memory.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>

#include "Engine/Movie/MovieFramePool.h"
#include "System/Video/TheoraClipReader.h"
#include "System/Video/TheoraDataSource.h"

namespace ORN {

class CVideoPackedFileBuffer;

// duration / speed; at a speed of 0 the end never comes: infinity.
double MoviePlayingTime(double duration, float speed);

class CMovieDecoder {
 public:
  enum class EStep {
    Playing,
    Ended,  // the last frame was shown and the clock went past it
  };
  using FrameWriter = std::function<void(const SMovieFrame& frame)>;

  CMovieDecoder(std::filesystem::path videoPath, bool notOnDisk, bool hasAlpha);
  ~CMovieDecoder();
  CMovieDecoder(const CMovieDecoder&) = delete;
  CMovieDecoder& operator=(const CMovieDecoder&) = delete;

  // The clip's length and the size of its textures: the picture region widened to even
  // bounds, half as wide with alpha. Read from the clip while any of them is unknown.
  double GetDuration();
  unsigned GetFrameWidth();
  unsigned GetFrameHeight();
  void ReadMovieInfo();

  // Opens the clip from its first byte, resets the clock and the counters and decodes the
  // first frame. False, with a warning in the log, when the clip cannot be played.
  bool Open();
  // Releases the frames, the pool, the decoder and the data source; a clip read from the
  // packs stays in memory.
  void Close();
  bool IsOpen() const { return reader_ != nullptr; }
  // The coded frame and picture region of the open clip.
  const TheoraPictureRegion& GetRegion() const { return region_; }

  float GetClock() const { return clock_; }
  void SetClock(float seconds) { clock_ = seconds; }
  float GetSpeed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }
  double GetPlayingTime() { return MoviePlayingTime(GetDuration(), speed_); }
  // The first update after opening or rewinding neither moves the clock nor chooses
  // anything but the frame at the clock.
  bool IsFirstUpdate() const { return firstUpdate_; }
  // The clock moves by speed x seconds, except in the first update.
  void AdvanceClock(float seconds);
  // Shows (through the writer) the frame that the clock has reached, when it has not been
  // shown yet; frames passed over are dropped, and the next one is decoded ahead.
  EStep SelectFrame(const FrameWriter& write);
  // Back to the first frame for a loop: clock and counters 0, first update again.
  void Rewind();

  std::size_t GetQueuedFrameCount() const { return frames_.size(); }
  const CMovieFramePool& GetPool() const { return pool_; }

 private:
  bool OpenSource();
  void CloseSource();
  void DecodeAhead(bool* ended);
  void DecodeAndQueue();
  SMovieFrame DecodeFrame(TheoraClipReader::EPacket result, std::int64_t number);
  void Show(const FrameWriter& write);
  void DropFront();

  std::filesystem::path videoPath_;
  bool notOnDisk_;
  bool hasAlpha_;
  double duration_ = 0.0;
  unsigned frameWidth_ = 0;
  unsigned frameHeight_ = 0;

  std::unique_ptr<CVideoPackedFileBuffer> memory_;  // kept for the decoder's life
  std::unique_ptr<TheoraDataSource> file_;
  TheoraDataSource* source_ = nullptr;
  std::unique_ptr<TheoraClipReader> reader_;  // goes before the bytes it reads
  TheoraPictureRegion region_;
  int fpsNumerator_ = 1;
  int fpsDenominator_ = 1;

  CMovieFramePool pool_;
  std::deque<SMovieFrame> frames_;
  bool endOfStream_ = true;
  float clock_ = 0.0f;
  float speed_ = 1.0f;
  std::uint32_t targetFrameIndex_ = 0;
  bool firstUpdate_ = true;
};

}  // namespace ORN
