#pragma once

#include "safety/TStream.h"

#include <string>

namespace orvella {

// A stream over an open file. The stream owns the file and closes it when it goes away.
class TFileStream final : public TStream {
public:
    // Opens an existing file for reading; raises "Cannot open file <path>".
    static TFileStream openForReading(const std::string& path);
    // Takes over an open file descriptor (the file written through it).
    explicit TFileStream(int fd) : fd_(fd) {}
    TFileStream(TFileStream&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    ~TFileStream() override;

    std::size_t read(void* buffer, std::size_t count) override;
    std::size_t write(const void* buffer, std::size_t count) override;
    std::int64_t seek(std::int64_t offset, SeekOrigin origin) override;

    // Puts what was written on the disk; false when that fails.
    bool flush();
    // Closes the file; false when closing reports an error.
    bool close();

private:
    int fd_ = -1;
};

} // namespace orvella
