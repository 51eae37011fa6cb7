#include "System/Video/TheoraClipReader.h"

#include <algorithm>

#include "System/SoundFormat.h"
#include "System/Video/VorbisTrack.h"

namespace {

// Larger pictures are refused: a damaged header must not ask for gigabytes.
constexpr std::int64_t kMaxFrameSide = 8192;
constexpr std::int64_t kMaxFramePixels = std::int64_t{4096} * 4096;
// Bisection stops when the part left is this small and reads on page by page.
constexpr std::uint64_t kBisectWindow = 65536;
// The end of the file is searched backwards for the last Theora page in growing steps.
constexpr std::uint64_t kTailStep = 65536;
// Keyframe searches before a seek falls back to reading from the start.
constexpr int kSeekAttempts = 4;
// Packets kept while looking for a keyframe from the start of a clip that has none.
constexpr std::size_t kMaxHeldPackets = 1024;
// Sizes are counted up to this (256 TiB), which keeps sums of frame and sample numbers
// bounded by them far from overflow.
constexpr std::uint64_t kLargestCountedSize = std::uint64_t{1} << 48;
// A Vorbis packet gives at most half of the longest block (8192 samples).
constexpr std::int64_t kMaxSamplesPerPacket = 4096;

ogg_packet AsPacket(const std::vector<unsigned char>& bytes) {
  ogg_packet packet{};
  packet.packet = const_cast<unsigned char*>(bytes.data());
  packet.bytes = static_cast<long>(bytes.size());
  packet.granulepos = -1;
  return packet;
}

}  // namespace

// Every packet takes at least one byte of the file (its lacing value), so a stream cannot
// hold more frames than the file has bytes, nor more samples than that many packets give.
TheoraClipReader::TheoraClipReader(TheoraDataSource& source)
    : pages_(source),
      frameLimit_(static_cast<std::int64_t>(std::min(pages_.Size(), kLargestCountedSize))),
      sampleLimit_(frameLimit_ * kMaxSamplesPerPacket) {
  th_info_init(&header_);
  th_comment_init(&comment_);
}

TheoraClipReader::~TheoraClipReader() {
  if (decoder_ != nullptr) th_decode_free(decoder_);
  th_setup_free(setup_);
  th_comment_clear(&comment_);
  th_info_clear(&header_);
  if (theoraFound_) ogg_stream_clear(&theora_);
}

bool TheoraClipReader::Open(std::string* error) {
  if (!ParseHeaders(error) || !CheckHeaders(error) || !CheckSound(error)) return false;
  decoder_ = th_decode_alloc(&header_, setup_);
  if (decoder_ == nullptr) {
    *error = "the Theora decoder refused the headers";
    return false;
  }
  if (!CountFrames(error)) {
    th_decode_free(decoder_);
    decoder_ = nullptr;
    return false;
  }
  Rewind(0.0);
  return true;
}

bool TheoraClipReader::ParseHeaders(std::string* error) {
  quiet_ = true;  // the reading starts again from the first page once the headers are known
  const bool parsed = ReadHeaderPages(error);
  quiet_ = false;
  return parsed;
}

bool TheoraClipReader::ReadHeaderPages(std::string* error) {
  ogg_page page;
  std::uint64_t offset = 0;
  while (setup_ == nullptr || (vorbis_ && !vorbis_->HeadersDone())) {
    if (!pages_.NextPage(&page, &offset)) {
      if (setup_ != nullptr) return true;  // the sound's headers are missing: the clip plays silently
      *error = theoraFound_ ? "the Theora headers are incomplete" : "no Theora stream was found";
      return false;
    }
    if (ogg_page_bos(&page)) {
      BeginStream(&page);
      continue;
    }
    Route(&page);
    ogg_packet packet;
    int result;
    while (theoraFound_ && setup_ == nullptr && (result = ogg_stream_packetout(&theora_, &packet)) != 0) {
      if (result < 0) continue;
      if (th_decode_headerin(&header_, &comment_, &setup_, &packet) <= 0) {
        *error = "a Theora header is damaged";
        return false;
      }
    }
  }
  return true;
}

