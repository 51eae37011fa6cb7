#pragma once

#include <exception>
#include <string>

namespace ORN {

// A string table that does not follow its format.
class BadFormatException : public std::exception {
 public:
  explicit BadFormatException(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

}  // namespace ORN
