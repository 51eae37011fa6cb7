#pragma once
// The files of a player in the players' folder: the profile "<stem>.save", the temporary
// twin "<stem>.save.tmp" that older versions may have left, and the snapshot copies
// "<stem>_save_NNNN.save".
//
// The stem is the player's name as typed, with the few bytes that could leave the folder
// or be taken for another file written as %XX: '%' itself, the separators '/' and '\',
// control bytes, and the "_" of "_save" (which marks snapshots). So every name has a stem
// of its own that stays inside the folder, and the names of ordinary players are their
// file names unchanged.

#include <cstdint>
#include <filesystem>
#include <string>

namespace ORN {

std::string PlayerFileStem(const std::string& name);
// The name a stem stands for (the %XX escapes undone).
std::string PlayerNameFromStem(const std::string& stem);

// Whether a file name of the players' folder is a profile's: its extension is exactly
// "save" and its stem does not hold "_save" (which marks snapshot copies).
bool IsProfileFileName(const std::string& fileName);
// The stem of a profile's file name as 8-bit text: the name without its extension.
std::string ProfileFileStem(const std::filesystem::path& profilePath);

// "<folder>/<stem of the name>.save".
std::filesystem::path ProfilePathFor(const std::filesystem::path& folder, const std::string& name);
// The snapshot with that number beside the profile at the path: the profile's stem,
// "_save_", the number with at least four digits, ".save".
std::filesystem::path SnapshotPathFor(const std::filesystem::path& profilePath, std::uint32_t number);
std::string SnapshotNumberText(std::uint32_t number);

// Deletes the snapshots of the profile from that number on, while they exist.
void DeleteSnapshotFiles(const std::filesystem::path& profilePath, std::uint32_t first);

// Renames the file to path + suffix (or + suffix + ".N" when that is taken), logging it;
// false (logged) when it stays where it is. A missing file needs nothing.
bool SetFileAside(const std::filesystem::path& path, const std::string& suffix);
// Moves the profile, its temporary twin and its snapshots out of the way, each renamed
// with the suffix (and a number when that name is taken). Nothing is deleted.
void SetProfileAside(const std::filesystem::path& profilePath, const std::string& suffix);

}  // namespace ORN
