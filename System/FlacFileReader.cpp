#include "System/FlacFileReader.h"

#include <FLAC/stream_decoder.h>

#include <SFML/Audio/SoundFileFactory.hpp>
#include <SFML/Audio/SoundFileReader.hpp>
#include <SFML/System/InputStream.hpp>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "System/SoundInputBytes.h"

namespace ORN {
namespace {

// A sample of `bits` bits (4 to 32) as a 16-bit one: shifted up or down, and held to 16
// bits, since a damaged frame may decode to values beyond its own size.
sf::Int16 SixteenBits(FLAC__int32 sample, unsigned bits) {
  std::int64_t value = sample;
  if (bits > 16) {
    value >>= bits - 16;
  } else {
    value *= std::int64_t{1} << (16 - bits);
  }
  return static_cast<sf::Int16>(std::clamp<std::int64_t>(value, -32768, 32767));
}

class CFlacFileReader : public sf::SoundFileReader {
 public:
  CFlacFileReader() = default;
  ~CFlacFileReader() override {
    if (!decoder_) return;
    FLAC__stream_decoder_finish(decoder_);
    FLAC__stream_decoder_delete(decoder_);
  }
  CFlacFileReader(const CFlacFileReader&) = delete;
  CFlacFileReader& operator=(const CFlacFileReader&) = delete;

  // A FLAC file, as the header reader tells one: "fLaC" after any ID3v2 tags.
  static bool check(sf::InputStream& stream) {
    CSoundInputBytes bytes(stream);
    return ReadSoundFileHeader(bytes).kind == ESoundFileKind::Flac;
  }

  bool open(sf::InputStream& stream, Info& info) override {
    stream_ = &stream;
    decoder_ = FLAC__stream_decoder_new();
    if (!decoder_ || stream.seek(0) != 0) return false;
    if (FLAC__stream_decoder_init_stream(decoder_, &Read, &Seek, &Tell, &Length, &Eof, &Write, &Metadata, &Error,
                                         this) != FLAC__STREAM_DECODER_INIT_STATUS_OK) {
      return false;
    }
    if (!FLAC__stream_decoder_process_until_end_of_metadata(decoder_) || !streamInfoRead_) return false;
    info.sampleCount = frames_ * channels_;
    info.channelCount = channels_;
    info.sampleRate = rate_;
    return true;
  }

  void seek(sf::Uint64 sampleOffset) override {
    pending_.clear();
    pendingAt_ = 0;
    ended_ = !streamInfoRead_;
    if (ended_) return;
    const FLAC__uint64 target = sampleOffset / channels_;
    // Nothing is left to play after the last sample.
    if (frames_ != 0 && target >= frames_) {
      ended_ = true;
      return;
    }
    const FLAC__StreamDecoderState state = FLAC__stream_decoder_get_state(decoder_);
    if (state == FLAC__STREAM_DECODER_SEEK_ERROR || state == FLAC__STREAM_DECODER_ABORTED) {
      FLAC__stream_decoder_flush(decoder_);
    }
    // The frame that holds the target comes to Write from the target on.
    if (FLAC__stream_decoder_seek_absolute(decoder_, target)) return;
    pending_.clear();
    FLAC__stream_decoder_flush(decoder_);
    // Back to the start a damaged file still goes, as a looping stream does; anywhere else
    // the sound ends rather than play from another place than the stream counts.
    ended_ = target != 0 || !FLAC__stream_decoder_reset(decoder_) ||
             !FLAC__stream_decoder_process_until_end_of_metadata(decoder_);
  }

  sf::Uint64 read(sf::Int16* samples, sf::Uint64 maxCount) override {
    sf::Uint64 count = 0;
    while (count < maxCount) {
      if (pendingAt_ == pending_.size() && !DecodeFrame()) break;
      const std::size_t taken = static_cast<std::size_t>(
          std::min<sf::Uint64>(maxCount - count, pending_.size() - pendingAt_));
      std::copy_n(pending_.begin() + static_cast<std::ptrdiff_t>(pendingAt_), taken, samples + count);
      pendingAt_ += taken;
      count += taken;
    }
    return count;
  }

 private:
  // The next frame's samples into the pending ones; false at the end of the stream or of
  // what the decoder can read.
  bool DecodeFrame() {
    pending_.clear();
    pendingAt_ = 0;
    ended_ = ended_ || !streamInfoRead_;
    while (!ended_ && pending_.empty()) {
      const FLAC__StreamDecoderState state = FLAC__stream_decoder_get_state(decoder_);
      ended_ = state > FLAC__STREAM_DECODER_READ_FRAME || !FLAC__stream_decoder_process_single(decoder_);
    }
    return !pending_.empty();
  }

  static CFlacFileReader& Self(void* client) { return *static_cast<CFlacFileReader*>(client); }

