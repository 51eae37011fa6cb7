#pragma once
// What the machine is: the values of the log's machine report and a few questions about
// the system, gathered from Linux's own sources. Where Linux has no answer, the text says
// so.

#include <string>

namespace ORN {
namespace SystemTraits {

// The texts of the machine report.
std::string ComputerName();
std::string UserInfo();
std::string OperatingSystem();
std::string SystemLanguage();
std::string SystemLocale();
std::string Processor();
std::string ProcessorFeatures();
// Empty when no OpenGL context can be had; `error` then tells why.
std::string Video(std::string& error);
std::string Monitor();
std::string Resolutions();
std::string Dpi();
std::string Memory();
std::string Mouse();
std::string Network();
std::string ProgramFilePath();
std::string ResourcePath();

// The text of an answer Linux does not have.
extern const char kNotAvailable[];

// Whether the session is driven from another machine (SSH, a remote X display).
bool IsRemoteSession();
// The platform has what the engine would look for in a Windows of version 6 or later
// (background process mode among them): always true on Linux.
bool IsVistaOrLater();
// Whether the audio library can see a device to play to.
bool HasSoundOutputDevice();
// Whether the system (the kernel) is a 64-bit one.
bool Is64BitSystem();
// The kernel's major and minor version; false when they cannot be read.
bool GetVersionNumbers(int& major, int& minor);

}  // namespace SystemTraits
}  // namespace ORN
