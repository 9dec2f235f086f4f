/*
 * Lists, as one compile-time array, every stored setting with its section, name, type, default,
 * range and default rule, and builds typed keys that point into it. The rows helpers fill a
 * SettingDef and leave the member defaults for everything they skip, so an integer with no range
 * accepts any int and a row is unnumbered unless numbered() gives it slots. detail::findSetting
 * searches the array at compile time and the keys namespace holds one constant per setting, so a
 * misspelt name or a wrong type stops the build. Settings reads and writes through these keys,
 * taking defaults and ranges from the row each key names.
 */
#pragma once

#include "data/ProgramInfo.h"

#include <climits>
#include <span>
#include <string>
#include <string_view>

namespace orvella {

// Every value the program keeps in its settings key: the section (empty for the key itself),
// the name, the type and the default. Typed keys into this table (below) are what the rest
// of the program reads and writes through Settings.

enum class SettingType { Text, Integer, Boolean, Colour, Date };

// What reading does with an integer outside its range.
enum class OutOfRange { Clamp, Default };

// Where a default comes from when it is not a fixed value.
enum class DefaultRule {
    // The default is the row's own text or number; only such rows may be read through Settings
    // without a fallback, which asserts this rule.
    Fixed,
    ProgramFolderFile, // the program folder joined with the text default
    Today,             // the current day's date serial
    Caller,            // worked out by the reader (screen sizes)
};

// One row of the table; section, name and text view string literals, so every row stays valid for
// the whole run.
struct SettingDef {
    std::string_view section;
    // For numbered values, the stem: the value's name is the stem followed by the number.
    std::string_view name;
    // Decides which key type may name the row; findSetting refuses a key of any other type.
    SettingType type = SettingType::Text;
    std::string_view text;   // default of a text value
    // Booleans as 1 or 0, colours in 0x00BBGGRR form, integers and dates as the value itself.
    long long number = 0;    // default of every other type
    // Settings checks the range only for integer and date keys; INT_MIN..INT_MAX lets any int
    // through.
    long long low = INT_MIN; // valid range of integers and dates
    long long high = INT_MAX;
    // Only integers may clamp; date() leaves Default, so an out-of-range date reads as its default
    // rather than a bound.
    OutOfRange outOfRange = OutOfRange::Default;
    DefaultRule rule = DefaultRule::Fixed;
    int firstSlot = 0; // numbered values run firstSlot..lastSlot; lastSlot < firstSlot: not numbered
    int lastSlot = -1;
};

// Text longer than this reads as its default: no value of ours comes near it.
inline constexpr std::size_t kMaxSettingText = 32767;
inline constexpr long long kFirstDateSerial = -693593; // 1 January 0001
inline constexpr long long kLastDateSerial = 2958465;  // 31 December 9999

// The settings key as placement items name it.
inline constexpr std::string_view kSettingsKeyPath = "Software\\Quillmark\\Task";

namespace rows {

// Sets section, name and type only; every other field keeps its member default: empty text, number
// 0, the full int range, Default, Fixed and no slots.
constexpr SettingDef row(std::string_view section, std::string_view name, SettingType type) {
    SettingDef d;
    d.section = section;
    d.name = name;
    d.type = type;
    return d;
}
// With ProgramFolderFile the row's text is only the file name, and the row must be read with the
// caller's fallback.
constexpr SettingDef text(std::string_view section, std::string_view name, std::string_view fallback,
                          DefaultRule rule = DefaultRule::Fixed) {
    SettingDef d = row(section, name, SettingType::Text);
    d.text = fallback;
    d.rule = rule;
    return d;
}
// Stores the default as 1 or 0, the same text Settings writes for a boolean.
constexpr SettingDef boolean(std::string_view section, std::string_view name, bool fallback) {
    SettingDef d = row(section, name, SettingType::Boolean);
    d.number = fallback ? 1 : 0;
    return d;
}
// With no range any int passes; a range alone swaps out-of-range values for the default, and Clamp
// is needed to pull them to the nearer bound.
constexpr SettingDef integer(std::string_view section, std::string_view name, long long fallback,
                             long long low = INT_MIN, long long high = INT_MAX,
                             OutOfRange outOfRange = OutOfRange::Default) {
    SettingDef d = row(section, name, SettingType::Integer);
    d.number = fallback;
    d.low = low;
    d.high = high;
    d.outOfRange = outOfRange;
    return d;
}
// A Caller-rule integer: reads must pass their own fallback, as the one-argument read asserts a
// fixed rule.
constexpr SettingDef computed(std::string_view section, std::string_view name) {
    SettingDef d = row(section, name, SettingType::Integer);
    d.rule = DefaultRule::Caller;
    return d;
}
// No range: reading a colour checks only its high byte.
constexpr SettingDef colour(std::string_view section, std::string_view name, long long fallback) {
    SettingDef d = row(section, name, SettingType::Colour);
    d.number = fallback;
    return d;
}
// Dates span kFirstDateSerial..kLastDateSerial without clamping; Today-rule rows need the current
// day passed in by the caller.
constexpr SettingDef date(std::string_view section, std::string_view name, long long fallback,
                          DefaultRule rule = DefaultRule::Fixed) {
    SettingDef d = row(section, name, SettingType::Date);
    d.number = fallback;
    d.low = kFirstDateSerial;
    d.high = kLastDateSerial;
    d.rule = rule;
    return d;
}
// Copies a row and gives it slots; numbered(boolean("DailyOptions", "Daily", false), 1, 10) yields
// the names "Daily1" to "Daily10".
constexpr SettingDef numbered(SettingDef def, int first, int last) {
    def.firstSlot = first;
    def.lastSlot = last;
    return def;
}

// Window positions and sizes, in pixels.
inline constexpr long long kPixelLow = -32768;
inline constexpr long long kPixelHigh = 32767;
// Outside -32768..32767 a value reads as the row's default, not a bound.
constexpr SettingDef pixels(std::string_view section, std::string_view name, long long fallback) {
    return integer(section, name, fallback, kPixelLow, kPixelHigh);
}
inline constexpr long long kFontSizeLow = 1;
inline constexpr long long kFontSizeHigh = 144;
// Sizes outside 1..144 read as the row's default, while fontSizeInRange clamps a caller's size to
// the same bounds.
constexpr SettingDef fontSize(std::string_view section, std::string_view name, long long fallback) {
    return integer(section, name, fallback, kFontSizeLow, kFontSizeHigh);
}

} // namespace rows

// Lookup takes the first row matching section and name, so a pair listed twice would hide its
// later row from every key; one name may sit in several sections, as "Done" does in "Filter",
// "Memorize" and "MemorizeMe".
inline constexpr SettingDef kSettingsTable[] = {
    // "Options": held by the options dialog while the program runs, unless noted.
    rows::text("Options", "FirstTime", "000"),
    rows::boolean("Options", "Shadows", true),
    rows::boolean("Options", "StrikeOut", true),
    rows::boolean("Options", "FlyBy", true),
    rows::text("Options", "Category", ""),
    rows::boolean("Options", "Confirm", true),
    rows::boolean("Options", "DragConfirm", true),
    rows::boolean("Options", "DoneColor", true),
    rows::boolean("Options", "NotDoneColor", true),
    rows::boolean("Options", "HolidayColor", true),
    rows::boolean("Options", "MonthColor", false),
    rows::boolean("Options", "AutoStart", false),
    rows::boolean("Options", "qPopup", true),
    rows::boolean("Options", "qIcons", true),
    rows::colour("Options", "DoneColorFG", 0x000000),
    rows::colour("Options", "DoneColorBG", 0xFFFF00),
    rows::colour("Options", "NotDoneColorFG", 0xFFFFFF),
    rows::colour("Options", "NotDoneColorBG", 0x0000FF),
    rows::colour("Options", "HolidayColorFG", 0x000000),
    rows::colour("Options", "HolidayColorBG", 0x00FFFF),
    rows::colour("Options", "MonthColorBG", 0x00FF00),
    rows::colour("Options", "HintColorBG", 0x00FFFF),
    rows::colour("Options", "HintColorFG", 0x000000),
    rows::integer("Options", "AlarmMin", 0, 0, 120, OutOfRange::Clamp),
    rows::text("Options", "AlarmPath", "alarm.wav", DefaultRule::ProgramFolderFile),
    rows::boolean("Options", "PlayAlarm", true),
    rows::boolean("Options", "PlayAlarmSound", true),
    rows::boolean("Options", "SysSound", false),
    rows::boolean("Options", "RepeatAlarm", true),
    rows::boolean("Options", "Sunday", true),
    rows::boolean("Options", "HourChime", true),
    rows::boolean("Options", "HalfChime", true),
    rows::boolean("Options", "ExitF4", true),
    rows::integer("Options", "RowHeight", 16, 8, 50, OutOfRange::Clamp),
    rows::text("Options", "CalFontName", "Ms Sans Serif"),
    rows::fontSize("Options", "CalFontSize", 8),
    rows::boolean("Options", "CalFontBold", false),
    rows::boolean("Options", "CalFontItalic", false),
    rows::boolean("Options", "CalFontUnder", false),
    rows::boolean("Options", "CalFontStrike", false),
    rows::text("Options", "GridFontName", "Ms Sans Serif"),
    rows::fontSize("Options", "GridFontSize", 8),
    rows::boolean("Options", "GridFontBold", false),
    rows::boolean("Options", "GridFontItalic", false),
    rows::boolean("Options", "GridFontUnder", false),
    rows::boolean("Options", "GridFontStrike", false),
    rows::text("Options", "TitleFontName", "Times New Roman"),
    rows::fontSize("Options", "TitleFontSize", 20),
    rows::boolean("Options", "TitleFontBold", false),
    rows::boolean("Options", "TitleFontItalic", false),
    rows::boolean("Options", "TitleFontUnder", false),
    rows::boolean("Options", "TitleFontStrike", false),
    // Held by the main window's snooze list.
    rows::integer("Options", "SnoozeIndex", 1, 0, 9, OutOfRange::Clamp),
    rows::date("Options", "Days", -1),
    // Held by the main window's print font.
    rows::text("Options", "PrintFontName", "Arial"),
    rows::fontSize("Options", "PrintFontSize", 10),
    rows::boolean("Options", "PrintFontBold", false),
    rows::boolean("Options", "PrintFontItalic", false),
    rows::boolean("Options", "PrintFontUnder", false),
    rows::boolean("Options", "PrintFontStrike", false),
    // Held by the chart window.
    rows::boolean("Options", "Animate", true),
    rows::date("Options", "ChartStart", 35796),
    rows::date("Options", "ChartEnd", 0, DefaultRule::Today),

    rows::boolean("Filter", "Done", true),
    rows::boolean("Filter", "NotDone", true),

    // The main window's layout; the defaults depend on the screen.
    rows::boolean("Memorize", "Done", true),
    rows::computed("Memorize", "Top"),
    rows::computed("Memorize", "Left"),
    rows::computed("Memorize", "Height"),
    rows::computed("Memorize", "Width"),
    rows::computed("Memorize", "Split1Pos"),
    rows::computed("Memorize", "Split2Pos"),
    rows::computed("Memorize", "SplitDay"),
    rows::boolean("Memorize", "Maximized", false),
    rows::boolean("MemorizeMe", "Done", false),
    rows::computed("MemorizeMe", "Top"),
    rows::computed("MemorizeMe", "Left"),
    rows::computed("MemorizeMe", "Height"),
    rows::computed("MemorizeMe", "Width"),
    rows::computed("MemorizeMe", "Split1Pos"),
    rows::computed("MemorizeMe", "Split2Pos"),
    rows::computed("MemorizeMe", "SplitDay"),
    rows::boolean("MemorizeMe", "Maximized", false),

    // The password window's placement and its grid's column widths (-1: as designed).
    rows::computed("MemPass", "Top"),
    rows::computed("MemPass", "Left"),
    rows::computed("MemPass", "Height"),
    rows::computed("MemPass", "Width"),
    rows::boolean("MemPass", "Maximized", false),
    rows::numbered(rows::integer("PwGrid", "Col", -1, -1, rows::kPixelHigh), 0, 5),
    // Whether the password list is enciphered with the user's passphrase (never the passphrase).
    rows::boolean("Passwords", "Passphrase", false),

    rows::text("WebCal", "LastFile", ""),
    rows::text("WebCal", "LastFolder", ""),
    rows::boolean("WebCal", "Details", true),
    rows::boolean("WebCal", "DateHome", true),
    rows::boolean("WebCal", "WithinDay", false),
    rows::boolean("WebCal", "Category", true),
    rows::boolean("WebCal", "IncludeDone", false),
    rows::boolean("WebCal", "IncludeAlarm", false),
    rows::integer("WebCal", "Qtruncate", 0, 0, 1),
    rows::integer("WebCal", "Trunc", 50, 0, 500, OutOfRange::Clamp),
    rows::fontSize("WebCal", "FontSize", 9),
    rows::text("WebCal", "Fontname", "Arial"),
    rows::colour("WebCal", "BackColor", 0xFFFFD9),
    rows::text("WebCal", "HomePage", kMakerWebSite),
    rows::text("WebCal", "HomeDesc", "Click to go to Quillmark"),

    // Ten daily-alarm slots, "Daily1" to "Daily10" and so on.
    rows::numbered(rows::boolean("DailyOptions", "Daily", false), 1, 10),
    rows::numbered(rows::text("DailyOptions", "Time", ""), 1, 10),
    rows::numbered(rows::text("DailyOptions", "Edit", ""), 1, 10),
    rows::numbered(rows::text("DailyOptions", "Sound", ""), 1, 10),
    rows::numbered(rows::boolean("DailyOptions", "Sun", true), 1, 10),
    rows::numbered(rows::boolean("DailyOptions", "Mon", true), 1, 10),
    rows::numbered(rows::boolean("DailyOptions", "Tue", true), 1, 10),
    rows::numbered(rows::boolean("DailyOptions", "Wed", true), 1, 10),
    rows::numbered(rows::boolean("DailyOptions", "Thu", true), 1, 10),
    rows::numbered(rows::boolean("DailyOptions", "Fri", true), 1, 10),
    rows::numbered(rows::boolean("DailyOptions", "Sat", true), 1, 10),

    // Form placements, directly in the settings key (the form-placement store).
    rows::pixels("", "FilterTop", 100),
    rows::pixels("", "FilterLeft", 100),
    rows::pixels("", "FilterWidth", 400),
    rows::pixels("", "FilterHeight", 400),
    rows::pixels("", "AbbrevLeft", 100),
    rows::pixels("", "AbbrevTop", 100),
    rows::pixels("", "AbbrevHeight", 400),
    rows::pixels("", "AbbrevWidth", 530),
    rows::pixels("", "YearHeight", 336),
    rows::pixels("", "YearWidth", 400),
    rows::pixels("", "YearTop", 30),
    rows::pixels("", "YearLeft", 30),
};

// The whole table as a span, for code that walks every row rather than naming one.
inline std::span<const SettingDef> settingsTable() {
    return kSettingsTable;
}

// A typed handle on one row of the table; numbered rows take their number with at().
template <SettingType Type>
struct SettingKey {
    // Set by the compile-time lookup to a row of kSettingsTable; it must not be null when
    // numbered, name or section is called.
    const SettingDef* def = nullptr;
    // Matters only for numbered rows; 0 unless at() sets it.
    int slot = 0;

