#pragma once
// Sound files of the layouts that the audio library's readers take or refuse, made for the
// tests and the fuzz seeds: WAVE files of any sample format, format chunk and chunk order,
// and FLAC files of any sample size and channel count (frames of verbatim samples, which
// every FLAC decoder reads). Each holds a 440 Hz tone at 44,100 Hz.

#include <cstdint>
#include <string>

namespace ORN {
namespace Test {

struct SWaveLayout {
  int channels = 1;
  int bitsPerSample = 16;        // each sample stored in whole bytes: 8 bits unsigned, more signed
  std::uint16_t formatTag = 1;   // 1: PCM; 0xFFFE: extensible, with the sub-format below
  std::uint16_t subFormat = 1;   // an extensible one's sub-format (1: PCM)
  int validBits = 0;             // an extensible one's valid bits a sample; 0: as many as stored
  int formatSize = 0;            // the format chunk's size; 0: 16, or 40 for an extensible one
  int blockAlign = -1;           // -1: the channels times the bytes a sample
  std::string chunksBefore;      // whole chunks put before the format chunk
  bool dataFirst = false;        // the data chunk before the format chunk
  bool noData = false;           // no data chunk at all
};

std::string MakeWaveFile(double seconds, const SWaveLayout& layout);

struct SFlacLayout {
  int channels = 1;       // 1 to 8
  int bitsPerSample = 16; // the stream info's, 4 to 32
  int largestBlock = 4096; // the stream info's largest block size (and its smallest)
  // What the frames' headers name from the frame `fromFrame` on: a sample size (8, 12, 16,
  // 20, 24 or 32, those a frame header can name; 0: they refer to the stream info), and a
  // channel count (1 to 8; 0: the stream info's).
  int frameBits = 0;
  int frameChannels = 0;
  int fromFrame = 0;
  bool id3Tag = false;    // an ID3v2 tag before the file
};

// In frames of 4,096 samples. A frame of another channel count holds the tone's channels
// over again.
std::string MakeFlacFile(double seconds, const SFlacLayout& layout);
std::string MakeFlacFile(double seconds, int channels, int bitsPerSample);

// A whole RIFF chunk of that identifier holding the bytes (no pad byte is added).
std::string WaveChunk(const std::string& id, const std::string& body);

}  // namespace Test
}  // namespace ORN
