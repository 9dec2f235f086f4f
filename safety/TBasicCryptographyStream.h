#pragma once

#include "safety/TBasicStreamFilter.h"
#include "safety/TCryptography.h"

#include <cstdint>
#include <vector>

namespace orvella {

// A stream filter that enciphers or deciphers through a cipher, one block at a time, with a
// buffer of one block.
class TBasicCryptographyStream : public TBasicStreamFilter {
public:
    TBasicCryptographyStream(TStream* inner, Ownership innerOwnership, Ownership cipherOwnership,
                             TCryptography* cipher);
    ~TBasicCryptographyStream() override;

protected:
    TCryptography& cipher() { return *cipher_; }
    std::uint8_t* block() { return block_.data(); }
    std::size_t blockSize() const { return block_.size(); }

    // The bytes held in the block buffer.
    std::size_t held_ = 0;

private:
    TCryptography* cipher_;
    Ownership cipherOwnership_;
    std::vector<std::uint8_t> block_;
};

} // namespace orvella
