#pragma once

#include "data/Clock.h"
#include "data/FormatSettings.h"
#include "data/SettingsStore.h"
#include "data/Table.h"
#include "data/TaskStore.h"
#include "output/WebCalOptions.h"

#include <QDialog>

#include <functional>
#include <string>

class QCheckBox;
class QFontComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace orvella {

// "Publish Monthly Calendar as Web Page": the month of the main window's selected date as
// one page, or its year as twelve pages and an index page. The choices are read from the
// "WebCal" settings at creation and saved at close while the file box is not empty.
class TfrmWebCal : public QDialog {
    Q_OBJECT

public:
    // Opens the written page with the system's handler; false when that failed.
    using Launcher = std::function<bool(const std::string& path)>;

    TfrmWebCal(Settings& settings, const Table& store, const TaskVisibility& filter, const Table& holidays,
               const FormatSettings& formats, const Clock& clock, int monthDate, bool weekStartsSunday,
               QWidget* parent = nullptr);

    void setLauncher(Launcher launcher) { launcher_ = std::move(launcher); }
    // The choices as the controls hold them.
    WebCalOptions options() const;

    // Publishes as chosen; false when a check failed or the user stopped it.
    bool publish();
    void btPublishClick();
    void btLaunchClick();
    void btFileClick();
    void btFolderClick();
    void colourPanelClick();

    QLabel* lblTitle;
    QRadioButton* rbMonth;
    QRadioButton* rbYear;
    QWidget* pnlFile;
    QLineEdit* edFile;
    QToolButton* btFile;
    QWidget* pnlFolder;
    QLineEdit* edFolder;
    QToolButton* btFolder;
    QTabWidget* pcOptions;
    QCheckBox* cbDetails;
    QCheckBox* cbIncludeDone;
    QCheckBox* cbIncludeAlarm;
    QCheckBox* cbDateGen;
    QCheckBox* cbWithinDay;
    QGroupBox* rgTrunc;
    QRadioButton* rbEntire;
    QRadioButton* rbTruncate;
    QWidget* pnlTrunc;
    QSpinBox* edTrunc;
    QCheckBox* cbCat;
    QFontComboBox* cbFont;
    QSpinBox* edSize;
    QLabel* lblSample;
    QLabel* pnlColor1;
    QLabel* pnlColor2;
    QLabel* pnlColor3;
    QLabel* pnlColor4;
    QLineEdit* edHomePage;
    QLineEdit* edHomeDesc;
    QPushButton* btPublish;
    QPushButton* btLaunch;
    QPushButton* btClose;

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateVisibility();
    void updateTitle();
    void updateSample();
    void updateColours();

    Settings& settings_;
    const Table& store_;
    const TaskVisibility& filter_;
    const Table& holidays_;
    const FormatSettings& formats_;
    const Clock& clock_;
    int monthDate_;
    bool weekStartsSunday_;
    Colour backColour_ = 0;
    // The face chosen, kept as stored while the list shows a stand-in for a face not installed.
    std::string fontName_;
    Launcher launcher_;
};

} // namespace orvella
