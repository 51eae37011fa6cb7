#pragma once
// The audio library's input stream as the bytes of a sound file that the header reader
// (System/SoundFileHeader.h) reads where it asks: every read seeks first, so the stream's
// place before and after means nothing.

#include <SFML/System/InputStream.hpp>

#include "System/SoundFileHeader.h"

namespace ORN {

class CSoundInputBytes : public ISoundFileBytes {
 public:
  explicit CSoundInputBytes(sf::InputStream& input) : input_(input) {}

  std::int64_t Size() override;
  bool ReadAt(std::uint64_t offset, unsigned char* out, std::size_t size) override;

 private:
  sf::InputStream& input_;
};

}  // namespace ORN
