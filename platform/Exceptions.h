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

// An index outside the range of an indexed getter; the message is "Bad Index".
class EArrayError : public Exception {
 public:
  using Exception::Exception;
};

// A file that exists but cannot be read.
class EFOpenError : public Exception {
 public:
  using Exception::Exception;
};

// A file that cannot be created or written.
class EFCreateError : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace ovr
