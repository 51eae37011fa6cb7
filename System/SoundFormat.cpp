/*
 * Judges a declared sample rate and channel count against fixed bounds and answers in text, where
 * an empty string means accepted; the Vorbis check only unpacks the two numbers and hands them to
 * the general one.
 */
#include "System/SoundFormat.h"

#include <cstring>

namespace ORN {

std::string SoundFormatRefusal(std::int64_t rate, std::int64_t channels) {
  if (rate < kLowestSoundRate || rate > kHighestSoundRate) {
    return "the sound's sample rate " + std::to_string(rate) + " is not valid";
  }
  if (channels < 1 || channels > kMostSoundChannels) {
    return "the sound's channel count " + std::to_string(channels) + " is not valid";
  }
  return std::string();
}

std::string VorbisIdentificationRefusal(const unsigned char* packet, std::size_t size) {
  // Type and "vorbis" (7 bytes), version (4), channels (1), sample rate (4, low byte first).
  if (size < 16 || std::memcmp(packet, "\x01vorbis", 7) != 0) return std::string();
  // Each byte is widened to unsigned before its shift, so a high top byte meets no sign bit; 44 AC
  // 00 00 gives 44100.
  const std::uint32_t rate = std::uint32_t{packet[12]} | std::uint32_t{packet[13]} << 8 |
                             std::uint32_t{packet[14]} << 16 | std::uint32_t{packet[15]} << 24;
  return SoundFormatRefusal(rate, packet[11]);
}

}  // namespace ORN
