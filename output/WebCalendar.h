#pragma once

#include "data/Clock.h"
#include "data/FormatSettings.h"
#include "data/Table.h"
#include "data/TaskStore.h"
#include "organise/HolidayLookup.h"
#include "output/WebCalOptions.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace orvella {

// The maker's name in the credit line of every month page.
inline constexpr const char* kMakerName = "Quillmark";

// One row of a day's details: day of month, lower-cased Time, Category, Alarm, Done, What.
struct WebDetailRow {
    int day = 0;
    std::string time;
    std::string category;
    std::string alarm;
    std::string done;
    std::string what;
    bool operator==(const WebDetailRow&) const = default;
};

// The task text with its "http:", "https:" and "mailto:" links made clickable and each CR LF
// turned into "<br>". A link runs to the first character of code 32 or less; each link is
// wrapped once where it stands, so a repeated link or one that contains another stays whole.
std::string ConvertToHref(std::string_view text);

// The colour's web form: "#" and RRGGBB in upper-case hexadecimal.
std::string webColour(Colour colour);

// The web calendar pages: month pages, the pages of a year and its index page, written from
// the store through the task filter, with the holidays of the list. Cell texts go to the pages
// as UTF-8 (text that is not valid UTF-8 is read as Windows-1252); their mark-up passes through.
class WebCalendar {
public:
    WebCalendar(const Table& store, const TaskVisibility& filter, const Table& holidays,
                const FormatSettings& formats, const Clock& clock, WebCalOptions options);

    const WebCalOptions& options() const { return options_; }

    // The HTML content of a day cell; "&nbsp;" when the day has neither holiday nor task.
    std::string HTMLDumpEventDay(int date) const;
    // The detail rows of a day: the tasks the filter shows, in store order.
    std::vector<WebDetailRow> HTMLDumpEventDetails(int date) const;
    // The number of tasks the filter shows in each month of `year`, from one pass over the
    // year's rows.
    std::array<int, 12> monthlyCounts(int year) const;

    // The lines of the page of the month of `monthDate`; with `counts`, the page of a year
    // (its title block links the twelve months with their counts).
    std::vector<std::string> monthPage(int monthDate, const std::string& title,
                                       const std::array<int, 12>* counts = nullptr) const;
    // The lines of a year's index page.
    std::vector<std::string> yearIndexPage(int year, const std::string& title) const;

    // The file names of a year's pages: "yyyy.htm" and "m_yyyy.htm".
    std::string yearIndexName(int year) const;
    std::string monthPageName(int year, int month) const;

    // Writes the month page to `path`. On failure the user sees the system's reason and the
    // result is false.
    bool writeMonth(int monthDate, const std::string& title, const std::string& path) const;
    // Writes the index page and the twelve month pages of `year` into `folder`; the path of
    // the index page, or empty after a failure (pages written before it stay).
    std::string writeYear(int year, const std::string& title, const std::string& folder) const;

    // The lines as a file holds them: each ends with CR LF.
    static std::string pageBytes(const std::vector<std::string>& lines);

private:
    void copyHead(std::vector<std::string>& out, const std::vector<std::string>& head) const;
    const std::string& holidayOn(int date) const;
    void appendDetails(std::vector<std::string>& out, int year, int month) const;
    void appendHomeLink(std::vector<std::string>& out) const;

    const Table& store_;
    const TaskVisibility& filter_;
    const Table& holidays_;
    const FormatSettings& formats_;
    const Clock& clock_;
    WebCalOptions options_;
    std::string colour_;
    mutable HolidayLookup lookup_;
};

} // namespace orvella
