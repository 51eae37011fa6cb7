// Fuzz target of the sound files' header reader (System/SoundFileHeader.h), which reads
// every sound file before the audio library's readers see it. Any bytes, as a file:
// - the reader stays within them;
// - a file it takes declares a rate and a channel count within the bounds of every sound,
//   a channel count the output plays, and for WAVE and FLAC 8, 16, 24 or 32 bits a sample;
// - the audio library then opens it (a FLAC file with the program's own reader,
//   System/FlacFileReader.h) without ending the program, and when it does, finds the same
//   rate and channel count, and reads its samples, and again after a seek to the middle
//   and back to the start, without ending the program.
// The seeds are the layouts of the audio tests: WAVE files of every sample size, extensible
// ones, chunks before the format chunk, the damaged file whose data comes first; FLAC of
// every sample size, after an ID3 tag, with frames that name another size or channel
// count, encoded by the library's own writer; Ogg Vorbis, and with a channel count the
// output has no layout for.

#include <SFML/Audio/InputSoundFile.hpp>
#include <SFML/Audio/OutputSoundFile.hpp>
#include <SFML/Audio/SoundFileFactory.hpp>
#include <SFML/Audio/SoundFileReader.hpp>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "System/FlacFileReader.h"
#include "System/SoundFileHeader.h"
#include "System/SoundFormat.h"
#include "fuzz/FuzzSupport.h"
#include "tests/support/SoundFiles.h"
#include "tests/support/SoundLayouts.h"

namespace {

bool IsPlayedSampleSize(std::uint32_t bits) { return bits == 8 || bits == 16 || bits == 24 || bits == 32; }

// The tone as FLAC from the library's own encoder (16 bits, its usual frames).
std::string EncodedFlac(int channels) {
  const std::string wave = ORN::Test::MakeToneFile(0.5, ".wav", 0.3f, channels);
  sf::InputSoundFile in;
  if (!in.openFromMemory(wave.data(), wave.size())) return std::string();
  std::vector<sf::Int16> samples(static_cast<std::size_t>(in.getSampleCount()));
  in.read(samples.data(), samples.size());
  const auto path = ORN::Fuzz::ScratchPath("tone.flac");
  {
    sf::OutputSoundFile out;
    if (!out.openFromFile(path.string(), in.getSampleRate(), in.getChannelCount())) return std::string();
    out.write(samples.data(), samples.size());
  }
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The samples, as a stream reads them; a declared count may be far beyond the bytes.
void ReadSamples(sf::InputSoundFile& file) {
  std::vector<sf::Int16> samples(4096);
  for (std::size_t total = 0; total < (std::size_t{1} << 22);) {
    const sf::Uint64 read = file.read(samples.data(), samples.size());
    if (read == 0) break;
    total += static_cast<std::size_t>(read);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ORN::RegisterFlacFileReader();
  // A copy of its own, so that a read past the end shows.
  const std::vector<std::uint8_t> bytes(data, data + size);
  const ORN::SSoundFileHeader header = ORN::ReadSoundFileHeader(bytes.data(), bytes.size());
  if (!header.Taken()) return 0;
  if (!ORN::SoundFormatRefusal(header.rate, header.channels).empty()) __builtin_trap();
  if (!ORN::IsPlayedChannelCount(header.channels)) __builtin_trap();
  if (header.kind != ORN::ESoundFileKind::OggVorbis && !IsPlayedSampleSize(header.bitsPerSample)) __builtin_trap();

  if (header.kind == ORN::ESoundFileKind::Flac) {
    const std::unique_ptr<sf::SoundFileReader> reader(
        sf::SoundFileFactory::createReaderFromMemory(bytes.data(), bytes.size()));
    if (!reader || !ORN::IsFlacFileReader(*reader)) __builtin_trap();
  }
  sf::InputSoundFile file;
  if (!file.openFromMemory(bytes.data(), bytes.size())) return 0;
  if (file.getSampleRate() != header.rate || file.getChannelCount() != header.channels) __builtin_trap();
  ReadSamples(file);
  file.seek(file.getSampleCount() / 2);
  ReadSamples(file);
  file.seek(0);
  ReadSamples(file);
  return 0;
}

void ORN::Fuzz::WriteSeeds(CSeedWriter& seeds) {
  ORN::RegisterFlacFileReader();
  using ORN::Test::MakeFlacFile;
  using ORN::Test::MakeWaveFile;
  using ORN::Test::SWaveLayout;
  constexpr double kSeconds = 0.05;
  for (const int bits : {8, 12, 16, 24, 32}) {
    SWaveLayout layout;
    layout.bitsPerSample = bits;
    seeds.Add("wave-" + std::to_string(bits), MakeWaveFile(kSeconds, layout));
    seeds.Add("flac-" + std::to_string(bits), MakeFlacFile(kSeconds, 2, bits));
  }
  SWaveLayout layout;
  layout.formatTag = 0xFFFE;
  seeds.Add("wave-extensible", MakeWaveFile(kSeconds, layout));
  layout.validBits = 12;
  seeds.Add("wave-extensible-12-in-16", MakeWaveFile(kSeconds, layout));
  layout = SWaveLayout();
  layout.chunksBefore = ORN::Test::WaveChunk("LIST", "odd") + ORN::Test::WaveChunk("JUNK", std::string(6, '\0'));
  seeds.Add("wave-chunks-before", MakeWaveFile(kSeconds, layout));
  layout = SWaveLayout();
  layout.dataFirst = true;
  seeds.Add("wave-data-first", MakeWaveFile(kSeconds, layout));
  layout = SWaveLayout();
  layout.channels = 3;
  seeds.Add("wave-3-channels", MakeWaveFile(kSeconds, layout));
  seeds.Add("wave-damaged", std::string("RIFF\x0c\0\0\0WAVEdata\0\0\0\0", 20));
  ORN::Test::SFlacLayout flac;
  flac.frameBits = 12;
  seeds.Add("flac-frames-12", MakeFlacFile(kSeconds, flac));
  flac.frameBits = 20;
  flac.fromFrame = 1;
  seeds.Add("flac-later-frames-20", MakeFlacFile(0.2, flac));
  flac = ORN::Test::SFlacLayout();
  flac.channels = 2;
  flac.frameChannels = 1;
  flac.fromFrame = 1;
  seeds.Add("flac-later-frames-mono", MakeFlacFile(0.2, flac));
  flac = ORN::Test::SFlacLayout();
  flac.id3Tag = true;
  seeds.Add("flac-id3", MakeFlacFile(kSeconds, flac));
  seeds.Add("flac-6-channels", MakeFlacFile(kSeconds, 6, 16));
  seeds.Add("flac-encoded", EncodedFlac(2));
  const std::string ogg = ORN::Test::MakeToneFile(0.2, ".ogg", 0.3f, 2);
  seeds.Add("ogg", ogg);
  seeds.Add("ogg-5-channels", ORN::Test::WithSoundFormat(ogg, 44100, 5));
}
