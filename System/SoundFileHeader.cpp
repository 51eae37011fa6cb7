#include "System/SoundFileHeader.h"

#include <cstring>

#include "System/SoundFormat.h"

namespace ORN {
namespace {

// Reads within the file's size only.
class CBoundedReader {
 public:
  explicit CBoundedReader(ISoundFileBytes& file) : file_(file), size_(file.Size()) {}

  bool Read(std::uint64_t offset, unsigned char* out, std::size_t count) {
    if (size_ < 0) return false;
    const auto size = static_cast<std::uint64_t>(size_);
    return offset <= size && count <= size - offset && file_.ReadAt(offset, out, count);
  }

 private:
  ISoundFileBytes& file_;
  std::int64_t size_;
};

std::uint32_t Little16(const unsigned char* bytes) { return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8; }

std::uint32_t Little32(const unsigned char* bytes) { return Little16(bytes) | Little16(bytes + 2) << 16; }

std::uint32_t Big24(const unsigned char* bytes) {
  return std::uint32_t{bytes[0]} << 16 | std::uint32_t{bytes[1]} << 8 | bytes[2];
}

bool IsPlayedSampleSize(std::uint32_t bits) { return bits == 8 || bits == 16 || bits == 24 || bits == 32; }

std::string SampleSizeRefusal(std::uint32_t bits) {
  return IsPlayedSampleSize(bits) ? std::string()
                                  : "the sound's bits per sample " + std::to_string(bits) + " is not valid";
}

// The rate and channel count, then the sample size.
std::string FormatRefusal(const SSoundFileHeader& header) {
  std::string refusal = SoundFileFormatRefusal(header.rate, header.channels);
  if (refusal.empty() && header.kind != ESoundFileKind::OggVorbis) refusal = SampleSizeRefusal(header.bitsPerSample);
  return refusal;
}

SSoundFileHeader Refused(SSoundFileHeader header, const char* reason) {
  header.refusal = reason;
  return header;
}

// --- WAVE ---

constexpr std::uint32_t kWavePcm = 1;
constexpr std::uint32_t kWaveExtensible = 0xFFFE;
// The PCM sub-format of an extensible format chunk.
constexpr unsigned char kPcmSubFormat[16] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                             0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// One format chunk of `size` bytes from `at`: the format goes into the header, or the
// reason it is refused.
void ReadWaveFormat(CBoundedReader& file, std::uint64_t at, std::uint32_t size, SSoundFileHeader& header) {
  // Format tag (2 bytes), channels (2), rate (4), bytes a second (4), block align (2),
  // bits per sample (2); an extensible one adds its size (2), valid bits (2), channel
  // mask (4) and sub-format (16).
  unsigned char format[40];
  if (size < 16 || !file.Read(at, format, 16)) {
    header.refusal = "the sound's format chunk is cut short";
    return;
  }
  const std::uint32_t tag = Little16(format);
  header.channels = Little16(format + 2);
  header.rate = Little32(format + 4);
  header.bitsPerSample = Little16(format + 14);
  if (tag == kWaveExtensible) {
    if (size < 40 || !file.Read(at + 16, format + 16, 24)) {
      header.refusal = "the sound's format chunk is cut short";
      return;
    }
    if (std::memcmp(format + 24, kPcmSubFormat, sizeof kPcmSubFormat) != 0) {
      header.refusal = "the sound's WAVE sub-format " + std::to_string(Little16(format + 24)) + " is not valid";
      return;
    }
    const std::uint32_t valid = Little16(format + 18);
    if (valid != header.bitsPerSample) {
      header.refusal = "the sound's bits per sample " + std::to_string(valid) + " in samples of " +
                       std::to_string(header.bitsPerSample) + " bits is not valid";
      return;
    }
  } else if (tag != kWavePcm) {
    header.refusal = "the sound's WAVE format tag " + std::to_string(tag) + " is not valid";
    return;
  }
  header.refusal = FormatRefusal(header);
}

SSoundFileHeader ReadWave(CBoundedReader& file) {
  SSoundFileHeader header;
  header.kind = ESoundFileKind::Wave;
  bool formatRead = false;
  // The chunks after "RIFF", the size and "WAVE", each an identifier and a size (4 bytes
  // each); the next one starts right after the bytes of the last.
  for (std::uint64_t at = 12;;) {
    unsigned char chunk[8];
    if (!file.Read(at, chunk, sizeof chunk)) return Refused(header, "the sound's data chunk is missing");
    const std::uint32_t size = Little32(chunk + 4);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      ReadWaveFormat(file, at + 8, size, header);
      if (!header.refusal.empty()) return header;
      formatRead = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      return formatRead ? header : Refused(header, "the sound's format chunk is missing before its data");
    }
    at += 8 + std::uint64_t{size};
  }
}

// --- FLAC ---

// Sample sizes that a frame header names by its code (0: the stream info's; 3: none).
constexpr std::uint32_t kFrameSampleSizes[8] = {0, 8, 12, 0, 16, 20, 24, 32};

SSoundFileHeader ReadFlac(CBoundedReader& file, std::uint64_t at) {
  SSoundFileHeader header;
  header.kind = ESoundFileKind::Flac;
  bool streamInfoRead = false;
  // Metadata blocks: last-block flag and type (1 byte), length (3 bytes, high byte first).
  for (bool last = false; !last;) {
    unsigned char block[4];
    if (!file.Read(at, block, sizeof block)) return Refused(header, "the sound's metadata is cut short");
    last = (block[0] & 0x80) != 0;
    const unsigned type = block[0] & 0x7Fu;
    const std::uint32_t length = Big24(block + 1);
    if (type == 127) return Refused(header, "the sound's metadata is not valid");
    if (type == 0) {
      // Block sizes (4 bytes), frame sizes (6), then high bit first the sample rate (20
      // bits), channels - 1 (3), bits per sample - 1 (5) and the sample count (36).
      unsigned char info[18];
      if (length < 34 || !file.Read(at + 4, info, sizeof info)) {
        return Refused(header, "the sound's stream info is cut short");
      }
      header.rate = Big24(info + 10) >> 4;
      header.channels = ((info[12] >> 1) & 0x07u) + 1;
      header.bitsPerSample = ((info[12] & 0x01u) << 4 | info[13] >> 4) + 1;
      header.refusal = FormatRefusal(header);
      if (!header.refusal.empty()) return header;
      streamInfoRead = true;
    }
    at += 4 + std::uint64_t{length};
  }
  if (!streamInfoRead) return Refused(header, "the sound's stream info is missing");
  // The first frame's header, when the frames start right after the metadata: its sync
  // code (14 bits), reserved bit and blocking bit, block size and rate codes (1 byte),
  // channel and sample size codes (1 byte).
  unsigned char frame[4];
  if (file.Read(at, frame, sizeof frame) && frame[0] == 0xFF && (frame[1] & 0xFE) == 0xF8) {
    const std::uint32_t bits = kFrameSampleSizes[(frame[3] >> 1) & 0x07u];
    if (bits != 0) header.refusal = SampleSizeRefusal(bits);
  }
  return header;
}

// Where a FLAC file's "fLaC" would be: after the ID3v2 tags that some writers put before
// it, each a header of 10 bytes whose last 4 hold the size of the rest, 7 bits a byte.
std::uint64_t AfterId3Tags(CBoundedReader& file) {
  std::uint64_t at = 0;
  unsigned char tag[10];
  while (file.Read(at, tag, sizeof tag) && std::memcmp(tag, "ID3", 3) == 0) {
    const std::uint32_t size = std::uint32_t{tag[6] & 0x7Fu} << 21 | std::uint32_t{tag[7] & 0x7Fu} << 14 |
                               std::uint32_t{tag[8] & 0x7Fu} << 7 | (tag[9] & 0x7Fu);
    at += sizeof tag + std::uint64_t{size};
  }
  return at;
}

// --- Ogg Vorbis ---

SSoundFileHeader ReadOggVorbis(CBoundedReader& file) {
  SSoundFileHeader header;
  // The pages that begin streams come first. Each page: "OggS", version, flags (2: the
  // first of its stream), granule position, serial, sequence, checksum, the number of
  // segments (27 bytes in all), then the segments' lengths; the first packet ends at the
  // first length below 255.
  for (std::uint64_t at = 0;;) {
    unsigned char page[27 + 255];
    if (!file.Read(at, page, 27) || std::memcmp(page, "OggS", 4) != 0 || page[4] != 0 || (page[5] & 0x02) == 0) {
      return header;
    }
    const unsigned segments = page[26];
    if (!file.Read(at + 27, page + 27, segments)) return header;
    std::uint64_t body = 0;
    std::uint64_t firstPacket = 0;
    bool firstEnded = false;
    for (unsigned i = 0; i < segments; ++i) {
      body += page[27 + i];
      if (!firstEnded) firstPacket += page[27 + i];
      firstEnded = firstEnded || page[27 + i] < 255;
    }
    // The identification header: type and "vorbis" (7 bytes), version (4), channels (1),
    // sample rate (4), bit rates (12), block sizes (1), framing (1).
    unsigned char identification[30];
    const std::uint64_t packetAt = at + 27 + segments;
    if (firstPacket >= sizeof identification && file.Read(packetAt, identification, sizeof identification) &&
        std::memcmp(identification, "\x01vorbis", 7) == 0) {
      header.kind = ESoundFileKind::OggVorbis;
      header.channels = identification[11];
      header.rate = Little32(identification + 12);
      header.refusal = FormatRefusal(header);
      return header;
    }
    at = packetAt + body;
  }
}

}  // namespace

