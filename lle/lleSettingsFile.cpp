#include "lle/lleSettingsFile.h"

#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>
#include <cerrno>
#include <locale>
#include <sstream>
#include <system_error>
#include <type_traits>

#include "Log/ErrorReport.h"
#include "System/AtomicFile.h"
#include "System/FileAside.h"
#include "System/FileBounds.h"
#include "System/FileReading.h"
#include "System/MarkupDepth.h"
#include "System/Paths.h"
#include "System/TextEncoding.h"

namespace pt = boost::property_tree;

namespace {

template <typename T>
using Translator = pt::stream_translator<char, std::char_traits<char>, std::allocator<char>, T>;

enum class FileState { Missing, Read, Malformed, NotAFile };

constexpr const char* kAsideSuffix = ".corrupt";

// JSON is UTF-8 text; the engine's texts are Windows-1252, so they are converted on the way
// in and out. The whole file as a tree, and its bytes in *text; the tree is empty when the
// file is missing, unreadable or malformed, or when something else than a file (a folder)
// has its name. A file far larger than any settings file is unreadable, and left unread;
// *why (when given) then tells its size, as it tells the reason of a failed read.
FileState ReadTree(const std::filesystem::path& path, pt::ptree& tree, std::string* text, std::string* why = nullptr) {
  tree.clear();
  text->clear();
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (!std::filesystem::exists(status)) return FileState::Missing;
  if (!std::filesystem::is_regular_file(status)) return FileState::NotAFile;
  // Opened only as a regular file, should something else have taken the name since.
  ORN::System::SReadFailure failure;
  if (!ORN::System::ReadFileBytes(path, text, ORN::System::FileBound::kSettings, &failure)) {
    if (why && failure.opened) *why = failure.Text();
    return failure.kind ? FileState::NotAFile : FileState::Malformed;
  }
  if (ORN::System::JsonDepth(*text) > ORN::System::kMaxMarkupDepth) return FileState::Malformed;
  try {
    std::istringstream in(*text);
    pt::read_json(in, tree);
  } catch (const std::exception&) {
    tree.clear();
    return FileState::Malformed;
  }
  return FileState::Read;
}

// A node that can hold members: neither a value (null included) nor an array, whose items
// all have empty names in the tree.
bool IsSection(const pt::ptree& node) {
  return node.data().empty() && (node.empty() || node.count(std::string()) != node.size());
}

// Makes room for a value at the key, walking it the way the tree's put does (the first
// member of each name): the top, or a section on the way, that is no section becomes an
// empty section, and a section standing where the value goes is emptied. Everything else
// stays. True when anything was replaced.
bool MakeRoom(pt::ptree& tree, pt::ptree::path_type key) {
  bool replaced = false;
  pt::ptree* node = &tree;
  for (;;) {
    if (!IsSection(*node)) {
      *node = pt::ptree();
      replaced = true;
    }
    const bool last = key.single();
    const auto found = node->find(key.reduce());
    if (found == node->not_found()) return replaced;
    if (last) {
      if (!found->second.empty()) {
        found->second = pt::ptree();
        replaced = true;
      }
      return replaced;
    }
    node = &found->second;
  }
}

std::string ErrorText(int code) { return std::error_code(code, std::generic_category()).message(); }

// What the player had, kept aside before the write replaces it: a file that cannot be read
// is moved to "<name>.corrupt" (or ".corrupt.N" when that is taken); a file whose shape was
// in the way of the key is copied there. A failed write takes it back, so that a write that
// keeps failing never makes more than the one original aside.
class CKeptAside {
 public:
  CKeptAside(const std::string& ansiPath, const std::filesystem::path& path) : ansiPath_(ansiPath), path_(path) {}

  // False (reported) when the file cannot be moved aside; it is then left as it is. `why`
  // is what kept it from being read, when more than its text being no settings.
  bool Move(const std::string& why) {
    moved_ = true;
    unreadable_ = why.empty() ? std::string() : " (" + why + ")";
    aside_ = ORN::System::MoveAside(path_, kAsideSuffix);
    if (!aside_.empty()) return true;
    ORN_REPORT_ERROR("The settings file " + ansiPath_ + " could not be read" + unreadable_ + " nor moved to " +
                     ansiPath_ + kAsideSuffix + " (" + ErrorText(errno) +
                     "); it is left as it is and the setting is not saved");
    return false;
  }

  // False (reported) when no copy can be made; the file is then left as it is.
  bool Copy(const std::string& key, const std::string& bytes) {
    key_ = key;
    aside_ = ORN::System::CopyAside(path_, kAsideSuffix, bytes);
    if (!aside_.empty()) return true;
    ORN_REPORT_ERROR(InTheWay() + " and could not be copied to " + ansiPath_ + kAsideSuffix + " (" + ErrorText(errno) +
                     "); it is left as it is and the setting is not saved");
    return false;
  }

