#pragma once

#include "data/OptionTypes.h"
#include "data/SettingsStore.h"

#include <array>
#include <string>

namespace orvella {

// The live values of the "Options" section that the options dialog holds: the dialog keeps
// them in step with its controls, and every other part of the program reads them there.
struct OptionValues {
    // Screen appearance.
    bool shadows = false;          // "Shadows"
    bool strikeOut = false;        // "StrikeOut"
    bool flyBy = false;            // "FlyBy"
    bool doneColor = false;        // "DoneColor": colour dates with done tasks
    bool notDoneColor = false;     // "NotDoneColor"
    bool holidayColor = false;     // "HolidayColor"
    bool monthColor = false;       // "MonthColor": colour the current month's calendar
    ColourPair done;               // "DoneColorFG", "DoneColorBG"
    ColourPair notDone;            // "NotDoneColorFG", "NotDoneColorBG"
    ColourPair holiday;            // "HolidayColorFG", "HolidayColorBG"
    Colour monthBackground = 0;    // "MonthColorBG"
    ColourPair hint;               // "HintColorFG", "HintColorBG"
    bool weekStartsSunday = false; // "Sunday"; false: Monday
    FontSpec calendarFont;         // "CalFont..."
    FontSpec gridFont;             // "GridFont..."
    FontSpec titleFont;            // "TitleFont..."
    int rowHeight = 0;             // "RowHeight", 8 to 50

    // Alarms and chimes.
    bool playAlarm = false;      // "PlayAlarm": alarms enabled
    int alarmMinutes = 0;        // "AlarmMin", 0 to 120 minutes ahead
    bool playAlarmSound = false; // "PlayAlarmSound": play the sound file
    bool systemSound = false;    // "SysSound": the system sound instead
    std::string alarmPath;       // "AlarmPath"
    bool repeatAlarm = false;    // "RepeatAlarm"
    bool hourChime = false;      // "HourChime"
    bool halfChime = false;      // "HalfChime"

    // Miscellaneous.
    std::string category;      // "Category" given to new tasks
    bool confirm = false;      // "Confirm" before deleting tasks and holidays
    bool dragConfirm = false;  // "DragConfirm"
    bool autoStart = false;    // "AutoStart": start in the tray
    bool startupEntry = false; // the start-up entry exists (box "placed in system tray on reboot")
    bool popup = false;        // "qPopup"
    bool exitOnClose = false;  // "ExitF4"; false: the close button minimises
    bool iconDay = false;      // "qIcons"

    bool operator==(const OptionValues&) const = default;

    // Reads every value from the store. The start-up box is ticked when the entry exists,
    // and in any case until the options are saved once ("FirstTime" still "000"). When both
    // alarm-sound choices read true the system sound wins.
    static OptionValues read(const Settings& settings, const std::string& programFolder,
                             bool startupEntryExists);

