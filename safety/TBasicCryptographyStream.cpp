/*
 * Sets up and tears down what the cipher streams share: the cipher, whether the stream frees it,
 * and a buffer of one cipher block.
 */
#include "safety/TBasicCryptographyStream.h"

#include <algorithm>

namespace orvella {

// A block size below 1 still gives a one-byte buffer, so blockSize() is never zero, which the
// decryption seek relies on when it divides by it.
TBasicCryptographyStream::TBasicCryptographyStream(TStream* inner, Ownership innerOwnership,
                                                   Ownership cipherOwnership, TCryptography* cipher)
    : TBasicStreamFilter(inner, innerOwnership), cipher_(cipher), cipherOwnership_(cipherOwnership),
      block_(static_cast<std::size_t>(std::max(cipher->blockSize(), 1)), 0) {}

TBasicCryptographyStream::~TBasicCryptographyStream() {
    // The block may hold plaintext.
    std::fill(block_.begin(), block_.end(), std::uint8_t{0});
    // The inner stream is freed later, by the base destructor.
    if (cipherOwnership_ == Ownership::Owned)
        delete cipher_;
}

} // namespace orvella
