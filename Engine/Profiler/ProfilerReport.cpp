// The profile as text: the call tree and the flat profile.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <ostream>

#include "Engine/Profiler/Profiler.h"
#include "Engine/Profiler/ProfilerState.h"
#include "System/PerformanceCounter.h"

namespace ORN {
namespace Profiler {
namespace {

constexpr std::size_t kNameWidth = 40;

std::string Header(const char* title) {
  char line[128];
  std::snprintf(line, sizeof line, "%-*s %*s %*s %*s", static_cast<int>(kNameWidth), title, 6, "hits", 15,
                "self time", 15, "total time");
  return line;
}

// The name column: the indent and the name, cut or padded to exactly its width.
void AppendName(std::string& line, const char* name, std::size_t indent) {
  indent = std::min(indent, kNameWidth);
  line.append(indent, ' ');
  const std::size_t width = kNameWidth - indent;
  const std::size_t length = name ? strnlen(name, width) : 0;
  if (length) line.append(name, length);
  line.append(width - length, ' ');
}

struct Scaled {
  double value;
  const char* unit;
};

Scaled InUnit(double ticks, double frequency) {
  if (ticks > frequency) return {ticks / frequency, "s"};
  if (ticks > frequency / 1000.0) return {ticks * 1000.0 / frequency, "ms"};
  if (ticks > frequency / 1000000.0) return {ticks * 1000000.0 / frequency, "us"};
  return {ticks * 1000000000.0 / frequency, "ns"};
}

// The data column: hits, self time and share, total time and share. The shares are of
// the root's child time; with no zone run they are not finite.
void AppendData(std::string& line, const ProfilerData& data, double rootChildTicks, double frequency) {
  const double self = data.selfTicksAverage_;
  const double total = static_cast<double>(data.selfTicksAverage_ + data.childTicksAverage_);
  const Scaled selfTime = InUnit(self, frequency);
  const Scaled totalTime = InUnit(total, frequency);
  // Values too wide for their field widen the line; even the widest doubles fit here.
  char column[1024];
  std::snprintf(column, sizeof column, " %*.1f %*.0f %-2s %*.0f%% %*.0f %-2s %*.0f%%", 6,
                static_cast<double>(data.entryCountAverage_), 6, selfTime.value, selfTime.unit, 4,
                self * 100.0 / rootChildTicks, 6, totalTime.value, totalTime.unit, 4,
                total * 100.0 / rootChildTicks);
  line += column;
}

void AppendTree(std::string& text, const ProfilerNode* node, double rootChildTicks, double frequency) {
  for (; node; node = node->nextSibling_) {
    text += '\n';
    AppendName(text, node->zone_->name_, 2 * static_cast<std::size_t>(node->entryLevel_));
    AppendData(text, node->data_, rootChildTicks, frequency);
    AppendTree(text, node->firstChild_, rootChildTicks, frequency);
  }
}

double Frequency() { return static_cast<double>(System::GetPerformanceFrequency()); }

}  // namespace

std::string GetCallTreeString() {
  const ProfilerState& s = g_state;
  std::string text = Header("call tree");
  AppendTree(text, &s.rootNode_, s.rootNode_.data_.childTicksAverage_, Frequency());
  return text;
}

std::string GetFlatProfileString() {
  const ProfilerState& s = g_state;
  const double frequency = Frequency();
  const double rootChildTicks = s.rootZone_.data_.childTicksAverage_;
  std::string text = Header("flat profile");
  for (const ProfilerZone* zone = &s.rootZone_; zone; zone = zone->next_) {
    text += '\n';
    AppendName(text, zone->name_, 0);
    AppendData(text, zone->data_, rootChildTicks, frequency);
  }
  return text;
}

void OutputReport(std::ostream& out) {
  out << GetFlatProfileString() << "\n\n" << GetCallTreeString() << "\n\n";
}

bool OutputReport(const std::filesystem::path& fileName) {
  std::ofstream out(fileName, std::ios::out | std::ios::trunc | std::ios::binary);
  if (!out.is_open()) return false;
  OutputReport(out);
  out.flush();
  return static_cast<bool>(out);
}

}  // namespace Profiler
}  // namespace ORN
