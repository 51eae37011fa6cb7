#pragma once
// The settings file: a JSON object of sections whose members are values stored as
// strings, addressed by "section.name". Every read opens the file; every write rewrites
// it at once. Reads give the default on any failure and never change the file. A write
// into a file that cannot be read first moves that file aside to "<name>.corrupt" (or
// "<name>.corrupt.N", never replacing an earlier one) and reports it, then starts a new
// file. A write into a file whose shape is in the way of the key (a value, null or an
// array where a section must be, or a section where the value goes) keeps a copy of its
// bytes aside under such a name, reports it, and replaces only what was in the way,
// keeping every other setting. A write that fails (the disk is full, the folder cannot be
// written, a folder has the file's name) is reported with the file and the reason and
// changes nothing: what it set aside is taken back, so failing writes never pile up copies.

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
