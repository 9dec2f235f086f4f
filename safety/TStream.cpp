/*
 * Builds size and the whole-buffer read and write on top of the three virtual operations.
 */
#include "safety/TStream.h"

#include "safety/StreamError.h"

namespace orvella {

std::int64_t TStream::size() {
    const std::int64_t here = seek(0, SeekOrigin::Current);
    const std::int64_t end = seek(0, SeekOrigin::End);
    // This restores the caller's position. end is the size, since a seek to offset 0 from the end
    // returns the length.
    seek(here, SeekOrigin::Beginning);
    return end;
}

void TStream::readBuffer(void* buffer, std::size_t count) {
    // A zero count succeeds without calling read.
    if (count != 0 && read(buffer, count) != count)
        throw StreamError("Stream read error");
}

void TStream::writeBuffer(const void* buffer, std::size_t count) {
    if (count != 0 && write(buffer, count) != count)
        throw StreamError("Stream write error");
}

} // namespace orvella
