/*
 * Reads and writes the enciphered password-list file and supplies the program's built-in key text.
 * Every transfer puts TRC6 inside an encryption or decryption stream over a file or memory stream,
 * each borrowed rather than owned. Loading deciphers the whole file and parses it as grid text.
 * Saving formats the grid, enciphers it into a temporary file and renames that file over the
 * target.
 */
#include "safety/PasswordFile.h"

#include "data/GridFile.h"
#include "safety/StreamError.h"
#include "safety/TDecryptionStream.h"
#include "safety/TEncryptionStream.h"
#include "safety/TFileStream.h"
#include "safety/TMemoryStream.h"
#include "safety/TRC6.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace orvella {

namespace {

// The key text, enciphered: each byte XOR (0xA5 + 29 * its index).
constexpr std::string_view kStoredKeyText = "EAB0A999755A3250E6CFA294723E522C55E1CEAA8C2702";
static_assert(kStoredKeyText.size() == 46);

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return c - 'a' + 10;
}

void syncFolderOf(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    // Syncing the folder makes the rename itself durable, not just the file's contents; an empty
    // parent path means the current folder.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

std::string passwordKeyText() {
    std::string text;
    // Each pair of hex digits gives one byte, XORed with a mask that grows by 29 with each byte
    // index and wraps to 8 bits.
    for (std::size_t i = 0; i + 1 < kStoredKeyText.size(); i += 2) {
        const int byte = hexDigit(kStoredKeyText[i]) * 16 + hexDigit(kStoredKeyText[i + 1]);
        text += static_cast<char>(byte ^ ((0xA5 + 29 * static_cast<int>(i / 2)) & 0xFF));
    }
    return text;
}

std::string encipherBytes(std::string_view plain, const std::string& keyText) {
    TMemoryStream out;
    TRC6 cipher(keyText);
    TEncryptionStream stream(&out, Ownership::Borrowed, Ownership::Borrowed, &cipher);
    stream.writeBuffer(plain.data(), plain.size());
    // finish is called before the bytes are taken, so the final block is included in them.
    stream.finish();
    return out.takeBytes();
}

std::string decipherBytes(std::string_view cipherText, const std::string& keyText) {
    TMemoryStream in{std::string(cipherText)};
    TRC6 cipher(keyText);
    TDecryptionStream stream(&in, Ownership::Borrowed, Ownership::Borrowed, &cipher);
    // The result is as long as the cipher text, so the zero padding of the last block stays at its
    // end.
    std::string plain(cipherText.size(), '\0');
    stream.readBuffer(plain.data(), plain.size());
    return plain;
}

PasswordFileResult loadPasswordFile(Table& table, const std::string& path, const std::string& keyText) {
    struct stat info {};
    // A path that cannot be examined counts as missing, not as an error.
    if (::stat(path.c_str(), &info) != 0)
        return {PasswordFileStatus::Missing, {}};
    std::string text;
    try {
        TFileStream file = TFileStream::openForReading(path);
        const std::int64_t size = file.size();
        // An empty file is treated like a missing one.
        if (size == 0)
            return {PasswordFileStatus::Missing, {}};
        TRC6 cipher(keyText);
        TDecryptionStream stream(&file, Ownership::Borrowed, Ownership::Borrowed, &cipher);
        text.resize(static_cast<std::size_t>(size));
        stream.readBuffer(text.data(), text.size());
    } catch (const StreamError& e) {
        return {PasswordFileStatus::ReadError, e.what()};
    }
    // Parsed into a separate table, so a parse failure leaves the caller's table untouched.
    Table loaded;
    try {
        parseGrid(loaded, text, path);
    } catch (const GridFileError&) {
        return {PasswordFileStatus::Unreadable, {}};
    }
    table = std::move(loaded);
    return {PasswordFileStatus::Loaded, {}};
}

void savePasswordFile(const Table& table, const std::string& path, const std::string& keyText) {
    const std::string text = formatGrid(table);
    std::string temp = path + ".XXXXXX";
    // mkstemp replaces the six X characters with a unique suffix and creates the file beside the
    // target, so that rename can replace the target in one step.
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        throw StreamError("Cannot Create " + path);
    // Access is limited to the owner's read and write before any data is written.
    bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
    {
        TFileStream file(fd);
        TRC6 cipher(keyText);
        TEncryptionStream stream(&file, Ownership::Borrowed, Ownership::Borrowed, &cipher);
        try {
            stream.writeBuffer(text.data(), text.size());
            stream.finish();
        } catch (const StreamError&) {
            ok = false;
        }
        // flush and close still run after a failed write because ok sits on the right of &&, and
        // their own failure also fails the save.
        ok = file.flush() && ok;
        ok = file.close() && ok;
    }
    // The rename is skipped once anything has failed, so the old file stays in place and the
    // temporary file is removed below.
    ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        throw StreamError("Cannot Create " + path);
    }
    syncFolderOf(path);
}

} // namespace orvella
