/*
 * Wraps a POSIX file descriptor as a stream. read and write loop over the system calls until the
 * full count has moved, seek maps each origin to lseek, and close gives up the descriptor exactly
 * once. An fd_ of -1 marks a closed or moved-from stream: reads and writes on it move nothing, and
 * seek on it raises an error.
 */
#include "safety/TFileStream.h"

#include "safety/StreamError.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace orvella {

TFileStream TFileStream::openForReading(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw StreamError("Cannot open file " + path);
    return TFileStream(fd);
}

TFileStream::~TFileStream() {
    close();
}

std::size_t TFileStream::read(void* buffer, std::size_t count) {
    auto* out = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (fd_ >= 0 && done < count) {
        const ssize_t n = ::read(fd_, out + done, count - done);
        // A call interrupted by a signal is retried. End of file or an error stops the loop, and
        // the bytes moved so far are returned.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

std::size_t TFileStream::write(const void* buffer, std::size_t count) {
    const auto* in = static_cast<const char*>(buffer);
    std::size_t done = 0;
    while (fd_ >= 0 && done < count) {
        const ssize_t n = ::write(fd_, in + done, count - done);
        // The same rule as for reading: retry on interruption, and stop with a partial count on a
        // zero or failed write.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

std::int64_t TFileStream::seek(std::int64_t offset, SeekOrigin origin) {
    int whence = SEEK_SET;
    switch (origin) {
    case SeekOrigin::Beginning:
        break;
    case SeekOrigin::Current:
        whence = SEEK_CUR;
        break;
    case SeekOrigin::End:
        whence = SEEK_END;
        break;
    default:
        throw StreamError("Invalid seek origin");
    }
    // A closed stream is handled as a failed lseek.
    const off_t at = fd_ >= 0 ? ::lseek(fd_, static_cast<off_t>(offset), whence) : -1;
    if (at < 0)
        throw StreamError("Stream seek error");
    return static_cast<std::int64_t>(at);
}

bool TFileStream::flush() {
    return fd_ >= 0 && ::fsync(fd_) == 0;
}

bool TFileStream::close() {
    if (fd_ < 0)
        return true;
    const int fd = fd_;
    // The descriptor is forgotten before it is closed, so a failing close is not retried and the
    // destructor does not close it again.
    fd_ = -1;
    return ::close(fd) == 0;
}

} // namespace orvella
