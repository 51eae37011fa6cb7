/*
 * Turns a Theora clip into packed pictures chosen by a clock. Bytes flow from source_ through
 * reader_ to DecodeFrame, which packs a picture into a pool chunk; the frame then waits in frames_
 * until Show hands it to the writer and frees the chunk. After Open, each update calls
 * AdvanceClock before SelectFrame, because SelectFrame clears the firstUpdate_ flag that holds the
 * clock still. Rewind sets that flag again for another pass.
 */
#include "Engine/Movie/MovieDecoder.h"

#include <algorithm>
#include <limits>
#include <string>

#include "Engine/Movie/MovieYuvBlock.h"
#include "Engine/Movie/VideoPackedFileBuffer.h"
#include "Helpers/PathText.h"
#include "Log/ErrorReport.h"
#include "Log/Log.h"
#include "System/Video/TheoraFileDataSource.h"

namespace ORN {
namespace {

// Decoded frames waiting ahead of the clock.
constexpr int kPoolSize = 1;

// The picture region widened to even bounds.
unsigned EvenSpan(int offset, int length) {
  // Rounds the end up and the start down: offset 3 and length 10 end at 13, so the span runs from
  // 2 to 14 and is 12.
  return static_cast<unsigned>(((offset + length + 1) & ~1) - (offset & ~1));
}

}  // namespace

double MoviePlayingTime(double duration, float speed) {
  if (speed == 0.0f) return std::numeric_limits<double>::infinity();
  return duration / static_cast<double>(speed);
}

CMovieDecoder::CMovieDecoder(std::filesystem::path videoPath, bool notOnDisk, bool hasAlpha)
    : videoPath_(std::move(videoPath)), notOnDisk_(notOnDisk), hasAlpha_(hasAlpha) {}

CMovieDecoder::~CMovieDecoder() { Close(); }

double CMovieDecoder::GetDuration() {
  ReadMovieInfo();
  return duration_;
}

unsigned CMovieDecoder::GetFrameWidth() {
  if (frameWidth_ == 0) ReadMovieInfo();
  return frameWidth_;
}

unsigned CMovieDecoder::GetFrameHeight() {
  if (frameHeight_ == 0) ReadMovieInfo();
  return frameHeight_;
}

void CMovieDecoder::ReadMovieInfo() {
  if (duration_ != 0.0 && frameWidth_ != 0 && frameHeight_ != 0) return;
  const auto take = [this](const TheoraClipInfo& info) {
    frameWidth_ = EvenSpan(info.region.x, info.region.width);
    frameHeight_ = EvenSpan(info.region.y, info.region.height);
    if (hasAlpha_) frameWidth_ /= 2;
    duration_ = info.duration;
  };
  // Opening the source again here would rewind or replace the bytes under the live reader.
  if (IsOpen()) {  // the open clip has read its headers already
    take(reader_->Info());
    return;
  }
  if (!OpenSource()) return;
  {
    TheoraClipReader reader(*source_);
    std::string error;
    if (reader.Open(&error)) take(reader.Info());
  }
  // The temporary reader refers to the source, so its block has to end before this call.
  CloseSource();
}

bool CMovieDecoder::Open() {
  Close();
  // Comes before OpenSource because it may open and close the source itself.
  ReadMovieInfo();
  if (!OpenSource()) return false;
  reader_ = std::make_unique<TheoraClipReader>(*source_);
  std::string error;
  if (!reader_->Open(&error)) {
    // Asked before the reader is destroyed, since it selects the warning below.
    const bool found = reader_->HasTheoraStream();
    reader_.reset();
    CloseSource();
    const std::string path = FS::ToGenericAnsi(videoPath_);
    CLog::Instance().Warning(found ? "Can't decode movie file: " + path + ". Error: " + error
                                   : "Theora stream not found in file: " + path);
    return false;
  }
  const TheoraClipInfo& info = reader_->Info();
  region_ = info.region;
  fpsNumerator_ = info.fpsNumerator;
  fpsDenominator_ = info.fpsDenominator;
  endOfStream_ = false;
  targetFrameIndex_ = 0;
  clock_ = 0.0f;
  firstUpdate_ = true;
  // One word for each pixel of the coded frame, not just of the picture region.
  pool_.Allocate(kPoolSize, static_cast<std::size_t>(region_.codedWidth) * static_cast<std::size_t>(region_.codedHeight));
  DecodeAndQueue();
  return true;
}

void CMovieDecoder::Close() {
  while (!frames_.empty()) DropFront();
  pool_.Clear();
  // The reader refers to the source, so it goes first.
  reader_.reset();
  CloseSource();
  endOfStream_ = true;
}

bool CMovieDecoder::OpenSource() {
  if (notOnDisk_) {
    if (!memory_) memory_.reset(CVideoPackedFileBuffer::Create(videoPath_));
    memory_->Seek(0);
    source_ = memory_.get();
    return true;
  }
  const std::string path = FS::ToGenericAnsi(videoPath_);
  auto file = std::make_unique<TheoraFileDataSource>(path);
  if (!file->IsOpen()) {
    CLog::Instance().Warning("Can't open movie file: " + path + ". Error: " + file->GetError());
    return false;
  }
  file_ = std::move(file);
  source_ = file_.get();
  return true;
}

void CMovieDecoder::CloseSource() {
  file_.reset();
  if (memory_) memory_->Seek(0);
  source_ = nullptr;
}

void CMovieDecoder::AdvanceClock(float seconds) {
  if (!firstUpdate_) clock_ += speed_ * seconds;
}

CMovieDecoder::EStep CMovieDecoder::SelectFrame(const FrameWriter& write) {
  if (!IsOpen()) return EStep::Playing;
  bool ended = false;
  // A clock before the start (a negative speed, a negative time set) shows the first frame.
  const double clock = clock_ > 0.0f ? static_cast<double>(clock_) : 0.0;
  // The cap keeps the conversion to an integer in range. At 30000/1001 frames per second a clock
  // of 1.5 gives 45000 / 1001, cut to frame 44.
  const double scaled = std::min(clock * fpsNumerator_, 9.0e15);
  const std::uint32_t currentFrameIndex = static_cast<std::uint32_t>(std::min<std::uint64_t>(
      static_cast<std::uint64_t>(scaled) / static_cast<std::uint64_t>(fpsDenominator_),
      std::numeric_limits<std::uint32_t>::max()));
  // While the index stays the same nothing is decoded, so Ended can be returned only by an update
  // in which the index changes, or by the first one.
  if (currentFrameIndex != targetFrameIndex_ || firstUpdate_) {
    targetFrameIndex_ = currentFrameIndex;
    bool wasShown = false;
    while (!frames_.empty()) {
      if (frames_.front().index == currentFrameIndex) {
        Show(write);
        wasShown = true;
        break;
      }
      if (frames_.front().index > currentFrameIndex) break;  // the clock went back: it waits
      DropFront();
    }
    DecodeAhead(&ended);
    // The waiting frame was passed over. With 5 queued and the clock at 8, 5 is dropped, 6 and 7
    // are decoded without output, 8 is queued and shown here, and 9 is decoded ahead.
    if (!wasShown && !frames_.empty() && frames_.front().index <= currentFrameIndex) {
      const SMovieFrame& frontFrame = frames_.front();
      ORN_ASSERT(frontFrame.index == currentFrameIndex, "");
      Show(write);
      DecodeAhead(&ended);
    }
  }
  firstUpdate_ = false;
  return ended ? EStep::Ended : EStep::Playing;
}

// Unlike Open, this decodes nothing: the queue stays empty until the next SelectFrame, which the
// first-update flag makes decode even though the index is still 0.
void CMovieDecoder::Rewind() {
  while (!frames_.empty()) DropFront();
  endOfStream_ = false;
  targetFrameIndex_ = 0;
  clock_ = 0.0f;
  firstUpdate_ = true;
  if (reader_) reader_->SeekToFrame(0);
}

void CMovieDecoder::DecodeAhead(bool* ended) {
  // The end is reported one call after it is found: the call that meets the End packet only sets
  // endOfStream_, so the last picture stays up until the index changes again.
  if (endOfStream_ && frames_.empty()) {
    *ended = true;
    return;
  }
  while (frames_.size() < static_cast<std::size_t>(kPoolSize)) {
    std::int64_t number = 0;
    const TheoraClipReader::EPacket packet = reader_->DecodeNext(&number);
    if (packet == TheoraClipReader::EPacket::End) {
      endOfStream_ = true;
      return;
    }
    if (number < static_cast<std::int64_t>(targetFrameIndex_)) continue;  // decoded without output
    SMovieFrame frame = DecodeFrame(packet, number);
    // A frame without data is skipped, and the loop goes on to the next packet.
    if (frame.data) frames_.push_back(std::move(frame));
  }
}

// Takes a single packet, whatever it yields; if no frame is queued, SelectFrame decodes further.
void CMovieDecoder::DecodeAndQueue() {
  std::int64_t number = 0;
  const TheoraClipReader::EPacket packet = reader_->DecodeNext(&number);
  if (packet == TheoraClipReader::EPacket::End) {
    endOfStream_ = true;
    return;
  }
  SMovieFrame frame = DecodeFrame(packet, number);
  if (frame.data) frames_.push_back(std::move(frame));
}

SMovieFrame CMovieDecoder::DecodeFrame(TheoraClipReader::EPacket packet, std::int64_t number) {
  SMovieFrame result;
  result.index = static_cast<std::uint32_t>(
      std::clamp<std::int64_t>(number, 0, std::numeric_limits<std::uint32_t>::max()));
  if (packet == TheoraClipReader::EPacket::Refused) return result;
  // With no frame waiting to share from, a duplicate is packed into a chunk of its own.
  if (packet == TheoraClipReader::EPacket::Duplicate && !frames_.empty()) {
    // The same picture as the frame waiting before it: its chunk is shared.
    result.data = frames_.back().data;
    pool_.AddRef(result);
    return result;
  }
  th_ycbcr_buffer planes;
  if (!reader_->Picture(planes)) return result;
  result.data = pool_.AllocateFrame();
  ORN_ASSERT(result.data, "");
  if (result.data) PackYuvBlock(result.data->data(), planes, region_.codedWidth, region_.codedHeight);
  return result;
}

void CMovieDecoder::Show(const FrameWriter& write) {
  // The writer must finish with the words before it returns, because the chunk then becomes free
  // and the next decoded frame may overwrite it.
  write(frames_.front());
  DropFront();
}

void CMovieDecoder::DropFront() {
  // Release finds the chunk through the frame's data, so it comes before the pop.
  pool_.Release(frames_.front());
  frames_.pop_front();
}

}  // namespace ORN