// A stream's first page: the first Theora stream and the first Vorbis stream are kept.
void TheoraClipReader::BeginStream(ogg_page* page) {
  const int serial = ogg_page_serialno(page);
  if ((theoraFound_ && serial == theoraSerial_) || (vorbis_ && serial == vorbis_->Serial())) return;
  ogg_stream_state probe;
  ogg_stream_init(&probe, serial);
  ogg_packet packet;
  if (ogg_stream_pagein(&probe, page) == 0 && ogg_stream_packetout(&probe, &packet) == 1) {
    if (!theoraFound_ && ProbeTheora(&packet)) {
      theoraFound_ = true;
      theoraSerial_ = serial;
      ogg_stream_init(&theora_, serial);
      ogg_stream_pagein(&theora_, page);
      ogg_stream_packetout(&theora_, &packet);  // the header just read
    } else if (!vorbis_ && soundRefusal_.empty()) {
      auto track = std::make_unique<VorbisTrack>();
      if (track->Begin(serial, &packet)) {
        ogg_stream_pagein(&track->Stream(), page);
        ogg_stream_packetout(&track->Stream(), &packet);
        vorbis_ = std::move(track);
      } else {
        soundRefusal_ = track->Refusal();
      }
    }
  }
  ogg_stream_clear(&probe);
}

bool TheoraClipReader::ProbeTheora(ogg_packet* packet) {
  if (th_decode_headerin(&header_, &comment_, &setup_, packet) > 0) return true;
  // A damaged identification header may have been read in part.
  th_info_clear(&header_);
  th_info_init(&header_);
  return false;
}

bool TheoraClipReader::CheckHeaders(std::string* error) {
  TheoraPictureRegion& region = info_.region;
  region.codedWidth = static_cast<int>(std::min<std::int64_t>(header_.frame_width, kMaxFrameSide + 1));
  region.codedHeight = static_cast<int>(std::min<std::int64_t>(header_.frame_height, kMaxFrameSide + 1));
  if (region.codedWidth <= 0 || region.codedHeight <= 0 || region.codedWidth > kMaxFrameSide ||
      region.codedHeight > kMaxFrameSide ||
      std::int64_t{region.codedWidth} * region.codedHeight > kMaxFramePixels) {
    *error = "the frame size " + std::to_string(header_.frame_width) + "x" + std::to_string(header_.frame_height) +
             " is not supported";
    return false;
  }
  if (std::int64_t{header_.pic_x} + header_.pic_width > region.codedWidth ||
      std::int64_t{header_.pic_y} + header_.pic_height > region.codedHeight) {
    *error = "the picture region lies outside the frame";
    return false;
  }
  region.x = static_cast<int>(header_.pic_x);
  region.y = static_cast<int>(header_.pic_y);
  region.width = static_cast<int>(header_.pic_width);
  region.height = static_cast<int>(header_.pic_height);
  if (header_.fps_numerator == 0 || header_.fps_denominator == 0 || header_.fps_numerator > 0x7FFFFFFFu ||
      header_.fps_denominator > 0x7FFFFFFFu) {
    *error = "the frame rate is not valid";
    return false;
  }
  info_.fpsNumerator = static_cast<int>(header_.fps_numerator);
  info_.fpsDenominator = static_cast<int>(header_.fps_denominator);
  info_.fps = static_cast<double>(header_.fps_numerator) / static_cast<double>(header_.fps_denominator);
  if (header_.pixel_fmt != TH_PF_420 && header_.pixel_fmt != TH_PF_422 && header_.pixel_fmt != TH_PF_444) {
    *error = "the pixel format is not valid";
    return false;
  }
  info_.pixelFormat = header_.pixel_fmt;
  return true;
}

// Sound whose headers the decoder refuses, or with a sample rate or channel count that no
// real stream has, means a damaged clip: it is refused rather than played in silence. (The
// sound's time and the memory held for it are counted from the rate and the channels, and
// the sink takes the rate as an int.)
bool TheoraClipReader::CheckSound(std::string* error) {
  if (vorbis_ && soundRefusal_.empty()) soundRefusal_ = vorbis_->Refusal();
  if (!soundRefusal_.empty()) {
    *error = soundRefusal_;
    return false;
  }
  if (!vorbis_) return true;
  const long rate = vorbis_->Rate();
  const std::string refusal = ORN::SoundFormatRefusal(rate, vorbis_->Channels());
  if (!refusal.empty()) {
    *error = refusal;
    return false;
  }
  info_.hasAudio = true;
  info_.audioChannels = vorbis_->Channels();
  info_.audioRate = static_cast<int>(rate);
  return true;
}

