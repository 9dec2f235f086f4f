/*
 * Reads and writes a byte string at a position that seek may set anywhere from 0 upward, including
 * past the end.
 */
#include "safety/TMemoryStream.h"

#include "safety/StreamError.h"

#include <algorithm>
#include <cstring>

namespace orvella {

std::size_t TMemoryStream::read(void* buffer, std::size_t count) {
    // At or past the end, nothing is read.
    if (position_ >= bytes_.size())
        return 0;
    const std::size_t n = std::min(count, bytes_.size() - position_);
    std::memcpy(buffer, bytes_.data() + position_, n);
    position_ += n;
    return n;
}

std::size_t TMemoryStream::write(const void* buffer, std::size_t count) {
    // Without this check, a zero-byte write after seeking past the end would still grow the
    // string.
    if (count == 0)
        return 0;
    if (position_ + count > bytes_.size())
        bytes_.resize(position_ + count);
    std::memcpy(bytes_.data() + position_, buffer, count);
    position_ += count;
    return count;
}

std::int64_t TMemoryStream::seek(std::int64_t offset, SeekOrigin origin) {
    std::int64_t base = 0;
    switch (origin) {
    case SeekOrigin::Beginning:
        break;
    case SeekOrigin::Current:
        base = static_cast<std::int64_t>(position_);
        break;
    case SeekOrigin::End:
        base = static_cast<std::int64_t>(bytes_.size());
        break;
    default:
        throw StreamError("Invalid seek origin");
    }
    // A position before the start is clamped to 0; there is no upper bound.
    position_ = static_cast<std::size_t>(std::max<std::int64_t>(base + offset, 0));
    return static_cast<std::int64_t>(position_);
}

} // namespace orvella
