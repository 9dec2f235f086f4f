#include "safety/TCryptography.h"

#include <algorithm>
#include <bit>

namespace orvella {

namespace {

std::uint32_t loadWord(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

void storeWord(std::uint8_t* p, std::uint32_t w) {
    p[0] = static_cast<std::uint8_t>(w);
    p[1] = static_cast<std::uint8_t>(w >> 8);
    p[2] = static_cast<std::uint8_t>(w >> 16);
    p[3] = static_cast<std::uint8_t>(w >> 24);
}

} // namespace

void TCryptography::initialise(std::string_view name, int blockSize, std::string_view keyText,
                               int keyBufferSize) {
    name_ = name;
    blockSize_ = blockSize;
    keyBuffer_.assign(static_cast<std::size_t>(keyBufferSize), 0);
    setKeyText(keyText);
}

void TCryptography::setKeyText(std::string_view text) {
    const bool rekey = !text.empty() && text != keyText_;
    keyText_ = text;
    if (text.empty() || text == kDefaultKeyText) {
        std::fill(keyBuffer_.begin(), keyBuffer_.end(), std::uint8_t{0});
        clearSchedule();
    } else if (rekey) {
        foldKeyText();
        keySchedule();
    }
}

void TCryptography::foldKeyText() {
    // Every fold starts from a zero buffer, so the key depends on this key text alone and not
    // on the ones set before it.
    std::fill(keyBuffer_.begin(), keyBuffer_.end(), std::uint8_t{0});
    const std::size_t size = keyBuffer_.size();
    if (keyText_.empty() || size < 4)
        return;
    // The text extended by its own characters, from the first on, to a multiple of the
    // buffer size.
    std::string extended = keyText_;
    for (std::size_t i = 0; extended.size() % size != 0; ++i)
        extended += keyText_[i % keyText_.size()];
    std::size_t offset = 0;
    for (std::size_t at = 0; at + 4 <= extended.size(); at += 4) {
        const std::uint32_t w = loadWord(reinterpret_cast<const std::uint8_t*>(extended.data() + at));
        const std::uint32_t old = loadWord(keyBuffer_.data() + offset);
        storeWord(keyBuffer_.data() + offset, std::rotl(old, static_cast<int>(w % 32)) ^ w);
        offset = (offset + 4) % size;
    }
}

} // namespace orvella
