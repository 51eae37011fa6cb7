#include "System/Video/VorbisTrack.h"

#include <algorithm>
#include <cmath>

#include "System/SoundFormat.h"

namespace {

// Decoded sound is held until a page tells its place in time: up to this many seconds,
// and never more than this many samples of all channels together (4 MiB), whatever the
// rate and the channel count. A real stream tells the place on every page, well before.
constexpr std::int64_t kMaxPendingSeconds = 10;
constexpr std::size_t kMaxPendingSamples = std::size_t{1} << 20;
// A sample position beyond any clip's sound (2^62).
constexpr double kFarSample = 4611686018427387904.0;

// Why the decoder refused an identification header: the rate or the channel count out of
// bounds where the header says so (the decoder checks the rate first, as the bounds do),
// else the header as a whole.
std::string IdentificationRefusal(const ogg_packet& packet) {
  const std::string refusal =
      ORN::VorbisIdentificationRefusal(packet.packet, packet.bytes > 0 ? static_cast<std::size_t>(packet.bytes) : 0);
  return refusal.empty() ? "the Vorbis decoder refused the sound's headers" : refusal;
}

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
  if (vorbis_synthesis_headerin(&info_, &comment_, identification) != 0) {
    refusal_ = IdentificationRefusal(*identification);
    return false;
  }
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
    refusal_ = "the Vorbis decoder refused the sound's headers";
    return false;
  }
  if (++headers_ < 3) return true;
  if (info_.channels <= 0 || info_.rate <= 0 || vorbis_synthesis_init(&dsp_, &info_) != 0) {
    refusal_ = "the Vorbis decoder refused the sound's headers";
    return false;
  }
  vorbis_block_init(&dsp_, &block_);
  synthesis_ = true;
  usable_ = true;
  const std::int64_t seconds = kMaxPendingSeconds * info_.rate * info_.channels;
  holdLimit_ = static_cast<std::size_t>(std::min<std::int64_t>(seconds, kMaxPendingSamples));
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
      Hold(pcm, frames, sink);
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
    return;  // held on until a page tells its place
  }
  Deliver(start, frames, sink);
  end_ = start + frames;
  pending_.clear();
}

// Adds decoded sound to what is held. Beyond the limit, what is held goes out at once when
// its place follows the sound delivered before, and is dropped when its place is unknown
// (a page's granule position places the sound that ends on it from its end, so the
// sound kept after the drop still lands right).
void VorbisTrack::Hold(float** pcm, int frames, TheoraAudioSink* sink) {
  // A packet gives at most 4096 frames of at most 255 channels: less than the limit.
  if (pending_.size() + static_cast<std::size_t>(frames) * static_cast<std::size_t>(info_.channels) > holdLimit_) {
    if (end_ >= 0) {
      const auto held = static_cast<std::int64_t>(pending_.size()) / info_.channels;
      Deliver(end_, held, sink);
      end_ += held;
    }
    pending_.clear();
  }
  for (int i = 0; i < frames; ++i) {
    for (int c = 0; c < info_.channels; ++c) pending_.push_back(pcm[c][i]);
  }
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
  // Bounded: a far time (a far frame at a tiny frame rate) drops all there is.
  const double sample = usable_ ? std::round(time * static_cast<double>(info_.rate)) : 0.0;
  dropBefore_ = sample > 0.0 ? static_cast<std::int64_t>(std::min(sample, kFarSample)) : 0;
}
