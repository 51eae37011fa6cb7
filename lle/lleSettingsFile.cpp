#include "lle/lleSettingsFile.h"

#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>
#include <fstream>
#include <locale>
#include <sstream>
#include <system_error>
#include <type_traits>

#include "System/AtomicFile.h"
#include "System/Paths.h"
#include "System/TextEncoding.h"

namespace pt = boost::property_tree;

namespace {

template <typename T>
using Translator = pt::stream_translator<char, std::char_traits<char>, std::allocator<char>, T>;

// JSON is UTF-8 text; the engine's texts are Windows-1252, so they are converted on the way
// in and out. The whole file as a tree; empty when the file is missing, unreadable or malformed.
pt::ptree ReadTree(const std::filesystem::path& path) {
  pt::ptree tree;
  std::ifstream in(path, std::ios::binary);
  if (!in) return tree;
  try {
    pt::read_json(in, tree);
  } catch (const std::exception&) {
    tree.clear();
  }
  return tree;
}

}  // namespace

template <typename T>
void lleSettingsFile::Put(const std::string& section, const std::string& name, const T& value) {
  if (path_.empty()) return;
  const std::filesystem::path path = ORN::System::PathFromAnsi(path_);
  try {
    pt::ptree tree = ReadTree(path);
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
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return def;
  try {
    const pt::ptree tree = ReadTree(path);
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
