#include "Log/Log.h"

#include "Log/ErrorReport.h"
#include "Log/MachineReport.h"
#include "Log/TimeText.h"
#include "System/AtomicFile.h"
#include "System/FileBounds.h"
#include "System/FileReading.h"

namespace ORN {
namespace {

constexpr const char kRecordStart[] = "New Record Started.";

// The newest part of a log too long to be kept whole begins inside a record, or inside a
// line: it is kept from the first record that begins in it, else from its first whole line.
std::string FromFirstWholePart(const std::string& part) {
  std::size_t at = part.find(kRecordStart);
  if (at == std::string::npos) {
    at = part.find('\n');
    at = at == std::string::npos ? part.size() : at + 1;
  }
  return part.substr(at);
}

}  // namespace

CLog& CLog::Instance() {
  static CLog log;
  return log;
}

CLog::~CLog() { Close(); }

std::string TrimLogRecords(const std::string& text) {
  std::vector<std::size_t> starts;
  for (std::size_t at = text.find(kRecordStart); at != std::string::npos;
       at = text.find(kRecordStart, at + 1)) {
    starts.push_back(at);
  }
  if (starts.size() <= static_cast<std::size_t>(CLog::kKeptRecords)) return text;
  return text.substr(starts[starts.size() - CLog::kKeptRecords]);
}

void CLog::SetFilePath(const std::filesystem::path& path) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    path_ = path;
  }
  Open();
}

std::filesystem::path CLog::GetFilePath() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return path_;
}

void CLog::Open() {
  ORN_ASSERT(!path_.empty(), "");
  Close();
  if (path_.empty()) return;

  // Of a log longer than its bound, only the newest part is read and kept.
  std::string newest;
  bool cut = false;
  if (System::ReadFileEnd(path_, &newest, System::FileBound::kLog, &cut)) {
    const std::string kept = TrimLogRecords(cut ? FromFirstWholePart(newest) : newest);
    if (cut || kept.size() != newest.size()) System::WriteFileAtomically(path_, kept);
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    file_.open(path_, std::ios::out | std::ios::app | std::ios::binary);
    if (!file_.is_open()) return;
  }
  WriteRaw(std::string(kRecordStart) + "\nSystem time: " + GetDateTimeString() + "\n");
  for (const auto& line : CollectMachineReport()) WriteLine(line.label + line.value);
}

void CLog::Close() {
  if (!IsOpen()) return;
  Info("Log is closed.");
  WriteLine(std::string(74, '/') + "\n");
  std::lock_guard<std::mutex> lock(mutex_);
  file_.close();
}

void CLog::WriteRaw(const std::string& text) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!file_.is_open()) return;
  file_ << text;
  file_.flush();
}

void CLog::WriteLine(const std::string& text) { WriteRaw(GetTimeString() + ": " + text + "\n"); }

void CLog::Debug(const std::string& text) {
  if (level_ > 3) WriteLine("Debug:   " + text);
}

void CLog::Info(const std::string& text) {
  if (level_ > 2) WriteLine("Info:    " + text);
}

void CLog::Warning(const std::string& text) {
  if (level_ >= 2) WriteLine("Warning: " + text);
}

void CLog::Error(const std::string& text) {
  if (level_ > 0) WriteLine("Error:   " + text);
}

}  // namespace ORN
