// The parsers behind the machine report, on texts as the kernel writes them.

#include <gtest/gtest.h>

#include "System/CpuInfo.h"
#include "System/Display.h"
#include "System/GlInfo.h"
#include "System/InputDevices.h"
#include "System/MemoryInfo.h"

namespace {

using namespace ORN::System;

TEST(CpuInfoText, TakesTheFirstProcessorsEntry) {
  // The second processor differs in vendor, name and speed, so a parser that let later entries
  // overwrite earlier ones would fail the checks.
  const std::string text =
      "processor\t: 0\nvendor_id\t: GenuineIntel\ncpu family\t: 6\nmodel\t\t: 158\n"
      "model name\t: Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz\nstepping\t: 10\ncpu MHz\t\t: 3192.001\n\n"
      "processor\t: 1\nvendor_id\t: OtherVendor\nmodel name\t: Other\ncpu MHz\t\t: 800.000\n\n";
  const CpuDescription cpu = ParseCpuInfo(text);
  EXPECT_EQ(cpu.name, "Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz");
  EXPECT_EQ(cpu.vendor, "GenuineIntel");
  EXPECT_EQ(cpu.family, "6");
  EXPECT_EQ(cpu.model, "158");
  EXPECT_EQ(cpu.stepping, "10");
  EXPECT_DOUBLE_EQ(cpu.mhz, 3192.001);
}

TEST(CpuInfoText, MissingFieldsStayEmpty) {
  // An ARM entry has none of the x86 fields; garbage and an empty text give nothing.
  for (const std::string& text : {std::string("processor\t: 0\nBogoMIPS\t: 50.00\nFeatures\t: fp asimd\n\n"),
                                 std::string("no colon here\n:\n::::\ncpu MHz : fast\n"), std::string()}) {
    // The second text has lines without a colon, lines with an empty name, and a speed that is not
    // a number; "fast" leaves mhz at 0.
    const CpuDescription cpu = ParseCpuInfo(text);
    EXPECT_EQ(cpu.name, "");
    EXPECT_EQ(cpu.vendor, "");
    EXPECT_EQ(cpu.family, "");
    EXPECT_EQ(cpu.mhz, 0.0);
  }
}

TEST(CpuFeatureText, LabelsInTheirOrder) {
  CpuFeatures features;
  features.mmx = true;
  features.sse2 = true;
  features.xsave = true;
  // Flags that are not set are listed too, as "not supported", and the text ends with a space
  // after the last sentence.
  EXPECT_EQ(FormatCpuFeatures(features),
            "3D-Now: not supported. MMX: supported. SSE: not supported. SSE2: supported. SSE3: not supported. "
            "XSAVE and XRSTOR: supported. ");
}

TEST(CpuFeatureText, ThisProcessorAgreesWithTheKernel) {
#if defined(__x86_64__)
  const CpuFeatures features = DetectCpuFeatures();
  // Every x86-64 processor has these.
  EXPECT_TRUE(features.mmx);
  EXPECT_TRUE(features.sse);
  EXPECT_TRUE(features.sse2);
#else
  GTEST_SKIP() << "the features are x86 ones";
#endif
}

// The amounts are multiples of 1024 kB, so they come out as whole megabytes: 16384000 kB is 16000
// MB and the swap's 2048000 kB is 2000 MB.
const char kMemInfo[] =
    "MemTotal:       16384000 kB\nMemFree:         1024000 kB\nMemAvailable:    8192000 kB\n"
    "SwapTotal:       2048000 kB\nSwapFree:        1024000 kB\nCommitLimit:    10240000 kB\n"
    "Committed_AS:    4096000 kB\nHugePages_Total:       0\n";

TEST(MemInfoText, ValuesByName) {
  const auto values = ParseMemInfo(kMemInfo);
  EXPECT_EQ(values.at("MemTotal"), 16384000u);
  EXPECT_EQ(values.at("HugePages_Total"), 0u);
  EXPECT_EQ(values.count("kB"), 0u);
  // A line without a name or without a number adds no entry at all, rather than one with the value
  // zero.
  EXPECT_TRUE(ParseMemInfo("garbage\n: 12 kB\nMemTotal: lots\n").empty());
}

TEST(MemInfoText, VirtualMemoryByOvercommitMode) {
  struct Case {
    const char* text;
    int mode;
    double physical, physicalFree, virtualTotal, virtualFree;
  };
  // Worked from kMemInfo: modes 0 and 1 give 16000 + 2000 = 18000 MB in total and 8000 + 1000 =
  // 9000 MB free. Mode 2 takes the limit of 10000 MB as the total and subtracts the 4000 MB
  // committed, leaving 6000. In the overcommitted row 1 - 4 would be -3, which is held at 0. Where
  // MemAvailable is absent, MemFree stands in for it.
  const Case cases[] = {
      // The heuristic modes do not enforce the commit limit: memory plus swap.
      {kMemInfo, 0, 16000.0, 8000.0, 18000.0, 9000.0},
      {kMemInfo, 1, 16000.0, 8000.0, 18000.0, 9000.0},
      // The strict mode enforces it.
      {kMemInfo, 2, 16000.0, 8000.0, 10000.0, 6000.0},
      // More committed than the limit: nothing left, never a negative figure.
      {"MemTotal: 1024 kB\nMemAvailable: 512 kB\nCommitLimit: 1024 kB\nCommitted_AS: 4096 kB\n", 2, 1.0, 0.5, 1.0,
       0.0},
      // An old kernel without MemAvailable, a machine without swap.
      {"MemTotal: 2048 kB\nMemFree: 1024 kB\n", 0, 2.0, 1.0, 2.0, 1.0},
  };
  for (const Case& c : cases) {
    MemoryFigures figures;
    ASSERT_TRUE(ComputeMemoryFigures(ParseMemInfo(c.text), c.mode, figures)) << c.text;
    EXPECT_DOUBLE_EQ(figures.physicalMb, c.physical) << c.text;
    EXPECT_DOUBLE_EQ(figures.physicalFreeMb, c.physicalFree) << c.text;
    EXPECT_DOUBLE_EQ(figures.virtualMb, c.virtualTotal) << c.text << " mode " << c.mode;
    EXPECT_DOUBLE_EQ(figures.virtualFreeMb, c.virtualFree) << c.text << " mode " << c.mode;
  }
  MemoryFigures figures;
  // Without MemTotal there is nothing to compute from, and the call returns false.
  EXPECT_FALSE(ComputeMemoryFigures(ParseMemInfo("MemFree: 12 kB\n"), 0, figures));
}

// The KEY words are hexadecimal with the highest first. Button codes start at 0x110, which is bit
// 16 of the fifth 64-bit word. The mouse's 70000 in that place has bits 16 to 18 set, three
// buttons; the touchpad has a sixth word in front, and its fifth, 10000, gives one. The keyboard
// has no mouse handler and is not counted.
const char kInputDevices[] =
    "I: Bus=0011 Vendor=0001 Product=0001 Version=ab41\n"
    "N: Name=\"AT Translated Set 2 keyboard\"\n"
    "H: Handlers=sysrq kbd event0 leds\n"
    "B: EV=120013\n"
    "B: KEY=402000000 3803078f800d001 feffffdfffefffff fffffffffffffffe\n"
    "\n"
    "I: Bus=0003 Vendor=046d Product=c077 Version=0111\n"
    "N: Name=\"Logitech USB Optical Mouse\"\n"
    "H: Handlers=mouse0 event5 \n"
    "B: EV=17\n"
    "B: KEY=70000 0 0 0 0\n"
    "B: REL=903\n"
    "\n"
    "I: Bus=0018 Vendor=06cb Product=7e7e Version=0100\n"
    "N: Name=\"Touchpad\"\n"
    "H: Handlers=event6 mouse1\n"
    "B: KEY=e520 10000 0 0 0 0\n"
    "B: REL=40\n";

TEST(InputDevicesText, CountsMiceTheirButtonsAndWheels) {
  const PointingDevices devices = ParseInputDevices(kInputDevices, 64);
  EXPECT_EQ(devices.mice, 2);
  // The counts of the two devices are not added up, which would give 4.
  EXPECT_EQ(devices.buttons, 3);  // left, right, middle; the touchpad has one
  // REL 903 of the mouse has bit 8 set, the vertical wheel. The wheels are gathered over both
  // devices, as neither has the two.
  EXPECT_TRUE(devices.verticalWheel);
  EXPECT_TRUE(devices.horizontalWheel);  // REL 0x40 of the touchpad
}

TEST(InputDevicesText, BitmapsOfThirtyTwoBitWords) {
  // 0x110 is bit 16 of the ninth 32-bit word.
  const std::string text = "H: Handlers=mouse0\nB: KEY=1f0000 0 0 0 0 0 0 0 0\nB: REL=103\n";
  const PointingDevices devices = ParseInputDevices(text, 32);
  EXPECT_EQ(devices.buttons, 5);
  EXPECT_TRUE(devices.verticalWheel);
  EXPECT_FALSE(devices.horizontalWheel);
}

TEST(InputDevicesText, NoMiceAndGarbage) {
  for (const std::string& text :
       {std::string(), std::string("H: Handlers=kbd event0\nB: KEY=ffff\n"),
        std::string("H: Handlers=mouse0\nB: KEY=zz 12345678901234567890 -\nB: REL=\n"), std::string("\n\n\n")}) {
    // The bitmaps are unreadable in the third text: "zz" is not hexadecimal, and the twenty
    // digits, read as hexadecimal, do not fit in 64 bits.
    const PointingDevices devices = ParseInputDevices(text, 64);
    EXPECT_EQ(devices.buttons, 0) << text;
    EXPECT_FALSE(devices.verticalWheel) << text;
  }
  // The handler alone makes a device a mouse; an unreadable bitmap costs it only its buttons.
  EXPECT_EQ(ParseInputDevices("H: Handlers=mouse0\nB: KEY=zz\n", 64).mice, 1);
}

TEST(DriverVersion, LastDottedNumberOfTheVersionText) {
  struct Case {
    const char* text;
    int parts[4];
  };
  // The version of OpenGL comes first, so the last dotted number is the driver's. Absent parts are
  // 0 and parts after the fourth are dropped. A part too large for 16 bits is held at the maximum,
  // so 230926 gives 65535 rather than wrapping round to 34318.
  const Case cases[] = {
      {"4.5 (Core Profile) Mesa 22.3.6", {22, 3, 6, 0}},
      {"3.3.0 NVIDIA 535.104.05", {535, 104, 5, 0}},
      {"4.5 Mesa 23.0.0-devel (git)", {23, 0, 0, 0}},
      {"4.6.0 Compatibility Profile Context 23.10.2.230926", {23, 10, 2, 65535}},  // 16-bit parts
      {"1.2.3.4.5", {1, 2, 3, 4}},
      {"no digits", {0, 0, 0, 0}},
      {"", {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    int parts[4];
    DriverVersionParts(c.text, parts);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(parts[i], c.parts[i]) << c.text << " part " << i;
  }
}

TEST(DisplayModes, EachSizeOnceInItsFirstPlace) {
  // One size at several refresh rates, as the platform lists modes.
  const std::vector<DisplaySize> modes = {{1920, 1080}, {1920, 1080}, {1280, 1024}, {1920, 1080}, {800, 600},
                                          {1280, 1024}};
  const auto sizes = UniqueSizes(modes);
  ASSERT_EQ(sizes.size(), 3u);
  EXPECT_EQ(sizes[0].width, 1920);
  EXPECT_EQ(sizes[1].height, 1024);
  EXPECT_EQ(sizes[2].width, 800);
}

}  // namespace
