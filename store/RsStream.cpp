/*
 * Implements the base stream's read-to-end and copy helpers using only the virtual Read, Write,
 * Size and Position, plus an in-memory stream that keeps a std::string and a separate 64-bit
 * position.
 */
#include "store/RsStream.h"

#include <cstring>

namespace ovr {

std::string TrsStream::ReadRest() {
  const uint64_t size = Size();
  const uint64_t pos = Position();
  std::string out;
  if (pos >= size) return out;
  out.resize(static_cast<size_t>(size - pos));
  // Shrinks the result to what Read actually delivered, in case it returns fewer bytes than Size
  // promised.
  out.resize(Read(out.data(), out.size()));
  return out;
}

uint64_t TrsStream::CopyFrom(TrsStream& source, uint64_t count) {
  if (count == 0) {
    const uint64_t size = source.Size(), pos = source.Position();
    // A count of zero means copy everything left in the source; a source at or past its end copies
    // nothing.
    count = pos < size ? size - pos : 0;
  }
  char buffer[8192];
  uint64_t done = 0;
  while (done < count) {
    const size_t want = static_cast<size_t>(count - done < sizeof buffer ? count - done : sizeof buffer);
    const size_t got = source.Read(buffer, want);
    if (got == 0) break;
    Write(buffer, got);
    done += got;
  }
  return done;
}

size_t TrsMemoryStream::Read(void* buffer, size_t count) {
  if (pos_ >= data_.size() || count == 0) return 0;
  const size_t n = static_cast<size_t>(data_.size() - pos_ < count ? data_.size() - pos_ : count);
  std::memcpy(buffer, data_.data() + pos_, n);
  pos_ += n;
  return n;
}

size_t TrsMemoryStream::Write(const void* buffer, size_t count) {
  if (count == 0) return 0;
  // The position may lie past the end, so writing there first zero-fills the gap.
  if (pos_ > data_.size()) data_.resize(static_cast<size_t>(pos_));
  if (pos_ == data_.size()) {
    data_.append(static_cast<const char*>(buffer), count);
  } else {
    if (pos_ + count > data_.size()) data_.resize(static_cast<size_t>(pos_ + count));
    std::memcpy(data_.data() + pos_, buffer, count);
  }
  pos_ += count;
  return count;
}

void TrsMemoryStream::SetSize(uint64_t size) {
  data_.resize(static_cast<size_t>(size));
  if (pos_ > size) pos_ = size;
}

}  // namespace ovr