    // Writes "FirstTime" as "first", then every value. False when that first write failed;
    // the other values are written all the same.
    bool save(Settings& settings) const;
};

// The options bound to one control each, with the settings key they are stored under, the
// member of OptionValues that holds them and the object name of the options dialog's control
// that shows them. OptionValues reads and writes them from these tables, the options dialog
// shows and takes them from the same tables, so such an option is written down once here.
struct BooleanOption {
    BooleanKey key;
    bool OptionValues::*member;
    // A check box, or a radio button when `opposite` names the radio button of the other
    // choice.
    const char* control;
    const char* opposite = nullptr;
};
struct IntegerOption {
    IntegerKey key;
    int OptionValues::*member;
    const char* control; // a spin box
};
struct ColourOption {
    ColourKey text;
    ColourKey background;
    ColourPair OptionValues::*member;
    const char* control; // a colour panel
};
struct FontOption {
    FontKey key;
    FontSpec OptionValues::*member;
    const char* control; // the widget whose font it is
};
struct BackgroundOption {
    ColourKey key;
    Colour OptionValues::*member;
    const char* control; // a colour panel, of which only the background counts
};
struct TextOption {
    TextKey key;
    std::string OptionValues::*member;
    const char* control; // a line edit, or an editable combo box
};

inline constexpr std::array kBooleanOptions{
    BooleanOption{keys::Shadows, &OptionValues::shadows, "cbShadow"},
    BooleanOption{keys::Confirm, &OptionValues::confirm, "cbConfirm"},
    BooleanOption{keys::DragConfirm, &OptionValues::dragConfirm, "cbDragConfirm"},
    BooleanOption{keys::DoneColor, &OptionValues::doneColor, "cbColorDone"},
    BooleanOption{keys::NotDoneColor, &OptionValues::notDoneColor, "cbColorNotDone"},
    BooleanOption{keys::HolidayColor, &OptionValues::holidayColor, "cbHoliday"},
    BooleanOption{keys::MonthColor, &OptionValues::monthColor, "cbCurrentMonth"},
    BooleanOption{keys::AutoStart, &OptionValues::autoStart, "cbStartInTray"},
    BooleanOption{keys::qPopup, &OptionValues::popup, "cbPopup"},
    BooleanOption{keys::qIcons, &OptionValues::iconDay, "cbIconDay"},
    BooleanOption{keys::StrikeOut, &OptionValues::strikeOut, "cbStrikeout"},
    BooleanOption{keys::FlyBy, &OptionValues::flyBy, "cbFlyBy"},
    BooleanOption{keys::PlayAlarm, &OptionValues::playAlarm, "cbAlarm"},
    // The two alarm-sound choices are one radio pair stored as two values.
    BooleanOption{keys::PlayAlarmSound, &OptionValues::playAlarmSound, "rbPlayAlarmSound", ""},
    BooleanOption{keys::RepeatAlarm, &OptionValues::repeatAlarm, "cbRepeat"},
    BooleanOption{keys::SysSound, &OptionValues::systemSound, "rbSystemSound", ""},
    BooleanOption{keys::Sunday, &OptionValues::weekStartsSunday, "rbSun", "rbMon"},
    BooleanOption{keys::HourChime, &OptionValues::hourChime, "cbHourChime"},
    BooleanOption{keys::HalfChime, &OptionValues::halfChime, "cbHalfChime"},
    BooleanOption{keys::ExitF4, &OptionValues::exitOnClose, "rbExit", "rbMinimize"},
};

inline constexpr std::array kIntegerOptions{
    IntegerOption{keys::AlarmMin, &OptionValues::alarmMinutes, "edMin"},
    IntegerOption{keys::RowHeight, &OptionValues::rowHeight, "edRowHeight"},
};

inline constexpr std::array kColourOptions{
    ColourOption{keys::DoneColorFG, keys::DoneColorBG, &OptionValues::done, "pnlDone"},
    ColourOption{keys::NotDoneColorFG, keys::NotDoneColorBG, &OptionValues::notDone, "pnlNotDone"},
    ColourOption{keys::HolidayColorFG, keys::HolidayColorBG, &OptionValues::holiday, "pnlHoliday"},
    ColourOption{keys::HintColorFG, keys::HintColorBG, &OptionValues::hint, "pnlHint"},
};

// The month background is a colour of its own, shown as the background of pnlMonth.
inline constexpr std::array kBackgroundOptions{
    BackgroundOption{keys::MonthColorBG, &OptionValues::monthBackground, "pnlMonth"},
};

// A text whose stored default names a file of the program folder reads as that file's path.
inline constexpr std::array kTextOptions{
    TextOption{keys::Category, &OptionValues::category, "cbCategory"},
    TextOption{keys::AlarmPath, &OptionValues::alarmPath, "edPath"},
};

inline constexpr std::array kFontOptions{
    FontOption{keys::CalFont, &OptionValues::calendarFont, "btCalFont"},
    FontOption{keys::GridFont, &OptionValues::gridFont, "btGridFont"},
    FontOption{keys::TitleFont, &OptionValues::titleFont, "lblTitle"},
};

} // namespace orvella
