#pragma once
// A configuration file read whole into the property tree that every configuration
// record shares; the derived record copies out the values it knows. Keys are paths of
// names joined by ".": "config.is_ce" is the value "is_ce" of the JSON object "config".

#include <filesystem>
#include <string>
#include <vector>

namespace ORN {

struct SCommonConfig {
 public:
  enum EFormat { kJson = 0, kXml = 1 };

  explicit SCommonConfig(int format);
  virtual ~SCommonConfig() = default;

  // Replaces the shared tree with the file. A file that is missing, cannot be opened or
  // does not parse raises the reader's error (logged first); the tree is then kept.
  virtual void Load(const std::filesystem::path& path);

  // The value, or the default when the key is missing or its text is no whole number.
  int GetInt(const std::string& key, int def) const;
  // "true", "false", "1" or "0"; the default when missing or anything else.
  bool GetBool(const std::string& key, bool def) const;
  std::string GetString(const std::string& key, const std::string& def) const;
  // The texts of the key's child nodes in document order; the default when it has none.
  // Raises the property tree's "No such node" error when the key itself is missing.
  std::vector<std::string> GetStringList(const std::string& key, const std::vector<std::string>& def) const;

  const std::filesystem::path& GetPath() const { return path_; }
  int GetFormat() const { return format_; }

 protected:
  std::filesystem::path path_;
  int format_;
};

}  // namespace ORN
