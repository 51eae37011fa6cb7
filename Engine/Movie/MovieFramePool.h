#pragma once
// The frames of a self-decoding movie: a pool of pixel chunks, each as large as the clip's
// coded frame, handed out with a use count, so that one buffer serves the whole playback
// and a repeated frame shares the chunk of the frame before it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace ORN {

using MovieFrameData = std::shared_ptr<std::vector<std::uint32_t>>;

// A decoded frame waiting to be shown: packed Y'CbCr words of the whole coded frame (in a
// chunk of the pool; none when the decoder refused the packet) and its number in the clip.
struct SMovieFrame {
  MovieFrameData data;
  std::uint32_t index = 0;
};

class CMovieFramePool {
 public:
  // Unless the pool already holds that many chunks: that many new chunks of `words`
  // words each, all free.
  void Allocate(int chunks, std::size_t words);
  // The first free chunk, now in use once. With none free, the failure is reported and
  // the last chunk is shared as it is (null when the pool is empty).
  MovieFrameData AllocateFrame();
  // One use more or less of the chunk that holds the frame's pixels.
  void AddRef(const SMovieFrame& frame);
  void Release(const SMovieFrame& frame);
  void Clear() { chunks_.clear(); }

  int GetChunkCount() const { return static_cast<int>(chunks_.size()); }
  int GetUseCount(int chunk) const { return chunks_.at(static_cast<std::size_t>(chunk)).useCount; }

 private:
  struct SChunk {
    MovieFrameData data;
    int useCount = 0;
  };
  SChunk* Find(const SMovieFrame& frame);

  std::vector<SChunk> chunks_;
};

}  // namespace ORN
