/*
 * Answers questions about the machine from the C library, the environment, files under /etc and
 * /proc, and the audio library, asking afresh at each call. Where a source of a text can fail, a
 * fixed text takes its place, so a report can be put together without error handling. The language
 * and the system's name share one parser for shell-style files, and the user line builds on the
 * remote session test.
 */
#include "System/SystemTraits.h"

#include <AL/alc.h>
#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "System/Paths.h"
#include "System/SystemFiles.h"

namespace ORN {
namespace SystemTraits {

const char kNotAvailable[] = "not available on this system";

namespace {

// Unset and empty variables come out alike, so callers need a single test.
std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The value of KEY=value, KEY="value" or KEY='value' lines of a shell-style file.
std::string ShellFileValue(const std::string& text, const std::string& key) {
  std::istringstream lines(text);
  std::string result;
  for (std::string line; std::getline(lines, line);) {
    // The "=" belongs to the comparison and the match is at the line's start, so a search for NAME
    // takes neither NAME_X= nor PRETTY_NAME=.
    if (line.compare(0, key.size() + 1, key + "=") != 0) continue;
    std::string value = line.substr(key.size() + 1);
    while (!value.empty() && (value.back() == '\r' || value.back() == ' ')) value.pop_back();
    // Two characters are required so that a lone quote is not taken for a pair.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
      value = value.substr(1, value.size() - 2);
    }
    result = value;  // the last assignment holds
  }
  return result;
}

}  // namespace

std::string ComputerName() {
  char name[257] = {};
  // One byte is held back and the array starts as zeros, so even a name cut to fit still ends in a
  // zero.
  if (gethostname(name, sizeof name - 1) != 0 || !name[0]) return kNotAvailable;
  return name;
}

bool IsRemoteSession() {
  if (!Variable("SSH_CONNECTION").empty() || !Variable("SSH_CLIENT").empty()) return true;
  // "host:0" is a display on another machine (or tunnelled, as "localhost:10" is);
  // ":0" and "unix:0" are local.
  const std::string display = Variable("DISPLAY");
  const auto colon = display.rfind(':');
  // An unset DISPLAY and one that starts with its colon both count as local.
  if (colon == std::string::npos || colon == 0) return false;
  const std::string host = display.substr(0, colon);
  return host != "unix" && host.compare(0, 1, "/") != 0;  // a socket path is local too
}

std::string UserInfo() {
  std::string user;
  // The entry lies in storage that later calls may overwrite, so the name is copied at once.
  if (const passwd* entry = getpwuid(geteuid())) user = entry->pw_name;
  if (user.empty()) user = Variable("USER");
  if (user.empty()) user = Variable("LOGNAME");
  if (user.empty()) user = kNotAvailable;
  // Cut before the session remark is added, so that the remark survives a long name.
  if (user.size() > 256) user.resize(256);
  if (IsRemoteSession()) user += ". Current session is remotely controlled.";
  return user;
}

std::string OperatingSystem() {
  std::string release;
  if (!System::ReadSystemFile("/etc/os-release", release)) System::ReadSystemFile("/usr/lib/os-release", release);
  std::string product = ShellFileValue(release, "PRETTY_NAME");
  if (product.empty()) product = ShellFileValue(release, "NAME");
  utsname system{};
  if (uname(&system) == 0) {
    if (!product.empty()) product += " ";
    // The kernel part follows the product name, as in "Name 1 Linux 6.1.0 x86_64", and stands
    // alone when no product was found.
    product += std::string(system.sysname) + " " + system.release + " " + system.machine;
  }
  return product.empty() ? "Unknown" : product;
}

std::string SystemLanguage() {
  // The system's own setting first; the session's only when the system has none.
  for (const char* file : {"/etc/locale.conf", "/etc/default/locale"}) {
    std::string text;
    if (!System::ReadSystemFile(file, text)) continue;
    const std::string language = ShellFileValue(text, "LANG");
    if (!language.empty()) return language;
  }
  for (const char* name : {"LANG", "LC_MESSAGES", "LC_ALL"}) {
    const std::string language = Variable(name);
    if (!language.empty()) return language;
  }
  return kNotAvailable;
}

std::string SystemLocale() {
  try {
    return std::locale("").name();
  } catch (const std::runtime_error&) {
    return std::string(kNotAvailable) + " (the environment names a locale that is not installed)";
  }
}

std::string ProgramFilePath() {
  std::error_code error;
  // The error code form keeps an unreadable link from throwing.
  const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string(kNotAvailable) : System::AnsiFromPath(program);
}

std::string ResourcePath() { return System::AnsiFromPath(System::ProgramFolder()); }

bool IsVistaOrLater() { return true; }

bool HasSoundOutputDevice() {
  const char* devices = nullptr;
  // The wider list is preferred; with neither extension devices stays null and the answer is no.
  if (alcIsExtensionPresent(nullptr, "ALC_ENUMERATE_ALL_EXT")) {
    devices = alcGetString(nullptr, ALC_ALL_DEVICES_SPECIFIER);
  } else if (alcIsExtensionPresent(nullptr, "ALC_ENUMERATION_EXT")) {
    devices = alcGetString(nullptr, ALC_DEVICE_SPECIFIER);
  }
  // A list of names, each ended by a zero, the list by an empty name.
  return devices && devices[0] != '\0';
}

bool Is64BitSystem() {
  // A 64-bit build runs only on a 64-bit kernel, so the machine name matters only to a 32-bit
  // build; "x86_64" and "aarch64" both hold the "64".
  if (sizeof(void*) == 8) return true;
  utsname system{};
  return uname(&system) == 0 && std::string(system.machine).find("64") != std::string::npos;
}

bool GetVersionNumbers(int& major, int& minor) {
  utsname system{};
  if (uname(&system) != 0) return false;
  std::istringstream release(system.release);
  int first = 0;
  int second = 0;
  char dot = 0;
  // "6.1.0-13" reads as 6, '.' and 1, and the rest is left unread. The caller's numbers are
  // written only after all three parts were read.
  if (!(release >> first >> dot >> second) || dot != '.') return false;
  major = first;
  minor = second;
  return true;
}

}  // namespace SystemTraits
}  // namespace ORN
