#pragma once

#include "safety/TStream.h"

namespace orvella {

// Whether an object frees what it is handed when it goes away.
enum class Ownership { Borrowed, Owned };

// A stream that works over an inner stream. The base filter can neither read, write nor seek;
// each raises its stream error naming the filter.
class TBasicStreamFilter : public TStream {
public:
    TBasicStreamFilter(TStream* inner, Ownership innerOwnership);
    ~TBasicStreamFilter() override;

    std::size_t read(void* buffer, std::size_t count) override;
    std::size_t write(const void* buffer, std::size_t count) override;
    std::int64_t seek(std::int64_t offset, SeekOrigin origin) override;

protected:
    TStream& inner() { return *inner_; }

private:
    TStream* inner_;
    Ownership innerOwnership_;
};

} // namespace orvella
