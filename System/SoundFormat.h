#pragma once
// The sample rates and channel counts that a sound may declare: the same bounds for every
// sound the program opens, the sound of a clip and sound files alike. Decoders size their
// buffers and count time from these two numbers, and a file may declare any: a header
// outside the bounds means a damaged or forged file, which is refused with the reason
// before anything is sized by it.

#include <cstddef>
#include <cstdint>
#include <string>

namespace ORN {

// The sample rates real sound has, from telephone sound to the fastest studio rate; the
// formats allow any from 1 (or 0) to 2^32 - 1.
constexpr std::int64_t kLowestSoundRate = 1000;
constexpr std::int64_t kHighestSoundRate = 768000;
// Up to the eight channels of 7.1 surround, the most that the audio output plays.
constexpr std::int64_t kMostSoundChannels = 8;

// Why a sound of this sample rate and channel count is refused ("the sound's sample rate
// 0 is not valid"; the rate is told first); empty when both are within the bounds.
std::string SoundFormatRefusal(std::int64_t rate, std::int64_t channels);

// The same for the rate and channel count that the first bytes of a Vorbis identification
// header declare; empty when they are within the bounds, or when the bytes (16 are read)
// are no such header.
std::string VorbisIdentificationRefusal(const unsigned char* packet, std::size_t size);

}  // namespace ORN
