/*
 * Delivers deciphered bytes from an inner stream through the one-block buffer. read refills the
 * buffer a whole block at a time and hands out its bytes. seek maps a plaintext position to a
 * block boundary in the inner stream, then reads and throws away the bytes before the target.
 * held_ and readPointer_ together say which buffered bytes are still to come, and every seek
 * empties the buffer.
 */
#include "safety/TDecryptionStream.h"

#include "safety/StreamError.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace orvella {

TDecryptionStream::TDecryptionStream(TStream* inner, Ownership innerOwnership, Ownership cipherOwnership,
                                     TCryptography* cipher)
    : TBasicCryptographyStream(inner, innerOwnership, cipherOwnership, cipher) {}

std::size_t TDecryptionStream::read(void* buffer, std::size_t count) {
    auto* out = static_cast<std::uint8_t*>(buffer);
    std::size_t delivered = 0;
    while (delivered < count) {
        // The buffer is refilled only when every held byte has been delivered. held_ is zeroed
        // first, so a short inner read or a failed decipher leaves nothing to deliver and the read
        // returns what it has. Example: block 16, read(20) from the start takes all of one block
        // and 4 bytes of the next, leaving readPointer_ at 4.
        if (readPointer_ >= held_) {
            held_ = 0;
            readPointer_ = 0;
            if (inner().read(block(), blockSize()) != blockSize() || !cipher().decryptBlock(block()))
                break;
            held_ = blockSize();
        }
        const std::size_t n = std::min(count - delivered, held_ - readPointer_);
        std::memcpy(out + delivered, block() + readPointer_, n);
        readPointer_ += n;
        delivered += n;
    }
    return delivered;
}

std::int64_t TDecryptionStream::seekFromBeginning(std::int64_t offset) {
    offset = std::max<std::int64_t>(offset, 0);
    const auto size = static_cast<std::int64_t>(blockSize());
    // Example: offset 37 with block 16 sends the inner stream to 32, deciphers one block and
    // discards 5 bytes, returning 37. When that block is short, fewer bytes are discarded and the
    // result is smaller.
    const std::int64_t r = offset % size;
    const std::int64_t reached = inner().seek(offset - r, SeekOrigin::Beginning);
    held_ = 0;
    readPointer_ = 0;
    std::vector<std::uint8_t> discard(static_cast<std::size_t>(r));
    std::size_t discarded = 0;
    if (r > 0)
        discarded = read(discard.data(), static_cast<std::size_t>(r));
    return reached + static_cast<std::int64_t>(discarded);
}

std::int64_t TDecryptionStream::seek(std::int64_t offset, SeekOrigin origin) {
    switch (origin) {
    case SeekOrigin::Beginning:
        return seekFromBeginning(offset);
    case SeekOrigin::End:
        // The inner stream's length, found by seeking it to its end; seekFromBeginning then moves
        // it back.
        return seekFromBeginning(offset + inner().seek(0, SeekOrigin::End));
    case SeekOrigin::Current: {
        // The inner stream stands at the end of the last block read; the bytes of that block
        // not yet delivered lie before it.
        const std::int64_t here =
            inner().seek(0, SeekOrigin::Current) - static_cast<std::int64_t>(held_ - readPointer_);
        // Example: inner at 32, held_ 16, readPointer_ 4 gives 32 - 12 = 20. A zero offset returns
        // without seeking, so the buffered block is kept.
        return offset == 0 ? here : seekFromBeginning(here + offset);
    }
    }
    throw StreamError("Invalid seek origin");
}

} // namespace orvella
