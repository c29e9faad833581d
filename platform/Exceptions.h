#pragma once
// The class library's exceptions that the program relies on.
#include <stdexcept>
#include <string>

namespace ovr {

// Base of the program's own exceptions; carries only its message.
class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
};

// A text that is not a number, a number out of range, an IP address part out of range.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace ovr
