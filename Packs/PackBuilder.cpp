/*
 * Gathers files into a list of pack entries and writes such a list as a pack. CollectPackFiles
 * expands the sources, names each file by its path under the root, and drops or refuses doubles;
 * BuildPack reads the listed files one by one into a CPackWriter. Both report failure by returning
 * false with a text in error, which must not be null.
 */
#include "Packs/PackBuilder.h"

#include <algorithm>
#include <map>
#include <system_error>

#include "Packs/PackNames.h"
#include "Packs/PackWriter.h"
#include "System/FileBounds.h"
#include "System/FileReading.h"
#include "System/Paths.h"
#include "System/TextEncoding.h"

namespace ORN {
namespace Pack {

namespace fs = std::filesystem;

namespace {

fs::path Absolute(const fs::path& path) {
  std::error_code error;
  fs::path result = fs::absolute(path, error);
  // The normal form lets two spellings such as a/./b and a/b compare equal; if no absolute path
  // can be had, the path is used as given.
  return (error ? path : result).lexically_normal();
}

// With the root /r, the file /r/a gives "a" and passes, /s/a gives "../s/a" and fails, and the
// root itself gives "." and fails.
bool IsInside(const fs::path& relative) {
  if (relative.empty()) return false;
  const auto first = *relative.begin();
  return first != ".." && first != ".";
}

}  // namespace

bool CollectPackFiles(const fs::path& root, const std::vector<fs::path>& sources, const fs::path& skip,
                      std::vector<SPackFile>* files, std::string* error) {
  const fs::path base = Absolute(root);
  const fs::path skipped = skip.empty() ? fs::path() : Absolute(skip);
  std::vector<fs::path> found;
  for (const fs::path& source : sources) {
    std::error_code failure;
    const fs::file_status status = fs::status(source, failure);
    if (fs::is_regular_file(status)) {
      found.push_back(Absolute(source));
    } else if (fs::is_directory(status)) {
      fs::recursive_directory_iterator walk(source, failure);
      for (; !failure && walk != fs::recursive_directory_iterator(); walk.increment(failure)) {
        if (walk->is_regular_file(failure)) found.push_back(Absolute(walk->path()));
      }
      if (failure) {
        *error = "cannot list " + source.string() + ": " + failure.message();
        return false;
      }
    } else {
      *error = "no such file or folder: " + source.string();
      return false;
    }
  }

  std::map<std::string, SPackFile> byKey;
  for (const fs::path& file : found) {
    // BuildPack writes to the output path plus .tmp, so both are left out when the pack lies among
    // its own sources.
    if (!skipped.empty() && (file == skipped || file == fs::path(skipped.string() + ".tmp"))) continue;
    const fs::path relative = file.lexically_relative(base);
    if (!IsInside(relative)) {
      *error = file.string() + " is not inside the root folder " + base.string();
      return false;
    }
    const std::string utf8 = relative.generic_u8string();
    const std::string name = System::Utf8ToCp1252(utf8);
    // A character missing from Windows-1252 does not survive the way there and back, which shows
    // here.
    if (System::Cp1252ToUtf8(name) != utf8) {
      *error = "the name " + utf8 + " cannot be written in Windows-1252";
      return false;
    }
    const std::string key = KeyOf(name);
    const auto known = byKey.find(key);
    if (known != byKey.end()) {
      if (known->second.file == file) continue;  // the same file, named by two sources
      *error = "two files make the same pack entry: " + known->second.file.string() + " and " + file.string();
      return false;
    }
    byKey.emplace(key, SPackFile{name, file});
  }

  // Reached only when every file has passed, so a failure leaves the caller's list as it was.
  files->clear();
  for (auto& entry : byKey) files->push_back(std::move(entry.second));
  // The map yields the entries in key order, which may differ from name order.
  std::sort(files->begin(), files->end(), [](const SPackFile& a, const SPackFile& b) { return a.name < b.name; });
  return true;
}

bool BuildPack(const fs::path& output, const std::vector<SPackFile>& files, const std::string& packPassword,
               bool compress, std::string* error) {
  const fs::path temporary = fs::path(output.string() + ".tmp");
  const auto fail = [&](const std::string& what) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    *error = what;
    return false;
  };
  CPackWriter writer;
  if (!writer.Open(temporary, packPassword)) return fail(writer.Error());
  for (const SPackFile& file : files) {
    std::string bytes;
    System::SReadFailure failure;
    if (!System::ReadFileBytes(file.file, &bytes, System::FileBound::kGameFile, &failure)) {
      // Closed first, because Windows does not normally delete a file that is still open.
      writer.Close();
      return fail("cannot read " + file.file.string() + ": " + failure.Text());
    }
    if (!writer.AddResource(file.name, bytes, compress)) {
      writer.Close();
      return fail(writer.Error());
    }
  }
  if (!writer.Close()) return fail(writer.Error());
  std::error_code failure;
  // Up to this point an earlier pack at output is untouched.
  fs::rename(temporary, output, failure);
  if (failure) return fail("cannot replace " + output.string() + ": " + failure.message());
  return true;
}

}  // namespace Pack
}  // namespace ORN
