#pragma once

#include <cstddef>
#include <cstdint>

namespace orvella {

// Where a seek counts from.
enum class SeekOrigin { Beginning, Current, End };

// A stream of bytes that can be read, written and positioned. Read and write report how many
// bytes they moved; the whole-buffer forms raise a StreamError when fewer move.
class TStream {
public:
    virtual ~TStream() = default;
    TStream() = default;
    TStream(const TStream&) = delete;
    TStream& operator=(const TStream&) = delete;

    virtual std::size_t read(void* buffer, std::size_t count) = 0;
    virtual std::size_t write(const void* buffer, std::size_t count) = 0;
    // The new position; raises a StreamError when the stream cannot seek.
    virtual std::int64_t seek(std::int64_t offset, SeekOrigin origin) = 0;

    std::int64_t position() { return seek(0, SeekOrigin::Current); }
    // Found by seeking to the end and back.
    std::int64_t size();

    // Raise "Stream read error" / "Stream write error" when not every byte moves.
    void readBuffer(void* buffer, std::size_t count);
    void writeBuffer(const void* buffer, std::size_t count);
};

} // namespace orvella
