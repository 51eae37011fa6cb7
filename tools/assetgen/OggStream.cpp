/*
 * Merges the pages of several Ogg streams into one byte string, picking data pages one at a time
 * by the earliest end time.
 */
#include "tools/assetgen/OggStream.h"

#include <cstddef>

namespace ORN {
namespace AssetGen {

std::string MultiplexOgg(const std::vector<SOggStreamPages>& streams) {
  std::string out;
  for (const SOggStreamPages& s : streams) out += s.firstPage;
  for (const SOggStreamPages& s : streams) out += s.headerPages;
  std::vector<std::size_t> next(streams.size(), 0);
  for (;;) {
    std::size_t chosen = streams.size();
    for (std::size_t i = 0; i < streams.size(); ++i) {
      if (next[i] >= streams[i].dataPages.size()) continue;
      // Only each stream's next page is compared, so its own pages must already be in time order.
      if (chosen == streams.size() ||
          streams[i].dataPages[next[i]].time < streams[chosen].dataPages[next[chosen]].time) {
        chosen = i;
      }
    }
    if (chosen == streams.size()) break;
    out += streams[chosen].dataPages[next[chosen]++].bytes;
  }
  return out;
}

}  // namespace AssetGen
}  // namespace ORN
