#pragma once
// Where the video kit reads a clip's bytes from: a file, or bytes the program supplies
// (clips inside the resource packs). The kit calls a data source from the thread that
// creates the clip while the clip is made, and from its decoding thread afterwards, never
// from two threads at once.

#include <cstdint>
#include <string>

class TheoraDataSource {
 public:
  virtual ~TheoraDataSource() = default;

  // Copies up to `bytes` bytes from the read position into the buffer and moves the
  // position past them; the count copied, 0 at the end of the data.
  virtual int Read(void* buffer, int bytes) = 0;
  // A short description of the source for log lines ("File - intro.ogv").
  virtual std::string Repr() = 0;
  // Moves the read position to the byte. The kit only asks for bytes before the end.
  virtual void Seek(std::uint64_t byteIndex) = 0;
  virtual std::uint64_t GetSize() = 0;
  virtual std::uint64_t Tell() = 0;
};
