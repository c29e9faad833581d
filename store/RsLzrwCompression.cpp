/*
 * Compresses and decompresses LZRW1/KH blocks, and chains blocks into a stream where each block is
 * prefixed with its size. Block compression first builds the LZ77 form straight into the caller's
 * buffer, using a hash table local to the call. When that form would not be shorter, it overwrites
 * it with the stored form. The stream functions cut the source into kLzrwBlockSize pieces and pass
 * each through the block functions. The TrsStream wrappers read the source from its position to
 * its end and work on that copy.
 */
#include "store/RsLzrwCompression.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "store/RsStream.h"

namespace ovr {

namespace {

// Read back as an int16_t this is -1, so an empty slot would also fail the pos < 0 test.
constexpr uint16_t kEmptySlot = 0xFFFF;
constexpr size_t kHashSize = 4096;
constexpr size_t kMaxOffset = 4095;
constexpr size_t kMinMatch = 3;
constexpr size_t kMaxMatch = 18;
constexpr size_t kMinRun = 16;
constexpr size_t kMaxRun = 4095;

[[noreturn]] void Damaged(const char* what) {
  throw ELzrw1KHCompressor(std::string("Damaged LZRW1/KH data: ") + what + ".");
}

// Looks for an earlier occurrence of the bytes at x and enters x in the table. Fewer than three bytes left
// can never give a match, so the search (and the table entry, which nothing after it could use) is skipped.
bool FindMatch(const uint8_t* b, size_t x, size_t size, std::array<uint16_t, kHashSize>& table, size_t& offset,
               size_t& length) {
  if (x + 2 >= size) return false;
  // Mixes the three bytes at x and keeps 12 bits (0..4095) as an index into the 4096-slot table.
  uint32_t h = ((static_cast<uint32_t>(b[x]) << 4) ^ b[x + 1]) << 4 ^ b[x + 2];
  h = ((h * 40543u) >> 4) & 0xFFF;
  const uint16_t p = table[h];
  // The slot always takes the newest position, even when the old one gives a match; only the
  // latest occurrence is ever tried.
  table[h] = static_cast<uint16_t>(x);
  if (p == kEmptySlot) return false;
  // Positions from 32,768 up are kept as negative 16-bit numbers and are never within reach.
  const int32_t pos = static_cast<int16_t>(p);
  // pos is always below x, so the offset is 1..4095 and fits the 12-bit field; offset 0 is left
  // free to mark runs.
  if (pos < 0 || static_cast<int64_t>(x) - pos > static_cast<int64_t>(kMaxOffset)) return false;
  size_t len = 0;
  while (len < kMaxMatch && x + len < size && b[x + len] == b[static_cast<size_t>(pos) + len]) ++len;
  if (len < kMinMatch) return false;
  offset = x - static_cast<size_t>(pos);
  length = len;
  return true;
}

// Builds the compressed form of a block in `out`; 0 when it would not be shorter than size + 1 bytes, the
// case where the block is stored instead. Nothing is written past out[size].
size_t TryCompress(const uint8_t* b, size_t size, uint8_t* out) {
  if (size < 3) return 0;  // the header alone already reaches the stored size
  std::array<uint16_t, kHashSize> table;
  table.fill(kEmptySlot);
  out[0] = kLzrwCompressedFlag;
  // Bytes 1-2 are held for the first control word and items start at byte 3; controlPos remembers
  // where the pending word goes.
  size_t controlPos = 1, o = 3, x = 0;
  unsigned count = 0, control = 0;
  // Any write that would take the output past `size` means the block ends up stored.
  const auto fits = [&](size_t n) { return o + n <= size; };
  while (x < size) {
    // A full control word is written only when a 17th item arrives, so the output never ends with
    // an empty reserved word.
    if (count == 16) {
      if (!fits(2)) return 0;
      out[controlPos] = static_cast<uint8_t>(control >> 8);
      out[controlPos + 1] = static_cast<uint8_t>(control);
      controlPos = o;
      o += 2;
      count = 0;
      control = 0;
    }
    size_t run = 1;
    while (run < kMaxRun && x + run < size && b[x + run] == b[x]) ++run;
    size_t offset = 0, length = 0;
    if (run >= kMinRun) {
      if (!fits(4)) return 0;
      const size_t n = run - kMinRun;
      out[o] = 0;
      out[o + 1] = static_cast<uint8_t>(n >> 8);
      out[o + 2] = static_cast<uint8_t>(n);
      out[o + 3] = b[x];
      o += 4;
      x += run;
      control = (control << 1) | 1;
    } else if (FindMatch(b, x, size, table, offset, length)) {
      if (!fits(2)) return 0;
      // Example: offset 5, length 7 gives 5 * 16 + 4 = 0x0054, written 00 54; the decoder gets
      // 0x00 << 4 | 0x5 = 5 and 0x4 + 3 = 7.
      const size_t item = offset * 16 + (length - kMinMatch);
      out[o] = static_cast<uint8_t>(item >> 8);
      out[o + 1] = static_cast<uint8_t>(item);
      o += 2;
      x += length;
      control = (control << 1) | 1;
    } else {
      if (!fits(1)) return 0;
      out[o++] = b[x++];
      control <<= 1;
    }
    ++count;
  }
  // Moves the first item's bit up to bit 15 and leaves the unused low bits 0; count is at least 1
  // here because size >= 3.
  control <<= 16 - count;
  out[controlPos] = static_cast<uint8_t>(control >> 8);
  out[controlPos + 1] = static_cast<uint8_t>(control);
  return o;
}

void PutLe32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

uint32_t GetLe32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace

size_t rsLZRWBufCompression(std::span<const uint8_t> source, std::span<uint8_t> destination) {
  const size_t size = source.size();
  if (size > kLzrwBlockSize) throw ELzrw1KHCompressor("LZRW1/KH block too large.");
  if (destination.size() < size + 1) throw ELzrw1KHCompressor("LZRW1/KH destination too small.");
  // A refused attempt has already scribbled on destination; the stored form below overwrites it
  // from byte 0.
  if (const size_t n = TryCompress(source.data(), size, destination.data())) return n;
  destination[0] = kLzrwStoredFlag;
  if (size) std::memcpy(destination.data() + 1, source.data(), size);
  return size + 1;
}

size_t rsLZRWBufDecompression(std::span<const uint8_t> source, std::span<uint8_t> destination) {
  const uint8_t* in = source.data();
  const size_t c = source.size();
  // A destination larger than a block does not raise the limit on output.
  const size_t capacity = std::min(destination.size(), kLzrwBlockSize);
  uint8_t* out = destination.data();
  if (c == 0) Damaged("empty block");
  if (c > kLzrwMaxCompressedSize) Damaged("block too large");
  if (in[0] == kLzrwStoredFlag) {
    if (c - 1 > capacity) Damaged("block larger than its destination");
    if (c > 1) std::memcpy(out, in + 1, c - 1);
    return c - 1;
  }
  if (in[0] != kLzrwCompressedFlag) Damaged("unknown block flag");
  if (c < 3) Damaged("control word cut short");
  unsigned control = static_cast<unsigned>(in[1]) << 8 | in[2];
  unsigned bits = 16;
  size_t i = 3, o = 0;
  while (i < c) {
    if (bits == 0) {
      // Each control word must be followed by at least one item; one at the very end of the block
      // is treated as damage.
      if (c - i < 2) Damaged("control word cut short");
      control = static_cast<unsigned>(in[i]) << 8 | in[i + 1];
      i += 2;
      bits = 16;
      if (i == c) Damaged("control word without items");
    }
    // Bit 15 always belongs to the next item, because the word shifts left once per item.
    if ((control & 0x8000) == 0) {
      if (o >= capacity) Damaged("output too large");
      out[o++] = in[i++];
    } else {
      if (c - i < 2) Damaged("match cut short");
      const size_t offset = static_cast<size_t>(in[i]) << 4 | in[i + 1] >> 4;
      if (offset == 0) {
        if (c - i < 4) Damaged("run cut short");
        const size_t n = (static_cast<size_t>(in[i + 1]) << 8 | in[i + 2]) + kMinRun;
        // o never exceeds capacity, so capacity - o cannot wrap.
        if (n > capacity - o) Damaged("output too large");
        std::memset(out + o, in[i + 3], n);
        o += n;
        i += 4;
      } else {
        const size_t n = (in[i + 1] & 0x0F) + kMinMatch;
        // An offset of up to o is allowed; offset == o copies from out[0].
        if (offset > o) Damaged("offset before the start of the output");
        if (n > capacity - o) Damaged("output too large");
        // One byte at a time: an overlapping copy repeats the pattern.
        for (size_t k = 0; k < n; ++k, ++o) out[o] = out[o - offset];
        i += 2;
      }
    }
    control <<= 1;
    --bits;
  }
  return o;
}

std::string LzrwCompressToStream(std::string_view source) {
  std::string result;
  // Sized for the worst case, a stored block of kLzrwBlockSize + 1 bytes.
  std::array<uint8_t, kLzrwMaxCompressedSize> block;
  const auto* bytes = reinterpret_cast<const uint8_t*>(source.data());
  for (size_t pos = 0;; pos += kLzrwBlockSize) {
    const size_t n = std::min(kLzrwBlockSize, source.size() - pos);
    if (n == 0) break;
    const size_t size = rsLZRWBufCompression({bytes + pos, n}, block);
    PutLe32(result, static_cast<uint32_t>(size));
    result.append(reinterpret_cast<const char*>(block.data()), size);
    // A source that is an exact multiple of kLzrwBlockSize ends instead on the next pass, when n
    // is 0; no zero size is written.
    if (n < kLzrwBlockSize) break;
  }
  return result;
}

std::string LzrwDecompressFromStream(std::string_view stream, size_t* consumed) {
  std::string result;
  std::array<uint8_t, kLzrwBlockSize> block;
  const auto* bytes = reinterpret_cast<const uint8_t*>(stream.data());
  size_t pos = 0;
  while (pos < stream.size()) {
    if (stream.size() - pos < 4) Damaged("block size cut short");
    const uint32_t size = GetLe32(bytes + pos);
    pos += 4;
    // pos is already past the zero size, so the terminator counts as consumed.
    if (size == 0) break;
    if (size > kLzrwMaxCompressedSize) Damaged("block size too large");
    if (stream.size() - pos < size) Damaged("block cut short");
    const size_t n = rsLZRWBufDecompression({bytes + pos, size}, block);
    result.append(reinterpret_cast<const char*>(block.data()), n);
    pos += size;
  }
  if (consumed) *consumed = pos;
  return result;
}

void rsLZRWStreamCompression(TrsStream& source, TrsStream& destination) {
  destination.Write(LzrwCompressToStream(source.ReadRest()));
}

void rsLZRWStreamDecompression(TrsStream& source, TrsStream& destination) {
  const uint64_t start = source.Position();
  const std::string packed = source.ReadRest();
  // The position is restored before decoding, so a throw leaves source where it started.
  source.SetPosition(start);
  size_t consumed = 0;
  const std::string plain = LzrwDecompressFromStream(packed, &consumed);
  // Bytes after the stream's end stay unread in source.
  source.SetPosition(start + consumed);
  destination.Write(plain);
}

}  // namespace ovr
