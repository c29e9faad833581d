#include "store/RsLzrwCompression.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "store/RsStream.h"

namespace ovr {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes ToBytes(std::string_view s) { return Bytes(s.begin(), s.end()); }

Bytes Compress(const Bytes& src) {
  Bytes dst(src.size() + 1);
  dst.resize(rsLZRWBufCompression(src, dst));
  return dst;
}

Bytes Decompress(const Bytes& block) {
  Bytes dst(kLzrwBlockSize);
  dst.resize(rsLZRWBufDecompression(block, dst));
  return dst;
}

Bytes RandomBytes(size_t n, uint32_t seed) {
  std::mt19937 rng(seed);
  Bytes b(n);
  for (auto& x : b) x = static_cast<uint8_t>(rng());
  return b;
}

// Bytes with repeats at every distance and length: words drawn from a small vocabulary, runs of every
// length, and some noise.
Bytes MixedBytes(size_t n, uint32_t seed) {
  std::mt19937 rng(seed);
  static const char* const words[] = {"Settings", "\\Param", "TypeCablage", "<value>", "2000", ",", "  "};
  Bytes b;
  while (b.size() < n) {
    switch (rng() % 4) {
      case 0: {
        const char* w = words[rng() % 7];
        b.insert(b.end(), w, w + std::strlen(w));
        break;
      }
      case 1:
        b.insert(b.end(), rng() % 40, static_cast<uint8_t>(rng()));
        break;
      case 2:
        if (b.size() > 20) {  // copy an earlier stretch, near or far
          const size_t len = 1 + rng() % 30, from = rng() % (b.size() - 1);
          for (size_t k = 0; k < len; ++k) b.push_back(b[from + k % (b.size() - from)]);
        }
        break;
      default:
        b.push_back(static_cast<uint8_t>(rng()));
    }
  }
  b.resize(n);
  return b;
}

// The compressor written out step by step the plain way, with a hash table shared between blocks and the
// bytes after the block's end read as they come (here: deliberate garbage). It must give the same bytes.
class ReferenceCompressor {
 public:
  ReferenceCompressor() { table_.fill(0); }
  Bytes Compress(const Bytes& source, uint8_t garbage) {
    const size_t s = source.size();
    Bytes b = source;
    b.push_back(garbage);
    b.push_back(static_cast<uint8_t>(garbage * 7 + 1));
    Bytes out(s + 6);
    table_.fill(0xFFFF);
    out[0] = 0x40;
    size_t controlPos = 1, o = 3, x = 0, count = 0;
    uint16_t control = 0;
    while (x < s && o <= s) {
      if (count == 16) {
        out[controlPos] = static_cast<uint8_t>(control >> 8);
        out[controlPos + 1] = static_cast<uint8_t>(control);
        controlPos = o;
        o += 2;
        count = 0;
      }
      size_t n = 1;
      while (n < 4095 && x + n < s && b[x + n] == b[x]) ++n;
      if (n >= 16) {
        out[o++] = 0;
        out[o++] = static_cast<uint8_t>((n - 16) >> 8);
        out[o++] = static_cast<uint8_t>((n - 16) & 0xFF);
        out[o++] = b[x];
        x += n;
        control = static_cast<uint16_t>(control << 1 | 1);
      } else {
        uint32_t h = ((((static_cast<uint32_t>(b[x]) << 4) ^ b[x + 1]) << 4 ^ b[x + 2]) * 40543u >> 4) & 0xFFF;
        const uint16_t p = table_[h];
        size_t len = 0;
        if (p != 0xFFFF && static_cast<int32_t>(x) - static_cast<int16_t>(p) < 4096)
          while (len < 18 && x + len < s && b[x + len] == b[p + len]) ++len;
        table_[h] = static_cast<uint16_t>(x);
        if (len >= 3) {
          const size_t item = (x - p) * 16 + (len - 3);
          out[o++] = static_cast<uint8_t>(item >> 8);
          out[o++] = static_cast<uint8_t>(item);
          x += len;
          control = static_cast<uint16_t>(control << 1 | 1);
        } else {
          out[o++] = b[x++];
          control = static_cast<uint16_t>(control << 1);
        }
      }
      ++count;
    }
    control = static_cast<uint16_t>(control << (16 - count));
    out[controlPos] = static_cast<uint8_t>(control >> 8);
    out[controlPos + 1] = static_cast<uint8_t>(control);
    if (o > s) {
      out[0] = 0x80;
      std::copy(source.begin(), source.end(), out.begin() + 1);
      o = s + 1;
    }
    out.resize(o);
    return out;
  }

