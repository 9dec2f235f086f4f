#pragma once

#include <string>
#include <string_view>

namespace orvella {

// The files of one archive: the main file as the user chose it (the store of date tasks) and
// the same name with the extension replaced by ".AR2" (to-do tasks), ".AR3" (completed tasks),
// ".AR4" (holidays), ".AR5" (abbreviations) and ".AR6" (the enciphered password list).
class ArchiveFamily {
public:
    explicit ArchiveFamily(std::string mainFile) : main_(std::move(mainFile)) {}

    const std::string& main() const { return main_; }
    // The family member `number` (2 to 6).
    std::string member(int number) const;
    std::string todo() const { return member(2); }
    std::string completed() const { return member(3); }
    std::string holidays() const { return member(4); }
    std::string abbreviations() const { return member(5); }
    std::string passwords() const { return member(6); }

    // The path with the part after the last "." of its file name replaced by `extension`
    // (with its dot), or with `extension` appended when the file name has no ".".
    static std::string withExtension(std::string_view path, std::string_view extension);

private:
    std::string main_;
};

} // namespace orvella