  // The file the new one replaces, whose permissions it keeps: the one moved aside, if any.
  const std::filesystem::path& Replaced() const { return moved_ ? aside_ : path_; }

  // Reports what was kept aside, once the new file is written.
  void ReportWritten() const {
    if (aside_.empty()) return;
    const std::string aside = ORN::System::AnsiFromPath(aside_);
    if (moved_) {
      ORN_REPORT_ERROR("The settings file " + ansiPath_ + " could not be read" + unreadable_ + "; it was moved to " +
                       aside);
    } else {
      ORN_REPORT_ERROR(InTheWay() + "; a copy of it was kept as " + aside + " and only what was in the way was replaced");
    }
  }

  // The write failed (errno `code`): the file keeps what it had, and the report says why.
  void TakeBackAndReport(int code) const {
    const std::string reason = " (" + ErrorText(code) + ")";
    if (moved_ && !ORN::System::RenameWithoutReplacing(aside_, path_)) {
      ORN_REPORT_ERROR("The settings file " + ansiPath_ + " could not be read nor written" + reason +
                       "; what it held was moved to " + ORN::System::AnsiFromPath(aside_) +
                       " and the setting is not saved");
      return;
    }
    if (!moved_ && !aside_.empty()) {
      std::error_code ignored;
      std::filesystem::remove(aside_, ignored);  // the file itself still holds the same bytes
    }
    ORN_REPORT_ERROR("The settings file " + ansiPath_ + " could not be written" + reason +
                     "; it is left as it was and the setting is not saved");
  }

 private:
  std::string InTheWay() const {
    return "The settings file " + ansiPath_ + " holds something else where " + key_ + " must go";
  }

  std::string ansiPath_;
  std::filesystem::path path_;
  std::filesystem::path aside_;
  std::string key_;
  std::string unreadable_;
  bool moved_ = false;
};

}  // namespace

template <typename T>
void lleSettingsFile::Put(const std::string& section, const std::string& name, const T& value) {
  if (path_.empty()) return;
  const std::filesystem::path path = ORN::System::PathFromAnsi(path_);
  FileState state = FileState::Missing;
  std::string original;
  std::string unreadable;
  bool mended = false;
  std::string text;
  try {
    pt::ptree tree;
    state = ReadTree(path, tree, &original, &unreadable);
    const std::string key = ORN::System::Cp1252ToUtf8(section + "." + name);
    mended = MakeRoom(tree, key);
    if constexpr (std::is_same_v<T, std::string>) {
      tree.put(key, ORN::System::Cp1252ToUtf8(value));
    } else {
      tree.put(key, value, Translator<T>(std::locale::classic()));
    }
    std::ostringstream out;
    pt::write_json(out, tree, true);
    text = out.str();
  } catch (const std::exception&) {
    return;  // a value the tree cannot hold leaves the file as it was
  }

  CKeptAside kept(path_, path);
  if (state == FileState::Malformed && !kept.Move(unreadable)) return;
  if (mended && !kept.Copy(section + "." + name, original)) return;
  if (!ORN::System::WriteFileAtomically(path, text, kept.Replaced())) {
    kept.TakeBackAndReport(errno);
    return;
  }
  kept.ReportWritten();
}

template <typename T>
T lleSettingsFile::Get(const std::string& section, const std::string& name, const T& def) const {
  if (path_.empty()) return def;
  const std::filesystem::path path = ORN::System::PathFromAnsi(path_);
  try {
    pt::ptree tree;
    std::string text;
    if (ReadTree(path, tree, &text) != FileState::Read) return def;
    const std::string key = ORN::System::Cp1252ToUtf8(section + "." + name);
    if constexpr (std::is_same_v<T, std::string>) {
      const auto value = tree.get_optional<std::string>(key);
      return value ? ORN::System::Utf8ToCp1252(*value) : def;
    } else {
      return tree.get(key, def, Translator<T>(std::locale::classic()));
    }
  } catch (const std::exception&) {
    return def;
  }
}

void lleSettingsFile::SetInt(const std::string& section, const std::string& name, int value) {
  Put(section, name, value);
}

void lleSettingsFile::SetFloat(const std::string& section, const std::string& name, float value) {
  Put(section, name, value);
}

void lleSettingsFile::SetString(const std::string& section, const std::string& name, const std::string& value) {
  Put(section, name, value);
}

int lleSettingsFile::GetInt(const std::string& section, const std::string& name, int def) const {
  return Get(section, name, def);
}

float lleSettingsFile::GetFloat(const std::string& section, const std::string& name, float def) const {
  return Get(section, name, def);
}

std::string lleSettingsFile::GetString(const std::string& section, const std::string& name,
                                       const std::string& def) const {
  return Get(section, name, def);
}
