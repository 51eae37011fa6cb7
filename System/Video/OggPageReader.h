#pragma once
// Ogg pages out of a data source, each with the byte offset at which it starts. Pages are
// checked (capture pattern and CRC); bytes that belong to no page are skipped.

#include <ogg/ogg.h>

#include <cstdint>

#include "System/Video/TheoraDataSource.h"

class OggPageReader {
 public:
  explicit OggPageReader(TheoraDataSource& source);
  ~OggPageReader();
  OggPageReader(const OggPageReader&) = delete;
  OggPageReader& operator=(const OggPageReader&) = delete;

  // Reading goes on from this byte; an offset at or past the end leaves nothing to read.
  void SeekTo(std::uint64_t offset);
  // The next whole page and the offset of its first byte; false when no page is left. The
  // page's memory stays valid until the next call.
  bool NextPage(ogg_page* page, std::uint64_t* offset);
  std::uint64_t Size() const { return size_; }

 private:
  TheoraDataSource& source_;
  ogg_sync_state sync_;
  std::uint64_t size_;
  std::uint64_t next_ = 0;  // the source offset of the first byte the sync state has not judged yet
  bool end_ = false;
};
