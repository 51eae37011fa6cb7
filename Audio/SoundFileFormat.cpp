#include "Audio/SoundFileFormat.h"

#include <SFML/Audio/InputSoundFile.hpp>
#include <SFML/System/InputStream.hpp>

#include "System/FlacFrameGuard.h"
#include "System/SoundFileHeader.h"

namespace ORN {
namespace {

// The library's input as the header reader's bytes.
class CInputBytes : public ISoundFileBytes {
 public:
  explicit CInputBytes(sf::InputStream& input) : input_(input) {}

  std::int64_t Size() override { return input_.getSize(); }
  bool ReadAt(std::uint64_t offset, unsigned char* out, std::size_t size) override {
    if (input_.seek(static_cast<sf::Int64>(offset)) != static_cast<sf::Int64>(offset)) return false;
    std::size_t got = 0;
    while (got < size) {
      const sf::Int64 read = input_.read(out + got, static_cast<sf::Int64>(size - got));
      if (read <= 0) return false;
      got += static_cast<std::size_t>(read);
    }
    return true;
  }

 private:
  sf::InputStream& input_;
};

}  // namespace

bool CheckSoundFileFormat(sf::InputStream& input, std::string* refusal) {
  CInputBytes bytes(input);
  const SSoundFileHeader header = ReadSoundFileHeader(bytes);
  *refusal = header.refusal;
  bool taken = header.Taken() && input.seek(0) == 0;
  if (taken) {
    sf::InputSoundFile file;
    taken = file.openFromStream(input);
    if (taken) *refusal = SoundFileFormatRefusal(file.getSampleRate(), file.getChannelCount());
    // Its frames are played only through the guard, which the opening went through.
    if (taken && header.kind == ESoundFileKind::Flac && !FlacDecodersGuarded()) {
      *refusal = "the FLAC decoder is not guarded in this build";
    }
  }
  return input.seek(0) == 0 && taken && refusal->empty();
}

}  // namespace ORN
