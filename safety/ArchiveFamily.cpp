/*
 * Derives the sibling files of an archive from its main file name by swapping the extension.
 */
#include "safety/ArchiveFamily.h"

namespace orvella {

std::string ArchiveFamily::member(int number) const {
    return withExtension(main_, ".AR" + std::to_string(number));
}

std::string ArchiveFamily::withExtension(std::string_view path, std::string_view extension) {
    // A dot counts only inside the last path component, so dots in folder names are ignored:
    // data.v1/backup with ".AR2" gives data.v1/backup.AR2, and backup.arb gives backup.AR2.
    const std::size_t slash = path.find_last_of("/\\");
    const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    const std::size_t dot = path.find_last_of('.');
    const std::string_view stem =
        dot != std::string_view::npos && dot >= nameStart ? path.substr(0, dot) : path;
    return std::string(stem) + std::string(extension);
}

} // namespace orvella
