#pragma once

#include "safety/TCryptography.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace orvella {

// RC6-32/20: 32-bit words, 20 rounds, 16-byte blocks, words little-endian. The program keys
// it with a 64-byte key buffer folded from a key text; scheduleKey takes a key of any length.
class TRC6 final : public TCryptography {
public:
    static constexpr int kRounds = 20;
    static constexpr int kBlockSize = 16;
    static constexpr int kKeyBufferSize = 64;

    explicit TRC6(std::string_view keyText);

    // The published key schedule over a key of any length (c = the key's length in 32-bit
    // words, at least 1).
    void scheduleKey(std::span<const std::uint8_t> key);

    bool encryptBlock(std::uint8_t* block) override;
    bool decryptBlock(std::uint8_t* block) override;

    const std::array<std::uint32_t, 2 * kRounds + 4>& expandedKey() const { return S_; }

protected:
    void keySchedule() override;
    void clearSchedule() override { S_.fill(0); }

private:
    std::array<std::uint32_t, 2 * kRounds + 4> S_{};
};

} // namespace orvella
