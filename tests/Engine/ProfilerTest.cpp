/*
 * Checks how time spent in nested zones is recorded, folded and written as a call tree and a flat
 * profile. Time comes from one counter moved by hand, so the expected numbers are exact. A test
 * enters zones, spends ticks in them, folds with Update and then reads the report text or the
 * counts of zones, nodes and table slots. Profiler state is global, so the fixture resets it
 * around each test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Profiler/Profiler.h"
#include "System/PerformanceCounter.h"
#include "tests/support/TempDir.h"

namespace {

namespace Profiler = ORN::Profiler;

constexpr std::uint64_t kMicrosecond = 1000;
constexpr std::uint64_t kMillisecond = 1000 * kMicrosecond;
constexpr std::uint64_t kSecond = 1000 * kMillisecond;

// A counter of nanoseconds that moves only when told.
class TestCounter : public ORN::System::IPerformanceCounter {
 public:
  std::uint64_t Ticks() override { return ticks_; }
  std::uint64_t Frequency() override { return kSecond; }
  void Spend(std::uint64_t ticks) { ticks_ += ticks; }

 private:
  // Runs on through the whole program and is not put back between tests, so only differences
  // between two readings mean anything.
  std::uint64_t ticks_ = 1000;
};

TestCounter g_counter;

void Spend(std::uint64_t ticks) { g_counter.Spend(ticks); }

// Entered from both halves of Frame, so one zone has two places in the call tree but a single flat
// row.
void Shared(std::uint64_t ticks) {
  ORN_PROFILE_ZONE("Shared");
  Spend(ticks);
}

void Recurse(int depth) {
  ORN_PROFILE_ZONE("Recurse");
  Spend(kMillisecond);
  if (depth > 1) Recurse(depth - 1);
}

void Throwing() {
  ORN_PROFILE_ZONE("Throwing");
  Spend(kMillisecond);
  throw std::runtime_error("failed");
}

// One frame spends 9.5 ms inside zones: 5 ms under Update and 4.5 ms under Render (1 ms of its
// own, 0.5 ms in Shared, 3 ms in Recurse). The expected tables below depend on these numbers.
void Frame() {
  {
    ORN_PROFILE_ZONE("Update");
    Spend(2 * kMillisecond);
    Shared(3 * kMillisecond);
  }
  {
    ORN_PROFILE_ZONE("Render");
    Spend(kMillisecond);
    Shared(500 * kMicrosecond);
    Recurse(3);
  }
}

// getline gives no extra empty line for a line end at the very end, so text with and without one
// splits alike.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Zones made by a test live on its stack: the profiler forgets them before they go.
struct ForgetZonesAtEnd {
  ForgetZonesAtEnd() = default;
  ForgetZonesAtEnd(const ForgetZonesAtEnd&) = delete;
  ForgetZonesAtEnd& operator=(const ForgetZonesAtEnd&) = delete;
  // Runs on every way out of a test, also when an ASSERT returns early. Declare it after the zones
  // and caches, since locals are destroyed in reverse order; the fixture's own reset comes after
  // the test body's locals are gone, too late for them.
  ~ForgetZonesAtEnd() { Profiler::Reset(); }
};

class ProfilerTest : public ::testing::Test {
 protected:
  ProfilerTest() {
    // The counter goes in before the first reset and comes out after the last, so both resets run
    // with the test's clock in place.
    ORN::System::SetPerformanceCounter(&g_counter);
    Profiler::Reset();
  }
  ~ProfilerTest() override {
    Profiler::Reset();
    ORN::System::SetPerformanceCounter(nullptr);
  }
};

// Shares are of the 19 ms spent inside zones in two frames: the root's own 5 ms (4 between the
// frames, 1 after) are 5 / 19 = 26%, and its total of 24 ms is 126%. Render's total is 2 + 1 + 6 =
// 9 ms.
const std::vector<std::string> kCallTree = {
    "call tree                                  hits       self time      total time",
    "<root>                                      1.0      5 ms   26%     24 ms  126%",
    "  Update                                    2.0      4 ms   21%     10 ms   53%",
    "    Shared                                  2.0      6 ms   32%      6 ms   32%",
    "  Render                                    2.0      2 ms   11%      9 ms   47%",
    "    Shared                                  2.0   1000 us    5%   1000 us    5%",
    "    Recurse                                 2.0      2 ms   11%      6 ms   32%",
    "      Recurse                               2.0      2 ms   11%      4 ms   21%",
    "        Recurse                             2.0      2 ms   11%      2 ms   11%",
};

// One row a zone, summed over its nodes: Shared has 6 + 1 = 7 ms. Recurse has 6 hits, but its
// total stays 6 ms, since adding the nested totals 6 + 4 + 2 would count the same time more than
// once.
const std::vector<std::string> kFlatProfile = {
    "flat profile                               hits       self time      total time",
    "<root>                                      1.0      5 ms   26%     24 ms  126%",
    "Update                                      2.0      4 ms   21%     10 ms   53%",
    "Shared                                      4.0      7 ms   37%      7 ms   37%",
    "Render                                      2.0      2 ms   11%      9 ms   47%",
    "Recurse                                     6.0      6 ms   32%      6 ms   32%",
};

// Two frames with time spent outside any zone between and after them, folded once as
// the engine does at its end: the first fold takes the totals whatever the damping.
void RunTwoFrames() {
  Spend(7 * kMillisecond);  // before the first zone: not counted
  Frame();
  Spend(4 * kMillisecond);
  Frame();
  Spend(kMillisecond);
  Profiler::Update(0.9f);
}

std::string Join(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += (text.empty() ? "" : "\n") + line;
  return text;
}

TEST_F(ProfilerTest, CallTreeAndFlatProfileOfASmallProgram) {
  RunTwoFrames();
  const std::string tree = Profiler::GetCallTreeString();
  const std::string flat = Profiler::GetFlatProfileString();
  EXPECT_EQ(Lines(tree), kCallTree);
  EXPECT_EQ(Lines(flat), kFlatProfile);
  // 79 characters a line, a line end between lines and none after the last.
  for (const std::string* text : {&tree, &flat}) {
    // Checked on the raw text because Lines would hide a line end at the end.
    EXPECT_NE(text->back(), '\n');
    for (const std::string& line : Lines(*text)) EXPECT_EQ(line.size(), 79u) << line;
  }
  // The root, Update, Shared, Render and Recurse. Nodes are places in the tree, so Shared counts
  // twice and Recurse three times: 1 + 1 + 2 + 1 + 3 = 8.
  EXPECT_EQ(Profiler::GetZoneCount(), 5u);
  EXPECT_EQ(Profiler::GetNodeCount(), 8u);
}

TEST_F(ProfilerTest, ReportGoesToAStreamOrAFile) {
  RunTwoFrames();
  const std::string expected = Join(kFlatProfile) + "\n\n" + Join(kCallTree) + "\n\n";
  std::ostringstream out;
  Profiler::OutputReport(out);
  EXPECT_EQ(out.str(), expected);

  ORN::Test::TempDir dir;
  EXPECT_TRUE(Profiler::OutputReport(dir / "profile.txt"));
  EXPECT_EQ(ORN::Test::ReadFile(dir / "profile.txt"), expected);
  EXPECT_FALSE(Profiler::OutputReport(dir / "missing" / "profile.txt"));
}

TEST_F(ProfilerTest, LaterFoldsAreDamped) {
  ORN::ProfilerZone zone{nullptr, 0, "Step", {}};
  ORN::ProfilerNode* cache = &Profiler::g_dummyNode;
  const ForgetZonesAtEnd forget;
  const auto enter = [&](int times) {
    for (int i = 0; i < times; ++i) {
      Profiler::BeginZone(zone, cache);
      Spend(kMillisecond);
      Profiler::EndZone();
    }
  };
  enter(2);
  Profiler::Update(0.5f);  // first fold: 2 hits, not damped towards 0
  EXPECT_EQ(Lines(Profiler::GetCallTreeString())[2].substr(40, 7), "    2.0");
  enter(4);
  Profiler::Update(0.5f);  // 4 + 0.5 * (2 - 4)
  EXPECT_EQ(Lines(Profiler::GetCallTreeString())[2].substr(40, 7), "    3.0");
  EXPECT_EQ(Lines(Profiler::GetFlatProfileString())[2].substr(40, 7), "    3.0");
  Profiler::Update(0.5f);  // an idle period halves it again
  // 0 + 0.5 * (3 - 0): a zone that was not entered keeps its row and fades.
  EXPECT_EQ(Lines(Profiler::GetCallTreeString())[2].substr(40, 7), "    1.5");
}

TEST_F(ProfilerTest, TimesAreWrittenInTheirUnit) {
  struct Case {
    std::uint64_t ticks;
    const char* self;  // value and unit as the self column writes them
  };
  // A unit is used only when the time is more than one of it, so exactly 1 s is written as 1000
  // ms, while 1 s and 1 ms becomes 1 s. Values are rounded to whole units: 2600 us gives 3 ms.
  const std::vector<Case> cases = {
      {3 * kSecond, "     3 s "},      {kSecond, "  1000 ms"},      {kSecond + kMillisecond, "     1 s "},
      {2600 * kMicrosecond, "     3 ms"}, {kMillisecond, "  1000 us"}, {999 * kMicrosecond, "   999 us"},
      {kMicrosecond, "  1000 ns"},    {2 * kMicrosecond, "     2 us"}, {7, "     7 ns"},
      {0, "     0 ns"},
  };
  // The zones share a name but are separate objects, so each gets its own row. The vector must not
  // grow once a zone is entered, as that would move zones the profiler still refers to.
  std::vector<ORN::ProfilerZone> zones(cases.size(), ORN::ProfilerZone{nullptr, 0, "Timed", {}});
  std::vector<ORN::ProfilerNode*> caches(cases.size(), &Profiler::g_dummyNode);
  const ForgetZonesAtEnd forget;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    Profiler::BeginZone(zones[i], caches[i]);
    Spend(cases[i].ticks);
    Profiler::EndZone();
  }
  Profiler::Update(0.0f);
  const auto lines = Lines(Profiler::GetCallTreeString());
  ASSERT_EQ(lines.size(), cases.size() + 2);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(lines[i + 2].substr(48, 9), cases[i].self) << cases[i].ticks;
    EXPECT_EQ(lines[i + 2].substr(64, 9), cases[i].self) << cases[i].ticks;  // no children
  }
}

TEST_F(ProfilerTest, LongNamesAndDeepPathsKeepTheColumns) {
  const std::string longName(50, 'N');
  constexpr int kDepth = 24;
  std::vector<ORN::ProfilerZone> zones(kDepth, ORN::ProfilerZone{nullptr, 0, "Deep", {}});
  zones[0].name_ = longName.c_str();
  std::vector<ORN::ProfilerNode*> caches(kDepth, &Profiler::g_dummyNode);
  const ForgetZonesAtEnd forget;
  for (int i = 0; i < kDepth; ++i) Profiler::BeginZone(zones[i], caches[i]);
  // Spent in the innermost zone alone: the zones above it have the time in their totals but none
  // of their own.
  Spend(kMillisecond);
  for (int i = 0; i < kDepth; ++i) Profiler::EndZone();
  Profiler::Update(0.0f);

  const auto tree = Lines(Profiler::GetCallTreeString());
  ASSERT_EQ(tree.size(), kDepth + 2u);
  for (const auto& line : tree) EXPECT_EQ(line.size(), 79u) << line;
  // Two spaces of indent leave room for 38 of the 50 characters; the flat table has no indent and
  // keeps 40.
  EXPECT_EQ(tree[2].substr(0, 40), "  " + std::string(38, 'N'));
  EXPECT_EQ(tree[20].substr(0, 40), std::string(38, ' ') + "De");  // level 19
  EXPECT_EQ(tree[21].substr(0, 41), std::string(40, ' ') + " ");   // level 20: no room left
  EXPECT_EQ(tree.back().substr(0, 41), std::string(40, ' ') + " ");
  EXPECT_EQ(tree.back().substr(40), "    1.0   1000 us  100%   1000 us  100%");
  const auto flat = Lines(Profiler::GetFlatProfileString());
  EXPECT_EQ(flat[2].substr(0, 41), std::string(40, 'N') + " ");
}

TEST_F(ProfilerTest, TheNodeTableGrowsAndFindsEveryPathAgain) {
  // 300 zones each entered from the root and from under one parent zone, twice over and
  // alternately, so that every entry after the first looks its node up in the table.
  constexpr std::size_t kZones = 300;
  std::vector<ORN::ProfilerZone> zones(kZones, ORN::ProfilerZone{nullptr, 0, "Leaf", {}});
  std::vector<ORN::ProfilerNode*> caches(kZones, &Profiler::g_dummyNode);
  ORN::ProfilerZone parent{nullptr, 0, "Parent", {}};
  ORN::ProfilerNode* parentCache = &Profiler::g_dummyNode;
  const ForgetZonesAtEnd forget;
  for (int round = 0; round < 2; ++round) {
    for (std::size_t i = 0; i < kZones; ++i) {
      Profiler::BeginZone(zones[i], caches[i]);
      Spend(kMicrosecond);
      Profiler::EndZone();
      Profiler::BeginZone(parent, parentCache);
      Profiler::BeginZone(zones[i], caches[i]);
      Spend(kMicrosecond);
      Profiler::EndZone();
      Profiler::EndZone();
    }
  }
  // The root, the parent and 300 leaves at each of two places: 602 nodes from only 302 zones.
  EXPECT_EQ(Profiler::GetNodeCount(), 1 + 1 + 2 * kZones);
  EXPECT_EQ(Profiler::GetZoneCount(), 1 + 1 + kZones);
  // The table keeps at least two slots a node: 602 nodes need 1204, and 2048 is the next power of
  // two.
  EXPECT_GE(Profiler::GetTableSize(), 2 * Profiler::GetNodeCount());
  EXPECT_EQ(Profiler::GetTableSize(), 2048u);

  Profiler::Update(0.0f);
  const auto tree = Lines(Profiler::GetCallTreeString());
  ASSERT_EQ(tree.size(), 2 + 1 + 2 * kZones);
  for (std::size_t line = 2; line < tree.size(); ++line) {
    // A leaf under the parent is indented by four spaces, so only the parent's own row matches. It
    // was entered 2 * 300 times, each leaf twice at each place.
    const bool isParent = tree[line].compare(0, 8, "  Parent") == 0;
    EXPECT_EQ(tree[line].substr(40, 7), isParent ? "  600.0" : "    2.0") << tree[line];
  }
}

TEST_F(ProfilerTest, AnExceptionLeavesTheZone) {
  ORN::ProfilerZone after{nullptr, 0, "After", {}};
  ORN::ProfilerNode* afterCache = &Profiler::g_dummyNode;
  const ForgetZonesAtEnd forget;
  // Unwinding has to close the zone as the exception passes through its block, or After would be
  // indented one level deeper.
  EXPECT_THROW(Throwing(), std::runtime_error);
  Profiler::BeginZone(after, afterCache);
  Profiler::EndZone();
  Profiler::EndZone();  // one too many: stays at the root
  Profiler::Update(0.0f);
  const auto tree = Lines(Profiler::GetCallTreeString());
  ASSERT_EQ(tree.size(), 4u);
  EXPECT_EQ(tree[2].substr(0, 12), "  Throwing  ");
  EXPECT_EQ(tree[3].substr(0, 12), "  After     ");  // beside it, not under it
}

TEST_F(ProfilerTest, ResetForgetsEverythingAndStartsAgain) {
  RunTwoFrames();
  Profiler::Reset();
  EXPECT_EQ(Profiler::GetNodeCount(), 1u);
  EXPECT_EQ(Profiler::GetZoneCount(), 1u);
  EXPECT_EQ(Profiler::GetTableSize(), 1u);

  // Nothing ran: the root alone, with shares that are not numbers, and nothing fails.
  Profiler::Update(0.9f);
  const auto idle = Lines(Profiler::GetCallTreeString());
  ASSERT_EQ(idle.size(), 2u);
  EXPECT_EQ(idle[1].substr(0, 58), "<root>" + std::string(34, ' ') + "    0.0      0 ns ");
  // 0 / 0 is not a number. The text is only searched for, since some platforms write a sign before
  // nan.
  EXPECT_NE(idle[1].find("nan%"), std::string::npos) << idle[1];

  // The blocks' caches were pointed back, so the same blocks build the same tree again,
  // and the fresh first fold again ignores the damping.
  Profiler::Reset();
  RunTwoFrames();
  EXPECT_EQ(Lines(Profiler::GetCallTreeString()), kCallTree);
  EXPECT_EQ(Lines(Profiler::GetFlatProfileString()), kFlatProfile);
}

}  // namespace
