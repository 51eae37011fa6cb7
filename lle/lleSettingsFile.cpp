#include "lle/lleSettingsFile.h"

#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>
#include <fstream>
#include <iterator>
#include <locale>
#include <sstream>
#include <system_error>
#include <type_traits>

#include "Log/ErrorReport.h"
#include "System/AtomicFile.h"
#include "System/MarkupDepth.h"
#include "System/Paths.h"
#include "System/TextEncoding.h"

namespace pt = boost::property_tree;

namespace {

template <typename T>
using Translator = pt::stream_translator<char, std::char_traits<char>, std::allocator<char>, T>;

enum class FileState { Missing, Read, Malformed };

// JSON is UTF-8 text; the engine's texts are Windows-1252, so they are converted on the way
// in and out. The whole file as a tree; empty when the file is missing, unreadable or malformed.
FileState ReadTree(const std::filesystem::path& path, pt::ptree& tree) {
  tree.clear();
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return FileState::Missing;
  std::ifstream file(path, std::ios::binary);
  if (!file) return FileState::Malformed;
  const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  if (file.bad() || ORN::System::JsonDepth(text) > ORN::System::kMaxMarkupDepth) return FileState::Malformed;
  try {
    std::istringstream in(text);
    pt::read_json(in, tree);
  } catch (const std::exception&) {
    tree.clear();
    return FileState::Malformed;
  }
  return FileState::Read;
}

// A file that cannot be read is moved to "<name>.corrupt" (replacing an older one) before a
// write starts a new one, so that nothing the player had is lost. False when it stays.
bool SetAside(const std::string& ansiPath, const std::filesystem::path& path) {
  const std::string asideAnsi = ansiPath + ".corrupt";
  std::error_code error;
  std::filesystem::rename(path, ORN::System::PathFromAnsi(asideAnsi), error);
  if (error) {
    ORN_REPORT_ERROR("The settings file " + ansiPath + " could not be read nor moved to " + asideAnsi +
                     " (" + error.message() + "); it is left as it is and the setting is not saved");
    return false;
  }
  ORN_REPORT_ERROR("The settings file " + ansiPath + " could not be read; it was moved to " + asideAnsi);
  return true;
}

}  // namespace

template <typename T>
void lleSettingsFile::Put(const std::string& section, const std::string& name, const T& value) {
  if (path_.empty()) return;
  const std::filesystem::path path = ORN::System::PathFromAnsi(path_);
  try {
    pt::ptree tree;
    if (ReadTree(path, tree) == FileState::Malformed && !SetAside(path_, path)) return;
    const std::string key = ORN::System::Cp1252ToUtf8(section + "." + name);
    if constexpr (std::is_same_v<T, std::string>) {
      tree.put(key, ORN::System::Cp1252ToUtf8(value));
    } else {
      tree.put(key, value, Translator<T>(std::locale::classic()));
    }
    std::ostringstream text;
    pt::write_json(text, tree, true);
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
    if (ReadTree(path, tree) != FileState::Read) return def;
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
