#include "Audio/SoundFileFormat.h"

#include <SFML/Audio/InputSoundFile.hpp>
#include <SFML/System/InputStream.hpp>
#include <cstring>

#include "System/SoundFormat.h"

namespace ORN {
namespace {

// Why an Ogg file that the library does not read is refused, when its first packet is a
// Vorbis identification header that declares a format outside the bounds (the Vorbis
// decoder refuses a rate or a channel count of 0 itself, without telling why).
std::string OggVorbisRefusal(sf::InputStream& input) {
  // The page header (27 bytes) ends with the number of segments, whose lengths follow; the
  // first packet starts after them. Its first 16 bytes hold the format.
  constexpr sf::Int64 kPageHeaderSize = 27;
  constexpr unsigned kFormatBytes = 16;
  unsigned char page[kPageHeaderSize + 1];
  if (input.seek(0) != 0 || input.read(page, sizeof page) != static_cast<sf::Int64>(sizeof page) ||
      std::memcmp(page, "OggS", 4) != 0 || page[26] == 0 || page[kPageHeaderSize] < kFormatBytes) {
    return std::string();
  }
  unsigned char packet[kFormatBytes];
  const sf::Int64 packetStart = kPageHeaderSize + page[26];
  if (input.seek(packetStart) != packetStart ||
      input.read(packet, sizeof packet) != static_cast<sf::Int64>(sizeof packet)) {
    return std::string();
  }
  return VorbisIdentificationRefusal(packet, sizeof packet);
}

}  // namespace

bool CheckSoundFileFormat(sf::InputStream& input, std::string* refusal) {
  refusal->clear();
  bool read = false;
  {
    sf::InputSoundFile file;
    read = file.openFromStream(input);
    if (read) *refusal = SoundFormatRefusal(file.getSampleRate(), file.getChannelCount());
  }
  if (!read) *refusal = OggVorbisRefusal(input);
  return input.seek(0) == 0 && read && refusal->empty();
}

}  // namespace ORN
