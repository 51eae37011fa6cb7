#pragma once
// Ogg pages of one logical stream, and the interleaving of several streams into one
// file: every first page, then the other header pages, then the data pages in time
// order.

#include <string>
#include <vector>

namespace ORN {
namespace AssetGen {

struct SOggPage {
  std::string bytes;  // page header and body
  double time = 0.0;  // seconds at the end of the page's last packet
};

struct SOggStreamPages {
  std::string firstPage;    // the beginning-of-stream page (first header packet alone)
  std::string headerPages;  // the rest of the header packets, flushed
  std::vector<SOggPage> dataPages;
};

// The streams' pages as one Ogg file. On equal times the earlier stream goes first.
std::string MultiplexOgg(const std::vector<SOggStreamPages>& streams);

}  // namespace AssetGen
}  // namespace ORN
