#include "Engine/Config/CommonConfig.h"

#include <locale>
#include <sstream>
#include <string_view>

#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>
#include <boost/property_tree/xml_parser.hpp>

#include "Helpers/PathText.h"
#include "Log/ErrorReport.h"
#include "Log/Log.h"
#include "System/FileBounds.h"
#include "System/FileReading.h"
#include "System/MarkupDepth.h"
#include "System/TextEncoding.h"

namespace ORN {
namespace {

namespace pt = boost::property_tree;

template <class T>
using Translator = pt::stream_translator<char, std::char_traits<char>, std::allocator<char>, T>;

// Shared by every record: it holds the file loaded last.
pt::ptree& SharedTree() {
  static pt::ptree tree;
  return tree;
}

// Keys and values are Windows-1252 inside the engine; the files are UTF-8.
pt::ptree::path_type KeyPath(const std::string& key) { return pt::ptree::path_type(System::Cp1252ToUtf8(key), '.'); }

// A text nested deeper than the readers can follow is refused like one that does not parse.
template <class Error, class Reader>
void ReadFile(const std::filesystem::path& path, const std::string& name, pt::ptree& tree, int (*depth)(std::string_view),
              Reader read) {
  // Only a regular file is read: a named pipe or a device under the name cannot be opened.
  // One far larger than any configuration is refused unread, with its size.
  std::string text;
  System::SReadFailure failure;
  if (!System::ReadFileBytes(path, &text, System::FileBound::kSettings, &failure)) {
    throw Error(failure.opened ? "cannot read file: " + failure.Text() : "cannot open file", name, 0);
  }
  if (depth(text) > System::kMaxMarkupDepth) {
    throw Error("nested more than " + std::to_string(System::kMaxMarkupDepth) + " levels deep", name, 0);
  }
  std::istringstream in(text);
  try {
    read(in, tree);
  } catch (const Error& error) {
    throw Error(error.message(), name, error.line());
  }
}

void SkipByteOrderMark(std::istream& in) {
  char mark[3] = {};
  in.read(mark, 3);
  if (in.gcount() == 3 && mark[0] == '\xEF' && mark[1] == '\xBB' && mark[2] == '\xBF') return;
  in.clear();
  in.seekg(0);
}

}  // namespace

SCommonConfig::SCommonConfig(int format) : format_(format) {}

void SCommonConfig::Load(const std::filesystem::path& path) {
  path_ = path;
  const std::string name = FS::ToGenericAnsi(path);
  if (format_ != kJson && format_ != kXml) {
    ORN_REPORT_ERROR("Wrong configuration format has been specified!");
    return;
  }
  pt::ptree tree;
  try {
    if (format_ == kJson) {
      ReadFile<pt::json_parser_error>(path, name, tree, System::JsonDepth, [](std::istream& in, pt::ptree& out) {
        SkipByteOrderMark(in);
        pt::read_json(in, out);
      });
    } else {
      ReadFile<pt::xml_parser_error>(path, name, tree, System::XmlDepth,
                                     [](std::istream& in, pt::ptree& out) { pt::read_xml(in, out); });
    }
  } catch (const pt::file_parser_error& error) {
    CLog::Instance().Error("Configuration file can't be read: " + std::string(error.what()));
    throw;
  }
  SharedTree().swap(tree);
}

int SCommonConfig::GetInt(const std::string& key, int def) const {
  return SharedTree().get(KeyPath(key), def, Translator<int>(std::locale::classic()));
}

bool SCommonConfig::GetBool(const std::string& key, bool def) const {
  return SharedTree().get(KeyPath(key), def, Translator<bool>(std::locale::classic()));
}

std::string SCommonConfig::GetString(const std::string& key, const std::string& def) const {
  const auto value = SharedTree().get_optional<std::string>(KeyPath(key));
  return value ? System::Utf8ToCp1252(*value) : def;
}

std::vector<std::string> SCommonConfig::GetStringList(const std::string& key,
                                                      const std::vector<std::string>& def) const {
  const pt::ptree& node = SharedTree().get_child(KeyPath(key));
  std::vector<std::string> texts;
  for (const auto& child : node) {
    // Attributes and comments of an XML element are no child elements.
    if (child.first == "<xmlattr>" || child.first == "<xmlcomment>") continue;
    texts.push_back(System::Utf8ToCp1252(child.second.data()));
  }
  return texts.empty() ? def : texts;
}

}  // namespace ORN