SSoundFileHeader ReadSoundFileHeader(ISoundFileBytes& bytes) {
  CBoundedReader file(bytes);
  unsigned char start[12];
  if (file.Read(0, start, sizeof start) && std::memcmp(start, "RIFF", 4) == 0 &&
      std::memcmp(start + 8, "WAVE", 4) == 0) {
    return ReadWave(file);
  }
  if (file.Read(0, start, 4) && std::memcmp(start, "OggS", 4) == 0) return ReadOggVorbis(file);
  const std::uint64_t flac = AfterId3Tags(file);
  if (file.Read(flac, start, 4) && std::memcmp(start, "fLaC", 4) == 0) return ReadFlac(file, flac + 4);
  return SSoundFileHeader();
}

SSoundFileHeader ReadSoundFileHeader(const void* data, std::size_t size) {
  class CMemoryBytes : public ISoundFileBytes {
   public:
    CMemoryBytes(const void* data, std::size_t size) : data_(static_cast<const unsigned char*>(data)), size_(size) {}
    std::int64_t Size() override { return static_cast<std::int64_t>(size_); }
    bool ReadAt(std::uint64_t offset, unsigned char* out, std::size_t count) override {
      if (offset > size_ || count > size_ - offset) return false;
      if (count > 0) std::memcpy(out, data_ + offset, count);
      return true;
    }

   private:
    const unsigned char* data_;
    std::size_t size_;
  } bytes(data, size);
  return ReadSoundFileHeader(bytes);
}

bool IsPlayedChannelCount(std::int64_t channels) {
  return channels == 1 || channels == 2 || channels == 4 || channels == 6 || channels == 7 || channels == 8;
}

std::string SoundFileFormatRefusal(std::int64_t rate, std::int64_t channels) {
  std::string refusal = SoundFormatRefusal(rate, channels);
  if (refusal.empty() && !IsPlayedChannelCount(channels)) {
    refusal = "the sound's channel count " + std::to_string(channels) + " is not valid";
  }
  return refusal;
}

}  // namespace ORN
