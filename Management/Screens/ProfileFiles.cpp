/*
 * Maps player names to file names and back, and moves or deletes the files that belong to a
 * profile. Names are escaped byte by byte into stems, and the profile and snapshot paths are built
 * on those stems. Snapshots are found by counting numbers upward until one is missing, not by
 * listing the folder.
 */
#include "Management/Screens/ProfileFiles.h"

#include "Helpers/PathText.h"
#include "Log/Log.h"
#include "Management/Screens/JsonFile.h"
#include "System/FileAside.h"
#include "System/Paths.h"

namespace ORN {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

void AppendEscaped(std::string& out, unsigned char byte) {
  out += '%';
  out += kHex[byte >> 4];
  out += kHex[byte & 0x0F];
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Looks at the entry itself without following a link, so a link to nowhere still counts as
// existing. A failed query counts as missing.
bool Exists(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

}  // namespace

bool SetFileAside(const std::filesystem::path& path, const std::string& suffix) {
  if (!Exists(path)) return true;
  const std::filesystem::path target = System::MoveAside(path, suffix);
  if (target.empty()) {
    CLog::Instance().Error(FS::ToGenericAnsi(path) + " could not be set aside; it stays where it is.");
    return false;
  }
  CLog::Instance().Warning(FS::ToGenericAnsi(path) + " was set aside as " + FS::ToGenericAnsi(target.filename()));
  return true;
}

std::string PlayerFileStem(const std::string& name) {
  std::string stem;
  stem.reserve(name.size());
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto byte = static_cast<unsigned char>(name[i]);
    const bool unsafe = byte < 0x20 || byte == 0x7F || byte == '%' || byte == '/' || byte == '\\' ||
                        (byte == '_' && name.compare(i + 1, 4, "save") == 0);
    if (unsafe) {
      AppendEscaped(stem, byte);
    } else {
      stem += name[i];
    }
  }
  return stem;
}

std::string PlayerNameFromStem(const std::string& stem) {
  std::string name;
  name.reserve(stem.size());
  for (std::size_t i = 0; i < stem.size(); ++i) {
    // A '%' without two hex digits after it is kept as an ordinary character, so "50%" stays
    // "50%".
    if (stem[i] == '%' && i + 2 < stem.size() && HexValue(stem[i + 1]) >= 0 && HexValue(stem[i + 2]) >= 0) {
      name += static_cast<char>(HexValue(stem[i + 1]) * 16 + HexValue(stem[i + 2]));
      i += 2;
    } else {
      name += stem[i];
    }
  }
  return name;
}

bool IsProfileFileName(const std::string& fileName) {
  // The last dot splits the name, so "a.b.save" has the stem "a.b".
  const std::size_t dot = fileName.rfind('.');
  return dot != std::string::npos && fileName.compare(dot + 1, std::string::npos, "save") == 0 &&
         fileName.substr(0, dot).find("_save") == std::string::npos;
}

std::string ProfileFileStem(const std::filesystem::path& profilePath) {
  const std::string name = System::AnsiFromPath(profilePath.filename());
  return name.substr(0, name.rfind('.'));
}

std::filesystem::path ProfilePathFor(const std::filesystem::path& folder, const std::string& name) {
  return folder / FS::FromAnsi(PlayerFileStem(name) + ".save");
}

std::string SnapshotNumberText(std::uint32_t number) {
  // 7 gives "0007"; 12345 already has more than four digits and stays whole.
  std::string digits = std::to_string(number);
  if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
  return digits;
}

std::filesystem::path SnapshotPathFor(const std::filesystem::path& profilePath, std::uint32_t number) {
  std::filesystem::path name = profilePath.stem();
  name += "_save_" + SnapshotNumberText(number) + ".save";
  return profilePath.parent_path() / name;
}

void DeleteSnapshotFiles(const std::filesystem::path& profilePath, std::uint32_t first) {
  // Stops at the first gap; a file that cannot be removed does not stop it. The test against zero
  // ends the loop should the counter wrap, and makes a start at 0 do nothing.
  for (std::uint32_t number = first; number != 0; ++number) {
    const std::filesystem::path snapshot = SnapshotPathFor(profilePath, number);
    if (!Exists(snapshot)) break;
    std::error_code ignored;
    std::filesystem::remove(snapshot, ignored);
  }
}

void SetProfileAside(const std::filesystem::path& profilePath, const std::string& suffix) {
  SetFileAside(profilePath, suffix);
  SetFileAside(TemporaryPathOf(profilePath), suffix);
  for (std::uint32_t number = 1; number != 0; ++number) {
    const std::filesystem::path snapshot = SnapshotPathFor(profilePath, number);
    // SetFileAside also returns true for a missing file, so existence has to be tested separately
    // to end the loop at the first gap.
    if (!Exists(snapshot) || !SetFileAside(snapshot, suffix)) break;
  }
}

}  // namespace ORN
