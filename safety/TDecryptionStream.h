#pragma once

#include "safety/TBasicCryptographyStream.h"

namespace orvella {

// Everything read comes out of the inner stream deciphered, block by block. A partial block
// at the end of the inner stream is never delivered. Writing raises the filter's error.
class TDecryptionStream final : public TBasicCryptographyStream {
public:
    TDecryptionStream(TStream* inner, Ownership innerOwnership, Ownership cipherOwnership,
                      TCryptography* cipher);

    std::size_t read(void* buffer, std::size_t count) override;
    // From the beginning, from the end, or from the current position; any other origin raises
    // "Invalid seek origin". The position is that of the next byte a read delivers.
    std::int64_t seek(std::int64_t offset, SeekOrigin origin) override;

private:
    std::int64_t seekFromBeginning(std::int64_t offset);

    // The next byte of the block buffer to deliver.
    std::size_t readPointer_ = 0;
};

} // namespace orvella
