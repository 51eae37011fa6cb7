/*
 * Keeps a list of clips and the threads that decode them, both under one mutex. A worker waits for
 * a clip with work, marks it busy, runs one decoding step with the mutex released, then clears the
 * mark and signals. Destroying a clip relies on that mark: the clip leaves the list, and is
 * deleted once it is no longer busy.
 */
#include "System/Video/TheoraVideoManager.h"

#include <algorithm>
#include <memory>

#include "System/Video/TheoraFileDataSource.h"

TheoraVideoManager::TheoraVideoManager(int workerThreads) {
  const int count = std::max(1, workerThreads);
  for (int i = 0; i < count; ++i) workers_.emplace_back([this] { WorkerLoop(); });
}

TheoraVideoManager::~TheoraVideoManager() {
  {
    // Set under the mutex, so a worker that has just tested its wait condition cannot miss the
    // wake-up.
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  WakeWorkers();
  for (std::thread& worker : workers_) worker.join();
  // Only after the joins, as a worker may have been inside DecodeStep until then.
  for (TheoraVideoClip* clip : clips_) delete clip;
}

TheoraVideoClip* TheoraVideoManager::CreateVideoClip(TheoraDataSource* source, TheoraOutputMode mode, int queueSize,
                                                     bool powerOfTwoStride, TheoraAudioSink* sink) {
  if (source == nullptr) {
    TheoraLog("A clip was asked for without a data source.");
    return nullptr;
  }
  return AddClip(std::unique_ptr<TheoraDataSource>(source), mode, queueSize, powerOfTwoStride, sink, std::string());
}

TheoraVideoClip* TheoraVideoManager::CreateVideoClip(const std::string& fileName, TheoraOutputMode mode,
                                                     int queueSize, bool powerOfTwoStride, TheoraAudioSink* sink) {
  auto source = std::make_unique<TheoraFileDataSource>(fileName);
  // Asked before the source is moved away in the call below.
  const std::string error = source->IsOpen() ? std::string() : "the file cannot be opened (" + source->GetError() + ")";
  return AddClip(std::move(source), mode, queueSize, powerOfTwoStride, sink, error);
}

TheoraVideoClip* TheoraVideoManager::AddClip(std::unique_ptr<TheoraDataSource> source, TheoraOutputMode mode,
                                             int queueSize, bool powerOfTwoStride, TheoraAudioSink* sink,
                                             const std::string& sourceError) {
  // The headers are read before the decoding threads can see the clip.
  auto* clip = new TheoraVideoClip(*this, std::move(source), mode, queueSize > 0 ? queueSize : defaultQueueSize_,
                                   powerOfTwoStride, sink, sourceError);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    clips_.push_back(clip);
  }
  WakeWorkers();
  return clip;
}

void TheoraVideoManager::DestroyVideoClip(TheoraVideoClip* clip) {
  if (clip == nullptr) return;
  {
    std::unique_lock<std::mutex> lock(mutex_);
    const auto found = std::find(clips_.begin(), clips_.end(), clip);
    if (found == clips_.end()) return;  // not one of ours, or destroyed before
    // Taken off the list first: the wait releases the mutex, and a worker could otherwise pick the
    // clip again.
    clips_.erase(found);
    progress_.wait(lock, [clip] { return !clip->busy_; });
  }
  delete clip;
}

void TheoraVideoManager::Update(float seconds) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (TheoraVideoClip* clip : clips_) clip->AdvanceClock(seconds);
}

int TheoraVideoManager::GetClipCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<int>(clips_.size());
}

void TheoraVideoManager::WorkerLoop() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    TheoraVideoClip* clip = nullptr;
    work_.wait(lock, [&] { return stopping_ || (clip = PickClip()) != nullptr; });
    // Tested before clip is used, which may still be null when stopping ends the wait.
    if (stopping_) return;
    clip->busy_ = true;
    lock.unlock();
    clip->DecodeStep();
    lock.lock();
    clip->busy_ = false;
    // Wakes all, since threads may be waiting for different clips.
    progress_.notify_all();
  }
}

// The clip with work whose queue is the emptiest; equals take turns.
TheoraVideoClip* TheoraVideoManager::PickClip() {
  TheoraVideoClip* best = nullptr;
  int bestReady = 0;
  const std::size_t count = clips_.size();
  // With 3 clips and nextPick_ at 4, the order is 1, 2, 0. The first of equals wins, so a later
  // start passes the turn on. An empty list never reaches the modulo.
  for (std::size_t i = 0; i < count; ++i) {
    TheoraVideoClip* clip = clips_[(nextPick_ + i) % count];
    if (!clip->NeedsWork()) continue;
    const int ready = clip->ReadyCount();
    if (best == nullptr || ready < bestReady) {
      best = clip;
      bestReady = ready;
    }
  }
  if (best != nullptr) ++nextPick_;
  return best;
}
