#pragma once
// The format that a sound file's header declares, read by the program itself before the
// audio library's readers see the file, strictly within the bytes the file has. The
// library's readers trust their headers: its WAVE reader divides by a sample size that
// only a format chunk sets, its FLAC reader aborts the program on samples of other than 8,
// 16, 24 or 32 bits, and a stream of a channel count that the audio output has no layout
// for plays silence. So a file is taken only when its header declares what the library
// plays:
// - WAVE: chunks walked as the library walks them (no pad byte after a chunk of odd size),
//   a format chunk before the data chunk, and in every format chunk PCM (plain, or
//   extensible with the PCM sub-format and as many valid bits as it stores) of 8, 16, 24
//   or 32 bits. The block align is not asked: the library reads by the sample size.
// - FLAC (after any ID3v2 tags): every stream info block, and the first frame's header,
//   of 8, 16, 24 or 32 bits a sample.
// - Ogg Vorbis: the identification header of the first Vorbis stream among the streams
//   that begin the file.
// and a sample rate and channel count within the bounds of every sound
// (System/SoundFormat.h) whose channel count the output plays.

#include <cstddef>
#include <cstdint>
#include <string>

namespace ORN {

// The bytes of a sound file, read where they are asked for.
class ISoundFileBytes {
 public:
  virtual ~ISoundFileBytes() = default;
  // The file's size in bytes; negative when it is not known.
  virtual std::int64_t Size() = 0;
  // Reads `size` bytes from `offset` (within the size) into `out`; false when they
  // cannot all be read.
  virtual bool ReadAt(std::uint64_t offset, unsigned char* out, std::size_t size) = 0;
};

enum class ESoundFileKind { None, Wave, Flac, OggVorbis };

struct SSoundFileHeader {
  // None: the bytes are no sound file of a kind the library reads (they are refused
  // without a reason, as the library gives none).
  ESoundFileKind kind = ESoundFileKind::None;
  // Why the file is refused ("the sound's bits per sample 12 is not valid"); empty when
  // it is taken.
  std::string refusal;
  // What the header declares, as far as it was read.
  std::uint32_t rate = 0;
  std::uint32_t channels = 0;
  std::uint32_t bitsPerSample = 0;  // 0 for Ogg Vorbis, which has none

  bool Taken() const { return kind != ESoundFileKind::None && refusal.empty(); }
};

SSoundFileHeader ReadSoundFileHeader(ISoundFileBytes& file);
// The same over a whole file's bytes.
SSoundFileHeader ReadSoundFileHeader(const void* data, std::size_t size);

// Whether the audio output has a layout for sound of this many channels: mono, stereo,
// quadraphonic, 5.1, 6.1 and 7.1 (1, 2, 4, 6, 7 and 8).
bool IsPlayedChannelCount(std::int64_t channels);

// Why a sound file of this sample rate and channel count is refused: outside the bounds
// of every sound (SoundFormatRefusal, the rate told first), or a channel count within
// them that the output has no layout for ("the sound's channel count 3 is not valid");
// empty when it is played.
std::string SoundFileFormatRefusal(std::int64_t rate, std::int64_t channels);

}  // namespace ORN
