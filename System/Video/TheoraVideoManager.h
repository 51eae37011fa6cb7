#pragma once
// The video kit's manager: makes and destroys clips, runs the decoding threads (the engine
// uses one) that keep every clip's frame queue filled ahead of its clock, and moves the
// clocks once per frame.

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "System/Video/TheoraAudioSink.h"
#include "System/Video/TheoraDataSource.h"
#include "System/Video/TheoraLog.h"
#include "System/Video/TheoraOutputMode.h"
#include "System/Video/TheoraVideoClip.h"

class TheoraVideoManager {
 public:
  static constexpr int kDefaultQueueSize = 8;

  explicit TheoraVideoManager(int workerThreads = 1);
  // Stops the decoding threads and destroys the clips still there.
  ~TheoraVideoManager();
  TheoraVideoManager(const TheoraVideoManager&) = delete;
  TheoraVideoManager& operator=(const TheoraVideoManager&) = delete;

  // A new clip over the data source, which it owns from now on (null gives null). The
  // headers are read here, so the clip's properties are known at once; a clip that cannot
  // be read is still made, failed and logged. queueSize 0 means the default; with
  // powerOfTwoStride the frames' rows are padded to a power of two. The sound of a clip
  // that carries one goes to the sink (not owned), if any.
  TheoraVideoClip* CreateVideoClip(TheoraDataSource* source, TheoraOutputMode mode, int queueSize = 0,
                                   bool powerOfTwoStride = false, TheoraAudioSink* sink = nullptr);
  // The same over a file (8-bit path in the engine's code page).
  TheoraVideoClip* CreateVideoClip(const std::string& fileName, TheoraOutputMode mode, int queueSize = 0,
                                   bool powerOfTwoStride = false, TheoraAudioSink* sink = nullptr);
  // Waits until no decoding thread works on the clip, then deletes it and its data source.
  void DestroyVideoClip(TheoraVideoClip* clip);

  // Moves the clock of every clip that is not paused by seconds times its speed.
  void Update(float seconds);

  int GetWorkerThreadCount() const { return static_cast<int>(workers_.size()); }
  int GetDefaultQueueSize() const { return defaultQueueSize_; }
  void SetDefaultQueueSize(int frames) { defaultQueueSize_ = frames > 0 ? frames : kDefaultQueueSize; }
  int GetClipCount() const;

  static void SetLogFunction(TheoraLogFunction function) { TheoraSetLogFunction(function); }

 private:
  friend class TheoraVideoClip;

  TheoraVideoClip* AddClip(std::unique_ptr<TheoraDataSource> source, TheoraOutputMode mode, int queueSize,
                           bool powerOfTwoStride, TheoraAudioSink* sink, const std::string& sourceError);
  void WorkerLoop();
  TheoraVideoClip* PickClip();
  void WakeWorkers() { work_.notify_all(); }

  mutable std::mutex mutex_;          // guards the clip list and every clip's shared state
  std::condition_variable work_;      // a clip has work for the decoding threads
  std::condition_variable progress_;  // a decoding thread has finished a step
  std::vector<TheoraVideoClip*> clips_;
  std::vector<std::thread> workers_;
  bool stopping_ = false;
  std::size_t nextPick_ = 0;
  int defaultQueueSize_ = kDefaultQueueSize;
};
