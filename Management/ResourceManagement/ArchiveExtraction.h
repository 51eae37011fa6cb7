#pragma once
// Unpacking a whole zip archive from disk into a folder (installers shipped as archives,
// resources copied out for the player).

#include <filesystem>

namespace ORN {

// Every entry of the archive, in archive order, written below the destination (which is
// created when missing): names ending in "/" are folders, every other entry is a file,
// and the folders a file lies in are made as needed. An entry whose name is absolute or
// climbs out of the destination ("..") is refused. A file is streamed out in pieces of
// bounded size and appears only whole, exactly its recorded size with a matching CRC (an
// older file of that name stays until then). Stops at the first entry that fails, with a
// warning logged; what came out before it stays. True when every entry came out.
bool ExtractFromArchive(const std::filesystem::path& archive, const std::filesystem::path& destination);

}  // namespace ORN
