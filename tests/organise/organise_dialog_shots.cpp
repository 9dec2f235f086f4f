// Grabs the holiday and abbreviation dialogs, as a new user meets them, to PNG files:
//   organise_dialog_shots <output folder>
// It runs offscreen on its own; the data files live in a temporary folder.
#include "data/DateTime.h"
#include "data/FormatSettings.h"
#include "data/SettingsStore.h"
#include "organise/Abbreviations.h"
#include "organise/HolidayEntry.h"
#include "organise/HolidayImport.h"
#include "organise/HolidayRules.h"
#include "organise/TfrmAbbreviation.h"
#include "organise/TfrmEditAbbreviation.h"
#include "organise/TfrmEditHoliday.h"
#include "organise/TfrmHoliday.h"
#include "organise/TfrmImport.h"
#include "tests/support/TempFolder.h"

#include <QApplication>
#include <QListWidget>
#include <QPixmap>
#include <QScreen>

#include <iostream>

namespace {

using namespace orvella;

// Pending events are processed after show so that the form is handled before grab renders it. The
// path and size are printed for the caller, and the form is hidden again so the next shot starts
// from the same state.
void shoot(QWidget& form, const QString& folder, const char* name) {
    form.show();
    QApplication::processEvents();
    const QString path = folder + QLatin1Char('/') + QString::fromLatin1(name) + QStringLiteral(".png");
    form.grab().save(path);
    std::cout << path.toStdString() << " " << form.width() << "x" << form.height() << "\n";
    form.hide();
}

} // namespace

int main(int argc, char** argv) {
    // The platform has to be set before QApplication is built, since the platform plugin is chosen
    // at construction. An offscreen screen of fixed size makes the shots independent of any
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen:size=1280x800");
    QApplication app(argc, argv);
    // A missing output folder exits with code 2 before any dialog is built.
    if (argc < 2) {
        std::cerr << "usage: organise_dialog_shots <output folder>\n";
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    test::TempFolder data;
    const FormatSettings en = FormatSettings::enUS();
    // A fixed clock, half a day past midnight, makes the "today" the dialogs show the same on
    // every run.
    const FixedClock clock(encodeDate(2026, 12, 12) + 0.5);

    Table holidays = newHolidayTable();
    // The holidays go through the import path and are saved into the temporary folder, so the
    // holiday dialog opened on that folder has entries to list.
    importHolidays(holidays,
                   {{"Jan01", "New Year's Day"},
                    {"52May", "Memorial Day (Observed)"},
                    {"Jul04", "Independence Day"},
                    {"45Nov", "Thanksgiving"},
                    {"Dec25", "Christmas"},
                    {"20260405", "Easter Sunday"}},
                   en);
    saveHolidayFile(holidays, data.path());

    TfrmHoliday holiday(data.path(), en, clock, true);
    shoot(holiday, out, "holidays");

    // One edit form serves three shots. Each change to e builds on the last, so the specific entry
    // keeps month 11 and the name from the floating one, and only its kind and day change.
    TfrmEditHoliday oneTime(en);
    HolidayEntry e = newHolidayEntry(clock.today());
    e.name = "Easter Sunday";
    oneTime.setEntry(e);
    shoot(oneTime, out, "edit-holiday-one-time");
    e.type = HolidayEntry::Type::Annual;
    e.kind = HolidayEntry::Kind::Floating;
    e.month = 11;
    e.occurrence = 4;
    e.weekday = 5;
    e.name = "Thanksgiving";
    oneTime.setEntry(e);
    shoot(oneTime, out, "edit-holiday-floating");
    e.kind = HolidayEntry::Kind::Specific;
    e.day = 25;
    oneTime.setEntry(e);
    shoot(oneTime, out, "edit-holiday-specific");

    // FormShow is called by hand to fill the lists before a country row is picked and two holiday
    // items are selected.
    TfrmImport import(data.path(), en, 2026);
    import.FormShow();
    import.lbCountries->setCurrentRow(22);
    import.lbHolidays->item(12)->setSelected(true);
    import.lbHolidays->item(21)->setSelected(true);
    shoot(import, out, "import");

    // Row 1 is written without appending, but the second entry's row is appended first.
    Table abbreviations = newAbbreviationTable();
    abbreviations.setCell(AbbrevCol::Code, 1, "ty");
    abbreviations.setCell(AbbrevCol::Text, 1, "thank you");
    abbreviations.appendRow();
    abbreviations.setCell(AbbrevCol::Code, 2, "mtg");
    abbreviations.setCell(AbbrevCol::Text, 2, "meeting with the project team in room 4");
    saveAbbreviationFile(abbreviations, data.path());
    // Settings are kept in memory, so taking the shots neither reads nor changes stored settings.
    MemorySettingsBackend backend;
    Settings settings(backend);
    TfrmAbbreviation abbreviation(data.path(), settings, true);
    shoot(abbreviation, out, "abbreviations");
    TfrmEditAbbreviation editAbbreviation;
    editAbbreviation.setValues("mtg", "meeting with the project team in room 4");
    shoot(editAbbreviation, out, "edit-abbreviation");
    return 0;
}
