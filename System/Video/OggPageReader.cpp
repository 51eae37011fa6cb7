/*
 * Feeds the source to libogg's sync state in blocks and counts every byte it consumes or skips, so
 * each page's offset is known without asking the source.
 */
#include "System/Video/OggPageReader.h"

namespace {

constexpr int kReadSize = 16384;

}  // namespace

OggPageReader::OggPageReader(TheoraDataSource& source) : source_(source), size_(source.GetSize()) {
  ogg_sync_init(&sync_);
  SeekTo(0);
}

OggPageReader::~OggPageReader() { ogg_sync_clear(&sync_); }

void OggPageReader::SeekTo(std::uint64_t offset) {
  // Bytes buffered from the old position would spoil the offset count.
  ogg_sync_reset(&sync_);
  next_ = offset;
  end_ = offset >= size_;
  if (!end_) source_.Seek(offset);
}

bool OggPageReader::NextPage(ogg_page* page, std::uint64_t* offset) {
  for (;;) {
    const long result = ogg_sync_pageseek(&sync_, page);
    if (result > 0) {
      *offset = next_;
      next_ += static_cast<std::uint64_t>(result);
      return true;
    }
    if (result < 0) {
      // The negated result is the number of bytes skipped: -300 moves next_ on by 300.
      next_ += static_cast<std::uint64_t>(-result);
      continue;
    }
    if (end_) return false;
    char* buffer = ogg_sync_buffer(&sync_, kReadSize);
    const int count = buffer == nullptr ? 0 : source_.Read(buffer, kReadSize);
    if (count <= 0 || ogg_sync_wrote(&sync_, count) != 0) {
      end_ = true;
      continue;  // a page may still be whole in what was read before
    }
  }
}
