#pragma once
// The always-on zone profiler. A zone is a named block of code; each entry and exit is
// timed with the high-resolution counter, and the times are summed per call path in a
// tree of nodes (one node for each distinct chain of zones leading to a block). Update
// folds the period's values into damped averages, per node and per zone; the reports
// give the call tree and the flat profile as text.
//
// Profile a block with ORN_PROFILE_ZONE("Name"): a static zone record and node cache
// for the block, and a guard that leaves the zone however the block is left.
//
// A zone record and its node cache belong to one block and must live as long as the
// profile does (statics do); records made elsewhere are forgotten with Reset before they
// go. One state for the process, used from the main thread only.

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>

namespace ORN {

struct ProfilerZone;

// Three pairs of a current value and its damped average.
struct ProfilerData {
  std::uint32_t entryCount_;
  float entryCountAverage_;
  std::uint64_t selfTicks_;
  float selfTicksAverage_;
  std::uint64_t childTicks_;
  float childTicksAverage_;
};

// One call path of a zone.
struct ProfilerNode {
  // Accumulated since the last Update.
  std::uint32_t lastEntryCount_;
  std::uint64_t lastSelfTicks_;
  ProfilerZone* zone_;
  ProfilerNode* parent_;
  ProfilerNode* nextSibling_;
  ProfilerNode* firstChild_;
  ProfilerNode* lastChild_;
  std::uint32_t childCount_;
  std::uint32_t entryLevel_;  // depth: 0 for the root
  // The node cache of the block that created the node.
  ProfilerNode** cache_;
  ProfilerData data_;
};

// One record per profiled block, zero-initialised at load apart from its name.
struct ProfilerZone {
  enum State : int { kUnused = 0, kInUse = 1, kFolding = 2 };

  ProfilerZone* next_;  // chain of zones in order of first use
  int state_;
  const char* name_;    // a literal: the record keeps the pointer
  ProfilerData data_;   // totals over every node of the zone
};

namespace Profiler {

// What a block's node cache points at before its first entry: a node with no parent,
// so the first entry always looks its node up.
extern ProfilerNode g_dummyNode;

// Enters a zone from the current node; the cache is the block's node cache.
void BeginZone(ProfilerZone& zone, ProfilerNode*& cache);
// Leaves the current zone (at the root it stays at the root).
void EndZone();
// The node of the zone under the current node, created on first use.
ProfilerNode* LookupNode(ProfilerZone& zone, ProfilerNode*& cache);

// Folds the values gathered since the last call into the data: averages move towards the
// period's values by 1 - damping. The first call after start or reset ignores the damping.
void Update(float damping);

// Reports: 80-character lines (the last without its line end), a header and one line per
// node (call tree, depth-first from the root) or per zone (flat profile, chain order).
std::string GetCallTreeString();
std::string GetFlatProfileString();
// The flat profile, a blank line, the call tree, a blank line.
void OutputReport(std::ostream& out);
// The same into a file; false when it cannot be written.
bool OutputReport(const std::filesystem::path& fileName);

// Frees every node, points every block's cache back at the dummy node and forgets every
// zone: the state is as at start.
void Reset();

// Statistics of the node table.
std::uint32_t GetNodeCount();
std::uint32_t GetZoneCount();
std::uint32_t GetTableSize();

// Enters a zone for the life of the guard.
class CZoneGuard {
 public:
  CZoneGuard(ProfilerZone& zone, ProfilerNode*& cache) { BeginZone(zone, cache); }
  ~CZoneGuard() { EndZone(); }
  CZoneGuard(const CZoneGuard&) = delete;
  CZoneGuard& operator=(const CZoneGuard&) = delete;
};

}  // namespace Profiler
}  // namespace ORN

#define ORN_PROFILER_JOIN2(a, b) a##b
#define ORN_PROFILER_JOIN(a, b) ORN_PROFILER_JOIN2(a, b)

// Profiles the rest of the enclosing block as the zone of this name (a literal).
#define ORN_PROFILE_ZONE(name)                                                                 \
  static ::ORN::ProfilerZone ORN_PROFILER_JOIN(ornProfilerZone_, __LINE__){                    \
      nullptr, ::ORN::ProfilerZone::kUnused, name, {}};                                        \
  static ::ORN::ProfilerNode* ORN_PROFILER_JOIN(ornProfilerCache_, __LINE__) =                 \
      &::ORN::Profiler::g_dummyNode;                                                           \
  const ::ORN::Profiler::CZoneGuard ORN_PROFILER_JOIN(ornProfilerGuard_, __LINE__)(            \
      ORN_PROFILER_JOIN(ornProfilerZone_, __LINE__), ORN_PROFILER_JOIN(ornProfilerCache_, __LINE__))
