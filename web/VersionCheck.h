#pragma once

#include <string>

namespace orvella {

class Settings;

// The program's own version text, compared as text with the server's.
inline constexpr const char* kProgramVersion = "3.8.3";
// The maker's web server, which an address in ORVELLA_VERSION_URL replaces (http or https).
inline constexpr const char* kVersionServer = "https://www.quillmark.example";
inline constexpr const char* kVersionServerVariable = "ORVELLA_VERSION_URL";
inline constexpr const char* kVersionFilePath = "/version/orvella/ver.txt";
inline constexpr const char* kNewsFilePath = "/version/orvella/note.rtf";
inline constexpr const char* kUpdatePagePath = "/version/orvella/update.htm";
// How long one fetch may wait for its whole answer.
inline constexpr int kFetchLimitMs = 15000;

inline constexpr const char* kNoConnectionText = "Could not establish connection to internet.";
inline constexpr const char* kNoBrowserText = "Couldn't open web browser for home page";
inline constexpr const char* kIntroductionText =
    "Check to see if you have the latest version and also check for news about Orvella.  For this to "
    "work properly you need to have a live connection to the Internet.";

// The server's base address: `override` (the environment's value; may be null) when it is
// set, else the maker's server; without a trailing slash.
std::string versionServer(const char* override);
// A path of the server, such as kVersionFilePath, below the base address `server`.
std::string versionAddress(const std::string& server, const char* path);

// The version file: line 1 the latest version, line 2 (may be missing) the date of that
// version as free text. Lines end with CR LF or LF.
struct VersionFile {
    std::string version;
    std::string date;
    bool hasDate = false;
};
VersionFile readVersionFile(const std::string& body);

// What a check that got the version file tells the user.
struct VersionVerdict {
    bool latest = false;
    std::string message; // the box: information when latest, else a warning
    std::string status;  // the status line
    std::string title;   // the dialog's new title; empty keeps it
};
VersionVerdict judgeVersion(const VersionFile& file);

// Records the day of a check that got the version file ("Options"/"Days").
void recordVersionCheck(Settings& settings, int today);

} // namespace orvella
