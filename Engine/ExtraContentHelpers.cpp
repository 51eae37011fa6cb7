#include "Engine/ExtraContentHelpers.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>
#include <limits>
#include <system_error>

#include "Engine/Engine.h"
#include "Helpers/FileCopy.h"
#include "Helpers/FileExistence.h"
#include "Helpers/PathParts.h"
#include "Helpers/PathText.h"
#include "Helpers/RunFile.h"
#include "Log/ErrorReport.h"
#include "Log/Log.h"
#include "Management/ResourceManagement/ArchiveExtraction.h"
#include "System/SpecialFolders.h"
#include "System/Utilities/DesktopWallpaper.h"
#include "System/Utilities/SystemUtilities.h"

namespace ORN {
namespace ExtraContentHelpers {
namespace {

const std::filesystem::path& WallpaperFileName() {
  static const std::filesystem::path name("Wallpaper.jpg");
  return name;
}

std::string LowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The name as a path below a folder: false for an empty or absolute name, one that
// climbs out of the folder (".."), or one that names no file ("", ".", a trailing "/").
// Scripts may separate folders with "\" as well as "/".
bool NameInsideFolder(const std::string& name, std::filesystem::path* relative) {
  if (name.empty() || name.find('\0') != std::string::npos) return false;
  std::string generic = name;
  std::replace(generic.begin(), generic.end(), '\\', '/');
  if (generic.front() == '/') return false;
  if (generic.size() >= 2 && generic[1] == ':') return false;  // a drive letter: absolute
  const std::filesystem::path path = FS::FromAnsi(generic);
  if (path.has_root_path()) return false;
  for (const std::filesystem::path& part : path) {
    if (part == "..") return false;
  }
  const std::filesystem::path file = path.filename();
  if (file.empty() || file == ".") return false;
  *relative = path;
  return true;
}

// Copies a game file; false when nothing was copied (the failure is logged).
bool CopyGameFile(const std::filesystem::path& source, const std::filesystem::path& target) {
  if (!FS::IsFileExists(source)) {
    FS::CopyFile(source, target);  // reports the missing file and writes nothing
    return false;
  }
  try {
    FS::CopyFile(source, target);
    return true;
  } catch (const std::exception& e) {
    CLog::Instance().Error(FS::ToGenericAnsi(source) + " - can't be copied to " + FS::ToGenericAnsi(target) + ": " +
                           e.what());
    return false;
  }
}

}  // namespace

std::string ChooseWallpaperSuffix(int desktopWidth, int desktopHeight) {
  // Without a height the shape is infinite or undefined, and no picture fits it.
  if (desktopHeight == 0) return std::string();
  const float ratio = static_cast<float>(desktopWidth) / static_cast<float>(desktopHeight);
  struct SCandidate {
    float ratio;
    const char* suffix;
  };
  static const SCandidate kCandidates[] = {{4.0f / 3.0f, "_1024x768.jpg"}, {1.6f, "_1280x800.jpg"}};
  // Only a strictly nearer shape replaces the choice, so a tie keeps the first.
  float best = std::numeric_limits<float>::max();
  std::string suffix;
  for (const SCandidate& candidate : kCandidates) {
    const float distance = std::fabs(ratio - candidate.ratio);
    if (distance < best) {
      best = distance;
      suffix = candidate.suffix;
    }
  }
  return suffix;
}

void InstallWallpaper(const std::string& path, int desktopWidth, int desktopHeight,
                      const std::filesystem::path& userDataFolder) {
  const std::string suffix = ChooseWallpaperSuffix(desktopWidth, desktopHeight);
  ORN_ASSERT(!suffix.empty(), "");
  if (userDataFolder.empty()) {
    ORN_REPORT_ERROR(path + " - can't make the wallpaper: there is no user-data folder.");
    return;
  }
  const std::filesystem::path copy = userDataFolder / WallpaperFileName();
  // A picture that cannot be copied leaves the older copy, which is offered all the same.
  CopyGameFile(FS::FromAnsi(path + suffix), copy);
  SystemUtilities::SetDesktopWallpaper(copy);
}

void SaveIntoFolder(const std::filesystem::path& source, const std::string& name,
                    const std::filesystem::path& folder) {
  std::filesystem::path relative;
  if (!NameInsideFolder(name, &relative)) {
    ORN_REPORT_ERROR(name + " - can't save into the documents folder: the name must stay inside it.");
    return;
  }
  if (folder.empty()) {
    ORN_REPORT_ERROR(name + " - can't save into the documents folder: there is none.");
    return;
  }
  const std::filesystem::path target = folder / relative;
  std::error_code error;
  std::filesystem::create_directories(target.parent_path(), error);
  if (error) {
    CLog::Instance().Error(FS::ToGenericAnsi(target.parent_path()) + " - can't create folder: " + error.message());
    return;
  }
  if (!CopyGameFile(source, target)) return;

  if (LowerCase(FS::GetExtension(target).u8string()) != "zip") return;
  // The archive goes only once everything in it has come out.
  if (ExtractFromArchive(target, folder)) {
    FS::RemoveFile(target);
  } else {
    ORN_REPORT_ERROR(FS::ToGenericAnsi(target) + " - archive can't be unpacked; it stays in the documents folder.");
  }
}

void SetSystemWallpaper(const std::string& path) {
  const CEngine* engine = _ENGINE;
  InstallWallpaper(path, SystemUtilities::GetDesktopWidth(), SystemUtilities::GetDesktopHeight(),
                   engine ? engine->GetUserDataPath() : std::filesystem::path());
}

void SetSystemScreenSaver(const std::string& path) {
  try {
    FS::RunFile(FS::FromAnsi(path), " -silent");
  } catch (const std::exception& e) {
    CLog::Instance().Error(path + " - can't run the screen saver's installer: " + e.what());
  }
}

void SaveResourceIntoMyDocumetsFolder(const std::string& path, const std::string& name) {
  SaveIntoFolder(FS::FromAnsi(path), name, System::GetSpecialFolder(System::ESpecialFolder::Documents));
}

}  // namespace ExtraContentHelpers
}  // namespace ORN