 private:
  std::array<uint16_t, 4096> table_;
};

TEST(LzrwCompression, KnownBlocks) {
  // 100 equal bytes: one run item.
  EXPECT_EQ(Compress(Bytes(100, 'z')), (Bytes{0x40, 0x80, 0x00, 0x00, 0x00, 0x54, 'z'}));
  // Three literals and their header would exceed the source: stored.
  EXPECT_EQ(Compress(ToBytes("abc")), (Bytes{0x80, 'a', 'b', 'c'}));
  // Three literals and one overlapping match of offset 3 and length 9.
  EXPECT_EQ(Compress(ToBytes("abcabcabcabc")), (Bytes{0x40, 0x10, 0x00, 'a', 'b', 'c', 0x00, 0x36}));
  // Tiny blocks are stored.
  EXPECT_EQ(Compress({}), Bytes{0x80});
  EXPECT_EQ(Compress({7}), (Bytes{0x80, 7}));
  // 15 equal bytes are no run: a literal, then a match of offset 1 and length 14.
  EXPECT_EQ(Compress(Bytes(15, 1)), (Bytes{0x40, 0x40, 0x00, 1, 0x00, 0x1B}));
  // 16 equal bytes are the shortest run; 4096 are a run of 4095 and a literal.
  EXPECT_EQ(Compress(Bytes(16, 2)), (Bytes{0x40, 0x80, 0x00, 0, 0, 0, 2}));
  EXPECT_EQ(Compress(Bytes(4096, 3)), (Bytes{0x40, 0x80, 0x00, 0, 0x0F, 0xEF, 3, 3}));
}

TEST(LzrwCompression, RandomFullBlockIsStored) {
  const Bytes src = RandomBytes(kLzrwBlockSize, 1);
  const Bytes c = Compress(src);
  ASSERT_EQ(c.size(), kLzrwBlockSize + 1);
  EXPECT_EQ(c[0], 0x80);
  EXPECT_TRUE(std::equal(src.begin(), src.end(), c.begin() + 1));
  EXPECT_EQ(Decompress(c), src);
}

TEST(LzrwCompression, PositionsFrom32768AreNeverMatched) {
  // 32,768 zeros (eight runs of 4095, a literal and a match of offset 1, length 7), then "abc" repeated:
  // a repeat whose earlier copy starts at 32,768 or later stays literal.
  Bytes src(32768, 0);
  const std::string tail = "abcabcabcabcab";
  src.insert(src.end(), tail.begin(), tail.end());
  ASSERT_EQ(src.size(), kLzrwBlockSize);
  Bytes expected{0x40, 0xFF, 0x40};
  for (int i = 0; i < 8; ++i) expected.insert(expected.end(), {0, 0x0F, 0xEF, 0});
  expected.insert(expected.end(), {0, 0x00, 0x14});
  expected.insert(expected.end(), tail.begin(), tail.begin() + 6);
  expected.insert(expected.end(), {0x00, 0x00});
  expected.insert(expected.end(), tail.begin() + 6, tail.end());
  EXPECT_EQ(Compress(src), expected);
  EXPECT_EQ(Decompress(expected), src);
}

TEST(LzrwCompression, SameBytesAsThePlainStepByStepCompressor) {
  ReferenceCompressor ref;
  const size_t sizes[] = {1, 2, 3, 4, 5, 17, 18, 19, 100, 1000, 4095, 4096, 4097, 4111, 4112, 20000, 32767,
                          32768, 32769, 32781, kLzrwBlockSize};
  uint32_t seed = 10;
  for (size_t n : sizes) {
    for (const Bytes& src : {MixedBytes(n, ++seed), RandomBytes(n, ++seed), Bytes(n, 'q')}) {
      const Bytes expected = ref.Compress(src, static_cast<uint8_t>(seed));
      ASSERT_EQ(Compress(src), expected) << "size " << n;
      ASSERT_EQ(Decompress(expected), src) << "size " << n;
    }
  }
}

TEST(LzrwCompression, TheBytesAfterTheBlockDoNotMatter) {
  // The compressor reads only its source: the same source inside a longer buffer with different bytes
  // after it compresses the same way.
  for (const char* text : {"xyzabab", "abab", "aaaaab", "ab"}) {
    const std::string s = text;
    Bytes a = ToBytes(s + "ab"), b = ToBytes(s + "zz");
    Bytes da(s.size() + 1), db(s.size() + 1);
    da.resize(rsLZRWBufCompression(std::span<const uint8_t>(a.data(), s.size()), da));
    db.resize(rsLZRWBufCompression(std::span<const uint8_t>(b.data(), s.size()), db));
    EXPECT_EQ(da, db) << text;
  }
}

TEST(LzrwCompression, BufferSizesAreChecked) {
  Bytes big(kLzrwBlockSize + 1), out(kLzrwBlockSize + 2);
  EXPECT_THROW(rsLZRWBufCompression(big, out), ELzrw1KHCompressor);
  Bytes src(10), small(10);
  EXPECT_THROW(rsLZRWBufCompression(src, small), ELzrw1KHCompressor);
}

struct DamagedBlock {
  const char* what;
  Bytes block;
  size_t capacity;
};

TEST(LzrwCompression, DamagedBlocksAreRejected) {
  const DamagedBlock cases[] = {
      {"empty", {}, kLzrwBlockSize},
      {"unknown flag", {0x41, 0x00, 0x00, 'a'}, kLzrwBlockSize},
      {"header cut short", {0x40, 0x00}, kLzrwBlockSize},
      {"offset before the start", {0x40, 0x80, 0x00, 0x00, 0x10}, kLzrwBlockSize},
      {"offset past what was written", {0x40, 0x40, 0x00, 'a', 0x00, 0x20}, kLzrwBlockSize},
      {"match cut short", {0x40, 0x40, 0x00, 'a', 0x00}, kLzrwBlockSize},
      {"run cut short", {0x40, 0x80, 0x00, 0x00, 0x00, 0x54}, kLzrwBlockSize},
      {"run past the destination", {0x40, 0x80, 0x00, 0x00, 0x00, 0x54, 'z'}, 99},
      {"run past a block", {0x40, 0xFF, 0xFF, 0, 0x0F, 0xFF, 'z', 0, 0x0F, 0xFF, 'z', 0, 0x0F, 0xFF, 'z', 0, 0x0F,
                            0xFF, 'z', 0, 0x0F, 0xFF, 'z', 0, 0x0F, 0xFF, 'z', 0, 0x0F, 0xFF, 'z', 0, 0x0F,
                            0xFF, 'z', 0, 0x0F, 0xFF, 'z'},
       kLzrwBlockSize},
      {"literal past the destination", {0x40, 0x00, 0x00, 'a', 'b', 'c'}, 2},
      {"match past the destination", {0x40, 0x40, 0x00, 'a', 0x00, 0x1F}, 10},
      {"stored past the destination", {0x80, 'a', 'b', 'c'}, 2},
      {"control word cut short", {0x40, 0x00, 0x00, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 0x00},
       kLzrwBlockSize},
      {"control word without items", {0x40, 0x00, 0x00, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16,
                                      0x00, 0x00},
       kLzrwBlockSize},
  };
  for (const auto& c : cases) {
    Bytes out(c.capacity);
    EXPECT_THROW(rsLZRWBufDecompression(c.block, out), ELzrw1KHCompressor) << c.what;
  }
  Bytes tooLarge(kLzrwMaxCompressedSize + 1, 0), out(kLzrwBlockSize);
  tooLarge[0] = 0x80;
  EXPECT_THROW(rsLZRWBufDecompression(tooLarge, out), ELzrw1KHCompressor);
}

TEST(LzrwCompression, TruncatedAndFlippedBlocksNeverOverrun) {
  // Every cut and many single-byte changes of real blocks either decompress within bounds or are rejected.
  std::mt19937 rng(5);
  for (const Bytes& src : {MixedBytes(3000, 1), Bytes(5000, 'r'), ToBytes("abcabcabcabcabcabcxyz")}) {
    const Bytes block = Compress(src);
    for (size_t cut = 0; cut < block.size(); ++cut) {
      Bytes part(block.begin(), block.begin() + static_cast<ptrdiff_t>(cut)), out(src.size() + 3);
      try {
        EXPECT_LE(rsLZRWBufDecompression(part, out), out.size());
      } catch (const ELzrw1KHCompressor&) {
      }
    }
    for (int k = 0; k < 300; ++k) {
      Bytes changed = block, out(kLzrwBlockSize);
      changed[rng() % changed.size()] ^= static_cast<uint8_t>(1 + rng() % 255);
      try {
        EXPECT_LE(rsLZRWBufDecompression(changed, out), out.size());
      } catch (const ELzrw1KHCompressor&) {
      }
    }
  }
}

std::string AsString(const Bytes& b) { return std::string(b.begin(), b.end()); }

TEST(LzrwCompression, StreamRoundTripsOfManySizes) {
  const size_t sizes[] = {0,     1,     2,     3,     16,    4095,  4096,  kLzrwBlockSize - 1, kLzrwBlockSize,
                          kLzrwBlockSize + 1,  2 * kLzrwBlockSize - 1, 2 * kLzrwBlockSize, 2 * kLzrwBlockSize + 1,
                          100000};
  uint32_t seed = 100;
  for (size_t n : sizes) {
    for (const Bytes& b : {MixedBytes(n, ++seed), RandomBytes(n, ++seed)}) {
      const std::string src = AsString(b);
      const std::string packed = LzrwCompressToStream(src);
      size_t consumed = 0;
      EXPECT_EQ(LzrwDecompressFromStream(packed, &consumed), src) << n;
      EXPECT_EQ(consumed, packed.size());
    }
  }
  EXPECT_EQ(LzrwCompressToStream(""), "");
}

// The block sizes of a compressed stream.
std::vector<uint32_t> BlockSizes(const std::string& packed) {
  std::vector<uint32_t> sizes;
  for (size_t pos = 0; pos + 4 <= packed.size();) {
    uint32_t n;
    std::memcpy(&n, packed.data() + pos, 4);
    sizes.push_back(n);
    pos += 4 + n;
  }
  return sizes;
}

TEST(LzrwCompression, StreamBlocks) {
  // Two full blocks of random bytes give two stored blocks and no third, and no end mark.
  const std::string two = AsString(RandomBytes(2 * kLzrwBlockSize, 9));
  const std::string packed = LzrwCompressToStream(two);
  EXPECT_EQ(BlockSizes(packed), (std::vector<uint32_t>{kLzrwMaxCompressedSize, kLzrwMaxCompressedSize}));
  EXPECT_EQ(packed.size(), 2 * (4 + kLzrwMaxCompressedSize));
  // 100 equal bytes: one block of 7 bytes, its size little-endian first.
  EXPECT_EQ(LzrwCompressToStream(std::string(100, 'z')),
            std::string("\x07\x00\x00\x00\x40\x80\x00\x00\x00\x54z", 11));
}

TEST(LzrwCompression, StreamEndsAtSizeZero) {
  std::string packed = LzrwCompressToStream("abcabcabcabc");
  const size_t blockEnd = packed.size();
  packed += std::string(4, '\0') + "trailing bytes";
  size_t consumed = 0;
  EXPECT_EQ(LzrwDecompressFromStream(packed, &consumed), "abcabcabcabc");
  EXPECT_EQ(consumed, blockEnd + 4);
}

TEST(LzrwCompression, DamagedStreamsAreRejected) {
  const std::string good = LzrwCompressToStream(AsString(MixedBytes(40000, 3)));
  std::string tooLarge = good;
  tooLarge[0] = static_cast<char>(0x10), tooLarge[1] = static_cast<char>(0x80);  // 32,784
  std::string hugeSize = good;
  hugeSize[3] = static_cast<char>(0xFF);
  const std::string cases[] = {
      good.substr(0, good.size() - 1),          // last block cut short
      good.substr(0, 2),                        // size cut short
      good + std::string("\x01\x00", 2),        // a trailing partial size
      tooLarge, hugeSize,
      std::string("\x04\x00\x00\x00\x40\x80\x00\x00", 8),  // a block cut inside its items
  };
  for (const auto& c : cases) EXPECT_THROW(LzrwDecompressFromStream(c), ELzrw1KHCompressor);
}

TEST(LzrwCompression, Streams) {
  // Compression reads from the source's position to its end and appends to the destination.
  const std::string text = AsString(MixedBytes(70000, 8));
  TrsMemoryStream source("skip" + text), packed("head"), plain;
  source.SetPosition(4);
  packed.SetPosition(4);
  rsLZRWStreamCompression(source, packed);
  EXPECT_EQ(packed.Bytes().substr(4), LzrwCompressToStream(text));
  // Decompression stops at a size of 0 and leaves the source after it.
  packed.Write(std::string(4, '\0').data(), 4);
  packed.Write("rest", 4);
  packed.SetPosition(4);
  rsLZRWStreamDecompression(packed, plain);
  EXPECT_EQ(plain.Bytes(), text);
  EXPECT_EQ(packed.ReadRest(), "rest");
  // A damaged stream writes nothing and leaves the source where it was.
  TrsMemoryStream damaged(LzrwCompressToStream(text).substr(0, 100)), out;
  EXPECT_THROW(rsLZRWStreamDecompression(damaged, out), ELzrw1KHCompressor);
  EXPECT_EQ(damaged.Position(), 0u);
  EXPECT_EQ(out.Size(), 0u);
}

}  // namespace
}  // namespace ovr
