/*
 * Builds text in the caller's buffer with plain loops and no library calls. The number writers
 * collect digits in reverse in a local array, then send them through AppendChar to Append, which
 * does the bounds check and sets the truncation flag.
 */
#include "System/SignalSafeText.h"

namespace ORN {
namespace System {

CSignalSafeText::CSignalSafeText(char* buffer, std::size_t capacity) : buffer_(buffer), capacity_(capacity) {
  if (capacity_ > 0) buffer_[0] = '\0';
}

void CSignalSafeText::Clear() {
  length_ = 0;
  truncated_ = false;
  if (capacity_ > 0) buffer_[0] = '\0';
}

CSignalSafeText& CSignalSafeText::Append(const char* text, std::size_t length) {
  if (capacity_ == 0) {
    truncated_ = truncated_ || length > 0;
    return *this;
  }
  for (std::size_t i = 0; i < length; ++i) {
    // One byte is kept for the zero: with capacity 4, "abcd" stores "abc" and sets truncated_.
    if (length_ + 1 >= capacity_) {
      truncated_ = true;
      break;
    }
    buffer_[length_++] = text[i];
  }
  buffer_[length_] = '\0';
  return *this;
}

CSignalSafeText& CSignalSafeText::Append(const char* text) {
  return text ? Append(text, SignalSafeLength(text)) : *this;
}

CSignalSafeText& CSignalSafeText::AppendChar(char c) { return Append(&c, 1); }

CSignalSafeText& CSignalSafeText::AppendDecimal(long long value) { return AppendDecimal(value, 1); }

CSignalSafeText& CSignalSafeText::AppendDecimal(long long value, int width) {
  // The array also caps the padding at 24 digits, whatever the width.
  char digits[24];
  int count = 0;
  // Works on the negative side, which holds the smallest value too.
  long long rest = value < 0 ? value : -value;
  do {
    // rest is zero or negative, so rest % 10 is 0 to -9 and subtracting it gives the digit: -42
    // yields '2', then '4'.
    digits[count++] = static_cast<char>('0' - rest % 10);
    rest /= 10;
  } while (rest != 0);
  while (count < width && count < static_cast<int>(sizeof digits)) digits[count++] = '0';
  // The sign is not counted in width: -5 at width 2 gives "-05".
  if (value < 0) AppendChar('-');
  while (count > 0) AppendChar(digits[--count]);
  return *this;
}

CSignalSafeText& CSignalSafeText::AppendHex(std::uintptr_t value) {
  static const char kDigits[] = "0123456789abcdef";
  char digits[2 * sizeof value];
  int count = 0;
  do {
    digits[count++] = kDigits[value & 0xF];
    value >>= 4;
  } while (value != 0);
  Append("0x");
  while (count > 0) AppendChar(digits[--count]);
  return *this;
}

std::size_t SignalSafeLength(const char* text) {
  std::size_t length = 0;
  if (text) {
    while (text[length] != '\0') ++length;
  }
  return length;
}

bool SignalSafeCopy(char* buffer, std::size_t capacity, const char* text) {
  if (capacity == 0) return false;
  const std::size_t length = SignalSafeLength(text);
  // Unlike Append, this keeps no partial text: "abcd" needs capacity 5.
  if (length + 1 > capacity) {
    buffer[0] = '\0';
    return false;
  }
  for (std::size_t i = 0; i < length; ++i) buffer[i] = text[i];
  buffer[length] = '\0';
  return true;
}

bool SignalSafeEqual(const char* a, const char* b) {
  // Null equals only null, not an empty text.
  if (!a || !b) return a == b;
  while (*a != '\0' && *a == *b) {
    ++a;
    ++b;
  }
  return *a == *b;
}

}  // namespace System
}  // namespace ORN
