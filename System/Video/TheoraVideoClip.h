#pragma once
// A clip of the video manager: its properties, its clock, and the queue of frames that the
// manager's decoding thread fills ahead of the clock. Every operation here belongs to the
// program's thread; the decoding thread works through the clip's private part under the
// manager's lock.
//
// The clock starts running when the clip is made; the manager's Update moves it by the
// frame time times the speed unless it is paused. A frame is due when its time (its
// number / fps) is not later than the clock. Seeks and restarts are requests: the queue is
// emptied at once and no frame is handed out until the decoding thread has reached the
// new place, so nothing decoded before a seek is ever shown after it.

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "System/Video/TheoraAudioSink.h"
#include "System/Video/TheoraClipReader.h"
#include "System/Video/TheoraDataSource.h"
#include "System/Video/TheoraOutputMode.h"
#include "System/Video/TheoraVideoFrame.h"

class TheoraVideoManager;

class TheoraVideoClip {
 public:
  TheoraVideoClip(const TheoraVideoClip&) = delete;
  TheoraVideoClip& operator=(const TheoraVideoClip&) = delete;

  // The data source's description.
  const std::string& GetName() const { return name_; }
  // A clip whose headers could not be read never yields a frame; it is done at once.
  bool IsFailed() const { return failed_; }
  const std::string& GetError() const { return error_; }

  TheoraOutputMode GetOutputMode() const { return mode_; }
  bool HasAlpha() const { return mode_ == TH_OUTPUT_BGRA_SIDE_BY_SIDE; }
  int GetCodedWidth() const { return info_.region.codedWidth; }
  int GetCodedHeight() const { return info_.region.codedHeight; }
  int GetPictureWidth() const { return info_.region.width; }
  int GetPictureHeight() const { return info_.region.height; }
  int GetPictureOffsetX() const { return info_.region.x; }
  int GetPictureOffsetY() const { return info_.region.y; }
  // The frames delivered: half the coded width with alpha, else the coded width; the
  // coded height.
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  int GetStride() const { return stride_; }
  std::int64_t GetFrameCount() const { return info_.frameCount; }
  double GetFps() const { return info_.fps; }
  double GetDuration() const { return info_.duration; }
  bool HasAudio() const { return info_.hasAudio; }
  int GetAudioChannels() const { return info_.audioChannels; }
  int GetAudioRate() const { return info_.audioRate; }
  int GetQueueSize() const { return static_cast<int>(slots_.size()); }

  // The clock.
  double GetTime() const;
  void Pause();
  void Play();
  bool IsPaused() const;
  float GetSpeed() const;
  void SetSpeed(float speed);

  // Frames decoded and not yet shown.
  int GetReadyFrameCount() const;
  // Drops every ready frame.
  void ClearFrameQueue();
  // The first ready frame that is due, or null (always null while a seek is pending).
  // Frames late by more than one frame's duration are dropped first, as long as another
  // ready frame follows. The frame stays valid until PopFrame, ClearFrameQueue, a seek or
  // a restart.
  TheoraVideoFrame* GetNextFrame();
  // Removes the frame that GetNextFrame handed out, counted as displayed.
  void PopFrame();

  // Asks for the frame (clamped to the clip) to come next: the queue is emptied, the end
  // of the stream forgotten and the clock set to the frame's time.
  void SeekToFrame(std::int64_t frame);
  void SeekToTime(double seconds);
  bool HasPendingSeek() const;
  // The clip from its first frame with the clock at 0: a seek to frame 0.
  void Restart();
  // The end of the stream was reached and every decoded frame has been taken.
  bool IsDone() const;
  bool IsEndOfStream() const;
  // Blocks until no seek is pending and a frame is ready (true), or until that cannot
  // happen any more (a failed clip, or the end without a frame) or the time runs out
  // (false, with a log line).
  bool WaitForFrame(double timeoutSeconds);

  std::int64_t GetDisplayedFrameCount() const;
  std::int64_t GetDroppedFrameCount() const;

 private:
  friend class TheoraVideoManager;

  enum class ESlot { Free, Decoding, Ready };
  struct SSlot {
    SSlot(TheoraVideoClip* clip, int width, int height, int stride) : frame(clip, width, height, stride) {}
    TheoraVideoFrame frame;
    ESlot state = ESlot::Free;
    std::uint64_t order = 0;  // frames are shown in the order they were decoded
  };

  TheoraVideoClip(TheoraVideoManager& manager, std::unique_ptr<TheoraDataSource> source, TheoraOutputMode mode,
                  int queueSize, bool powerOfTwoStride, TheoraAudioSink* sink, const std::string& sourceError);
  ~TheoraVideoClip();

  // Under the manager's lock.
  bool NeedsWork() const;
  void AdvanceClock(float seconds);
  SSlot* OldestReady() const;
  int ReadyCount() const;
  SSlot* FreeSlot() const;
  void DropReady();
  // On the decoding thread, without the lock: one seek or one frame.
  void DecodeStep();
  bool DecodeFrame(SSlot* slot, std::int64_t* number, bool* ended);

  TheoraVideoManager& manager_;
  std::mutex& mutex_;
  std::unique_ptr<TheoraDataSource> source_;
  TheoraClipReader reader_;
  std::string name_;
  TheoraOutputMode mode_;
  TheoraClipInfo info_;
  bool failed_ = false;
  std::string error_;
  int width_ = 0;
  int height_ = 0;
  int stride_ = 0;
  std::vector<std::unique_ptr<SSlot>> slots_;
  int refusedPackets_ = 0;  // worker only

  // Shared, under the manager's lock.
  double time_ = 0.0;
  float speed_ = 1.0f;
  bool paused_ = false;
  bool seekPending_ = false;
  std::int64_t seekTarget_ = 0;
  std::uint64_t generation_ = 0;  // moves with every seek; work begun before one is thrown away
  bool endOfStream_ = false;
  bool busy_ = false;  // the decoding thread is working on the clip
  std::uint64_t nextOrder_ = 0;
  std::int64_t displayed_ = 0;
  std::int64_t dropped_ = 0;
};
