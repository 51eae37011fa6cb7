/*
 * Allocates a frame's pixels, zeroed, the first time they are asked for.
 */
#include "System/Video/TheoraVideoFrame.h"

#include <cstddef>

std::uint32_t* TheoraVideoFrame::Pixels() {
  if (pixels_.empty()) pixels_.resize(static_cast<std::size_t>(stride_) * static_cast<std::size_t>(height_));
  return pixels_.data();
}
