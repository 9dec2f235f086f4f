/*
 * Holds the check's plain logic: the server address, reading the version file, the verdict shown
 * to the user, and storing the day of a check.
 */
#include "web/VersionCheck.h"

#include "data/SettingsStore.h"

namespace orvella {

std::string versionServer(const char* override) {
    // An unset or empty value falls back to the built-in server. Every trailing slash is removed,
    // so a path starting with a slash joins with exactly one slash.
    std::string server = override != nullptr && *override != '\0' ? override : kVersionServer;
    while (!server.empty() && server.back() == '/')
        server.pop_back();
    return server;
}

std::string versionAddress(const std::string& server, const char* path) {
    return server + path;
}

VersionFile readVersionFile(const std::string& body) {
    VersionFile file;
    // Example: "3.9\r\n" gives version "3.9" and no date, while "3.9\n\n" gives an empty date with
    // hasDate set. An empty body gives an empty version.
    const std::size_t firstEnd = body.find('\n');
    file.version = body.substr(0, firstEnd);
    if (!file.version.empty() && file.version.back() == '\r')
        file.version.pop_back();
    if (firstEnd == std::string::npos)
        return file;
    const std::size_t secondEnd = body.find('\n', firstEnd + 1);
    if (secondEnd == std::string::npos && firstEnd + 1 == body.size())
        return file; // the first line's end was the file's end
    file.date = body.substr(firstEnd + 1,
                            secondEnd == std::string::npos ? std::string::npos : secondEnd - firstEnd - 1);
    if (!file.date.empty() && file.date.back() == '\r')
        file.date.pop_back();
    file.hasDate = true;
    return file;
}

VersionVerdict judgeVersion(const VersionFile& file) {
    VersionVerdict verdict;
    // Exact text match, so "3.8.3 " with a trailing space counts as out of date.
    if (file.version == kProgramVersion) {
        verdict.latest = true;
        verdict.status = "You have the latest version - " + file.version;
        verdict.message = verdict.status;
        return verdict;
    }
    verdict.message = std::string("Your version is out of date.  You have version \"") + kProgramVersion +
                      "\", the latest version is \"" + file.version + "\"";
    verdict.status = "Out of date!";
    if (file.hasDate) {
        verdict.message += " last updated on " + file.date;
        verdict.status += "  Last version was on " + file.date;
    }
    verdict.title = "Out of date!";
    return verdict;
}

void recordVersionCheck(Settings& settings, int today) {
    settings.writeInteger("Options", "Days", today);
}

} // namespace orvella
