#pragma once
// The process-wide log: one text file in the storage folder, a new record each run
// opened with a report on the machine, lines at four levels. Nothing is written before a
// path is set.

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>

namespace ORN {

class CLog {
 public:
  // Records kept in the file when a new one is opened (the new one makes one more).
  static constexpr int kKeptRecords = 14;

  static CLog& Instance();
  CLog(const CLog&) = delete;
  CLog& operator=(const CLog&) = delete;

  // Closes the current file, if any, and opens this one with a new record.
  void SetFilePath(const std::filesystem::path& path);
  std::filesystem::path GetFilePath() const;

  // 0 writes nothing; Error needs 1, Warning 2, Info 3, Debug 4.
  void SetLevel(int level) { level_ = level; }
  int GetLevel() const { return level_; }

  void Debug(const std::string& text);
  void Info(const std::string& text);
  void Warning(const std::string& text);
  void Error(const std::string& text);
  // A line with the time and no tag, whatever the level.
  void WriteLine(const std::string& text);
  bool IsOpen() const { return file_.is_open(); }
  // Writes the closing lines and closes the file.
  void Close();

 private:
  CLog() = default;
  ~CLog();
  void Open();
  void WriteRaw(const std::string& text);

  mutable std::mutex mutex_;
  std::ofstream file_;
  std::filesystem::path path_;
  std::atomic<int> level_{5};  // read by every thread that logs (the video kit's worker too)
};

// Keeps the newest records of a log text so that, with the one about to be added, there
// are kKeptRecords + 1. Returns the text unchanged when there are fewer.
std::string TrimLogRecords(const std::string& text);

}  // namespace ORN