  static FLAC__StreamDecoderReadStatus Read(const FLAC__StreamDecoder*, FLAC__byte buffer[], size_t* bytes,
                                            void* client) {
    const sf::Int64 got = Self(client).stream_->read(buffer, static_cast<sf::Int64>(*bytes));
    if (got < 0) return FLAC__STREAM_DECODER_READ_STATUS_ABORT;
    *bytes = static_cast<size_t>(got);
    return got == 0 ? FLAC__STREAM_DECODER_READ_STATUS_END_OF_STREAM : FLAC__STREAM_DECODER_READ_STATUS_CONTINUE;
  }

  static FLAC__StreamDecoderSeekStatus Seek(const FLAC__StreamDecoder*, FLAC__uint64 offset, void* client) {
    const auto at = static_cast<sf::Int64>(offset);
    return at >= 0 && Self(client).stream_->seek(at) == at ? FLAC__STREAM_DECODER_SEEK_STATUS_OK
                                                            : FLAC__STREAM_DECODER_SEEK_STATUS_ERROR;
  }

  static FLAC__StreamDecoderTellStatus Tell(const FLAC__StreamDecoder*, FLAC__uint64* offset, void* client) {
    const sf::Int64 at = Self(client).stream_->tell();
    if (at < 0) return FLAC__STREAM_DECODER_TELL_STATUS_ERROR;
    *offset = static_cast<FLAC__uint64>(at);
    return FLAC__STREAM_DECODER_TELL_STATUS_OK;
  }

  static FLAC__StreamDecoderLengthStatus Length(const FLAC__StreamDecoder*, FLAC__uint64* length, void* client) {
    const sf::Int64 size = Self(client).stream_->getSize();
    if (size < 0) return FLAC__STREAM_DECODER_LENGTH_STATUS_ERROR;
    *length = static_cast<FLAC__uint64>(size);
    return FLAC__STREAM_DECODER_LENGTH_STATUS_OK;
  }

  static FLAC__bool Eof(const FLAC__StreamDecoder*, void* client) {
    sf::InputStream& stream = *Self(client).stream_;
    const sf::Int64 size = stream.getSize();
    return size >= 0 && stream.tell() >= size;
  }

  static FLAC__StreamDecoderWriteStatus Write(const FLAC__StreamDecoder*, const FLAC__Frame* frame,
                                              const FLAC__int32* const buffer[], void* client) {
    CFlacFileReader& self = Self(client);
    const unsigned block = frame->header.blocksize;
    const unsigned channels = self.channels_;
    const unsigned bits = frame->header.bits_per_sample;
    // Silence of the frame's length, unless the frame is of the stream's layout.
    self.pending_.assign(std::size_t{block} * channels, 0);
    self.pendingAt_ = 0;
    if (frame->header.channels != channels || block > self.largestBlock_ || bits < 4 || bits > 32) {
      return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
    }
    for (unsigned channel = 0; channel < channels; ++channel) {
      for (unsigned i = 0; i < block; ++i) {
        self.pending_[std::size_t{i} * channels + channel] = SixteenBits(buffer[channel][i], bits);
      }
    }
    return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
  }

  // The first stream info is the stream's; a later one (a damaged file's, or the same one
  // read again after a rewind) changes nothing.
  static void Metadata(const FLAC__StreamDecoder*, const FLAC__StreamMetadata* metadata, void* client) {
    CFlacFileReader& self = Self(client);
    if (metadata->type != FLAC__METADATA_TYPE_STREAMINFO || self.streamInfoRead_) return;
    const FLAC__StreamMetadata_StreamInfo& info = metadata->data.stream_info;
    self.channels_ = info.channels;
    self.rate_ = info.sample_rate;
    self.frames_ = info.total_samples;
    self.largestBlock_ = info.max_blocksize;
    self.streamInfoRead_ = true;
  }

  // The decoder goes on to the next frame it finds.
  static void Error(const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus, void*) {}

  sf::InputStream* stream_ = nullptr;
  FLAC__StreamDecoder* decoder_ = nullptr;
  bool streamInfoRead_ = false;
  unsigned channels_ = 0;
  unsigned rate_ = 0;
  FLAC__uint64 frames_ = 0;  // samples of each channel; 0 when not known
  unsigned largestBlock_ = 0;
  // The samples decoded and not read yet, 16 bits each, interleaved.
  std::vector<sf::Int16> pending_;
  std::size_t pendingAt_ = 0;
  bool ended_ = false;
};

}  // namespace

void RegisterFlacFileReader() {
  static const bool registered = [] {
    sf::SoundFileFactory::registerReader<CFlacFileReader>();
    return true;
  }();
  static_cast<void>(registered);
}

bool IsFlacFileReader(const sf::SoundFileReader& reader) {
  return dynamic_cast<const CFlacFileReader*>(&reader) != nullptr;
}

}  // namespace ORN
