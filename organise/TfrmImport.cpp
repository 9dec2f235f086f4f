/*
 * Shows a list of countries and, for the chosen country, its holidays computed for currentYear_;
 * the holidays the user selects are added to holiday.grd. FormShow must run before the dialog is
 * shown: it picks the first country and loads the current file into holidays_. OK merges the
 * selected entries into holidays_ with importHolidays and writes the file back. entries_ keeps the
 * computed entries at the same indexes as the rows of lbHolidays.
 */
#include "organise/TfrmImport.h"

#include "data/GridFile.h"
#include "data/Prompter.h"
#include "organise/HolidayRules.h"
#include "organise/HolidayTable.h"
#include "organise/TabColumnDelegate.h"
#include "platform/QtText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace orvella {

namespace {

template <typename W>
W* named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

TfrmImport::TfrmImport(std::string dataFolder, const FormatSettings& formats, int currentYear,
                       QWidget* parent)
    : QDialog(parent), dataFolder_(std::move(dataFolder)), formats_(formats), currentYear_(currentYear),
      holidays_(newHolidayTable()) {
    setObjectName(QStringLiteral("frmImport"));
    setWindowTitle(QStringLiteral("Import International Holidays"));

    lbCountries = named(new QListWidget(this), "lbCountries");
    for (const char* country : holidayCountryNames())
        lbCountries->addItem(QString::fromUtf8(country));
    lbHolidays = named(new QListWidget(this), "lbHolidays");
    // Each click toggles a holiday in or out of the selection, with no modifier key needed.
    lbHolidays->setSelectionMode(QAbstractItemView::MultiSelection);
    // The descriptions in a column as wide as the longest of them ("4th Thu in Nov").
    const QFontMetrics fm(lbHolidays->font());
    // The tab column is the width of a sample description plus two average characters of gap.
    const int column = fm.horizontalAdvance(QStringLiteral("Last Wed in Sep")) + fm.averageCharWidth() * 2;
    lbHolidays->setItemDelegate(new TabColumnDelegate({column}, lbHolidays));

    auto* lblCountries = named(new QLabel(QStringLiteral("Country"), this), "lblCountries");
    lblCountries->setBuddy(lbCountries);
    auto* lblHolidays =
        named(new QLabel(QStringLiteral("Holidays - click on the holidays to import"), this), "lblHolidays");
    lblHolidays->setBuddy(lbHolidays);

    btOK = named(new QPushButton(QStringLiteral("OK"), this), "btOK");
    btOK->setDefault(true);
    btClose = named(new QPushButton(QStringLiteral("Close"), this), "btClose");
    btClose->setAutoDefault(false);

    auto* left = new QVBoxLayout;
    left->addWidget(lblCountries);
    left->addWidget(lbCountries, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(lblHolidays);
    right->addWidget(lbHolidays, 1);
    auto* lists = new QHBoxLayout;
    lists->addLayout(left, 2);
    // The holidays side gets five parts of the width for every two the countries get.
    lists->addLayout(right, 5);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btOK);
    buttons->addWidget(btClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);
    lbCountries->setMinimumWidth(fm.horizontalAdvance(QStringLiteral("CHRISTIAN LUNAR")) +
                                 fm.averageCharWidth() * 6);
    lbHolidays->setMinimumWidth(column +
                                fm.horizontalAdvance(QStringLiteral("Commemoration of the Founding of the")));
    resize(sizeHint().width(), fm.height() * 28);

    connect(lbCountries, &QListWidget::currentRowChanged, this, &TfrmImport::lbCountriesClick);
    connect(btOK, &QPushButton::clicked, this, &TfrmImport::btOKClick);
    connect(btClose, &QPushButton::clicked, this, &TfrmImport::btCloseClick);
}

void TfrmImport::FormShow() {
    {
        // The blocker keeps setCurrentRow from firing lbCountriesClick; the single explicit call
        // below fills the holidays.
        const QSignalBlocker block(lbCountries);
        lbCountries->setCurrentRow(0);
    }
    lbCountriesClick();
    try {
        holidays_ = loadHolidayFile(dataFolder_);
    } catch (const GridFileError& e) {
        errorBox(e.what());
        // A file that fails to load shows its error and is replaced by an empty new table, which
        // the import then builds on.
        holidays_ = newHolidayTable();
    }
}

void TfrmImport::lbCountriesClick() {
    // currentRow is -1 when no country is current, and the first country is used then.
    entries_ = countryHolidays(std::max(0, lbCountries->currentRow()), currentYear_);
    lbHolidays->clear();
    for (const ImportEntry& e : entries_)
        lbHolidays->addItem(toQt(importLine(e, formats_)));
}

void TfrmImport::btOKClick() {
    std::vector<ImportEntry> selected;
    // Both bounds keep the index valid for entries_ and for the list alike.
    for (int i = 0; i < lbHolidays->count() && i < static_cast<int>(entries_.size()); ++i)
        if (lbHolidays->item(i)->isSelected())
            selected.push_back(entries_[static_cast<std::size_t>(i)]);
    if (selected.empty()) {
        errorBox("Nothing selected!  Click on holiday(s) above to select.");
        return;
    }
    importHolidays(holidays_, selected, formats_);
    try {
        saveHolidayFile(holidays_, dataFolder_);
    } catch (const GridFileError& e) {
        errorBox(e.what());
        // A failed write shows its error and leaves the dialog open.
        return;
    }
    accept();
}

void TfrmImport::btCloseClick() {
    reject();
}

} // namespace orvella
