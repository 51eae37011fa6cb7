#include "Engine/Profiler/Profiler.h"

#include <memory>

#include "Engine/Profiler/ProfilerState.h"
#include "System/PerformanceCounter.h"

namespace ORN {
namespace Profiler {

ProfilerNode g_dummyNode{};
ProfilerState g_state;

namespace {

constexpr std::uint32_t kFirstTableSize = 256;
constexpr std::uint32_t kFirstPoolSize = 128;

// Hash of a call path: the zone and the parent node's addresses taken as numbers. Only
// their low 32 bits count, which is where addresses differ.
std::uint32_t HashPath(const ProfilerZone* zone, const ProfilerNode* parent) {
  std::uint32_t h = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(zone) +
                                               reinterpret_cast<std::uintptr_t>(parent));
  h = h * 4097u + 0x7ED55D16u;
  return h ^ 0xC761C23Cu ^ (h >> 19);
}

// The probe step: odd, so that the probing visits every slot of a power-of-two table.
std::uint32_t ProbeStep(std::uint32_t h) { return ((h << 8) + (h >> 4)) | 1u; }

// Stores the node in the first empty slot of its probe sequence.
void Insert(ProfilerNode** table, std::uint32_t mask, ProfilerNode* node) {
  const std::uint32_t h = HashPath(node->zone_, node->parent_);
  const std::uint32_t step = ProbeStep(h);
  std::uint32_t index = h & mask;
  while (table[index]) index = (index + step) & mask;
  table[index] = node;
}

std::unique_ptr<NodePool> MakePool(std::uint32_t size) {
  auto pool = std::make_unique<NodePool>();
  pool->next_ = nullptr;
  pool->nodes_ = new ProfilerNode[size]();
  pool->nextFree_ = pool->nodes_;
  pool->end_ = pool->nodes_ + size;
  return pool;
}

void AppendPool(std::unique_ptr<NodePool> pool) {
  ProfilerState& s = g_state;
  NodePool* raw = pool.release();
  if (s.lastPool_)
    s.lastPool_->next_ = raw;
  else
    s.firstPool_ = raw;
  s.lastPool_ = raw;
}

// The first zone entry of the run: the table and the first pool, and the clock starts.
void Initialise() {
  ProfilerState& s = g_state;
  auto table = std::make_unique<ProfilerNode*[]>(kFirstTableSize);
  auto pool = MakePool(kFirstPoolSize);
  ++s.rootNode_.lastEntryCount_;
  s.initialised_ = true;
  s.lastTick_ = System::GetPerformanceCounter();
  s.table_ = table.release();
  s.tableSize_ = kFirstTableSize;
  s.tableMask_ = kFirstTableSize - 1;
  AppendPool(std::move(pool));
}

// Doubles the table, every node going in again, and adds room for as many nodes again.
void Grow() {
  ProfilerState& s = g_state;
  const std::uint32_t size = s.tableSize_ * 2;
  auto table = std::make_unique<ProfilerNode*[]>(size);
  auto pool = MakePool(s.nodeCount_ - 1);
  for (std::uint32_t i = 0; i < s.tableSize_; ++i) {
    if (s.table_[i]) Insert(table.get(), size - 1, s.table_[i]);
  }
  delete[] s.table_;
  s.table_ = table.release();
  s.tableSize_ = size;
  s.tableMask_ = size - 1;
  AppendPool(std::move(pool));
}

ProfilerNode* CreateNode(ProfilerZone& zone, ProfilerNode*& cache) {
  ProfilerState& s = g_state;
  // The table grows with the pools, so the last pool always has room; should that ever
  // fail, a further pool keeps the nodes in bounds.
  if (s.lastPool_->nextFree_ == s.lastPool_->end_) AppendPool(MakePool(kFirstPoolSize));
  ProfilerNode* node = s.lastPool_->nextFree_++;
  ++s.nodeCount_;

  ProfilerNode* parent = s.currentNode_;
  *node = ProfilerNode{};
  node->zone_ = &zone;
  node->parent_ = parent;
  node->entryLevel_ = parent->entryLevel_ + 1;
  node->cache_ = &cache;
  if (parent->lastChild_)
    parent->lastChild_->nextSibling_ = node;
  else
    parent->firstChild_ = node;
  parent->lastChild_ = node;
  ++parent->childCount_;

  Insert(s.table_, s.tableMask_, node);
  return node;
}

}  // namespace

void BeginZone(ProfilerZone& zone, ProfilerNode*& cache) {
  ProfilerState& s = g_state;
  if (cache->parent_ != s.currentNode_) cache = LookupNode(zone, cache);
  ProfilerNode* node = cache;
  ++node->lastEntryCount_;
  AddSelfTicks(s);
  s.currentNode_ = node;
}

void EndZone() {
  ProfilerState& s = g_state;
  AddSelfTicks(s);
  s.currentNode_ = s.currentNode_->parent_;
}

ProfilerNode* LookupNode(ProfilerZone& zone, ProfilerNode*& cache) {
  ProfilerState& s = g_state;
  ++s.lookups_;
  const std::uint32_t h = HashPath(&zone, s.currentNode_);
  const std::uint32_t step = ProbeStep(h);
  for (std::uint32_t index = h & s.tableMask_; ProfilerNode* node = s.table_[index];
       index = (index + step) & s.tableMask_) {
    if (node->parent_ == s.currentNode_ && node->zone_ == &zone) return node;
    ++s.probes_;
  }

  if (zone.state_ == ProfilerZone::kUnused) {
    zone.state_ = ProfilerZone::kInUse;
    zone.next_ = nullptr;
    s.lastZone_->next_ = &zone;
    s.lastZone_ = &zone;
    ++s.zoneCount_;
  }
  if (!s.initialised_)
    Initialise();
  else if (s.tableSize_ < 2 * s.nodeCount_)
    Grow();
  return CreateNode(zone, cache);
}

void Reset() {
  ProfilerState& s = g_state;
  while (NodePool* pool = s.firstPool_) {
    for (ProfilerNode* node = pool->nodes_; node != pool->nextFree_; ++node) {
      if (node->cache_) *node->cache_ = &g_dummyNode;
    }
    s.firstPool_ = pool->next_;
    delete[] pool->nodes_;
    delete pool;
  }
  if (s.table_ != &s.initialSlot_) delete[] s.table_;

  for (ProfilerZone* zone = s.rootZone_.next_; zone;) {
    ProfilerZone* next = zone->next_;
    zone->next_ = nullptr;
    zone->state_ = ProfilerZone::kUnused;
    zone->data_ = ProfilerData{};
    zone = next;
  }

  s.lastTick_ = 0;
  s.currentNode_ = &s.rootNode_;
  s.initialSlot_ = nullptr;
  s.table_ = &s.initialSlot_;
  s.tableMask_ = 0;
  s.tableSize_ = 1;
  s.lookups_ = 0;
  s.probes_ = 0;
  s.nodeCount_ = 1;
  s.zoneCount_ = 1;
  s.lastZone_ = &s.rootZone_;
  s.lastPool_ = nullptr;
  s.firstPool_ = nullptr;
  s.rootNode_ = ProfilerNode{};
  s.rootNode_.zone_ = &s.rootZone_;
  s.rootNode_.parent_ = &s.rootNode_;
  s.rootZone_.next_ = nullptr;
  s.rootZone_.state_ = ProfilerZone::kInUse;
  s.rootZone_.data_ = ProfilerData{};
  s.initialised_ = false;
  s.firstUpdate_ = true;
}

std::uint32_t GetNodeCount() { return g_state.nodeCount_; }
std::uint32_t GetZoneCount() { return g_state.zoneCount_; }
std::uint32_t GetTableSize() { return g_state.tableSize_; }

}  // namespace Profiler
}  // namespace ORN
