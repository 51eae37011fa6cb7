#pragma once
// The desktop's wallpaper.

#include <filesystem>

namespace ORN {
namespace SystemUtilities {

// Makes the picture the desktop's wallpaper for good (it outlives a restart). The Linux
// desktops share no way for a program to do this, so the request is logged as an error
// and the answer is false; the picture is left where it is.
bool SetDesktopWallpaper(const std::filesystem::path& picture);

}  // namespace SystemUtilities
}  // namespace ORN
