// The main window's data-safety commands: archive, restore and clear.
#include "app/TfrmMain.h"

#include "output/TaskOutput.h"
#include "safety/ArchiveCommands.h"

#include <QAction>
#include <QMenu>
#include <QStyle>
#include <QToolBar>

namespace orvella {

void TfrmMain::buildArchiveCommands() {
    // They follow the File menu's other commands, just above Hide.
    QMenu* file = findChild<QMenu*>(QStringLiteral("File1"));
    auto item = [this, file](const char* caption, const char* name, void (TfrmMain::*handler)()) {
        auto* action = new QAction(QString::fromLatin1(caption), this);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, handler);
        file->insertAction(Hide1, action);
        return action;
    };
    file->insertSeparator(Hide1);
    Archive1 = item("Archive current data", "Archive1", &TfrmMain::Archive1Click);
    Restore1 = item("Restore old data", "Restore1", &TfrmMain::Restore1Click);
    ClearAll1 = item("Clear all data", "ClearAll1", &TfrmMain::ClearAll1Click);
    file->insertSeparator(Hide1);
    tbArchive = ToolBar1->addAction(style()->standardIcon(QStyle::SP_DriveHDIcon), QStringLiteral("Archive"),
                                    this, &TfrmMain::Archive1Click);
    tbArchive->setObjectName(QStringLiteral("tbArchive"));
    tbArchive->setToolTip(QStringLiteral("Archive"));
}

ArchiveCommands& TfrmMain::archiveCommands() {
    // Made at the first use, when the range dialog of the output commands exists; it keeps the
    // archive names chosen for the rest of the run.
    if (!archive_)
        archive_ = std::make_unique<ArchiveCommands>(env_.dataFolder, *book_, *output_, this);
    return *archive_;
}

void TfrmMain::Archive1Click() {
    archiveCommands().Archive1Click();
}

void TfrmMain::Restore1Click() {
    filteredBook(); // the restored day shows what the filter lets through
    RestoreResult restored = archiveCommands().Restore1Click();
    if (restored.holidaysReplaced)
        loadHolidays();
    if (restored.abbreviationsReplaced)
        memWhat->reloadAbbreviations();
    if (!restored.tasksReplaced)
        return;
    // A save that failed has been said already.
    restored.change.error.clear();
    showChange(restored.change);
}

void TfrmMain::ClearAll1Click() {
    filteredBook(); // the day read back after the clear shows what the filter lets through
    std::optional<BookChange> cleared = archiveCommands().ClearAll1Click(taskFilter());
    if (!cleared)
        return;
    cleared->error.clear(); // said already
    showChange(*cleared);
}

} // namespace orvella
