#pragma once
// The profiler's one state, shared by the files that enter zones, fold and report.

#include <cstdint>

#include "Engine/Profiler/Profiler.h"
#include "System/PerformanceCounter.h"

namespace ORN {
namespace Profiler {

// A block of nodes, handed out in order and freed only as a whole.
struct NodePool {
  NodePool* next_;
  ProfilerNode* nextFree_;
  ProfilerNode* end_;
  ProfilerNode* nodes_;
};

struct ProfilerState {
  constexpr ProfilerState()
      : lastTick_(0),
        currentNode_(&rootNode_),
        tableMask_(0),
        table_(&initialSlot_),
        lookups_(0),
        probes_(0),
        tableSize_(1),
        nodeCount_(1),
        zoneCount_(1),
        lastZone_(&rootZone_),
        lastPool_(nullptr),
        firstPool_(nullptr),
        rootNode_{0, 0, &rootZone_, &rootNode_, nullptr, nullptr, nullptr, 0, 0, nullptr, {}},
        rootZone_{nullptr, ProfilerZone::kInUse, "<root>", {}},
        initialised_(false),
        firstUpdate_(true),
        initialSlot_(nullptr) {}

  std::uint64_t lastTick_;
  ProfilerNode* currentNode_;
  std::uint32_t tableMask_;
  ProfilerNode** table_;     // open addressing, a power-of-two size, at most half full
  std::uint64_t lookups_;    // statistics only
  std::uint64_t probes_;
  std::uint32_t tableSize_;
  std::uint32_t nodeCount_;  // the root included
  std::uint32_t zoneCount_;  // the root zone included
  ProfilerZone* lastZone_;
  NodePool* lastPool_;
  NodePool* firstPool_;
  ProfilerNode rootNode_;
  ProfilerZone rootZone_;
  bool initialised_;
  bool firstUpdate_;
  ProfilerNode* initialSlot_;  // the one empty slot of the table before the first zone
};

extern ProfilerState g_state;

// Adds the time since the last reading to the current node's own time. The clock starts
// with the first zone entry: before it there is nothing to measure from.
inline void AddSelfTicks(ProfilerState& s) {
  if (!s.initialised_) return;
  const std::uint64_t now = System::GetPerformanceCounter();
  if (now > s.lastTick_) s.currentNode_->lastSelfTicks_ += now - s.lastTick_;
  s.lastTick_ = now;
}

}  // namespace Profiler
}  // namespace ORN
