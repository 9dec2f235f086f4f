/*
 * Implements RC6 over 16-byte blocks of four little-endian words. scheduleKey expands a key into
 * the round keys S_, which encryptBlock and decryptBlock then read. keySchedule feeds scheduleKey
 * the folded key buffer. Encryption adds round keys to B and D, runs the rounds, then adds round
 * keys to A and C; decryption undoes those steps in reverse order.
 */
#include "safety/TRC6.h"

#include <algorithm>
#include <bit>
#include <vector>

namespace orvella {

namespace {

constexpr std::uint32_t kP32 = 0xB7E15163;
constexpr std::uint32_t kQ32 = 0x9E3779B9;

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

// Rotations take their count modulo 32.
std::uint32_t rotl(std::uint32_t x, std::uint32_t n) {
    return std::rotl(x, static_cast<int>(n & 31));
}
std::uint32_t rotr(std::uint32_t x, std::uint32_t n) {
    return std::rotr(x, static_cast<int>(n & 31));
}

} // namespace

TRC6::TRC6(std::string_view keyText) {
    // This runs in the constructor body, after S_ has been zeroed, so the keySchedule or
    // clearSchedule reached through setKeyText is this class's own.
    initialise("RC6", kBlockSize, keyText, kKeyBufferSize);
}

void TRC6::keySchedule() {
    scheduleKey(keyBuffer());
}

void TRC6::scheduleKey(std::span<const std::uint8_t> key) {
    // Key bytes are packed little-endian into c words, and an empty key still gives one zero word.
    // A 64-byte key gives c = 16.
    const std::size_t c = std::max<std::size_t>(1, (key.size() + 3) / 4);
    std::vector<std::uint32_t> L(c, 0);
    for (std::size_t i = 0; i < key.size(); ++i)
        L[i / 4] |= static_cast<std::uint32_t>(key[i]) << (8 * (i % 4));

    // With 20 rounds this gives t = 44 round keys, filled from the two constants in fixed steps.
    constexpr std::size_t t = 2 * kRounds + 4;
    S_[0] = kP32;
    for (std::size_t i = 1; i < t; ++i)
        S_[i] = S_[i - 1] + kQ32;

    std::uint32_t A = 0;
    std::uint32_t B = 0;
    std::size_t i = 0;
    std::size_t j = 0;
    // Mixes the key words into S_ over three passes of the longer array: 3 × max(16, 44) = 132
    // steps for a 64-byte key. The rotation by A + B takes its count modulo 32.
    for (std::size_t k = 0, n = 3 * std::max(c, t); k < n; ++k) {
        A = S_[i] = rotl(S_[i] + A + B, 3);
        B = L[j] = rotl(L[j] + A + B, A + B);
        i = (i + 1) % t;
        j = (j + 1) % c;
    }
}

bool TRC6::encryptBlock(std::uint8_t* block) {
    std::uint32_t A = loadWord(block);
    std::uint32_t B = loadWord(block + 4);
    std::uint32_t C = loadWord(block + 8);
    std::uint32_t D = loadWord(block + 12);
    B += S_[0];
    D += S_[1];
    for (int i = 1; i <= kRounds; ++i) {
        // B and D are left unchanged until after the register rotation, so decryption can
        // recompute t and u from them.
        const std::uint32_t t = rotl(B * (2 * B + 1), 5);
        const std::uint32_t u = rotl(D * (2 * D + 1), 5);
        A = rotl(A ^ t, u) + S_[2 * i];
        C = rotl(C ^ u, t) + S_[2 * i + 1];
        const std::uint32_t a = A;
        A = B;
        B = C;
        C = D;
        D = a;
    }
    A += S_[2 * kRounds + 2];
    C += S_[2 * kRounds + 3];
    storeWord(block, A);
    storeWord(block + 4, B);
    storeWord(block + 8, C);
    storeWord(block + 12, D);
    // No block can fail here.
    return true;
}

bool TRC6::decryptBlock(std::uint8_t* block) {
    std::uint32_t A = loadWord(block);
    std::uint32_t B = loadWord(block + 4);
    std::uint32_t C = loadWord(block + 8);
    std::uint32_t D = loadWord(block + 12);
    C -= S_[2 * kRounds + 3];
    A -= S_[2 * kRounds + 2];
    // Rounds run from the last down. Each one first rotates the registers back, which restores the
    // B and D that its t and u were computed from.
    for (int i = kRounds; i >= 1; --i) {
        const std::uint32_t d = D;
        D = C;
        C = B;
        B = A;
        A = d;
        const std::uint32_t u = rotl(D * (2 * D + 1), 5);
        const std::uint32_t t = rotl(B * (2 * B + 1), 5);
        C = rotr(C - S_[2 * i + 1], t) ^ u;
        A = rotr(A - S_[2 * i], u) ^ t;
    }
    D -= S_[1];
    B -= S_[0];
    storeWord(block, A);
    storeWord(block + 4, B);
    storeWord(block + 8, C);
    storeWord(block + 12, D);
    return true;
}

} // namespace orvella
