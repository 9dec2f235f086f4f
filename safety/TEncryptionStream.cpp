/*
 * Enciphers written bytes by collecting them in the block buffer and sending each full block to
 * the inner stream. pad fills the last block with zeros so that it goes out too. Once a block
 * fails, failed_ stops all further writes, and finish reports it.
 */
#include "safety/TEncryptionStream.h"

#include "safety/StreamError.h"

#include <algorithm>
#include <cstring>

namespace orvella {

TEncryptionStream::TEncryptionStream(TStream* inner, Ownership innerOwnership, Ownership cipherOwnership,
                                     TCryptography* cipher)
    : TBasicCryptographyStream(inner, innerOwnership, cipherOwnership, cipher) {}

TEncryptionStream::~TEncryptionStream() {
    // This runs before the base destructors, so the last block reaches the inner stream before
    // that stream may be freed.
    if (!finished_)
        pad();
}

std::size_t TEncryptionStream::write(const void* buffer, std::size_t count) {
    if (failed_ || finished_)
        return 0;
    const auto* in = static_cast<const std::uint8_t*>(buffer);
    std::size_t moved = 0;
    while (moved < count) {
        const std::size_t take = std::min(blockSize() - held_, count - moved);
        std::memcpy(block() + held_, in + moved, take);
        held_ += take;
        moved += take;
        if (held_ == blockSize()) {
            if (!cipher().encryptBlock(block()) || inner().write(block(), blockSize()) != blockSize()) {
                failed_ = true;
                // The bytes of the failing block that came from this call are not counted as
                // taken.
                return moved - take;
            }
            held_ = 0;
        }
    }
    return moved;
}

void TEncryptionStream::pad() {
    static constexpr std::uint8_t kZero = 0;
    // Each zero byte goes through write. The byte that completes the block enciphers it and sets
    // held_ to 0, which ends the loop. Example: block 16, held_ 5 means 11 zeros. An empty buffer
    // writes nothing.
    while (held_ > 0 && held_ < blockSize())
        if (write(&kZero, 1) != 1)
            break;
}

void TEncryptionStream::finish() {
    if (finished_)
        return;
    pad();
    // This is set after padding, because write refuses input once finished_ is true.
    finished_ = true;
    if (failed_)
        throw StreamError("Stream write error");
}

} // namespace orvella
