/*
 * Builds the live options, the sound player and the filter, options and password dialogs a main
 * window takes, in the order each needs the last, and on destruction deletes only the dialogs no
 * window has adopted. A window gets all of them at once through parts().
 */
#include "tests/support/MainWindowParts.h"

#include "tests/settings/FakeAudio.h"

namespace orvella::test {

MainWindowParts::MainWindowParts(const std::string& dataFolder, Settings& settings,
                                 const FormatSettings& formats, const Clock& clock, AudioBackend* audio) {
    // With no backend given, a FakeAudio owned here stands in; silence_ is declared before
    // player_, so it is destroyed after the player built over it.
    if (!audio) {
        silence_ = std::make_unique<FakeAudio>();
        audio = silence_.get();
    }
    player_ = std::make_unique<SoundPlayer>(values_, dataFolder, *audio);
    filter_ = new TfrmFilter(dataFolder, settings);
    options_ = new TfrmOptions(TfrmOptions::Environment{settings, dataFolder, values_, *player_,
                                                        dataFolder + "/autostart.desktop", "/bin/true"});
    passwords_ = new TfrmPasswords(dataFolder, settings, formats, clock);
}

// QPointer reads null once its dialog is deleted, and a dialog with a parent belongs to that
// parent, so only parentless dialogs that still exist are deleted here.
MainWindowParts::~MainWindowParts() {
    // What a window took ended with it.
    for (QObject* dialog : std::initializer_list<QObject*>{filter_, options_, passwords_})
        if (dialog && !dialog->parent())
            delete dialog;
}

std::unique_ptr<TfrmMain> MainWindowParts::newMainWindow(const TfrmMain::Environment& env) const {
    return std::make_unique<TfrmMain>(env, parts());
}

} // namespace orvella::test