    // Keeps the row and swaps the slot; the slot's range is checked, by assert, only when the key
    // is read.
    constexpr SettingKey at(int n) const { return {def, n}; }
    // lastSlot below firstSlot, as in the defaults 0 and -1, marks an unnumbered row.
    bool numbered() const { return def->lastSlot >= def->firstSlot; }
    // The stored name: the row's name, followed by the number for numbered rows.
    std::string name() const {
        // PwGridCol.at(3) names "Col3"; an unnumbered key ignores its slot.
        return numbered() ? std::string(def->name) + std::to_string(slot) : std::string(def->name);
    }
    std::string section() const { return std::string(def->section); }
};

using TextKey = SettingKey<SettingType::Text>;
using IntegerKey = SettingKey<SettingType::Integer>;
using BooleanKey = SettingKey<SettingType::Boolean>;
using ColourKey = SettingKey<SettingType::Colour>;
using DateKey = SettingKey<SettingType::Date>;

// The six values of one font: prefix followed by "Name", "Size", "Bold", "Italic", "Under"
// and "Strike".
struct FontKey {
    // Each member names its own row, so each value keeps its own default and range.
    TextKey face;
    // An integer key, read against its row's 1..144 range like any other integer.
    IntegerKey size;
    BooleanKey bold;
    BooleanKey italic;
    BooleanKey underline;
    BooleanKey strikeOut;
};

namespace detail {

// Compile-time lookup: a name that is not in the table, or has another type, does not build.
consteval const SettingDef* findSetting(std::string_view section, std::string_view prefix,
                                        std::string_view suffix, SettingType type) {
    // A linear search at compile time; the length check with starts_with and ends_with means the
    // name must equal prefix followed by suffix, so "CalFont" plus "Name" matches "CalFontName"
    // and nothing longer.
    for (const SettingDef& d : kSettingsTable) {
        if (d.section == section && d.name.size() == prefix.size() + suffix.size() &&
            d.name.starts_with(prefix) && d.name.ends_with(suffix)) {
            // A throw inside a consteval call is no constant expression, so the build fails here.
            if (d.type != type)
                throw "the setting has another type";
            return &d;
        }
    }
    // Reached only when no row matches; the build fails the same way.
    throw "the setting is not in the table";
}

template <SettingType Type>
consteval SettingKey<Type> key(std::string_view section, std::string_view name) {
    // An empty suffix makes the search an exact match on the name.
    return {findSetting(section, name, "", Type)};
}

consteval FontKey fontKey(std::string_view prefix) {
    // All six rows must be in "Options" and be named prefix followed by the six suffixes.
    return {{findSetting("Options", prefix, "Name", SettingType::Text)},
            {findSetting("Options", prefix, "Size", SettingType::Integer)},
            {findSetting("Options", prefix, "Bold", SettingType::Boolean)},
            {findSetting("Options", prefix, "Italic", SettingType::Boolean)},
            {findSetting("Options", prefix, "Under", SettingType::Boolean)},
            {findSetting("Options", prefix, "Strike", SettingType::Boolean)}};
}

} // namespace detail

namespace keys {

using detail::fontKey;
using detail::key;
using T = SettingType;

// Each key is resolved at compile time; with nothing stored its row's default shows through, so
// FirstTime reads "000".
inline constexpr TextKey FirstTime = key<T::Text>("Options", "FirstTime");
inline constexpr BooleanKey Shadows = key<T::Boolean>("Options", "Shadows");
inline constexpr BooleanKey StrikeOut = key<T::Boolean>("Options", "StrikeOut");
inline constexpr BooleanKey FlyBy = key<T::Boolean>("Options", "FlyBy");
inline constexpr TextKey Category = key<T::Text>("Options", "Category");
inline constexpr BooleanKey Confirm = key<T::Boolean>("Options", "Confirm");
inline constexpr BooleanKey DragConfirm = key<T::Boolean>("Options", "DragConfirm");
inline constexpr BooleanKey DoneColor = key<T::Boolean>("Options", "DoneColor");
inline constexpr BooleanKey NotDoneColor = key<T::Boolean>("Options", "NotDoneColor");
inline constexpr BooleanKey HolidayColor = key<T::Boolean>("Options", "HolidayColor");
inline constexpr BooleanKey MonthColor = key<T::Boolean>("Options", "MonthColor");
inline constexpr BooleanKey AutoStart = key<T::Boolean>("Options", "AutoStart");
inline constexpr BooleanKey qPopup = key<T::Boolean>("Options", "qPopup");
inline constexpr BooleanKey qIcons = key<T::Boolean>("Options", "qIcons");
// Defaults are in 0x00BBGGRR form, red in the low byte.
inline constexpr ColourKey DoneColorFG = key<T::Colour>("Options", "DoneColorFG");
inline constexpr ColourKey DoneColorBG = key<T::Colour>("Options", "DoneColorBG");
inline constexpr ColourKey NotDoneColorFG = key<T::Colour>("Options", "NotDoneColorFG");
inline constexpr ColourKey NotDoneColorBG = key<T::Colour>("Options", "NotDoneColorBG");
inline constexpr ColourKey HolidayColorFG = key<T::Colour>("Options", "HolidayColorFG");
inline constexpr ColourKey HolidayColorBG = key<T::Colour>("Options", "HolidayColorBG");
inline constexpr ColourKey MonthColorBG = key<T::Colour>("Options", "MonthColorBG");
inline constexpr ColourKey HintColorBG = key<T::Colour>("Options", "HintColorBG");
inline constexpr ColourKey HintColorFG = key<T::Colour>("Options", "HintColorFG");
// Clamped to 0..120: a stored 500 reads as 120 and -3 as 0.
inline constexpr IntegerKey AlarmMin = key<T::Integer>("Options", "AlarmMin");
// ProgramFolderFile rule: read with the caller's fallback; the one-argument read asserts.
inline constexpr TextKey AlarmPath = key<T::Text>("Options", "AlarmPath");
inline constexpr BooleanKey PlayAlarm = key<T::Boolean>("Options", "PlayAlarm");
inline constexpr BooleanKey PlayAlarmSound = key<T::Boolean>("Options", "PlayAlarmSound");
inline constexpr BooleanKey SysSound = key<T::Boolean>("Options", "SysSound");
inline constexpr BooleanKey RepeatAlarm = key<T::Boolean>("Options", "RepeatAlarm");
inline constexpr BooleanKey Sunday = key<T::Boolean>("Options", "Sunday");
inline constexpr BooleanKey HourChime = key<T::Boolean>("Options", "HourChime");
inline constexpr BooleanKey HalfChime = key<T::Boolean>("Options", "HalfChime");
inline constexpr BooleanKey ExitF4 = key<T::Boolean>("Options", "ExitF4");
// Clamped to 8..50, so a stored 4 reads as 8.
inline constexpr IntegerKey RowHeight = key<T::Integer>("Options", "RowHeight");
// Resolves to the rows CalFontName to CalFontStrike; with nothing stored Settings reads "Ms Sans
// Serif" at 8 points, no style flags set.
inline constexpr FontKey CalFont = fontKey("CalFont");
inline constexpr FontKey GridFont = fontKey("GridFont");
inline constexpr FontKey TitleFont = fontKey("TitleFont");
// Clamped to 0..9, default 1.
inline constexpr IntegerKey SnoozeIndex = key<T::Integer>("Options", "SnoozeIndex");
// The default -1 lies inside the date range, so it reads back as -1, which versionReminder takes
// as no check yet.
inline constexpr DateKey Days = key<T::Date>("Options", "Days");
inline constexpr FontKey PrintFont = fontKey("PrintFont");
inline constexpr BooleanKey Animate = key<T::Boolean>("Options", "Animate");
inline constexpr DateKey ChartStart = key<T::Date>("Options", "ChartStart");
// Today rule: read with the caller's fallback, unlike ChartStart's fixed default.
inline constexpr DateKey ChartEnd = key<T::Date>("Options", "ChartEnd");

// Same name as Memorize's "Done", told apart only by section.
inline constexpr BooleanKey FilterDone = key<T::Boolean>("Filter", "Done");
inline constexpr BooleanKey FilterNotDone = key<T::Boolean>("Filter", "NotDone");

// Caller-rule rows: each read passes the fallback the caller works out.
inline constexpr IntegerKey MemPassTop = key<T::Integer>("MemPass", "Top");
inline constexpr IntegerKey MemPassLeft = key<T::Integer>("MemPass", "Left");
inline constexpr IntegerKey MemPassHeight = key<T::Integer>("MemPass", "Height");
inline constexpr IntegerKey MemPassWidth = key<T::Integer>("MemPass", "Width");
inline constexpr BooleanKey MemPassMaximized = key<T::Boolean>("MemPass", "Maximized");
// Range -1..32767 without clamping: a stored -5 reads as -1.
inline constexpr IntegerKey PwGridCol = key<T::Integer>("PwGrid", "Col"); // .at(0) to .at(5)
inline constexpr BooleanKey PasswordsPassphrase = key<T::Boolean>("Passwords", "Passphrase");

inline constexpr TextKey WebCalLastFile = key<T::Text>("WebCal", "LastFile");
inline constexpr TextKey WebCalLastFolder = key<T::Text>("WebCal", "LastFolder");
inline constexpr BooleanKey WebCalDetails = key<T::Boolean>("WebCal", "Details");
inline constexpr BooleanKey WebCalDateHome = key<T::Boolean>("WebCal", "DateHome");
inline constexpr BooleanKey WebCalWithinDay = key<T::Boolean>("WebCal", "WithinDay");
inline constexpr BooleanKey WebCalCategory = key<T::Boolean>("WebCal", "Category");
inline constexpr BooleanKey WebCalIncludeDone = key<T::Boolean>("WebCal", "IncludeDone");
inline constexpr BooleanKey WebCalIncludeAlarm = key<T::Boolean>("WebCal", "IncludeAlarm");
// Range 0..1 without clamping: a stored 2 reads as 0.
inline constexpr IntegerKey WebCalQtruncate = key<T::Integer>("WebCal", "Qtruncate");
// Clamped to 0..500: a stored 900 reads as 500.
inline constexpr IntegerKey WebCalTrunc = key<T::Integer>("WebCal", "Trunc");
// Font-size range 1..144 without clamping, default 9.
inline constexpr IntegerKey WebCalFontSize = key<T::Integer>("WebCal", "FontSize");
inline constexpr TextKey WebCalFontname = key<T::Text>("WebCal", "Fontname");
inline constexpr ColourKey WebCalBackColor = key<T::Colour>("WebCal", "BackColor");
// Defaults to kMakerWebSite.
inline constexpr TextKey WebCalHomePage = key<T::Text>("WebCal", "HomePage");
inline constexpr TextKey WebCalHomeDesc = key<T::Text>("WebCal", "HomeDesc");

// Numbered 1 to 10: keys::Daily.at(n).
inline constexpr BooleanKey Daily = key<T::Boolean>("DailyOptions", "Daily");
// Used with at(1) to at(10) like Daily; slot 0, the default, lies outside and trips the assert on
// reading.
inline constexpr TextKey DailyTime = key<T::Text>("DailyOptions", "Time");
inline constexpr TextKey DailyEdit = key<T::Text>("DailyOptions", "Edit");
inline constexpr TextKey DailySound = key<T::Text>("DailyOptions", "Sound");
// Each slot's weekday flags default to true, so an unset slot counts for every day.
inline constexpr BooleanKey DailySun = key<T::Boolean>("DailyOptions", "Sun");
inline constexpr BooleanKey DailyMon = key<T::Boolean>("DailyOptions", "Mon");
inline constexpr BooleanKey DailyTue = key<T::Boolean>("DailyOptions", "Tue");
inline constexpr BooleanKey DailyWed = key<T::Boolean>("DailyOptions", "Wed");
inline constexpr BooleanKey DailyThu = key<T::Boolean>("DailyOptions", "Thu");
inline constexpr BooleanKey DailyFri = key<T::Boolean>("DailyOptions", "Fri");
inline constexpr BooleanKey DailySat = key<T::Boolean>("DailyOptions", "Sat");

// Range -32768..32767 without clamping: a stored 40000 reads as 100.
inline constexpr IntegerKey FilterTop = key<T::Integer>("", "FilterTop");
inline constexpr IntegerKey FilterLeft = key<T::Integer>("", "FilterLeft");
inline constexpr IntegerKey FilterWidth = key<T::Integer>("", "FilterWidth");
inline constexpr IntegerKey FilterHeight = key<T::Integer>("", "FilterHeight");
inline constexpr IntegerKey AbbrevLeft = key<T::Integer>("", "AbbrevLeft");
inline constexpr IntegerKey AbbrevTop = key<T::Integer>("", "AbbrevTop");
inline constexpr IntegerKey AbbrevHeight = key<T::Integer>("", "AbbrevHeight");
inline constexpr IntegerKey AbbrevWidth = key<T::Integer>("", "AbbrevWidth");
// Section "" is the settings key itself.
inline constexpr IntegerKey YearHeight = key<T::Integer>("", "YearHeight");
inline constexpr IntegerKey YearWidth = key<T::Integer>("", "YearWidth");
inline constexpr IntegerKey YearTop = key<T::Integer>("", "YearTop");
inline constexpr IntegerKey YearLeft = key<T::Integer>("", "YearLeft");

} // namespace keys

} // namespace orvella
