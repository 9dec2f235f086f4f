/*
 * Holds the inner stream of a filter and frees it on destruction when it is owned. Read, write and
 * seek here only raise errors, so a derived filter supports exactly the operations it overrides.
 */
#include "safety/TBasicStreamFilter.h"

#include "safety/StreamError.h"

namespace orvella {

TBasicStreamFilter::TBasicStreamFilter(TStream* inner, Ownership innerOwnership)
    : inner_(inner), innerOwnership_(innerOwnership) {}

TBasicStreamFilter::~TBasicStreamFilter() {
    // A borrowed inner stream is left to the caller.
    if (innerOwnership_ == Ownership::Owned)
        delete inner_;
}

std::size_t TBasicStreamFilter::read(void*, std::size_t) {
    throw StreamError("Cannot read from this type of stream filter [TBasicStreamFilter]");
}

std::size_t TBasicStreamFilter::write(const void*, std::size_t) {
    throw StreamError("Cannot write to this type of stream filter [TBasicStreamFilter]");
}

std::int64_t TBasicStreamFilter::seek(std::int64_t, SeekOrigin) {
    throw StreamError("Cannot seek on this type of stream filter [TBasicStreamFilter]");
}

} // namespace orvella
