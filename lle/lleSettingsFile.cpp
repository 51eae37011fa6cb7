#include "lle/lleSettingsFile.h"

#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <locale>
#include <sstream>
#include <system_error>
#include <type_traits>

#include "Log/ErrorReport.h"
#include "System/AtomicFile.h"
#include "System/FileAside.h"
#include "System/MarkupDepth.h"
#include "System/Paths.h"
#include "System/TextEncoding.h"

namespace pt = boost::property_tree;

namespace {

template <typename T>
using Translator = pt::stream_translator<char, std::char_traits<char>, std::allocator<char>, T>;

enum class FileState { Missing, Read, Malformed };

constexpr const char* kAsideSuffix = ".corrupt";

// JSON is UTF-8 text; the engine's texts are Windows-1252, so they are converted on the way
// in and out. The whole file as a tree, and its bytes in *text; the tree is empty when the
// file is missing, unreadable or malformed.
FileState ReadTree(const std::filesystem::path& path, pt::ptree& tree, std::string* text) {
  tree.clear();
  text->clear();
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return FileState::Missing;
  std::ifstream file(path, std::ios::binary);
  if (!file) return FileState::Malformed;
  text->assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  if (file.bad() || ORN::System::JsonDepth(*text) > ORN::System::kMaxMarkupDepth) return FileState::Malformed;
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

// A file that cannot be read is moved aside to "<name>.corrupt" (or ".corrupt.N" when that
// is taken) before a write starts a new one, so that nothing the player had is lost. False
// when it stays.
bool SetAside(const std::string& ansiPath, const std::filesystem::path& path) {
  const std::filesystem::path aside = ORN::System::MoveAside(path, kAsideSuffix);
  if (aside.empty()) {
    const std::error_code error(errno, std::generic_category());
    ORN_REPORT_ERROR("The settings file " + ansiPath + " could not be read nor moved to " + ansiPath + kAsideSuffix +
                     " (" + error.message() + "); it is left as it is and the setting is not saved");
    return false;
  }
  ORN_REPORT_ERROR("The settings file " + ansiPath + " could not be read; it was moved to " +
                   ORN::System::AnsiFromPath(aside));
  return true;
}

// A file whose shape was in the way of the key keeps its bytes aside, named the same way,
// before the mended tree replaces it. False when no copy could be made.
bool KeepCopy(const std::string& ansiPath, const std::filesystem::path& path, const std::string& key,
              const std::string& bytes) {
  const std::filesystem::path aside = ORN::System::CopyAside(path, kAsideSuffix, bytes);
  const std::error_code error(aside.empty() ? errno : 0, std::generic_category());
  const std::string what = "The settings file " + ansiPath + " holds something else where " + key + " must go";
  if (aside.empty()) {
    ORN_REPORT_ERROR(what + " and could not be copied to " + ansiPath + kAsideSuffix + " (" + error.message() +
                     "); it is left as it is and the setting is not saved");
    return false;
  }
  ORN_REPORT_ERROR(what + "; a copy of it was kept as " + ORN::System::AnsiFromPath(aside) +
                   " and only what was in the way was replaced");
  return true;
}

}  // namespace

template <typename T>
void lleSettingsFile::Put(const std::string& section, const std::string& name, const T& value) {
  if (path_.empty()) return;
  const std::filesystem::path path = ORN::System::PathFromAnsi(path_);
  try {
    pt::ptree tree;
    std::string original;
    if (ReadTree(path, tree, &original) == FileState::Malformed && !SetAside(path_, path)) return;
    const std::string key = ORN::System::Cp1252ToUtf8(section + "." + name);
    const bool mended = MakeRoom(tree, key);
    if constexpr (std::is_same_v<T, std::string>) {
      tree.put(key, ORN::System::Cp1252ToUtf8(value));
    } else {
      tree.put(key, value, Translator<T>(std::locale::classic()));
    }
    std::ostringstream text;
    pt::write_json(text, tree, true);
    if (mended && !KeepCopy(path_, path, section + "." + name, original)) return;
    ORN::System::WriteFileAtomically(path, text.str());
  } catch (const std::exception&) {
    // A value the tree cannot hold leaves the file as it was.
  }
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
