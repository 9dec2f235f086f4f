#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvella {

// A block cipher that takes its key from a key text: the text is folded into a key buffer of
// fixed size, and the cipher's key schedule works on that buffer. Blocks are enciphered in
// place, each on its own.
class TCryptography {
public:
    virtual ~TCryptography() = default;
    TCryptography(const TCryptography&) = delete;
    TCryptography& operator=(const TCryptography&) = delete;

    const std::string& cipherName() const { return name_; }
    int blockSize() const { return blockSize_; }
    int keyBufferSize() const { return static_cast<int>(keyBuffer_.size()); }
    std::span<const std::uint8_t> keyBuffer() const { return keyBuffer_; }
    const std::string& keyText() const { return keyText_; }

    // A new, non-empty key text other than the current one is folded into the key buffer and
    // scheduled. The empty text and the built-in default leave the cipher unkeyed (a zero key
    // buffer and no schedule). In every case the text becomes the current key text.
    void setKeyText(std::string_view text);

    // One block of blockSize() bytes, enciphered or deciphered in place; false on failure.
    virtual bool encryptBlock(std::uint8_t* block) = 0;
    virtual bool decryptBlock(std::uint8_t* block) = 0;

    // The key text a cipher starts with, which keys nothing.
    static constexpr std::string_view kDefaultKeyText = "Cipher";

protected:
    TCryptography() = default;

    void initialise(std::string_view name, int blockSize, std::string_view keyText, int keyBufferSize);
    // Folds the current key text into the key buffer.
    virtual void foldKeyText();
    virtual void keySchedule() = 0;
    // Forgets the schedule: the cipher is unkeyed.
    virtual void clearSchedule() = 0;

private:
    std::string name_;
    int blockSize_ = 0;
    std::string keyText_{kDefaultKeyText};
    std::vector<std::uint8_t> keyBuffer_;
};

} // namespace orvella