// The last Theora page that carries a granule position tells the number of frames; a
// number the file cannot hold means the clip is damaged.
bool TheoraClipReader::CountFrames(std::string* error) {
  const std::uint64_t size = pages_.Size();
  for (std::uint64_t step = kTailStep;; step *= 2) {
    const std::uint64_t start = size > step ? size - step : 0;
    pages_.SeekTo(start);
    ogg_page page;
    std::uint64_t offset;
    std::int64_t last = -1;
    while (pages_.NextPage(&page, &offset)) {
      if (IsTheoraPage(page) && ogg_page_granulepos(&page) >= 0) last = ogg_page_granulepos(&page);
    }
    if (last >= 0 || start == 0) {
      const std::int64_t lastFrame = last >= 0 ? th_granule_frame(decoder_, last) : -1;
      if (lastFrame >= frameLimit_) {
        *error = "the last Theora page names frame " + std::to_string(lastFrame) +
                 ", more frames than the file can hold";
        return false;
      }
      info_.frameCount = std::max<std::int64_t>(0, lastFrame + 1);
      info_.duration = static_cast<double>(info_.frameCount) / info_.fps;
      return true;
    }
  }
}

void TheoraClipReader::Rewind(double audioTime) {
  packets_.clear();
  pages_.SeekTo(0);
  ogg_stream_reset(&theora_);
  if (vorbis_) vorbis_->Reset(audioTime);
  lastFrame_ = -1;
  renumber_ = false;
}

bool TheoraClipReader::ReadPage() {
  ogg_page page;
  std::uint64_t offset;
  if (!pages_.NextPage(&page, &offset)) return false;
  Route(&page);
  if (IsTheoraPage(page)) TakeTheoraPackets(IsTheoraMark(page) ? ogg_page_granulepos(&page) : -1);
  return true;
}

void TheoraClipReader::Route(ogg_page* page) {
  const int serial = ogg_page_serialno(page);
  if (theoraFound_ && serial == theoraSerial_) {
    ogg_stream_pagein(&theora_, page);
  } else if (vorbis_ && serial == vorbis_->Serial()) {
    ogg_stream_pagein(&vorbis_->Stream(), page);
    // A sample position the file cannot hold is damage: the page counts as one without.
    const std::int64_t granule = ogg_page_granulepos(page);
    vorbis_->TakePackets(granule <= sampleLimit_ ? granule : -1, ogg_page_eos(page) != 0, quiet_ ? nullptr : sink_);
  }
}

// Numbers the packets that a page completed: the page's granule position names the frame
// of its last packet; without one (or after damage) they follow the count.
void TheoraClipReader::TakeTheoraPackets(std::int64_t granule) {
  std::vector<SPacket> taken;
  ogg_packet packet;
  int result;
  while ((result = ogg_stream_packetout(&theora_, &packet)) != 0) {
    if (result < 0 || th_packet_isheader(&packet) == 1) continue;  // a gap, or a header met again
    SPacket copy;
    copy.bytes.assign(packet.packet, packet.packet + packet.bytes);
    copy.keyframe = th_packet_iskeyframe(&packet) == 1;
    taken.push_back(std::move(copy));
  }
  if (taken.empty()) return;
  const std::int64_t count = static_cast<std::int64_t>(taken.size());
  std::int64_t last = lastFrame_ + count;
  if (granule >= 0) {
    const std::int64_t named = FrameOf(granule);
    if (renumber_ || named - count >= lastFrame_) last = named;
  }
  renumber_ = false;
  for (std::int64_t i = 0; i < count; ++i) {
    taken[static_cast<std::size_t>(i)].frame = last - count + 1 + i;
    packets_.push_back(std::move(taken[static_cast<std::size_t>(i)]));
  }
  lastFrame_ = last;
}

bool TheoraClipReader::NextPacket(SPacket* packet) {
  while (packets_.empty()) {
    if (!ReadPage()) return false;
  }
  *packet = std::move(packets_.front());
  packets_.pop_front();
  return true;
}

int TheoraClipReader::Decode(const SPacket& packet) {
  ogg_packet data = AsPacket(packet.bytes);
  const int result = th_decode_packetin(decoder_, &data, nullptr);
  if (result == 0 || result == TH_DUPFRAME) decoded_ = true;
  return result;
}

TheoraClipReader::EPacket TheoraClipReader::DecodeNext(std::int64_t* frame) {
  SPacket packet;
  if (decoder_ == nullptr || !NextPacket(&packet)) return EPacket::End;
  *frame = packet.frame;
  const int result = Decode(packet);
  if (result == 0) return EPacket::Frame;
  if (result == TH_DUPFRAME) return EPacket::Duplicate;
  return EPacket::Refused;
}

bool TheoraClipReader::Picture(th_ycbcr_buffer planes) {
  return decoder_ != nullptr && decoded_ && th_decode_ycbcr_out(decoder_, planes) == 0;
}

