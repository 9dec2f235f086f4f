#pragma once

#include "data/Clock.h"
#include "data/DateFormat.h"
#include "data/DateTime.h"
#include "data/FormatSettings.h"
#include "data/SettingsStore.h"
#include "data/TaskStore.h"
#include "output/TaskOutput.h"
#include "output/TfrmPrint.h"
#include "settings/OptionValues.h"
#include "tests/support/Controls.h"
#include "tests/support/HideDoneAndHidden.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TempFolder.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvella::test {

// The scripted dialogs, also logging what each save dialog was opened with.
class RecordingDialogs : public ScriptedDialogs {
public:
    struct Save {
        QString caption, name, filter;
    };
    std::vector<Save> saves;

    QString saveFileName(QWidget* parent, const QString& caption, const QString& name,
                         const QString& filter) override {
        saves.push_back({caption, name, filter});
        return ScriptedDialogs::saveFileName(parent, caption, name, filter);
    }
};

using Rows = std::vector<std::vector<std::string>>;

// The first empty data row, or a new one.
inline int firstFreeRowOf(Table& table) {
    for (int r = 1; r < table.rowCount(); ++r)
        if (table.isRowEmpty(r))
            return r;
    return table.appendRow();
}

// The table with the rows filled in from its first empty row on.
inline Table tableWith(Table table, const Rows& rows) {
    for (const auto& row : rows) {
        const int r = firstFreeRowOf(table);
        for (std::size_t c = 0; c < row.size(); ++c)
            table.setCell(static_cast<int>(c), r, row[c]);
    }
    return table;
}

// The printing and export commands over a window, with settings in memory, en-US formats
// and a clock standing at 12 May 2026, 14:30.
class OutputFixture : public ::testing::Test {
protected:
    // The formats as the program has them after start-up: no seconds in the long time.
    OutputFixture() : settings(backend), clock(encodeDate(2026, 5, 12) + encodeTime(14, 30)) {
        fix2000(formats);
        options.strikeOut = false;
        output.setOptions(&options);
    }

    // The range dialog's answer: the given range, then OK.
    void answerRange(const PrintRange& range, const char* button = "btOK") {
        dialogs.answerModal([range, button](QDialog& d) {
            auto& form = dynamic_cast<TfrmPrint&>(d);
            form.setRange(range);
            child<QPushButton>(form, button).click();
            return form.result();
        });
    }
    // The print dialog's answer: "Print to File (PDF)" into `path`.
    void answerPrintToPdf(const std::string& path) {
        dialogs.answerModal([path](QDialog& d) {
            QPrinter* printer = dynamic_cast<QPrintDialog&>(d).printer();
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(QString::fromStdString(path));
            return static_cast<int>(QDialog::Accepted);
        });
    }
    void cancelNextModal() {
        dialogs.answerModal([](QDialog&) { return static_cast<int>(QDialog::Rejected); });
    }

    TempFolder folder;
    RecordingDialogs dialogs;
    ScriptedPrompter prompter;
    MemorySettingsBackend backend;
    Settings settings;
    FixedClock clock;
    FormatSettings formats = FormatSettings::enUS();
    OptionValues options;
    QWidget window;
    TaskOutput output{settings, formats, clock, &window};
};

} // namespace orvella::test
