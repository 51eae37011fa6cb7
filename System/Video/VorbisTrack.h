#pragma once
// The Vorbis sound stream of a clip: its headers, then its packets decoded into samples
// that go to an audio sink with their place in the clip's time.

#include <ogg/ogg.h>
#include <vorbis/codec.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "System/Video/TheoraAudioSink.h"

class VorbisTrack {
 public:
  VorbisTrack();
  ~VorbisTrack();
  VorbisTrack(const VorbisTrack&) = delete;
  VorbisTrack& operator=(const VorbisTrack&) = delete;

  // The first packet of a stream: true when it starts a Vorbis stream (its headers then
  // follow through AddHeader). False for a stream of another kind, and for a Vorbis stream
  // whose header the decoder refuses, which Refusal then tells.
  bool Begin(int serial, ogg_packet* identification);
  // Feeds the second and third header; false when the stream turns out unusable, which
  // Refusal then tells.
  bool AddHeader(ogg_packet* packet);
  // Why the decoder refused the stream's headers; empty while it takes them.
  const std::string& Refusal() const { return refusal_; }
  bool HeadersDone() const { return headers_ == 3; }
  bool Usable() const { return usable_; }
  int Serial() const { return serial_; }
  // As the identification header gives them: check them against the bounds of every
  // sound (System/SoundFormat.h).
  int Channels() const { return info_.channels; }
  long Rate() const { return info_.rate; }
  ogg_stream_state& Stream() { return stream_; }

  // Packets of a page that went into the stream; decoded and delivered only with a sink.
  void TakePackets(std::int64_t pageGranule, bool lastPage, TheoraAudioSink* sink);
  // After a jump: the decoder starts afresh and samples before `time` are dropped.
  void Reset(double time);

 private:
  void Hold(float** pcm, int frames, TheoraAudioSink* sink);
  void Deliver(std::int64_t start, std::int64_t frames, TheoraAudioSink* sink);

  ogg_stream_state stream_{};
  vorbis_info info_{};
  vorbis_comment comment_{};
  vorbis_dsp_state dsp_{};
  vorbis_block block_{};
  bool streamStarted_ = false;
  bool synthesis_ = false;
  bool usable_ = false;
  int headers_ = 0;
  int serial_ = 0;
  std::string refusal_;
  std::vector<float> pending_;   // decoded, interleaved, not yet placed in time
  std::size_t holdLimit_ = 0;    // the most samples (all channels) pending_ keeps
  std::int64_t end_ = -1;        // the sample position after the last delivered sample, -1 unknown
  std::int64_t dropBefore_ = 0;  // samples before this position are not delivered
};
