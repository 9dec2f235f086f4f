#include "app/Program.h"

#include "app/TfrmMain.h"
#include "data/DataFiles.h"
#include "data/ProgramInfo.h"
#include "data/Prompter.h"
#include "data/UnsavedFiles.h"
#include "organise/TfrmFilter.h"
#include "platform/DataFolder.h"
#include "platform/LocaleFormats.h"
#include "platform/QtAudioBackend.h"
#include "platform/QtSettingsBackend.h"
#include "platform/QtText.h"
#include "platform/SingleInstance.h"
#include "platform/TerminationSignals.h"
#include "safety/TfrmPasswords.h"
#include "settings/SoundPlayer.h"
#include "settings/TfrmOptions.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLocale>

namespace orvella {

Program::Program(const Setup& setup) : setup_(setup) {}

Program::~Program() = default;

std::optional<int> Program::start() {
    QApplication::setApplicationName(QString::fromLatin1(kProgramName));
    QApplication::setOrganizationName(QStringLiteral("Quillmark"));
    // The desktop entry the window belongs to, so docks and task bars show its name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("example.quillmark.orvella"));
    // An empty display name: window titles are exactly their captions ("Error", "Program
    // Options"), with nothing appended by the platform.
    QApplication::setApplicationDisplayName(QStringLiteral(""));
    QApplication::setQuitOnLastWindowClosed(false);
    // The default fonts are named after the Windows faces; where a face is missing, the
    // desktop's own face stands in (the settings keep the name).
    for (const QString& face : {QStringLiteral("Ms Sans Serif"), QStringLiteral("MS Sans Serif")})
        if (!QFontDatabase::hasFamily(face))
            QFont::insertSubstitution(face, QApplication::font().family());

    dataFolder_ = DataFolder::locate();
    instance_ = std::make_unique<SingleInstance>(SingleInstance::keyForDataFolder(dataFolder_));
    if (instance_->begin() != SingleInstance::Start::Run)
        return 0;

    if (!DataFolder::prepare(dataFolder_)) {
        errorBox("Cannot create the data folder " + fromQt(dataFolder_));
        return 1;
    }
    // No other copy uses the folder now: what interrupted saves left there can go.
    removeLeftoverTemporaries(fromQt(dataFolder_));

    SettingsBackend* backend = setup_.settings;
    if (!backend) {
        ownSettings_ = std::make_unique<QtSettingsBackend>();
        backend = ownSettings_.get();
    }
    settings_ = std::make_unique<Settings>(*backend);
    formats_ = formatSettingsFrom(QLocale::system());
    const Clock& clock = setup_.clock ? *setup_.clock : systemClock_;

    AudioBackend* audio = setup_.audio;
    if (!audio) {
        ownAudio_ = std::make_unique<QtAudioBackend>();
        audio = ownAudio_.get();
    }
    const std::string folder = fromQt(dataFolder_);
    player_ = std::make_unique<SoundPlayer>(options_, folder, *audio);
    // The dialogs become the main window's own windows, which end with it.
    auto* frmFilter = new TfrmFilter(folder, *settings_);
    auto* frmOptions = new TfrmOptions(TfrmOptions::Environment{*settings_, folder, options_, *player_});
    auto* frmPasswords = new TfrmPasswords(folder, *settings_, formats_, clock);
    main_ = std::make_unique<TfrmMain>(TfrmMain::Environment{.dataFolder = folder,
                                                             .settings = *settings_,
                                                             .clock = clock,
                                                             .formats = formats_,
                                                             .journal = true},
                                       MainParts{*frmFilter, *frmOptions, *frmPasswords, *player_});
    if (!main_->created())
        return 1;

    instance_->ready();
    QObject::connect(main_.get(), &TfrmMain::ending, instance_.get(), &SingleInstance::ending);
    const std::string unsavedNotice = UnsavedFiles(fromQt(DataFolder::stateFolder())).takeStartNotice();
    if (!unsavedNotice.empty())
        warningBox(unsavedNotice);
    QObject::connect(instance_.get(), &SingleInstance::showRequested, main_.get(),
                     &TfrmMain::Showcalendar1Click);

    signals_ = std::make_unique<TerminationSignals>();
    TfrmMain* window = main_.get();
    QObject::connect(signals_.get(), &TerminationSignals::terminationRequested, window, [window] {
        window->WMQueryEndSession();
        window->close();
    });
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, window,
                     [window](QSessionManager&) { window->WMQueryEndSession(); });

    if (options_.autoStart) {
        window->ReadSettings(true);
        window->startHidden();
    } else {
        window->show();
    }
    return std::nullopt;
}

} // namespace orvella
