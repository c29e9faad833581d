#pragma once
// The bytes of a file and the parts of a text, for the tests that read what a window wrote.
#include <string>
#include <vector>

#include "platform/Paths.h"

namespace ovr::test {

// The whole file, byte for byte (empty when it cannot be read).
inline std::string ReadAll(const std::string& path) {
  std::string bytes;
  ReadFileBytes(path, bytes);
  return bytes;
}

// The parts of a text between the separators; a text ending with one gives an empty last part.
inline std::vector<std::string> Split(const std::string& text, const std::string& sep) {
  std::vector<std::string> parts;
  size_t from = 0;
  for (size_t at; (at = text.find(sep, from)) != std::string::npos; from = at + sep.size())
    parts.push_back(text.substr(from, at - from));
  parts.push_back(text.substr(from));
  return parts;
}

}  // namespace ovr::test
