#pragma once
// How much of each kind of file is read into memory, at most: bounds that no honest file of
// the kind comes near. A file beyond its bound is damaged, or something keeps writing it; it
// is refused as a damaged file is (System/FileReading.h), and only so much of it is ever read.

#include <cstddef>

namespace ORN {
namespace System {
namespace FileBound {

constexpr std::size_t kMiB = std::size_t{1} << 20;

// Texts of settings, all of a few KiB: "config.json" and the streaming configuration beside
// the program, the settings file, the console's history and user-dirs.dirs.
constexpr std::size_t kSettings = 4 * kMiB;
// A console command file: commands one would otherwise type, a few hundred lines at most.
constexpr std::size_t kConsoleCommands = 4 * kMiB;
// A player's profile or a saved game state, with the state of the whole game: real ones hold
// some KiB.
constexpr std::size_t kProfile = 16 * kMiB;
// A game file read whole from the disk: a script, a text, a picture, a sound. The largest
// honest one is a picture of the most pixels a texture may have (kMaxImagePixels, 64 Mi),
// stored unpacked at 4 bytes a pixel: 256 MiB.
constexpr std::size_t kGameFile = 1024 * kMiB;
// The newest part of the log that is kept when a record is opened, and that a crash report
// carries.
constexpr std::size_t kLog = 64 * kMiB;
// The start of a kernel's text file (/proc, /sys, /etc) that is read; they report no size.
constexpr std::size_t kSystemFile = 1 * kMiB;

}  // namespace FileBound
}  // namespace System
}  // namespace ORN
