#pragma once

#include <stdexcept>

namespace orvella {

// The error of the byte streams and the cipher streams; its text is what the user is shown.
class StreamError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace orvella
