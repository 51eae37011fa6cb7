#pragma once

namespace ORN {

// The chunk that replaces the scripts' "dofile" with a run-once version that also reads
// packed scripts. Stored as text with its terminating zero.
extern const char kBuiltInDoFile[];
extern const unsigned kBuiltInDoFileSize;

}  // namespace ORN
