/*
 * Plays a clip through a fixed set of frame slots shared by the program's thread and a decoding
 * thread. DecodeStep claims a free slot, decodes into it without the lock and marks it ready;
 * GetNextFrame picks the oldest ready frame by the clock, and PopFrame frees its slot. A seek only
 * records a request and raises the generation, so the next DecodeStep moves the reader and stale
 * work is discarded. The manager's mutex guards the slot states, the clock and the seek fields.
 */
#include "System/Video/TheoraVideoClip.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "System/Video/TheoraLog.h"
#include "System/Video/TheoraPictureConverter.h"
#include "System/Video/TheoraVideoManager.h"

namespace {

// Sums of frame times carry rounding; a frame this close to the clock counts as due.
constexpr double kTimeTolerance = 1e-6;
// Damaged packets of one clip written to the log; the rest are passed over quietly.
constexpr int kLoggedRefusals = 3;

// 640 gives 1024, since doubling stops at the first power that is not smaller; values of 1 or less
// give 1.
int PowerOfTwoAtLeast(int value) {
  int result = 1;
  while (result < value) result *= 2;
  return result;
}

}  // namespace

// source_ must be initialised before reader_ and name_, which use it; the order of declaration in
// the class ensures this. Any mode other than side by side becomes TH_OUTPUT_BGRX.
TheoraVideoClip::TheoraVideoClip(TheoraVideoManager& manager, std::unique_ptr<TheoraDataSource> source,
                                 TheoraOutputMode mode, int queueSize, bool powerOfTwoStride, TheoraAudioSink* sink,
                                 const std::string& sourceError)
    : manager_(manager),
      mutex_(manager.mutex_),
      source_(std::move(source)),
      reader_(*source_),
      name_(source_->Repr()),
      mode_(mode == TH_OUTPUT_BGRA_SIDE_BY_SIDE ? mode : TH_OUTPUT_BGRX) {
  reader_.SetAudioSink(sink);
  if (!sourceError.empty()) {
    error_ = sourceError;
  } else if (reader_.Open(&error_)) {
    info_ = reader_.Info();
  }
  // A failed clip gets no slots, and its info_ keeps the default fps of 0, which is why
  // SeekToFrame returns before dividing by it.
  if (!error_.empty()) {
    failed_ = true;
    endOfStream_ = true;
    TheoraLog(name_ + ": " + error_ + ".");
    return;
  }
  width_ = TheoraOutputWidth(mode_, info_.region);
  height_ = TheoraOutputHeight(mode_, info_.region);
  stride_ = powerOfTwoStride ? PowerOfTwoAtLeast(width_) : width_;
  for (int i = 0; i < std::max(1, queueSize); ++i) slots_.push_back(std::make_unique<SSlot>(this, width_, height_, stride_));
  TheoraLog(name_ + ": " + std::to_string(info_.region.codedWidth) + "x" + std::to_string(info_.region.codedHeight) +
            ", " + std::to_string(info_.frameCount) + " frames at " + std::to_string(info_.fps) + " per second" +
            (info_.hasAudio ? ", with sound" : "") + ".");
}

TheoraVideoClip::~TheoraVideoClip() = default;

double TheoraVideoClip::GetTime() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return time_;
}

void TheoraVideoClip::Pause() {
  std::lock_guard<std::mutex> lock(mutex_);
  paused_ = true;
}

void TheoraVideoClip::Play() {
  std::lock_guard<std::mutex> lock(mutex_);
  paused_ = false;
}

bool TheoraVideoClip::IsPaused() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return paused_;
}

float TheoraVideoClip::GetSpeed() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return speed_;
}

void TheoraVideoClip::SetSpeed(float speed) {
  std::lock_guard<std::mutex> lock(mutex_);
  speed_ = speed;
}

void TheoraVideoClip::AdvanceClock(float seconds) {
  if (paused_) return;
  time_ += static_cast<double>(seconds) * static_cast<double>(speed_);
  // The negated comparison also catches a not-a-number clock and sets it to 0.
  if (!(time_ >= 0.0)) time_ = 0.0;  // a clock running backwards stops at the start
}

