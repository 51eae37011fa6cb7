/*
 * Logs an error that names the picture, its path converted from UTF-8 to Windows-1252, and answers
 * false without touching the picture or the desktop.
 */
#include "System/Utilities/DesktopWallpaper.h"

#include "Log/Log.h"
#include "System/TextEncoding.h"

namespace ORN {
namespace SystemUtilities {

bool SetDesktopWallpaper(const std::filesystem::path& picture) {
  CLog::Instance().Error(System::Utf8ToCp1252(picture.generic_u8string()) +
                         " - can't set the desktop wallpaper: this desktop offers programs no common way to set it.");
  return false;
}

}  // namespace SystemUtilities
}  // namespace ORN
