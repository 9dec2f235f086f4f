// The main window's organising commands: holidays, abbreviations and the password list.
#include "app/CalendarPanel.h"
#include "app/TfrmMain.h"

#include "data/GridFile.h"
#include "data/Prompter.h"
#include "organise/HolidayRules.h"
#include "organise/TfrmAbbreviation.h"
#include "organise/TfrmHoliday.h"
#include "organise/TpopMemo.h"
#include "output/TaskOutput.h"
#include "platform/QtDates.h"
#include "safety/TfrmPasswords.h"

#include <QAction>
#include <QMenu>
#include <QStyle>
#include <QToolBar>

namespace orvella {

namespace {

// The action is owned by its parent object, not by a menu. Captions are read as UTF-8 and names as
// Latin-1.
QAction* organiseAction(QObject* parent, const char* caption, const char* name) {
    auto* action = new QAction(QString::fromUtf8(caption), parent);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

} // namespace

void TfrmMain::buildOrganiseCommands() {
    QMenu* file = findChild<QMenu*>(QStringLiteral("File1"));
    Holidays1 = organiseAction(this, "Holidays", "Holidays1");
    Holidays1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    connect(Holidays1, &QAction::triggered, this, &TfrmMain::Holidays1Click);
    Abbreviations1 = organiseAction(this, "Abbreviations", "Abbreviations1");
    connect(Abbreviations1, &QAction::triggered, this, &TfrmMain::Abbreviations1Click);
    if (file) {
        // Both actions land just above Hide1 in the order inserted. If Hide1 is null, insertAction
        // appends them.
        file->insertAction(Hide1, Holidays1);
        file->insertAction(Hide1, Abbreviations1);
    }
    tbHolidays = ToolBar1->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon),
                                     QStringLiteral("Holidays"), this, &TfrmMain::Holidays1Click);
    tbHolidays->setObjectName(QStringLiteral("tbHolidays"));
    tbHolidays->setToolTip(QStringLiteral("Holidays"));
}

// --- holidays ----------------------------------------------------------------------------

void TfrmMain::loadHolidays() {
    // If the holiday file can't be read, the error is shown and an empty new table is used. The
    // lookup is cleared either way, so isHoliday rebuilds it from the new table.
    try {
        gridHoliday = loadHolidayFile(env_.dataFolder);
    } catch (const GridFileError& e) {
        errorBox(e.what());
        gridHoliday = newHolidayTable();
    }
    holidayLookup_ = {};
}

void TfrmMain::Holidays1Click() {
    TfrmHoliday::PrintList printList;
    if (output_)
        printList = [this](const Table& shown) { output_->printHolidays(shown); };
    showHolidays(this, env_.dataFolder, env_.formats, env_.clock, options_->confirm, std::move(printList));
    // The dialog may have changed the holiday file, so it is reloaded and all four calendars and
    // the labels are repainted. A print command is offered only when output_ exists.
    loadHolidays();
    for (int i = 0; i < 4; ++i)
        pnlCalendars->calendar(i)->grid()->repaintCells();
    UpdateLabels(pnlCalendars->current());
}

bool TfrmMain::isHoliday(int date) const {
    // The lookup covers the four months shown from the first calendar and is rebuilt on a miss. A
    // date still outside those months is answered by a direct name search of the table.
    if (!holidayLookup_.covers(date)) {
        // The four months shown, worked out once for all their cells.
        const QDate first = pnlCalendars->calendar(0)->date();
        const QDate shown = first.isValid() ? first : dateOfSerial(date);
        holidayLookup_ = HolidayLookup(gridHoliday, shown.year(), shown.month(), 4, env_.formats);
        if (!holidayLookup_.covers(date))
            return !holidayName(gridHoliday, date, env_.formats).empty();
    }
    return holidayLookup_.isHoliday(date);
}

std::string TfrmMain::dayHolidayName(int date) const {
    // This never rebuilds the lookup; it falls back to a direct name search instead.
    if (holidayLookup_.covers(date))
        return holidayLookup_.name(date);
    return holidayName(gridHoliday, date, env_.formats);
}

// --- abbreviations -----------------------------------------------------------------------

void TfrmMain::Abbreviations1Click() {
    showAbbreviations(this, env_.dataFolder, env_.settings, options_->confirm);
    // The editor reloads its abbreviations so the edits made in the dialog take effect at once.
    memWhat->reloadAbbreviations();
}

// --- the password list ---------------------------------------------------------------------

void TfrmMain::buildPasswordCommands() {
    Passwordlist1 = organiseAction(this, "Password List", "Passwordlist1");
    connect(Passwordlist1, &QAction::triggered, this, &TfrmMain::Passwordlist1Click);
    if (QMenu* file = findChild<QMenu*>(QStringLiteral("File1")))
        file->insertAction(Hide1, Passwordlist1);
    // In the tray menu before its first separator.
    Passwordlist2 = organiseAction(this, "Password list", "Passwordlist2");
    connect(Passwordlist2, &QAction::triggered, this, &TfrmMain::Passwordlist1Click);
    // Both password actions call the same handler. If the tray menu has no separator, before stays
    // null and the item is appended.
    QAction* before = nullptr;
    for (QAction* a : popTray->actions())
        if (a->isSeparator()) {
            before = a;
            break;
        }
    popTray->insertAction(before, Passwordlist2);
}

void TfrmMain::Passwordlist1Click() {
    frmPasswords_->showModal();
}

} // namespace orvella
