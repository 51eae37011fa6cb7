#include "System/Video/VorbisTrack.h"

#include <algorithm>
#include <cmath>

namespace {

// Decoded sound whose place in time is still unknown is kept up to this many seconds.
constexpr int kMaxPendingSeconds = 10;
// A sample position beyond any clip's sound (2^62).
constexpr double kFarSample = 4611686018427387904.0;

}  // namespace

VorbisTrack::VorbisTrack() {
  vorbis_info_init(&info_);
  vorbis_comment_init(&comment_);
}

VorbisTrack::~VorbisTrack() {
  if (synthesis_) {
    vorbis_block_clear(&block_);
    vorbis_dsp_clear(&dsp_);
  }
  vorbis_comment_clear(&comment_);
  vorbis_info_clear(&info_);
  if (streamStarted_) ogg_stream_clear(&stream_);
}

bool VorbisTrack::Begin(int serial, ogg_packet* identification) {
  if (streamStarted_ || vorbis_synthesis_idheader(identification) != 1) return false;
  if (vorbis_synthesis_headerin(&info_, &comment_, identification) != 0) return false;
  ogg_stream_init(&stream_, serial);
  streamStarted_ = true;
  serial_ = serial;
  headers_ = 1;
  return true;
}

bool VorbisTrack::AddHeader(ogg_packet* packet) {
  if (headers_ >= 3) return usable_;
  if (vorbis_synthesis_headerin(&info_, &comment_, packet) != 0) {
    headers_ = 3;  // no more headers are looked for; the stream stays silent
    return false;
  }
  if (++headers_ == 3 && info_.channels > 0 && info_.rate > 0 && vorbis_synthesis_init(&dsp_, &info_) == 0) {
    vorbis_block_init(&dsp_, &block_);
    synthesis_ = true;
    usable_ = true;
  }
  return true;
}

void VorbisTrack::TakePackets(std::int64_t pageGranule, bool lastPage, TheoraAudioSink* sink) {
  ogg_packet packet;
  int result;
  while ((result = ogg_stream_packetout(&stream_, &packet)) != 0) {
    if (result < 0) continue;  // a gap in the data
    if (headers_ < 3) {
      AddHeader(&packet);
      continue;
    }
    if (!usable_ || sink == nullptr) continue;
    if (vorbis_synthesis(&block_, &packet) == 0) vorbis_synthesis_blockin(&dsp_, &block_);
    float** pcm = nullptr;
    int frames;
    while ((frames = vorbis_synthesis_pcmout(&dsp_, &pcm)) > 0) {
      for (int i = 0; i < frames; ++i) {
        for (int c = 0; c < info_.channels; ++c) pending_.push_back(pcm[c][i]);
      }
      vorbis_synthesis_read(&dsp_, frames);
    }
  }
  if (sink == nullptr || pending_.empty()) return;

  std::int64_t frames = static_cast<std::int64_t>(pending_.size()) / info_.channels;
  std::int64_t start;
  if (pageGranule >= 0) {
    // The page's granule position is the sample position after its last packet.
    start = pageGranule - frames;
    if (end_ >= 0 && start < end_) {
      start = end_;
      if (lastPage) frames = std::max<std::int64_t>(0, pageGranule - end_);  // the stream's end is trimmed
    }
  } else if (end_ >= 0) {
    start = end_;
  } else {
    if (static_cast<std::int64_t>(pending_.size()) > std::int64_t{kMaxPendingSeconds} * info_.rate * info_.channels) {
      pending_.clear();
    }
    return;
  }
  Deliver(start, frames, sink);
  end_ = start + frames;
  pending_.clear();
}

void VorbisTrack::Deliver(std::int64_t start, std::int64_t frames, TheoraAudioSink* sink) {
  const std::int64_t skip = std::min(frames, std::max<std::int64_t>({0, dropBefore_ - start, -start}));
  if (frames - skip <= 0) return;
  sink->OnAudio(pending_.data() + skip * info_.channels, static_cast<int>(frames - skip), info_.channels,
                static_cast<int>(info_.rate), static_cast<double>(start + skip) / static_cast<double>(info_.rate));
}

void VorbisTrack::Reset(double time) {
  if (synthesis_) vorbis_synthesis_restart(&dsp_);
  if (streamStarted_) ogg_stream_reset(&stream_);
  pending_.clear();
  end_ = -1;
  // Bounded: a far time (a tiny frame rate, a huge sample rate) drops all there is.
  const double sample = usable_ ? std::round(time * static_cast<double>(info_.rate)) : 0.0;
  dropBefore_ = sample > 0.0 ? static_cast<std::int64_t>(std::min(sample, kFarSample)) : 0;
}
