#pragma once

#include "safety/TBasicCryptographyStream.h"

namespace orvella {

// Everything written reaches the inner stream enciphered, block by block. The last partial
// block is completed with zero bytes by finish(), or at the latest when the stream goes away
// (where a failure can no longer be reported). Reading and seeking raise the filter's errors.
class TEncryptionStream final : public TBasicCryptographyStream {
public:
    TEncryptionStream(TStream* inner, Ownership innerOwnership, Ownership cipherOwnership,
                      TCryptography* cipher);
    ~TEncryptionStream() override;

    // The bytes taken; fewer than `count` once a block could not be enciphered or written,
    // and none after that.
    std::size_t write(const void* buffer, std::size_t count) override;

    // Pads and writes the last block. Raises "Stream write error" when any block failed.
    void finish();
    bool failed() const { return failed_; }

private:
    void pad();

    bool failed_ = false;
    bool finished_ = false;
};

} // namespace orvella
