/*
 * Turns a seekable stream into random-access reads that either fill the whole request or fail.
 */
#include "System/SoundInputBytes.h"

namespace ORN {

std::int64_t CSoundInputBytes::Size() { return input_.getSize(); }

bool CSoundInputBytes::ReadAt(std::uint64_t offset, unsigned char* out, std::size_t size) {
  if (input_.seek(static_cast<sf::Int64>(offset)) != static_cast<sf::Int64>(offset)) return false;
  std::size_t got = 0;
  // One read may deliver less than was asked, so the loop goes on until the request is full.
  while (got < size) {
    const sf::Int64 read = input_.read(out + got, static_cast<sf::Int64>(size - got));
    if (read <= 0) return false;
    got += static_cast<std::size_t>(read);
  }
  return true;
}

}  // namespace ORN
