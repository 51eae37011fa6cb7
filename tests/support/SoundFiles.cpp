/*
 * Synthesises tone files, changes what a sound file's header declares, and measures the loudness
 * of recorded waves. For a measurement, ReadWaveSamples turns the bytes into interleaved floats
 * and MeasureBursts reduces these to one level per stretch of sound. WithSoundFormat works apart
 * from them, on a copy of the file, and picks the header fields by the container's first bytes.
 */
#include "tests/support/SoundFiles.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "tests/support/OggEdits.h"
#include "tools/assetgen/Signal.h"
#include "tools/assetgen/VorbisWriter.h"
#include "tools/assetgen/WavWriter.h"

namespace ORN {
namespace Test {

std::string MakeToneFile(double seconds, const std::string& extension, float amplitude, int channels) {
  AssetGen::SSignal signal = AssetGen::Silence(44100, channels, seconds);
  AssetGen::SNote note;
  note.length = seconds;
  note.frequency = 440.0;
  note.gain = amplitude;
  note.attack = 0.0;
  note.release = 0.0;
  AssetGen::AddNote(signal, note);
  // Every extension other than ".ogg" gives a WAVE file.
  return extension == ".ogg" ? AssetGen::EncodeOggVorbis(signal, 0.3f, 1) : AssetGen::EncodeWav16(signal);
}

std::string WithSoundFormat(const std::string& file, std::uint32_t rate, std::uint16_t channels) {
  std::string edited = file;
  auto* bytes = reinterpret_cast<std::uint8_t*>(edited.data());
  const auto put = [&](std::size_t at, std::uint64_t value, int count) {
    for (int i = 0; i < count; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
  };
  if (edited.compare(0, 4, "OggS") == 0) {
    // The identification header: type and "vorbis" (7 bytes), version (4), channels (1),
    // sample rate (4, low byte first).
    if (channels > 255) throw std::invalid_argument("Ogg Vorbis declares at most 255 channels");
    // The edit goes through the packet helper rather than through `put`, because an Ogg page
    // carries a checksum over its contents.
    return WithFirstPacket(edited, EOggStream::Vorbis, [&](std::uint8_t* packet, std::size_t size) {
      if (size < 16) throw std::invalid_argument("the Vorbis identification header is cut short");
      packet[11] = static_cast<std::uint8_t>(channels);
      for (int i = 0; i < 4; ++i) packet[12 + i] = static_cast<std::uint8_t>(rate >> (8 * i));
    });
  }
  if (edited.compare(0, 4, "RIFF") == 0 && edited.compare(8, 4, "WAVE") == 0) {
    // The "fmt " chunk: format (2 bytes), channels (2), sample rate (4), low byte first.
    const std::size_t chunk = edited.find("fmt ", 12);
    if (chunk == std::string::npos || chunk + 16 > edited.size()) throw std::invalid_argument("no fmt chunk");
    // Offsets count from the chunk's id: id (4), size (4) and format (2) put the channels at 10
    // and the rate at 12. The other fields, byte rate and block size among them, keep their old
    // values.
    put(chunk + 10, channels, 2);
    put(chunk + 12, rate, 4);
    return edited;
  }
  if (edited.compare(0, 4, "fLaC") == 0 && edited.size() >= 42) {
    // STREAMINFO after the block header (4 bytes): block sizes (4), frame sizes (6), then
    // high bit first the sample rate (20 bits), channels - 1 (3) and bits per sample - 1.
    if (channels < 1 || channels > 8 || rate >= (1u << 20)) throw std::invalid_argument("FLAC cannot declare that");
    // Bytes 18 to 20 follow "fLaC" (4), the block header (4) and the sizes (10). Their 24 bits
    // hold the rate, the channels and the top bit of the sample size, which must survive the edit.
    // With that bit 0, 44100 Hz and 2 channels pack to 0x0AC442.
    std::uint32_t packed = std::uint32_t{bytes[18]} << 16 | std::uint32_t{bytes[19]} << 8 | bytes[20];
    packed = (packed & 1u) | rate << 4 | std::uint32_t{channels - 1u} << 1;
    bytes[18] = static_cast<std::uint8_t>(packed >> 16);
    bytes[19] = static_cast<std::uint8_t>(packed >> 8);
    bytes[20] = static_cast<std::uint8_t>(packed);
    return edited;
  }
  throw std::invalid_argument("not a WAVE, Ogg or FLAC file");
}

SWaveSamples ReadWaveSamples(const std::string& bytes) {
  SWaveSamples wave;
  std::size_t at = 12;  // after "RIFF", the size and "WAVE"
  while (at + 8 <= bytes.size()) {
    const std::string id = bytes.substr(at, 4);
    std::uint32_t size = 0;
    std::memcpy(&size, bytes.data() + at + 4, 4);
    if (id == "fmt " && at + 12 <= bytes.size()) {
      std::uint16_t channels = 0;
      std::memcpy(&channels, bytes.data() + at + 10, 2);
      wave.channels = channels;
    }
    if (id == "data") {
      // Reads to the end of the bytes and ignores the chunk's size; an odd byte left over is
      // skipped.
      for (std::size_t i = at + 8; i + 2 <= bytes.size(); i += 2) {
        std::int16_t sample = 0;
        std::memcpy(&sample, bytes.data() + i, 2);
        wave.samples.push_back(sample / 32768.0f);
      }
      break;
    }
    // Chunks start at even offsets, so an odd size has a pad byte: size 5 moves on by 8 + 5 + 1 =
    // 14.
    at += 8 + static_cast<std::size_t>(size) + (size & 1u);
  }
  return wave;
}

std::vector<double> MeasureBursts(const SWaveSamples& wave, std::size_t minimumFrames) {
  std::vector<double> levels;
  if (wave.channels <= 0) return levels;
  const auto channels = static_cast<std::size_t>(wave.channels);
  const std::size_t frames = wave.samples.size() / channels;
  const auto first = [&](std::size_t frame) { return wave.samples[frame * channels]; };
  constexpr float kQuiet = 0.01f;
  constexpr std::size_t kGap = 882;  // 20 ms at 44,100 Hz: a sine passes zero far more often
  std::size_t frame = 0;
  while (frame < frames) {
    while (frame < frames && std::fabs(first(frame)) < kQuiet) ++frame;
    const std::size_t start = frame;
    std::size_t quiet = 0;
    while (frame < frames && quiet < kGap) {
      // One loud frame resets the count, so the zero crossings of a wave do not end its stretch;
      // only kGap quiet frames in a row do.
      quiet = std::fabs(first(frame)) < kQuiet ? quiet + 1 : 0;
      ++frame;
    }
    // Takes the quiet tail off again. When only silence was left, start and end are equal and the
    // stretch is skipped below.
    const std::size_t end = frame - quiet;
    if (end < start + minimumFrames || end <= start) continue;
    // Cuts a quarter off each end: a stretch from 1000 to 5410 is measured from 2102 to 4308. A
    // stretch has at least one frame here, so the division below is never by zero.
    const std::size_t from = start + (end - start) / 4;
    const std::size_t to = end - (end - start) / 4;
    double sum = 0.0;
    for (std::size_t f = from; f < to; ++f) sum += static_cast<double>(first(f)) * first(f);
    levels.push_back(std::sqrt(sum / static_cast<double>(to - from)));
  }
  return levels;
}

}  // namespace Test
}  // namespace ORN
