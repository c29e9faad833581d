#pragma once
// LZRW1/KH compression of the settings store: byte-oriented LZ77 with 12-bit offsets, 3- to 18-byte matches
// and byte runs, in blocks of at most 32,782 bytes; a block that does not shrink is stored as it is.
//
// Compressed block (multi-byte fields high byte first): a flag byte (0x40 compressed, 0x80 stored), then for
// a compressed block a 16-bit control word followed by up to 16 items, another control word, and so on. A
// control bit of 0 (taken from the highest bit down) is a literal byte; 1 is a match (2 bytes: offset * 16 +
// length - 3) or, when the 12-bit offset is 0, a run (4 bytes: 0, (n - 16) >> 8, (n - 16) & 0xFF, the byte).
// A stored block is 0x80 followed by the source bytes.
//
// Stream: for each block its compressed size as a 32-bit little-endian number, then the block; a size of 0
// (or the end of the data) ends the stream.
//
// Every compression uses its own hash table, so compressions may run in parallel.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/Exceptions.h"

namespace ovr {

class TrsStream;

// Largest source block, and largest compressed block (a stored one).
constexpr size_t kLzrwBlockSize = 32782;
constexpr size_t kLzrwMaxCompressedSize = kLzrwBlockSize + 1;
constexpr uint8_t kLzrwCompressedFlag = 0x40;
constexpr uint8_t kLzrwStoredFlag = 0x80;

// Raised for a damaged compressed block or stream, and for a block or buffer of a size the format cannot hold.
class ELzrw1KHCompressor : public Exception {
 public:
  using Exception::Exception;
};

// Compresses one block of at most kLzrwBlockSize bytes into `destination`, which must hold at least
// source.size() + 1 bytes; gives the compressed size (never above source.size() + 1). Only `source` is read.
size_t rsLZRWBufCompression(std::span<const uint8_t> source, std::span<uint8_t> destination);

// Decompresses one compressed block into `destination`; gives the decompressed size. A damaged block (unknown
// flag, an item cut short, an offset before the start of the output, more output than `destination` or a
// block can hold) raises ELzrw1KHCompressor; bytes already written to `destination` are then meaningless.
size_t rsLZRWBufDecompression(std::span<const uint8_t> source, std::span<uint8_t> destination);

// The whole compressed stream of `source`: blocks of kLzrwBlockSize bytes, each as its size and its bytes.
// An empty source gives an empty stream.
std::string LzrwCompressToStream(std::string_view source);

// The bytes of the compressed stream at the start of `stream`. Reading ends at a block size of 0 (which is
// consumed) or at the end of the data; `consumed`, when given, receives the number of bytes read. A damaged
// stream (a block size above kLzrwMaxCompressedSize, a block or size cut short, a damaged block) raises
// ELzrw1KHCompressor.
std::string LzrwDecompressFromStream(std::string_view stream, size_t* consumed = nullptr);

// Compresses `source` from its position to its end and writes the compressed stream to `destination`.
void rsLZRWStreamCompression(TrsStream& source, TrsStream& destination);

// Reads a compressed stream from the position of `source` and writes the decompressed bytes to `destination`;
// `source` is left after the stream. A damaged stream raises ELzrw1KHCompressor; then nothing is written and
// `source` keeps its position.
void rsLZRWStreamDecompression(TrsStream& source, TrsStream& destination);

}  // namespace ovr
