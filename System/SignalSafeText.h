#pragma once
// Text built in a fixed buffer without allocating, for code that runs inside a signal
// handler. What does not fit is dropped; the text always ends with a zero.

#include <cstddef>
#include <cstdint>

namespace ORN {
namespace System {

class CSignalSafeText {
 public:
  CSignalSafeText(char* buffer, std::size_t capacity);

  CSignalSafeText& Append(const char* text);
  CSignalSafeText& Append(const char* text, std::size_t length);
  CSignalSafeText& AppendChar(char c);
  CSignalSafeText& AppendDecimal(long long value);
  // Zero-padded to at least `width` digits.
  CSignalSafeText& AppendDecimal(long long value, int width);
  // "0x" and lower-case hexadecimal digits.
  CSignalSafeText& AppendHex(std::uintptr_t value);

  const char* Text() const { return buffer_; }
  std::size_t Length() const { return length_; }
  bool Truncated() const { return truncated_; }
  void Clear();

 private:
  char* buffer_;
  std::size_t capacity_;
  std::size_t length_ = 0;
  bool truncated_ = false;
};

// The length of a zero-terminated text (strlen is not on every list of signal-safe calls).
std::size_t SignalSafeLength(const char* text);
// Copies a text into a buffer of `capacity` bytes; false, with an empty buffer, when it
// does not fit.
bool SignalSafeCopy(char* buffer, std::size_t capacity, const char* text);
bool SignalSafeEqual(const char* a, const char* b);

}  // namespace System
}  // namespace ORN
