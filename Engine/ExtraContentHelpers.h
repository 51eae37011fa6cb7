#pragma once
// Extras that the game's scripts put onto the player's desktop: a wallpaper, a screen
// saver, and files saved into the player's documents folder. Paths name game files as
// everywhere else: loose on disk or inside a pack. Texts are 8-bit.

#include <filesystem>
#include <string>

struct lua_State;

namespace ORN {
namespace ExtraContentHelpers {

// The global script functions "SaveResourceIntoMyDocumetsFolder", "SetSystemScreenSaver"
// and "SetSystemWallpaper".
void Register(lua_State* L);

// The picture made for the desktop's shape: the path followed by "_1024x768.jpg" or
// "_1280x800.jpg", copied to the engine's user-data folder as "Wallpaper.jpg" (replacing
// an older copy) and offered to the desktop as its wallpaper.
void SetSystemWallpaper(const std::string& path);

// Runs the screen saver's installer (a program, or a zip archive holding it) with the
// argument "-silent" and waits for it to end.
void SetSystemScreenSaver(const std::string& path);

// Copies the game file into the player's documents folder under the name, which must
// stay inside that folder (it may name a subfolder). A copy named "*.zip" (any case) is
// unpacked into the documents folder and then removed; when unpacking fails it is kept.
void SaveResourceIntoMyDocumetsFolder(const std::string& path, const std::string& name);

// The pieces of the above, given what they take from the engine and the desktop.

// The suffix of the picture that best fits a desktop of this size: "_1024x768.jpg" for
// shapes nearest 4:3 (ties included), "_1280x800.jpg" for those nearest 16:10; empty when
// the size has no shape (a zero height).
std::string ChooseWallpaperSuffix(int desktopWidth, int desktopHeight);

// SetSystemWallpaper for a desktop of this size and this user-data folder.
void InstallWallpaper(const std::string& path, int desktopWidth, int desktopHeight,
                      const std::filesystem::path& userDataFolder);

// SaveResourceIntoMyDocumetsFolder into this folder (created when missing).
void SaveIntoFolder(const std::filesystem::path& source, const std::string& name,
                    const std::filesystem::path& folder);

}  // namespace ExtraContentHelpers
}  // namespace ORN