int TheoraVideoClip::GetReadyFrameCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return ReadyCount();
}

int TheoraVideoClip::ReadyCount() const {
  return static_cast<int>(
      std::count_if(slots_.begin(), slots_.end(), [](const auto& slot) { return slot->state == ESlot::Ready; }));
}

TheoraVideoClip::SSlot* TheoraVideoClip::OldestReady() const {
  SSlot* oldest = nullptr;
  for (const auto& slot : slots_) {
    if (slot->state == ESlot::Ready && (oldest == nullptr || slot->order < oldest->order)) oldest = slot.get();
  }
  return oldest;
}

TheoraVideoClip::SSlot* TheoraVideoClip::FreeSlot() const {
  for (const auto& slot : slots_) {
    if (slot->state == ESlot::Free) return slot.get();
  }
  return nullptr;
}

// Leaves a slot in the Decoding state alone, since the decoding thread writes its pixels without
// the lock.
void TheoraVideoClip::DropReady() {
  for (const auto& slot : slots_) {
    if (slot->state == ESlot::Ready) slot->state = ESlot::Free;
  }
}

void TheoraVideoClip::ClearFrameQueue() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The generation stays as it is, so a frame being decoded at this moment still becomes ready
    // afterwards.
    DropReady();
  }
  manager_.WakeWorkers();
}

TheoraVideoFrame* TheoraVideoClip::GetNextFrame() {
  TheoraVideoFrame* due = nullptr;
  bool dropped = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (seekPending_) return nullptr;
    const double frameDuration = 1.0 / info_.fps;
    SSlot* front = OldestReady();
    // At 25 fps with the clock at 0.10 and frames ready for 0.00, 0.04 and 0.08, the first two are
    // more than 0.04 late and are dropped; 0.08 is returned. Requiring two ready frames keeps the
    // last one showable however late it is.
    while (front != nullptr && ReadyCount() >= 2 &&
           time_ - front->frame.GetTimeToDisplay() > frameDuration + kTimeTolerance) {
      front->state = ESlot::Free;
      ++dropped_;
      dropped = true;
      front = OldestReady();
    }
    if (front != nullptr && front->frame.GetTimeToDisplay() <= time_ + kTimeTolerance) due = &front->frame;
  }
  if (dropped) manager_.WakeWorkers();
  // The slot stays Ready after the lock is released and DecodeStep claims only Free slots, so the
  // pixels do not change while the caller reads them.
  return due;
}

void TheoraVideoClip::PopFrame() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Later frames get higher order numbers, so the oldest ready slot is still the one
    // GetNextFrame returned.
    SSlot* front = OldestReady();
    if (front == nullptr) return;
    front->state = ESlot::Free;
    ++displayed_;
  }
  manager_.WakeWorkers();
}

void TheoraVideoClip::SeekToFrame(std::int64_t frame) {
  if (failed_) return;
  frame = std::clamp<std::int64_t>(frame, 0, std::max<std::int64_t>(info_.frameCount - 1, 0));
  {
    std::lock_guard<std::mutex> lock(mutex_);
    seekPending_ = true;
    seekTarget_ = frame;
    // DropReady cannot reach a frame still being decoded; the changed generation makes DecodeStep
    // discard it.
    ++generation_;
    DropReady();
    endOfStream_ = false;
    time_ = static_cast<double>(frame) / info_.fps;
  }
  manager_.WakeWorkers();
}

void TheoraVideoClip::SeekToTime(double seconds) {
  // At 25 fps, 1.5 seconds gives floor(37.5), frame 37. The cap below keeps the conversion to an
  // integer in range even for infinity, and SeekToFrame then clamps to the last frame.
  const double frame = std::floor(seconds * info_.fps);
  // Not-a-number and times before the start go to the first frame.
  SeekToFrame(frame > 0.0 ? static_cast<std::int64_t>(std::min(frame, 9.0e15)) : 0);
}

void TheoraVideoClip::Restart() { SeekToFrame(0); }

bool TheoraVideoClip::HasPendingSeek() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return seekPending_;
}

