#pragma once

#include "app/MainParts.h"
#include "app/TfrmMain.h"
#include "data/AudioBackend.h"
#include "data/Clock.h"
#include "data/FormatSettings.h"
#include "data/SettingsStore.h"
#include "organise/TfrmFilter.h"
#include "safety/TfrmPasswords.h"
#include "settings/OptionValues.h"
#include "settings/SoundPlayer.h"
#include "settings/TfrmOptions.h"

#include <QPointer>

#include <memory>
#include <string>

namespace orvella::test {

// The parts the program hands to its main window, built as the program builds them: the live
// options, the sound player over `audio` (one that only records when null), and the filter, options and
// password dialogs. A window built with them takes the dialogs as its own; dialogs no window
// took end with this object. It must outlive the window, whose alarms use the player.
class MainWindowParts {
public:
    MainWindowParts(const std::string& dataFolder, Settings& settings, const FormatSettings& formats,
                    const Clock& clock, AudioBackend* audio = nullptr);
    ~MainWindowParts();
    MainWindowParts(const MainWindowParts&) = delete;
    MainWindowParts& operator=(const MainWindowParts&) = delete;

    MainParts parts() const { return {*filter_, *options_, *passwords_, *player_}; }
    // The main window over these parts, not yet shown.
    std::unique_ptr<TfrmMain> newMainWindow(const TfrmMain::Environment& env) const;

    // The live option values every part reads; a test may set them.
    OptionValues& values() { return values_; }
    TfrmFilter& filter() const { return *filter_; }
    TfrmOptions& options() const { return *options_; }
    TfrmPasswords& passwords() const { return *passwords_; }
    SoundPlayer& player() const { return *player_; }

private:
    std::unique_ptr<AudioBackend> silence_;
    OptionValues values_;
    std::unique_ptr<SoundPlayer> player_;
    QPointer<TfrmFilter> filter_;
    QPointer<TfrmOptions> options_;
    QPointer<TfrmPasswords> passwords_;
};

} // namespace orvella::test
