#pragma once
// The settings file: a JSON object of sections whose members are values stored as
// strings, addressed by "section.name". Every read opens the file; every write rewrites
// it at once. Reads give the default on any failure. A write into a file that cannot be
// read first moves that file aside to "<name>.corrupt" and reports it, then starts a new
// file; otherwise a failed write changes nothing.

#include <string>

class lleSettingsFile {
 public:
  // An empty path means no settings file.
  void SetPath(const std::string& path) { path_ = path; }
  const std::string& Path() const { return path_; }

  void SetInt(const std::string& section, const std::string& name, int value);
  void SetFloat(const std::string& section, const std::string& name, float value);
  void SetString(const std::string& section, const std::string& name, const std::string& value);
  int GetInt(const std::string& section, const std::string& name, int def) const;
  float GetFloat(const std::string& section, const std::string& name, float def) const;
  std::string GetString(const std::string& section, const std::string& name, const std::string& def) const;

 private:
  template <typename T>
  void Put(const std::string& section, const std::string& name, const T& value);
  template <typename T>
  T Get(const std::string& section, const std::string& name, const T& def) const;

  std::string path_;
};