bool TheoraVideoClip::IsDone() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return endOfStream_ && !seekPending_ && ReadyCount() == 0;
}

bool TheoraVideoClip::IsEndOfStream() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return endOfStream_;
}

bool TheoraVideoClip::WaitForFrame(double timeoutSeconds) {
  if (failed_) return false;
  // One fixed deadline for the whole wait, so wake-ups that bring no frame do not extend it. An
  // infinite or not-a-number timeout counts as 0.
  const auto deadline =
      std::chrono::steady_clock::now() +
      std::chrono::duration_cast<std::chrono::steady_clock::duration>(
          std::chrono::duration<double>(std::isfinite(timeoutSeconds) ? std::clamp(timeoutSeconds, 0.0, 3600.0) : 0.0));
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    if (!seekPending_ && ReadyCount() > 0) return true;
    if (!seekPending_ && endOfStream_) {
      // The lock is released before logging, because the installed log function may call back into
      // methods that take the same mutex.
      lock.unlock();
      TheoraLog(name_ + ": the clip ended without a frame to show.");
      return false;
    }
    if (manager_.progress_.wait_until(lock, deadline) == std::cv_status::timeout) {
      if (!seekPending_ && ReadyCount() > 0) return true;
      lock.unlock();
      TheoraLog(name_ + ": no frame was decoded in " + std::to_string(timeoutSeconds) + " seconds.");
      return false;
    }
  }
}

std::int64_t TheoraVideoClip::GetDisplayedFrameCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return displayed_;
}

std::int64_t TheoraVideoClip::GetDroppedFrameCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return dropped_;
}

// A pending seek is work even after the end of the stream, since it can make frames available
// again.
bool TheoraVideoClip::NeedsWork() const {
  return !failed_ && !busy_ && (seekPending_ || (!endOfStream_ && FreeSlot() != nullptr));
}

void TheoraVideoClip::DecodeStep() {
  bool seek;
  std::int64_t target;
  std::uint64_t generation;
  SSlot* slot;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    seek = seekPending_;
    target = seekTarget_;
    generation = generation_;
    slot = (seek || !endOfStream_) ? FreeSlot() : nullptr;
    if (slot == nullptr) return;
    slot->state = ESlot::Decoding;
  }
  // A seek to a frame the clip does not have counts as the end of the stream, and nothing is
  // decoded.
  bool ended = seek && !reader_.SeekToFrame(target);
  std::int64_t number = 0;
  const bool produced = !ended && DecodeFrame(slot, &number, &ended);
  std::lock_guard<std::mutex> lock(mutex_);
  // A seek or restart asked for meanwhile makes this work stale: it is thrown away.
  const bool current = generation == generation_;
  slot->state = ESlot::Free;
  // seekPending_ stays set here, so the next step carries out the newer seek; clearing it would
  // lose that request.
  if (!current) return;
  if (produced) {
    slot->state = ESlot::Ready;
    slot->order = nextOrder_++;
    slot->frame.SetPlace(number, static_cast<double>(number) / info_.fps);
  }
  if (seek) seekPending_ = false;
  if (ended) endOfStream_ = true;
}

// Passes over refused packets until one gives a picture or the stream ends. A duplicate is
// converted again, because this slot may hold the pixels of some older frame.
bool TheoraVideoClip::DecodeFrame(SSlot* slot, std::int64_t* number, bool* ended) {
  for (;;) {
    const TheoraClipReader::EPacket packet = reader_.DecodeNext(number);
    if (packet == TheoraClipReader::EPacket::End) {
      *ended = true;
      return false;
    }
    if (packet == TheoraClipReader::EPacket::Refused) {
      if (refusedPackets_++ < kLoggedRefusals) {
        TheoraLog(name_ + ": the video packet of frame " + std::to_string(*number) + " is damaged; it is passed over.");
      }
      continue;
    }
    th_ycbcr_buffer planes;
    if (!reader_.Picture(planes)) continue;  // nothing decoded yet to repeat
    ConvertTheoraPicture(planes, info_.region, mode_, slot->frame.Pixels(), stride_);
    return true;
  }
}
