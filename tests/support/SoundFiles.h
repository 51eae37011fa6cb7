#pragma once
// Sound files for the tests: tones synthesised as WAVE or Ogg Vorbis files, the format
// their headers declare forged, and the levels measured in a wave file that OpenAL's
// wave-file writer recorded.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ORN {
namespace Test {

// A 440 Hz tone of `seconds` as a 16-bit PCM WAVE file, or as Ogg Vorbis when the
// extension is ".ogg"; amplitude 0..1 of full scale.
std::string MakeToneFile(double seconds, const std::string& extension = ".wav", float amplitude = 0.3f,
                         int channels = 1);

// The sound file (WAVE, Ogg Vorbis or FLAC, told by its first bytes) with the sample rate
// and the channel count that its header declares replaced; the sound itself stays as it
// is. FLAC declares 1 to 8 channels (and a rate below 2^20), Ogg Vorbis up to 255; the
// pages' checksums are set again.
std::string WithSoundFormat(const std::string& file, std::uint32_t rate, std::uint16_t channels);

struct SWaveSamples {
  int channels = 0;
  std::vector<float> samples;  // interleaved, -1..1
};

// The samples of a 16-bit PCM wave file; its data runs to the end of the bytes (a writer
// still open has not filled in the sizes yet).
SWaveSamples ReadWaveSamples(const std::string& bytes);

// One level per stretch of sound in the first channel (stretches apart by 20 ms of
// silence, at least `minimumFrames` long): the root mean square of the stretch's middle
// half, where gains no longer ramp.
std::vector<double> MeasureBursts(const SWaveSamples& wave, std::size_t minimumFrames = 4410);

}  // namespace Test
}  // namespace ORN
