#include "Audio/SoundFileFormat.h"

#include <SFML/Audio/InputSoundFile.hpp>
#include <SFML/Audio/SoundFileFactory.hpp>
#include <SFML/Audio/SoundFileReader.hpp>
#include <SFML/System/InputStream.hpp>
#include <memory>

#include "System/FlacFileReader.h"
#include "System/SoundFileHeader.h"
#include "System/SoundInputBytes.h"

namespace ORN {
namespace {

// Whether the audio library reads the file with the program's FLAC reader.
bool ReadByFlacFileReader(sf::InputStream& input) {
  const std::unique_ptr<sf::SoundFileReader> reader(sf::SoundFileFactory::createReaderFromStream(input));
  return reader && IsFlacFileReader(*reader);
}

}  // namespace

bool CheckSoundFileFormat(sf::InputStream& input, std::string* refusal) {
  RegisterFlacFileReader();
  CSoundInputBytes bytes(input);
  const SSoundFileHeader header = ReadSoundFileHeader(bytes);
  *refusal = header.refusal;
  bool taken = header.Taken() && input.seek(0) == 0;
  // A FLAC file's frames are played only by the program's reader, which the library asks
  // first once it is registered.
  if (taken && header.kind == ESoundFileKind::Flac && !ReadByFlacFileReader(input)) {
    *refusal = "the program's FLAC reader is not in use";
  }
  if (taken && refusal->empty() && input.seek(0) == 0) {
    sf::InputSoundFile file;
    taken = file.openFromStream(input);
    if (taken) *refusal = SoundFileFormatRefusal(file.getSampleRate(), file.getChannelCount());
  }
  return input.seek(0) == 0 && taken && refusal->empty();
}

}  // namespace ORN
