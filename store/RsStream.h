#pragma once
// Byte streams of the settings store: the back-end's work stream, key values moved as streams.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ovr {

class TrsStream {
 public:
  virtual ~TrsStream() = default;
  // Reads up to `count` bytes at the position; returns how many were read.
  virtual size_t Read(void* buffer, size_t count) = 0;
  // Writes `count` bytes at the position (growing the stream); returns how many were written.
  virtual size_t Write(const void* buffer, size_t count) = 0;
  virtual uint64_t Position() const = 0;
  virtual void SetPosition(uint64_t pos) = 0;
  virtual uint64_t Size() const = 0;
  virtual void SetSize(uint64_t size) = 0;

  size_t Write(std::string_view bytes) { return Write(bytes.data(), bytes.size()); }
  // Everything from the position to the end.
  std::string ReadRest();
  // Copies `count` bytes (all from the position when 0) from `source`; returns how many.
  uint64_t CopyFrom(TrsStream& source, uint64_t count);
};

// A stream in memory.
class TrsMemoryStream : public TrsStream {
 public:
  TrsMemoryStream() = default;
  explicit TrsMemoryStream(std::string bytes) : data_(std::move(bytes)) {}

  size_t Read(void* buffer, size_t count) override;
  size_t Write(const void* buffer, size_t count) override;
  uint64_t Position() const override { return pos_; }
  void SetPosition(uint64_t pos) override { pos_ = pos; }
  uint64_t Size() const override { return data_.size(); }
  void SetSize(uint64_t size) override;

  void Clear() {
    data_.clear();
    data_.shrink_to_fit();
    pos_ = 0;
  }
  const std::string& Bytes() const { return data_; }
  std::string& MutableBytes() { return data_; }

 private:
  std::string data_;
  uint64_t pos_ = 0;
};

}  // namespace ovr
