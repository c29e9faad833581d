#pragma once
// TrsCompressor: a compressor component of the settings store's family whose operations do nothing. No store
// refers to one.
#include "store/RsStream.h"

namespace ovr {

class TrsCompressor {
 public:
  virtual ~TrsCompressor() = default;
  bool Active() const { return active_; }
  void SetActive(bool active) { active_ = active; }
  // Do nothing.
  virtual void StreamComress(TrsStream& /*source*/, TrsStream& /*destination*/) {}
  virtual void StreamDecompress(TrsStream& /*source*/, TrsStream& /*destination*/) {}
  // False.
  virtual bool IsCompressed(TrsStream& /*stream*/) { return false; }

 private:
  bool active_ = true;
};

}  // namespace ovr
