#pragma once
// A clip read from a file on disk.

#include <cstdio>
#include <string>

#include "System/Video/TheoraDataSource.h"

class TheoraFileDataSource : public TheoraDataSource {
 public:
  // The path is 8-bit text in the engine's code page (Windows-1252). A file that cannot
  // be opened, or that is no regular file, gives a source without data; IsOpen and
  // GetError tell why.
  explicit TheoraFileDataSource(const std::string& path);
  ~TheoraFileDataSource() override;
  TheoraFileDataSource(const TheoraFileDataSource&) = delete;
  TheoraFileDataSource& operator=(const TheoraFileDataSource&) = delete;

  int Read(void* buffer, int bytes) override;
  std::string Repr() override;
  void Seek(std::uint64_t byteIndex) override;
  std::uint64_t GetSize() override { return size_; }
  std::uint64_t Tell() override;

  bool IsOpen() const { return file_ != nullptr; }
  // The system's text for why the file could not be opened; empty when it is open.
  const std::string& GetError() const { return error_; }

 private:
  std::string path_;
  std::FILE* file_ = nullptr;
  std::uint64_t size_ = 0;
  std::string error_;
};
