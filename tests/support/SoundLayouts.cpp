/*
 * Builds WAVE and FLAC files byte by byte, so that their headers can declare things an ordinary
 * encoder would not write. Both kinds start from the same synthesised tone, which Quantised turns
 * into integers. WAVE fields then go out low byte first through PutLittle, while FLAC fields go
 * high bit first through CBitWriter. FLAC frames are stored uncompressed and sealed with two
 * checksums, each taken over the bytes finished before it.
 */
#include "tests/support/SoundLayouts.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <vector>

#include "tools/assetgen/Signal.h"

namespace ORN {
namespace Test {
namespace {

// The tone's samples, -1..1, frame after frame.
AssetGen::SSignal Tone(double seconds, int channels) {
  AssetGen::SSignal signal = AssetGen::Silence(44100, channels, seconds);
  AssetGen::SNote note;
  note.length = seconds;
  note.gain = 0.3f;
  note.attack = 0.0;
  note.release = 0.0;
  AssetGen::AddNote(signal, note);
  return signal;
}

// The sample as an integer of that many bits.
std::int64_t Quantised(float sample, int bits) {
  if (bits <= 1) return 0;
  // The largest positive value of that width: 16 bits give 32767, so a sample of 0.3 becomes 9830.
  // The cap at 63 keeps the result within a signed 64-bit integer.
  const double full = std::ldexp(1.0, std::min(bits, 63) - 1) - 1.0;
  return static_cast<std::int64_t>(std::llround(static_cast<double>(sample) * full));
}

// Negative values arrive in two's complement and keep their low bytes: -2 in 2 bytes is FE FF.
void PutLittle(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Bits written high bit first.
class CBitWriter {
 public:
  // Takes only the low `bits` bits, so the sign extension above a negative sample's width falls
  // away.
  void Put(std::uint64_t value, int bits) {
    for (int i = bits - 1; i >= 0; --i) {
      byte_ = static_cast<unsigned>(byte_ << 1 | ((value >> i) & 1u));
      if (++count_ == 8) {
        bytes_.push_back(static_cast<char>(byte_));
        byte_ = 0;
        count_ = 0;
      }
    }
  }
  void PadToByte() {
    while (count_ != 0) Put(0, 1);
  }
  // Holds whole bytes only: bits still pending are absent until further bits or PadToByte complete
  // the byte.
  std::string& Bytes() { return bytes_; }

 private:
  std::string bytes_;
  unsigned byte_ = 0;
  int count_ = 0;
};

// The checksum of a FLAC frame header: polynomial 0x07, start value 0, high bit first. The single
// byte 0x01 gives 0x07.
unsigned Crc8(const std::string& bytes) {
  unsigned crc = 0;
  for (const char c : bytes) {
    crc ^= static_cast<unsigned char>(c);
    for (int i = 0; i < 8; ++i) crc = (crc & 0x80u) ? ((crc << 1) ^ 0x07u) & 0xFFu : (crc << 1) & 0xFFu;
  }
  return crc;
}

// The checksum at the end of a FLAC frame: polynomial 0x8005, start value 0, high bit first. The
// single byte 0x01 gives 0x8005.
unsigned Crc16(const std::string& bytes) {
  unsigned crc = 0;
  for (const char c : bytes) {
    crc ^= static_cast<unsigned>(static_cast<unsigned char>(c)) << 8;
    for (int i = 0; i < 8; ++i) crc = (crc & 0x8000u) ? ((crc << 1) ^ 0x8005u) & 0xFFFFu : (crc << 1) & 0xFFFFu;
  }
  return crc;
}

// A frame number in the UTF-8-like coding of FLAC frame headers.
std::string FrameNumber(std::uint32_t number) {
  if (number < 0x80) return std::string(1, static_cast<char>(number));
  std::string tail;
  int following = 0;
  // Each following byte takes the low six bits and leaves the lead byte one bit less room. For
  // 128, one byte 0x80 is split off and 2 remains, so the lead is 0xC0 | 2 and the result C2 80.
  while (number >= (1u << (6 - following))) {
    tail.insert(tail.begin(), static_cast<char>(0x80 | (number & 0x3F)));
    number >>= 6;
    ++following;
  }
  const unsigned lead = (0xFF00u >> (following + 1)) & 0xFFu;
  return std::string(1, static_cast<char>(lead | number)) + tail;
}

unsigned SampleSizeCode(int bits) {
  switch (bits) {
    case 8: return 1;
    case 12: return 2;
    case 16: return 4;
    case 20: return 5;
    case 24: return 6;
    case 32: return 7;
    default: throw std::invalid_argument("a frame header cannot name that sample size");
  }
}

}  // namespace

// The size counts the body alone, without the 8 bytes of id and size.
std::string WaveChunk(const std::string& id, const std::string& body) {
  std::string chunk = id;
  PutLittle(chunk, body.size(), 4);
  return chunk + body;
}

std::string MakeWaveFile(double seconds, const SWaveLayout& layout) {
  const AssetGen::SSignal tone = Tone(seconds, layout.channels);
  // Samples fill whole bytes, so 12 bits take 2 and 20 bits take 3.
  const int bytes = (layout.bitsPerSample + 7) / 8;
  std::string data;
  for (const float sample : tone.samples) {
    const std::int64_t value = Quantised(sample, layout.bitsPerSample);
    // 8-bit WAVE samples are unsigned with silence at 128, while wider ones are signed.
    PutLittle(data, static_cast<std::uint64_t>(layout.bitsPerSample == 8 ? value + 128 : value), bytes);
  }
  const bool extensible = layout.formatTag == 0xFFFE;
  // A negative blockAlign asks for the computed value; 0 is written as given.
  const int align = layout.blockAlign >= 0 ? layout.blockAlign : layout.channels * bytes;
  std::string format;
  PutLittle(format, layout.formatTag, 2);
  PutLittle(format, static_cast<std::uint64_t>(layout.channels), 2);
  PutLittle(format, 44100, 4);
  PutLittle(format, 44100u * static_cast<std::uint64_t>(align), 4);
  PutLittle(format, static_cast<std::uint64_t>(align), 2);
  PutLittle(format, static_cast<std::uint64_t>(layout.bitsPerSample), 2);
  if (extensible) {
    // The 22 bytes that follow: valid bits (2), channel mask (4) and the subformat (2 + 14).
    PutLittle(format, 22, 2);
    PutLittle(format, static_cast<std::uint64_t>(layout.validBits ? layout.validBits : layout.bitsPerSample), 2);
    PutLittle(format, 0, 4);  // no channel mask
    PutLittle(format, layout.subFormat, 2);
    format += std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
  }
  std::string formatChunk = WaveChunk("fmt ", format);
  // Overwrites only the size that the chunk declares, at bytes 4 to 7. The body keeps its true
  // length, and so does the RIFF size below.
  if (layout.formatSize > 0) {
    for (int i = 0; i < 4; ++i) formatChunk[4 + i] = static_cast<char>((layout.formatSize >> (8 * i)) & 0xFF);
  }
  const std::string dataChunk = layout.noData ? std::string() : WaveChunk("data", data);
  const std::string chunks = layout.chunksBefore + (layout.dataFirst ? dataChunk + formatChunk : formatChunk + dataChunk);
  std::string file = "RIFF";
  // The 4 stands for "WAVE", which the RIFF size includes.
  PutLittle(file, 4 + chunks.size(), 4);
  return file + "WAVE" + chunks;
}

std::string MakeFlacFile(double seconds, int channels, int bitsPerSample) {
  SFlacLayout layout;
  layout.channels = channels;
  layout.bitsPerSample = bitsPerSample;
  return MakeFlacFile(seconds, layout);
}

std::string MakeFlacFile(double seconds, const SFlacLayout& layout) {
  const int channels = layout.channels;
  const int bitsPerSample = layout.bitsPerSample;
  if (channels < 1 || channels > 8 || bitsPerSample < 4 || bitsPerSample > 32 || layout.frameChannels < 0 ||
      layout.frameChannels > 8 || layout.largestBlock < 0 || layout.largestBlock > 65535) {
    throw std::invalid_argument("FLAC cannot declare that");
  }
  const AssetGen::SSignal tone = Tone(seconds, channels);
  const std::size_t frames = tone.Frames();
  constexpr std::size_t kBlock = 4096;

  CBitWriter info;
  const auto largestBlock = static_cast<std::uint64_t>(layout.largestBlock);
  info.Put(largestBlock, 16);  // the smallest and largest block sizes
  info.Put(largestBlock, 16);
  info.Put(0, 24);  // frame sizes not known
  info.Put(0, 24);
  info.Put(44100, 20);
  info.Put(static_cast<std::uint64_t>(channels - 1), 3);
  info.Put(static_cast<std::uint64_t>(bitsPerSample - 1), 5);
  // The count is per channel, not the number of interleaved samples.
  info.Put(frames, 36);
  info.Put(0, 64);  // no MD5 signature
  info.Put(0, 64);
  std::string file = layout.id3Tag ? std::string("ID3\x04\x00\x00\x00\x00\x00\x0A", 10) + std::string(10, '\0') : "";
  file += "fLaC";
  file += static_cast<char>(0x80);  // the last metadata block, stream info
  // The block's length, 0x22 = 34 bytes, must match the 272 bits put into `info`. They end on a
  // byte boundary, so no padding is needed.
  file += std::string("\x00\x00\x22", 3);
  file += info.Bytes();

  // The last block may be shorter: 44100 frames make ten blocks of 4096 and one of 3140.
  for (std::size_t start = 0, number = 0; start < frames; start += kBlock, ++number) {
    const std::size_t block = std::min(kBlock, frames - start);
    // Frames before fromFrame follow the stream info; from that number on, the layout's own sample
    // size and channel count apply where they are not 0.
    const bool later = number >= static_cast<std::size_t>(layout.fromFrame);
    const bool named = layout.frameBits != 0 && later;
    const int bits = named ? layout.frameBits : bitsPerSample;
    const unsigned sizeCode = named ? SampleSizeCode(layout.frameBits) : 0;  // 0: the stream info's
    const int frameChannels = layout.frameChannels != 0 && later ? layout.frameChannels : channels;
    CBitWriter frame;
    frame.Put(0x3FFE, 14);  // sync code
    frame.Put(0, 2);        // reserved, fixed block size
    frame.Put(7, 4);        // the block size in 16 bits at the header's end
    frame.Put(0, 4);        // the stream info's rate
    frame.Put(static_cast<std::uint64_t>(frameChannels - 1), 4);
    frame.Put(sizeCode, 3);
    frame.Put(0, 1);
    // The fields above add up to 32 bits, so Bytes() already holds all of them.
    std::string header = frame.Bytes() + FrameNumber(static_cast<std::uint32_t>(number));
    // The block size is stored less one, high byte first: 4096 becomes 0F FF.
    header += static_cast<char>(((block - 1) >> 8) & 0xFF);
    header += static_cast<char>((block - 1) & 0xFF);
    header += static_cast<char>(Crc8(header));
    CBitWriter subframes;
    for (int channel = 0; channel < frameChannels; ++channel) {
      subframes.Put(0x02, 8);  // a verbatim subframe
      for (std::size_t i = 0; i < block; ++i) {
        const std::size_t at = (start + i) * static_cast<std::size_t>(channels);
        // The tone is interleaved by the stream's channel count, whatever the frame declares.
        // Extra frame channels repeat the tone's from the first on, and with fewer the rest are
        // left out.
        const float sample = tone.samples[at + static_cast<std::size_t>(channel % channels)];
        subframes.Put(static_cast<std::uint64_t>(Quantised(sample, bits)), bits);
      }
    }
    // Padding comes before the checksum, which covers the header, its own checksum byte and the
    // padded subframes.
    subframes.PadToByte();
    std::string bytes = header + subframes.Bytes();
    const unsigned crc = Crc16(bytes);
    bytes += static_cast<char>(crc >> 8);
    bytes += static_cast<char>(crc & 0xFF);
    file += bytes;
  }
  return file;
}

}  // namespace Test
}  // namespace ORN
