/*
 * Builds the complete file in memory: a fixed header of 44 bytes, then the samples in the
 * interleaved order they already have. Sizes are computed and checked before anything is written,
 * because the header states them ahead of the data.
 */
#include "tools/assetgen/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace ORN {
namespace AssetGen {
namespace {

// Low byte first, as RIFF requires: 0x1234 becomes 34 12. Bits above the lowest 16 are dropped.
void PutU16(std::string& out, std::uint32_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void PutU32(std::string& out, std::uint32_t value) {
  PutU16(out, value & 0xFFFF);
  PutU16(out, value >> 16);
}

}  // namespace

std::string EncodeWav16(const SSignal& signal) {
  if (signal.channels < 1 || signal.channels > 8 || signal.sampleRate <= 0) {
    throw std::invalid_argument("unsupported sound format");
  }
  const std::uint64_t dataBytes = static_cast<std::uint64_t>(signal.samples.size()) * 2;
  // The RIFF size field has 32 bits and counts the data plus 36 header bytes: 4 for WAVE, 24 for
  // the format chunk and 8 for the data chunk's header.
  if (dataBytes > 0xFFFFFFFFull - 36) throw std::invalid_argument("sound too long for a WAVE file");
  const auto channels = static_cast<std::uint32_t>(signal.channels);
  const auto rate = static_cast<std::uint32_t>(signal.sampleRate);

  std::string out;
  out.reserve(44 + static_cast<std::size_t>(dataBytes));
  out += "RIFF";
  PutU32(out, static_cast<std::uint32_t>(36 + dataBytes));
  out += "WAVE";
  out += "fmt ";
  PutU32(out, 16);                 // size of the format chunk
  PutU16(out, 1);                  // PCM
  PutU16(out, channels);
  PutU32(out, rate);
  PutU32(out, rate * channels * 2);  // bytes a second
  PutU16(out, channels * 2);         // bytes a frame
  PutU16(out, 16);                   // bits a sample
  out += "data";
  PutU32(out, static_cast<std::uint32_t>(dataBytes));
  for (const float s : signal.samples) {
    // Clamping first keeps loud samples from wrapping round to the opposite sign. The range is
    // symmetric: -1 gives -32767, and 0.5 gives 16383.5, rounded to 16384.
    const auto value = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    PutU16(out, static_cast<std::uint16_t>(value));
  }
  return out;
}

}  // namespace AssetGen
}  // namespace ORN