bool TheoraClipReader::SeekToFrame(std::int64_t frame) {
  if (decoder_ == nullptr) return false;
  const double time = static_cast<double>(std::max<std::int64_t>(frame, 0)) / info_.fps;
  if (sink_ != nullptr && vorbis_) sink_->OnAudioReset(time);
  // The sound of the pages passed over is not wanted.
  quiet_ = true;
  const bool found = FindFrame(frame, time);
  quiet_ = false;
  return found;
}

bool TheoraClipReader::FindFrame(std::int64_t frame, double time) {
  std::int64_t keyframeAtMost = frame;
  for (int attempt = 0; attempt <= kSeekAttempts; ++attempt) {
    // From a page before the keyframe, or from the start on the last attempt.
    SPageMark mark;
    const bool fromPage = frame > 0 && attempt < kSeekAttempts && FindPageBefore(keyframeAtMost, &mark);
    Rewind(time);
    if (fromPage) {
      pages_.SeekTo(mark.offset);
      lastFrame_ = mark.frame;
      renumber_ = true;
    }
    // Packets from the last keyframe up to the frame; decoding starts afresh at a keyframe.
    std::deque<SPacket> held;
    bool keyframeSeen = false;
    SPacket packet;
    while (NextPacket(&packet)) {
      const bool reached = packet.frame >= frame;
      if (packet.keyframe && packet.frame <= frame) {
        held.clear();
        keyframeSeen = true;
      } else if (!fromPage && held.size() >= kMaxHeldPackets) {
        Decode(held.front());  // a damaged clip without keyframes: decode on in order
        held.pop_front();
      }
      held.push_back(std::move(packet));
      if (reached) break;
    }
    if (held.empty() || held.back().frame < frame) return false;
    if (!keyframeSeen && fromPage) {
      // The keyframe lies before the page: look again before the keyframe that the
      // page's granule position names.
      keyframeAtMost = std::min(keyframeAtMost - 1, KeyframeOf(mark.granule));
      continue;
    }
    while (!held.empty() && held.front().frame < frame) {
      Decode(held.front());
      held.pop_front();
    }
    while (!held.empty()) {
      packets_.push_front(std::move(held.back()));
      held.pop_back();
    }
    return true;
  }
  return false;
}

// The last Theora page whose granule position names a frame before the given one.
bool TheoraClipReader::FindPageBefore(std::int64_t frame, SPageMark* mark) {
  std::uint64_t low = 0;
  std::uint64_t high = pages_.Size();
  SPageMark best;
  bool found = false;
  while (high - low > kBisectWindow) {
    const std::uint64_t middle = low + (high - low) / 2;
    SPageMark probe;
    if (FirstMarkFrom(middle, high, &probe) && probe.frame < frame) {
      low = probe.offset;
      best = probe;
      found = true;
    } else {
      high = middle;
    }
  }
  pages_.SeekTo(low);
  ogg_page page;
  std::uint64_t offset;
  while (pages_.NextPage(&page, &offset)) {
    if (!IsTheoraMark(page)) continue;
    const std::int64_t granule = ogg_page_granulepos(&page);
    const std::int64_t named = FrameOf(granule);
    if (named >= frame) break;
    best = SPageMark{offset, named, granule};
    found = true;
  }
  *mark = best;
  return found && best.frame >= 0;
}

bool TheoraClipReader::FirstMarkFrom(std::uint64_t from, std::uint64_t limit, SPageMark* mark) {
  pages_.SeekTo(from);
  ogg_page page;
  std::uint64_t offset;
  while (pages_.NextPage(&page, &offset) && offset < limit) {
    if (!IsTheoraMark(page)) continue;
    const std::int64_t granule = ogg_page_granulepos(&page);
    *mark = SPageMark{offset, FrameOf(granule), granule};
    return true;
  }
  return false;
}

bool TheoraClipReader::IsTheoraPage(const ogg_page& page) const {
  return theoraFound_ && ogg_page_serialno(&page) == theoraSerial_;
}

// A granule position that names a frame the file cannot hold is damage: the page counts as
// one without.
bool TheoraClipReader::IsTheoraMark(const ogg_page& page) const {
  const std::int64_t granule = ogg_page_granulepos(&page);
  return IsTheoraPage(page) && granule >= 0 && FrameOf(granule) < frameLimit_;
}

std::int64_t TheoraClipReader::FrameOf(std::int64_t granule) const { return th_granule_frame(decoder_, granule); }

std::int64_t TheoraClipReader::KeyframeOf(std::int64_t granule) const {
  const int shift = header_.keyframe_granule_shift;
  return th_granule_frame(decoder_, (granule >> shift) << shift);
}
