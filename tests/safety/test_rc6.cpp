/*
 * Checks the RC6 block cipher and the encryption and decryption stream filters built on it: key
 * schedules from raw bytes and from key texts, single-block round trips, and whole streams. The
 * helper `encrypted` produces ciphertext by driving a TEncryptionStream over a TMemoryStream. That
 * ciphertext is read back through a TDecryptionStream over another memory stream, using a cipher
 * keyed by the same text. The stream tests pin down padding to 16-byte blocks, enciphering block
 * by block, seeking within decrypted data, the texts of StreamError, and which objects a filter
 * deletes according to its Ownership arguments.
 */
#include "safety/StreamError.h"
#include "safety/TBasicStreamFilter.h"
#include "safety/TDecryptionStream.h"
#include "safety/TEncryptionStream.h"
#include "safety/TMemoryStream.h"
#include "safety/TRC6.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace orvella {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads two hex digits per byte; the `i + 1 < size` bound drops a trailing odd digit, and a pair
// that is not hex makes std::stoi throw.
Bytes fromHex(std::string_view hex) {
    Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

// Writes the high nibble first, in lowercase, so the byte 0x8f becomes "8f" and comes back through
// fromHex unchanged.
std::string toHex(std::span<const std::uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (const std::uint8_t b : bytes) {
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
    return out;
}

// The same seed always yields the same bytes, so a failing case can be rerun exactly; each char
// keeps the low eight bits of one generator output.
std::string randomBytes(std::size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    std::string out(n, '\0');
    for (char& c : out)
        c = static_cast<char>(gen());
    return out;
}

// Ciphertext of `plain` through an encryption stream finished explicitly.
std::string encrypted(std::string_view plain, const std::string& key = "a key text of the tests") {
    TMemoryStream out;
    TRC6 cipher(key);
    // The memory stream and the cipher are both borrowed, so the stream's destruction on return
    // leaves them to their own scopes.
    TEncryptionStream stream(&out, Ownership::Borrowed, Ownership::Borrowed, &cipher);
    stream.writeBuffer(plain.data(), plain.size());
    // finish pads and writes the last partial block; without it the buffered tail would reach
    // `out` only when the stream is destroyed, after bytes() was taken.
    stream.finish();
    return out.bytes();
}

TEST(RC6, PublishedVectors) {
    struct Case {
        const char* key;
        const char* plain;
        const char* cipher;
    };
    // Keys of 16, 24 and 32 bytes (32, 48 and 64 hex digits), each as an all-zero case and a
    // patterned case, with fixed 16-byte plaintexts and expected ciphertexts.
    const Case cases[] = {
        {"00000000000000000000000000000000", "00000000000000000000000000000000",
         "8fc3a53656b1f778c129df4e9848a41e"},
        {"0123456789abcdef0112233445566778", "02132435465768798a9bacbdcedfe0f1",
         "524e192f4715c6231f51f6367ea43f18"},
        {"000000000000000000000000000000000000000000000000", "00000000000000000000000000000000",
         "6cd61bcb190b30384e8a3f168690ae82"},
        {"0123456789abcdef0112233445566778899aabbccddeeff0", "02132435465768798a9bacbdcedfe0f1",
         "688329d019e505041e52e92af95291d4"},
        {"0000000000000000000000000000000000000000000000000000000000000000",
         "00000000000000000000000000000000", "8f5fbd0510d15fa893fa3fda6e857ec2"},
        {"0123456789abcdef0112233445566778899aabbccddeeff01032547698badcfe",
         "02132435465768798a9bacbdcedfe0f1", "c8241816f0d7e48920ad16a1674e5d48"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        [&] { // an ASSERT ends only this case
            // An empty key text leaves the cipher unkeyed, so the raw key given to scheduleKey is
            // the only key in force.
            TRC6 rc6("");
            rc6.scheduleKey(fromHex(c.key));
            Bytes block = fromHex(c.plain);
            // Encryption works in place on the 16-byte block, and decrypting the same buffer must
            // restore the plaintext.
            ASSERT_TRUE(rc6.encryptBlock(block.data()));
            EXPECT_EQ(toHex(block), c.cipher);
            ASSERT_TRUE(rc6.decryptBlock(block.data()));
            EXPECT_EQ(toHex(block), c.plain);
        }();
    }
}

TEST(RC6, KeyTextsFoldIntoTheKeyBuffer) {
    // 23 characters do not fill the 64-byte key buffer, 64 fill it exactly and 65 overflow it, so
    // the three texts cover each way a text is brought to 64 bytes.
    const std::string t23 = "abcdefghijklmnopqrstuvw";
    const std::string t64 = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ+/";
    const std::string t65 = "The quick brown fox jumps over the lazy dog; then it jumps back!!";
    struct Case {
        std::string text;
        std::string buffer; // as hexadecimal bytes
    };
    // For 23 characters the text repeats to 23 + 23 + 18 = 64 bytes; for 65 characters the
    // expected folded bytes are given directly in hex.
    const Case cases[] = {
        // The text, the text again, and its first 18 characters.
        {t23,
         toHex(std::span(reinterpret_cast<const std::uint8_t*>((t23 + t23 + t23.substr(0, 18)).data()), 64))},
        // Exactly the text, without extension.
        {t64, toHex(std::span(reinterpret_cast<const std::uint8_t*>(t64.data()), 64))},
        // Extended to 128 characters; the second half folds over the first.
        {t65, "8984a22551041c0a386831f1cbeecbb3460917584a1f181d1f05534f6a6d2fb9"
              "72aae3766b73dcee440b085c9a635f6bab6304e422f76cd7297c1d2ee6ecceee"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.size());
        // Constructing from a text keys the cipher at once; keyText() returns the text unchanged
        // while keyBuffer() holds its 64-byte folded form.
        const TRC6 rc6(c.text);
        EXPECT_EQ(rc6.cipherName(), "RC6");
        EXPECT_EQ(rc6.blockSize(), 16);
        EXPECT_EQ(rc6.keyText(), c.text);
        EXPECT_EQ(toHex(rc6.keyBuffer()), c.buffer);
    }
}

TEST(RC6, TheKeyDependsOnTheLastKeyTextOnly) {
    TRC6 rekeyed("first key text");
    // setKeyText replaces the whole schedule, so nothing of the first text may survive in the key
    // buffer or in the expanded key.
    rekeyed.setKeyText("second key text");
    const TRC6 fresh("second key text");
    EXPECT_EQ(toHex(rekeyed.keyBuffer()), toHex(fresh.keyBuffer()));
    EXPECT_EQ(rekeyed.expandedKey(), fresh.expandedKey());
}

TEST(RC6, EmptyAndDefaultKeyTextsLeaveTheCipherUnkeyed) {
    // Both texts count as no key; starting from a keyed cipher shows that setting either one
    // clears the earlier schedule instead of keeping it.
    for (const std::string_view text : {std::string_view(), TCryptography::kDefaultKeyText}) {
        SCOPED_TRACE(std::string(text));
        TRC6 rc6("some key");
        rc6.setKeyText(text);
        EXPECT_EQ(rc6.keyText(), text);
        for (const std::uint32_t w : rc6.expandedKey())
            EXPECT_EQ(w, 0u);
    }
}

TEST(RC6, EveryBlockDecryptsToItself) {
    TRC6 rc6("Orvella keeps it safe!!");
    // Seed 7 makes the 200 blocks the same on every run.
    std::mt19937 gen(7);
    for (int n = 0; n < 200; ++n) {
        Bytes block(16);
        for (auto& b : block)
            b = static_cast<std::uint8_t>(gen());
        Bytes work = block;
        rc6.encryptBlock(work.data());
        // A block that encrypted to itself would pass the round trip trivially, so the ciphertext
        // must differ.
        EXPECT_NE(work, block);
        rc6.decryptBlock(work.data());
        // ASSERT stops at the first block that fails to come back, instead of reporting up to 200
        // failures.
        ASSERT_EQ(work, block);
    }
}

TEST(CipherStreams, PlaintextLengthsAndPadding) {
    struct Case {
        std::size_t plain;
        std::size_t cipher;
    };
    // The ciphertext is the plaintext length rounded up to a multiple of 16, with no block added
    // for empty input or for a length already on a boundary: 17 gives 32, and 5000 = 312 × 16 + 8
    // gives 313 × 16 = 5008.
    for (const Case c : {Case{0, 0}, Case{1, 16}, Case{15, 16}, Case{16, 16}, Case{17, 32}, Case{32, 32},
                         Case{5000, 5008}}) {
        SCOPED_TRACE(c.plain);
        // Seeding by the length gives each case its own reproducible bytes.
        const std::string plain = randomBytes(c.plain, static_cast<unsigned>(c.plain));
        const std::string cipher = encrypted(plain);
        ASSERT_EQ(cipher.size(), c.cipher);

        TMemoryStream in(cipher);
        TRC6 rc6("a key text of the tests");
        TDecryptionStream stream(&in, Ownership::Borrowed, Ownership::Borrowed, &rc6);
        // Filled with 'x' so the comparison proves the padding bytes were delivered as zeros and
        // not left untouched.
        std::string back(cipher.size(), 'x');
        stream.readBuffer(back.data(), back.size());
        // The padding comes back as zero bytes after the plaintext; for example, 1 byte of data is
        // followed by 15 zeros.
        EXPECT_EQ(back, plain + std::string(c.cipher - c.plain, '\0'));
    }
}

TEST(CipherStreams, BlocksAreEncipheredEachOnItsOwn) {
    // Two equal 16-byte blocks of 'A', then a 4-byte tail that padding turns into a third block.
    const std::string plain = std::string(16, 'A') + std::string(16, 'A') + "tail";
    const std::string cipher = encrypted(plain);
    // Equal plaintext blocks give equal ciphertext blocks, so no block depends on the one before
    // it.
    EXPECT_EQ(cipher.substr(0, 16), cipher.substr(16, 16));
    TRC6 rc6("a key text of the tests");
    Bytes block(plain.begin(), plain.begin() + 16);
    rc6.encryptBlock(block.data());
    // The first block through the stream matches a single encryptBlock call with a cipher keyed by
    // the same text.
    EXPECT_EQ(cipher.substr(0, 16), std::string(block.begin(), block.end()));
    EXPECT_EQ(plain.find("tail"), 32u);
    // The tail sits at offset 32 in the plaintext but must not show through in the ciphertext.
    EXPECT_EQ(cipher.find("tail"), std::string::npos);
}

TEST(CipherStreams, DestructionPadsWhatFinishDidNot) {
    TMemoryStream out;
    TRC6 rc6("k");
    {
        TEncryptionStream stream(&out, Ownership::Borrowed, Ownership::Borrowed, &rc6);
        // Only the first full 16-byte block is written at once; the 17th byte waits in the stream
        // for padding.
        stream.writeBuffer("17 bytes of text.", 17);
        EXPECT_EQ(out.bytes().size(), 16u);
    }
    // Leaving the scope destroys the stream, which pads and writes the last block just as finish
    // does.
    EXPECT_EQ(out.bytes().size(), 32u);
    EXPECT_EQ(out.bytes(), encrypted("17 bytes of text.", "k"));
}

TEST(CipherStreams, DecryptionSeeks) {
    // 48 bytes make exactly three blocks, so the decrypted size equals the plaintext size with no
    // padding.
    const std::string plain = randomBytes(48, 3);
    const std::string cipher = encrypted(plain);
    TMemoryStream in(cipher);
    TRC6 rc6("a key text of the tests");
    TDecryptionStream stream(&in, Ownership::Borrowed, Ownership::Borrowed, &rc6);
    char buf[8];

    // Position 20 lies 4 bytes into the second block (bytes 16 to 31), so the read starts
    // mid-block.
    EXPECT_EQ(stream.seek(20, SeekOrigin::Beginning), 20);
    stream.readBuffer(buf, 8);
    EXPECT_EQ(std::string(buf, 8), plain.substr(20, 8));
    // The position is that of the next byte a read delivers, also within a block.
    EXPECT_EQ(stream.seek(0, SeekOrigin::Current), 28);
    EXPECT_EQ(stream.seek(4, SeekOrigin::Current), 32);
    stream.readBuffer(buf, 8);
    EXPECT_EQ(std::string(buf, 8), plain.substr(32, 8));

    // Seeking from the end gives 48 − 12 = 36, inside the third block (bytes 32 to 47).
    EXPECT_EQ(stream.seek(-12, SeekOrigin::End), 36);
    stream.readBuffer(buf, 8);
    EXPECT_EQ(std::string(buf, 8), plain.substr(36, 8));
    EXPECT_EQ(stream.size(), 48);
    // After reading bytes 36 to 43 the position is 44.
    EXPECT_EQ(stream.position(), 44);

    EXPECT_EQ(stream.seek(0, SeekOrigin::Beginning), 0);
    stream.readBuffer(buf, 8);
    EXPECT_EQ(std::string(buf, 8), plain.substr(0, 8));

    try {
        // 7 is not one of the origins the stream accepts, so seek must throw StreamError.
        stream.seek(0, static_cast<SeekOrigin>(7));
        ADD_FAILURE() << "an unknown origin seeks";
    } catch (const StreamError& e) {
        EXPECT_STREQ(e.what(), "Invalid seek origin");
    }
}

TEST(CipherStreams, APartialBlockIsNeverDelivered) {
    // Two whole ciphertext blocks (32 bytes), followed by 5 trailing bytes that cannot form a
    // block.
    const std::string cipher = encrypted(randomBytes(32, 5)) + "12345";
    TMemoryStream in(cipher);
    TRC6 rc6("a key text of the tests");
    TDecryptionStream stream(&in, Ownership::Borrowed, Ownership::Borrowed, &rc6);
    std::string back(cipher.size(), '\0');
    // read returns only the two whole blocks, 32 of the 37 bytes asked for, and then nothing, so
    // the 5 trailing bytes are never decrypted.
    EXPECT_EQ(stream.read(back.data(), back.size()), 32u);
    EXPECT_EQ(stream.read(back.data(), back.size()), 0u);
    stream.seek(0, SeekOrigin::Beginning);
    try {
        // readBuffer needs all 37 bytes and throws when it gets only 32.
        stream.readBuffer(back.data(), back.size());
        ADD_FAILURE() << "a partial block was read";
    } catch (const StreamError& e) {
        EXPECT_STREQ(e.what(), "Stream read error");
    }
}

// Only StreamError is caught here; any other exception leaves the helper and fails the test, and
// an operation that returns normally is recorded as a failure naming the expected text.
void expectError(const std::function<void()>& operation, const char* text) {
    try {
        operation();
        ADD_FAILURE() << "no error: " << text;
    } catch (const StreamError& e) {
        EXPECT_STREQ(e.what(), text);
    }
}

TEST(CipherStreams, OperationsAFilterCannotDo) {
    // Each refusal carries the base filter's class name, also when it is an encryption or
    // decryption stream that refuses.
    const char* kRead = "Cannot read from this type of stream filter [TBasicStreamFilter]";
    const char* kWrite = "Cannot write to this type of stream filter [TBasicStreamFilter]";
    const char* kSeek = "Cannot seek on this type of stream filter [TBasicStreamFilter]";
    TMemoryStream inner(std::string(32, 'x'));
    TRC6 rc6("k");
    char buf[4] = {};

    TBasicStreamFilter filter(&inner, Ownership::Borrowed);
    expectError([&] { filter.read(buf, 4); }, kRead);
    expectError([&] { filter.write(buf, 4); }, kWrite);
    expectError([&] { filter.seek(0, SeekOrigin::Beginning); }, kSeek);

    // An encryption stream writes but neither reads nor seeks.
    TEncryptionStream encryption(&inner, Ownership::Borrowed, Ownership::Borrowed, &rc6);
    expectError([&] { encryption.read(buf, 4); }, kRead);
    expectError([&] { encryption.seek(0, SeekOrigin::Current); }, kSeek);

    // A decryption stream reads and seeks, as the earlier tests show, but refuses to write.
    TDecryptionStream decryption(&inner, Ownership::Borrowed, Ownership::Borrowed, &rc6);
    expectError([&] { decryption.write(buf, 4); }, kWrite);
}

// A stream that takes at most `room` bytes and counts its own destruction.
class SmallStream : public TStream {
public:
    // `destroyed` may be null, in which case destruction is not counted.
    SmallStream(std::size_t room, int* destroyed = nullptr) : room_(room), destroyed_(destroyed) {}
    ~SmallStream() override {
        if (destroyed_)
            ++*destroyed_;
    }
    // Nothing can ever be read back.
    std::size_t read(void*, std::size_t) override { return 0; }
    // Accepts at most the remaining room and reports how much it took, so a write beyond the room
    // comes back short: with 20 bytes of room, two 16-byte writes return 16 and then 4.
    std::size_t write(const void*, std::size_t count) override {
        const std::size_t n = std::min(count, room_);
        room_ -= n;
        taken_ += n;
        return n;
    }
    // Ignores its arguments and reports the number of bytes taken so far.
    std::int64_t seek(std::int64_t, SeekOrigin) override { return static_cast<std::int64_t>(taken_); }
    std::size_t taken() const { return taken_; }

private:
    std::size_t room_;
    int* destroyed_;
    std::size_t taken_ = 0;
};

TEST(CipherStreams, AFailedWriteIsReported) {
    // The inner stream fills up in the second block.
    SmallStream inner(20);
    TRC6 rc6("k");
    TEncryptionStream stream(&inner, Ownership::Borrowed, Ownership::Borrowed, &rc6);
    const std::string text(40, 't');
    // 40 bytes make two full blocks and a remainder; the second block gets only 4 of its 16 bytes
    // in, so writeBuffer throws.
    expectError([&] { stream.writeBuffer(text.data(), text.size()); }, "Stream write error");
    EXPECT_TRUE(stream.failed());
    // Once failed, the stream takes no more bytes, and finish reports the failure again.
    EXPECT_EQ(stream.write("x", 1), 0u);
    expectError([&] { stream.finish(); }, "Stream write error");

    // Only the padding of the last block fails: finish reports it.
    SmallStream full(16);
    TEncryptionStream padded(&full, Ownership::Borrowed, Ownership::Borrowed, &rc6);
    // 17 bytes: the first block fills the 16 bytes of room exactly, and the 1-byte remainder waits
    // for finish.
    padded.writeBuffer(text.data(), 17);
    expectError([&] { padded.finish(); }, "Stream write error");
    // The full block went through, but nothing of the padded block did.
    EXPECT_EQ(full.taken(), 16u);
}

TEST(CipherStreams, OwnedInnerStreamAndCipherGoWithTheStream) {
    int destroyed = 0;
    {
        // Both arguments are Owned, so the stream deletes the inner stream and the cipher, and
        // `destroyed` goes from 0 to 1.
        TEncryptionStream stream(new SmallStream(64, &destroyed), Ownership::Owned, Ownership::Owned,
                                 new TRC6("k"));
        stream.writeBuffer("abc", 3);
    }
    EXPECT_EQ(destroyed, 1);
    SmallStream borrowed(64, &destroyed);
    TRC6 rc6("k");
    { TDecryptionStream stream(&borrowed, Ownership::Borrowed, Ownership::Borrowed, &rc6); }
    // With Borrowed, destroying the stream leaves `borrowed` alive, so the count stays at 1 until
    // the test ends.
    EXPECT_EQ(destroyed, 1);
}

} // namespace
} // namespace orvella
