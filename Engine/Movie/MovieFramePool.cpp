/*
 * Lends out a fixed set of equally sized picture buffers and counts the frames using each one. A
 * chunk is free at count 0 and is reused without being cleared.
 */
#include "Engine/Movie/MovieFramePool.h"

#include "Log/ErrorReport.h"

namespace ORN {

void CMovieFramePool::Allocate(int chunks, std::size_t words) {
  // An equal count keeps the present chunks whatever their size, so a new size takes effect only
  // after Clear.
  if (chunks < 0 || static_cast<std::size_t>(chunks) == chunks_.size()) return;
  chunks_.resize(static_cast<std::size_t>(chunks));
  for (SChunk& chunk : chunks_) {
    chunk.data = std::make_shared<std::vector<std::uint32_t>>(words);
    chunk.useCount = 0;
  }
}

MovieFrameData CMovieFramePool::AllocateFrame() {
  for (SChunk& chunk : chunks_) {
    if (chunk.useCount == 0) {
      chunk.useCount = 1;
      return chunk.data;
    }
  }
  ORN_REPORT_ERROR("No free memory chunks were found in Memory Pool.");
  return chunks_.empty() ? nullptr : chunks_.back().data;
}

CMovieFramePool::SChunk* CMovieFramePool::Find(const SMovieFrame& frame) {
  for (SChunk& chunk : chunks_) {
    // Chunks are matched by buffer identity; a frame without data matches none.
    if (frame.data && chunk.data == frame.data) return &chunk;
  }
  return nullptr;
}

void CMovieFramePool::AddRef(const SMovieFrame& frame) {
  if (SChunk* chunk = Find(frame)) ++chunk->useCount;
}

void CMovieFramePool::Release(const SMovieFrame& frame) {
  SChunk* chunk = Find(frame);
  if (chunk != nullptr && chunk->useCount > 0) --chunk->useCount;
}

}  // namespace ORN
