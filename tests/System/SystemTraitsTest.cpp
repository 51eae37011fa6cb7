// The machine report's values on this machine: their shapes, not their contents.

#include <gtest/gtest.h>
#include <sys/utsname.h>

#include <regex>

#include "System/SystemTraits.h"
#include "tests/System/ScopedEnvironment.h"

namespace {

namespace traits = ORN::SystemTraits;

// regex_match has to consume the whole text, so each pattern below describes a complete line and
// one stray character at either end fails it.
bool Matches(const std::string& text, const char* pattern) { return std::regex_match(text, std::regex(pattern)); }

TEST(MachineReportValues, HardwareLinesHaveTheirShape) {
  // The clock speed may be the word "unknown" in place of digits, with the tilde and the unit
  // kept: "~unknown Mhz".
  EXPECT_TRUE(Matches(traits::Processor(), R"(.+; .+; .+; ~(\d+|unknown) Mhz; (1 Core|\d+ Cores))"))
      << traits::Processor();
  EXPECT_TRUE(Matches(traits::ProcessorFeatures(),
                      R"(3D-Now: (not )?supported\. MMX: (not )?supported\. SSE: (not )?supported\. )"
                      R"(SSE2: (not )?supported\. SSE3: (not )?supported\. XSAVE and XRSTOR: (not )?supported\. )"))
      << traits::ProcessorFeatures();
  // Allows for a number as a stream prints it, with a fraction or a positive exponent: "512",
  // "15.5" and "1.67772e+07" all fit.
  const char* number = R"(\d+(\.\d+)?(e\+\d+)?)";
  // The spacing differs between the two halves: the physical part has a space before its closing
  // bracket and the virtual part has none, as in "Physical 16000 MB (free 8000 MB ), Virtual 2000
  // MB (free 1000 MB)".
  const std::string memory = std::string("Physical ") + number + " MB \\(free " + number + " MB \\), Virtual " +
                             number + " MB \\(free " + number + " MB\\)";
  EXPECT_TRUE(Matches(traits::Memory(), memory.c_str())) << traits::Memory();
  EXPECT_TRUE(Matches(traits::Network(), "Network is (not )?present")) << traits::Network();
  // The pieces join into one pattern with three alternatives: no mouse, a mouse with an unknown
  // button count, or the full description.
  EXPECT_TRUE(Matches(traits::Mouse(),
                      R"(No mouse installed\.|Number of buttons: not available on this system\.|)"
                      R"(Number of buttons: \d+\. Buttons swapped: not available on this system\. Speed: \d+\.)"
                      R"( Vertical scroll wheel is (not )?present\. Horizontal scroll wheel is (not )?present\.)"))
      << traits::Mouse();
}

TEST(MachineReportValues, DisplayLinesHaveTheirShape) {
  ASSERT_NE(getenv("DISPLAY"), nullptr) << "display tests need an X display (scripts/test starts one)";
  std::string error;
  const std::string video = traits::Video(error);
  // The \1 repeats what the first group caught, so (8192,8192) passes and (8192,4096) does not. A
  // new capturing group placed before it would shift that number.
  EXPECT_TRUE(Matches(video, R"(.+, D3D Driver: .+ OpenGL .+, Version: \d+\.\d+\.\d+\.\d+, )"
                             R"(MaxTextureSize \((\d+),\1\), NonSquareTexturesAllowed: true, )"
                             R"(NonPower2TextureSizeAllowed: true)"))
      << video << " / " << error;
  EXPECT_TRUE(Matches(traits::Monitor(),
                      R"(Number of visible display monitors: [1-9]\d*\. Primary display monitor resolution: \d+x\d+)"))
      << traits::Monitor();
  // The space after each bracket belongs to the format, the last one included, and an empty list
  // does not match.
  EXPECT_TRUE(Matches(traits::Resolutions(), R"((\(\d+x\d+\) )+)")) << traits::Resolutions();
  EXPECT_TRUE(Matches(traits::Dpi(), R"(Horizontal: \d+\. Vertical: \d+)")) << traits::Dpi();
}

TEST(MachineReportValues, WithoutADisplayTheLinesSaySo) {
  ORN::Test::ScopedEnvironment environment;
  environment.Set("DISPLAY", ":9999");  // no such server
  // Fixes SDL to its X11 driver; left to choose, it could start another one that needs no X
  // server.
  environment.Set("SDL_VIDEODRIVER", "x11");
  std::string error;
  EXPECT_EQ(traits::Video(error), "");
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(traits::Monitor(), "not available on this system: no display");
  EXPECT_EQ(traits::Resolutions(), "not available on this system: no display");
  // The density has no message for a missing display: it falls back to 96 in both directions.
  EXPECT_EQ(traits::Dpi(), "Horizontal: 96. Vertical: 96");
}

TEST(MachineReportValues, NamesAndSystem) {
  EXPECT_FALSE(traits::ComputerName().empty());
  EXPECT_FALSE(traits::OperatingSystem().empty());
  EXPECT_FALSE(traits::SystemLanguage().empty());
  utsname system{};
  ASSERT_EQ(uname(&system), 0);
  EXPECT_NE(traits::OperatingSystem().find(system.release), std::string::npos);
  // If the call left these untouched, the text looked for below would be "-1.-1", which no kernel
  // release starts with.
  int major = -1;
  int minor = -1;
  ASSERT_TRUE(traits::GetVersionNumbers(major, minor));
  // Searching backwards from position 0 is a "starts with" test: for release "6.1.0" the numbers 6
  // and 1 give "6.1", found at 0.
  EXPECT_EQ(std::string(system.release).rfind(std::to_string(major) + "." + std::to_string(minor), 0), 0u);
  EXPECT_TRUE(traits::IsVistaOrLater());
#if defined(__x86_64__) || defined(__aarch64__)
  EXPECT_TRUE(traits::Is64BitSystem());
#endif
  // The tests run with OpenAL's null output, which is a device to play to.
  EXPECT_TRUE(traits::HasSoundOutputDevice());
}

TEST(MachineReportValues, RemoteSessionsAreNamed) {
  struct Case {
    const char* sshConnection;  // null: unset
    const char* display;
    bool remote;
  };
  // The last row pairs a local display with an SSH connection, so the variable alone is enough to
  // make a session remote. "unix:0" has a name before the colon and still counts as local.
  const Case cases[] = {
      {nullptr, ":0", false},          {nullptr, ":99.0", false},      {nullptr, "unix:0", false},
      {nullptr, nullptr, false},       {nullptr, "localhost:10.0", true},  // forwarded over SSH
      {nullptr, "otherhost:0", true},  {"10.0.0.1 5555 10.0.0.2 22", ":0", true},
  };
  for (const Case& c : cases) {
    ORN::Test::ScopedEnvironment environment;
    // Cleared for each row, so that a value inherited from the shell running the tests cannot sway
    // the result.
    environment.Clear("SSH_CLIENT");
    if (c.sshConnection) environment.Set("SSH_CONNECTION", c.sshConnection);
    else environment.Clear("SSH_CONNECTION");
    if (c.display) environment.Set("DISPLAY", c.display);
    else environment.Clear("DISPLAY");
    EXPECT_EQ(traits::IsRemoteSession(), c.remote) << (c.display ? c.display : "(no display)");
    const std::string user = traits::UserInfo();
    const std::string suffix = ". Current session is remotely controlled.";
    // The size comparison comes first because the subtraction is unsigned and would wrap for a
    // shorter text. Being strict, it also asks for some text before the suffix.
    const bool hasSuffix = user.size() > suffix.size() && user.compare(user.size() - suffix.size(), suffix.size(), suffix) == 0;
    EXPECT_EQ(hasSuffix, c.remote) << user;
  }
}

TEST(MachineReportValues, AnUninstalledLocaleIsNoFailure) {
  ORN::Test::ScopedEnvironment environment;
  environment.Set("LC_ALL", "xx_YY.NOT-INSTALLED");
  // Just the start of the answer is compared; what follows it may vary.
  EXPECT_EQ(traits::SystemLocale().rfind("not available on this system", 0), 0u);
  environment.Set("LC_ALL", "C");
  EXPECT_EQ(traits::SystemLocale(), "C");
}

}  // namespace
