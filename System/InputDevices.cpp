/*
 * Counts the mice in a text made of one block of lines per device, and gathers the features found
 * among them. ParseInputDevices collects the lines of a block in a Device, and the blank line
 * after it makes Count add that device to the result. Count reads the key and axis bitmaps through
 * Bitmap, which hides the order and width of the printed words.
 */
#include "System/InputDevices.h"

#include <exception>
#include <sstream>
#include <vector>

namespace ORN {
namespace System {
namespace {

constexpr int kFirstMouseButton = 0x110;  // BTN_LEFT
constexpr int kLastMouseButton = 0x117;   // BTN_TASK
constexpr int kHorizontalWheel = 0x06;    // REL_HWHEEL
constexpr int kVerticalWheel = 0x08;      // REL_WHEEL

// A bitmap as the kernel prints it: words in hexadecimal, the most significant first.
class Bitmap {
 public:
  // Inserting at the front puts the last printed word at index 0. A word that is no number still
  // takes its place, as zero, so that the other words keep their bit positions.
  Bitmap(const std::string& text, int wordBits) : wordBits_(wordBits) {
    std::istringstream in(text);
    for (std::string word; in >> word;) {
      unsigned long long value = 0;
      try {
        value = std::stoull(word, nullptr, 16);
      } catch (const std::exception&) {
        value = 0;  // not a number: no bits
      }
      words_.insert(words_.begin(), value);
    }
  }
  bool Has(int bit) const {
    // Guards the division against zero and keeps the shift below 64.
    if (wordBits_ <= 0 || wordBits_ > 64 || bit < 0) return false;
    const std::size_t index = static_cast<std::size_t>(bit / wordBits_);
    return index < words_.size() && ((words_[index] >> (bit % wordBits_)) & 1u) != 0;
  }

 private:
  int wordBits_;
  std::vector<unsigned long long> words_;  // the least significant first
};

struct Device {
  bool mouse = false;
  std::string keys;
  std::string relative;
};

// The button count is a maximum and the wheels are a union, so the figures may come from different
// mice.
void Count(const Device& device, int wordBits, PointingDevices& result) {
  if (!device.mouse) return;
  ++result.mice;
  const Bitmap keys(device.keys, wordBits);
  int buttons = 0;
  // With 64-bit words, bit 0x110 (272) is bit 16 of word 4, so "1f0000 0 0 0 0" has bits 272 to
  // 276 set: five buttons.
  for (int bit = kFirstMouseButton; bit <= kLastMouseButton; ++bit) buttons += keys.Has(bit) ? 1 : 0;
  if (buttons > result.buttons) result.buttons = buttons;
  const Bitmap relative(device.relative, wordBits);
  result.verticalWheel = result.verticalWheel || relative.Has(kVerticalWheel);
  result.horizontalWheel = result.horizontalWheel || relative.Has(kHorizontalWheel);
}

}  // namespace

PointingDevices ParseInputDevices(const std::string& text, int wordBits) {
  PointingDevices result;
  Device device;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) {
      Count(device, wordBits, result);
      // Starting afresh keeps one block's handlers and bitmaps out of the next, and makes further
      // blank lines count nothing.
      device = Device();
    } else if (line.compare(0, 12, "H: Handlers=") == 0) {
      std::istringstream handlers(line.substr(12));
      for (std::string handler; handlers >> handler;) {
        device.mouse = device.mouse || (handler.compare(0, 5, "mouse") == 0);
      }
    } else if (line.compare(0, 7, "B: KEY=") == 0) {
      device.keys = line.substr(7);
    } else if (line.compare(0, 7, "B: REL=") == 0) {
      device.relative = line.substr(7);
    }
  }
  // The last block may end without a blank line; if it had one, this device is empty and adds
  // nothing.
  Count(device, wordBits, result);
  return result;
}

}  // namespace System
}  // namespace ORN
