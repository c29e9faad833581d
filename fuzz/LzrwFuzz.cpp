// Fuzz target of the LZRW1/KH decompressor: the input is taken as one compressed block and as a compressed
// stream; whatever decompresses must compress and decompress back to the same bytes, and the input's own
// bytes must survive a compression round trip.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "store/RsLzrwCompression.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

void RoundTrip(std::string_view bytes) {
  const std::string packed = ovr::LzrwCompressToStream(bytes);
  size_t consumed = 0;
  Check(ovr::LzrwDecompressFromStream(packed, &consumed) == bytes);
  Check(consumed == packed.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  // As one block, into a destination of the size the first byte chooses (up to a whole block).
  std::vector<uint8_t> block(data, data + size);
  std::vector<uint8_t> out(size ? (data[0] * 131u) % (ovr::kLzrwBlockSize + 1) : 0);
  for (size_t capacity : {ovr::kLzrwBlockSize, out.size()}) {
    out.assign(capacity, 0);
    try {
      const size_t n = ovr::rsLZRWBufDecompression(block, out);
      Check(n <= capacity);
      RoundTrip(std::string_view(reinterpret_cast<const char*>(out.data()), n));
    } catch (const ovr::ELzrw1KHCompressor&) {
    }
  }

  // As a stream.
  try {
    size_t consumed = 0;
    const std::string plain = ovr::LzrwDecompressFromStream(input, &consumed);
    Check(consumed <= size);
    RoundTrip(plain);
  } catch (const ovr::ELzrw1KHCompressor&) {
  }

  // The input itself as data to compress.
  RoundTrip(input);
  return 0;
}
